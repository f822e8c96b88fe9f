#include "sg2d/platform/SGEGLViewProtocol.h"

#include "sg2d/platform/SGGL.h"
#include "sg2d/sgMacros.h"

#include <algorithm>
#include <cstring>

namespace sg2d
{
SGEGLViewProtocol::SGEGLViewProtocol()
    : m_szViewName(), m_fScaleX(1.0f), m_fScaleY(1.0f), m_eResolutionPolicy(kResolutionUnKnown)
{
}

SGEGLViewProtocol::~SGEGLViewProtocol() = default;

const SGSize& SGEGLViewProtocol::getFrameSize() const
{
    return m_obScreenSize;
}

void SGEGLViewProtocol::setFrameSize(float width, float height)
{
    m_obScreenSize = SGSize(width, height);
    m_obDesignResolutionSize = m_obScreenSize;
}

SGSize SGEGLViewProtocol::getVisibleSize() const
{
    if (m_eResolutionPolicy == kResolutionNoBorder)
        return SGSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    return m_obDesignResolutionSize;
}

SGPoint SGEGLViewProtocol::getVisibleOrigin() const
{
    if (m_eResolutionPolicy == kResolutionNoBorder)
        return SGPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                       (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
    return SGPointZero;
}

void SGEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy)
{
    SGAssert(resolutionPolicy != kResolutionUnKnown);
    if (width == 0.0f || height == 0.0f)
        return;
    m_obDesignResolutionSize = SGSize(width, height);
    m_fScaleX = m_obScreenSize.width / width;
    m_fScaleY = m_obScreenSize.height / height;
    if (resolutionPolicy == kResolutionNoBorder)
        m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
    else if (resolutionPolicy == kResolutionShowAll)
        m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
    const float fViewPortW = width * m_fScaleX;
    const float fViewPortH = height * m_fScaleY;
    m_obViewPortRect = SGRect((m_obScreenSize.width - fViewPortW) / 2, (m_obScreenSize.height - fViewPortH) / 2,
                              fViewPortW, fViewPortH);
    m_eResolutionPolicy = resolutionPolicy;
    // The director takes the design size as its window size once it is given the view.
}

const SGSize& SGEGLViewProtocol::getDesignResolutionSize() const
{
    return m_obDesignResolutionSize;
}

void SGEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    glViewport(static_cast<GLint>(x * m_fScaleX + m_obViewPortRect.origin.x),
               static_cast<GLint>(y * m_fScaleY + m_obViewPortRect.origin.y), static_cast<GLsizei>(w * m_fScaleX),
               static_cast<GLsizei>(h * m_fScaleY));
}

void SGEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h)
{
    glScissor(static_cast<GLint>(x * m_fScaleX + m_obViewPortRect.origin.x),
              static_cast<GLint>(y * m_fScaleY + m_obViewPortRect.origin.y), static_cast<GLsizei>(w * m_fScaleX),
              static_cast<GLsizei>(h * m_fScaleY));
}

void SGEGLViewProtocol::setViewName(const char* pszViewName)
{
    if (pszViewName == nullptr || pszViewName[0] == '\0')
        return;
    std::strncpy(m_szViewName, pszViewName, sizeof(m_szViewName) - 1);
    m_szViewName[sizeof(m_szViewName) - 1] = '\0';
}
} // namespace sg2d
