/*
 * Connects the engine's view to a GL surface: it presents frames, reports keyboard state, reads
 * pixels back and keeps SGConfiguration in step with the context. setSurface installs a surface
 * and end removes it; in between, both ways of presenting run the m_beforeSwap callback first.
 * With no surface, presenting does nothing and readPixels returns false.
 */
#include "sg2d/platform/SGEGLView.h"

#include "sg2d/SGConfiguration.h"
#include "sg2d/platform/SGApplication.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFrameLoopDriver.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/text_input_node/SGIMEDelegate.h"
#include "sg2d/text_input_node/SGIMEDispatcher.h"

#include <cstring>

namespace sg2d
{
namespace
{
// Reads from whichever context is current when it is called, so setSurface and makeCurrent install
// it after their makeCurrent call.
SGConfiguration::GLInfo QueryCurrentGLInfo()
{
    SGConfiguration::GLInfo info;
    info.szExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.nMaxTextureSize);
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &info.nMaxTextureUnits);
    // Multisampled framebuffers are not part of OpenGL ES 2.0.
    info.nMaxSamplesAllowed = 0;
    return info;
}
} // namespace

SGEGLView* SGEGLView::sharedOpenGLView()
{
    static SGEGLView s_view;
    return &s_view;
}

SGEGLView::SGEGLView() = default;

SGEGLView::~SGEGLView() = default;

void SGEGLView::end()
{
    // The loop is told to stop before the surface goes away. The query is removed before the
    // configuration is purged, so a configuration built later does not ask a context that no
    // longer exists.
    if (SGApplication::hasSharedApplication() && SGApplication::sharedApplication()->getFrameLoopDriver())
        SGApplication::sharedApplication()->getFrameLoopDriver()->stopMainLoop();
    m_beforeSwap = nullptr;
    m_pSurface.reset();
    SGConfiguration::setGLInfoQuery(nullptr);
    SGConfiguration::purgeConfiguration();
}

bool SGEGLView::isOpenGLReady()
{
    return m_pSurface != nullptr;
}

void SGEGLView::swapBuffers()
{
    if (m_pSurface == nullptr)
        return;
    // Runs while the frame is still in the back buffer, so what it draws is part of the frame
    // presented.
    if (m_beforeSwap)
        m_beforeSwap();
    m_pSurface->swapBuffers();
}

bool SGEGLView::keepsPixels() const
{
    return m_pSurface != nullptr && m_pSurface->keepsPixels();
}

void SGEGLView::presentPart(int x, int y, int nWidth, int nHeight)
{
    if (m_pSurface == nullptr)
        return;
    if (m_beforeSwap)
        m_beforeSwap();
    m_pSurface->presentPart(x, y, nWidth, nHeight);
}

void SGEGLView::setIMEKeyboardState(bool bOpen)
{
    if (m_pSurface)
        m_pSurface->setKeyboardFocus(bOpen);
    const SGPoint origin = getVisibleOrigin();
    // Start and end rectangles are the same and have zero height: the keyboard covers no part of
    // the view.
    SGIMEKeyboardNotificationInfo info{SGRect(origin.x, origin.y, getVisibleSize().width, 0),
                                       SGRect(origin.x, origin.y, getVisibleSize().width, 0), 0};
    SGIMEDispatcher* pDispatcher = SGIMEDispatcher::sharedDispatcher();
    if (bOpen)
    {
        pDispatcher->dispatchKeyboardWillShow(info);
        // The flag changes between the two notifications on opening, but after both on closing, so
        // a listener of either hide message still finds the keyboard marked as shown.
        m_bKeyboardShown = true;
        pDispatcher->dispatchKeyboardDidShow(info);
    }
    else
    {
        pDispatcher->dispatchKeyboardWillHide(info);
        pDispatcher->dispatchKeyboardDidHide(info);
        m_bKeyboardShown = false;
    }
}

void SGEGLView::handleTouchesBegin(int num, int ids[], float xs[], float ys[], bool bKeyboardShown)
{
    // Either source is enough: the caller's flag or the state kept by setIMEKeyboardState.
    SGEGLViewProtocol::handleTouchesBegin(num, ids, xs, ys, bKeyboardShown || m_bKeyboardShown);
}

bool SGEGLView::setContentScaleFactor(float contentScaleFactor)
{
    // Allowed only while no resolution policy is set, since this overwrites both scale factors.
    SGAssert(m_eResolutionPolicy == kResolutionUnKnown);
    m_fScaleX = m_fScaleY = contentScaleFactor;
    return true;
}

void SGEGLView::setSurface(std::unique_ptr<SGGLSurface> pSurface)
{
    m_pSurface = std::move(pSurface);
    // The cached values describe the previous context, so they are dropped even when no new
    // surface follows.
    SGConfiguration::purgeConfiguration();
    if (m_pSurface == nullptr)
    {
        SGConfiguration::setGLInfoQuery(nullptr);
        return;
    }
    if (!m_pSurface->makeCurrent())
        SGLog("SGEGLView::setSurface(): the surface's context cannot be made current");
    SGConfiguration::setGLInfoQuery(QueryCurrentGLInfo);
    // The frame size is taken from the surface in pixels.
    setFrameSize(static_cast<float>(m_pSurface->getPixelWidth()), static_cast<float>(m_pSurface->getPixelHeight()));
}

bool SGEGLView::makeCurrent()
{
    if (m_pSurface == nullptr || !m_pSurface->makeCurrent())
        return false;
    SGConfiguration::setGLInfoQuery(QueryCurrentGLInfo);
    return true;
}

bool SGEGLView::readPixels(int x, int y, int nWidth, int nHeight, std::vector<uint8_t>& pixels)
{
    // Queued quads have not reached the framebuffer yet; without the flush they would be absent
    // from the result.
    sgFlushQueuedQuads();
    // Rejects an empty area or one that reaches beyond the surface, leaving the caller's vector
    // untouched. The origin is the bottom-left corner, as in GL.
    if (m_pSurface == nullptr || x < 0 || y < 0 || nWidth <= 0 || nHeight <= 0 ||
        x + nWidth > m_pSurface->getPixelWidth() || y + nHeight > m_pSurface->getPixelHeight())
        return false;
    const size_t nRowBytes = static_cast<size_t>(nWidth) * 4;
    std::vector<uint8_t> bottomUp(nRowBytes * static_cast<size_t>(nHeight));
    // Rows are packed without padding, so that nRowBytes is the true distance between them
    // whatever alignment was set earlier.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, nWidth, nHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    SG_CHECK_GL_ERROR_DEBUG();
    pixels.resize(bottomUp.size());
    // GL returns the bottom row first, so the rows are copied in reverse: with a height of 3,
    // output row 0 comes from row 2 and the result starts at the top.
    for (int nRow = 0; nRow < nHeight; ++nRow)
        std::memcpy(&pixels[static_cast<size_t>(nRow) * nRowBytes],
                    &bottomUp[static_cast<size_t>(nHeight - 1 - nRow) * nRowBytes], nRowBytes);
    return true;
}
} // namespace sg2d
