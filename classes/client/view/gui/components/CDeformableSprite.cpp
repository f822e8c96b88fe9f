/*
 * Keeps a window of fixed size over a texture while scale and offset change. SetSize and setScale
 * work out the window in texture points, and SetOffset turns it into the texture rectangle;
 * derived classes supply the texture in SetupTexture.
 */
#include "classes/client/view/gui/components/CDeformableSprite.h"

#include "sg2d/textures/SGTexture2D.h"

using namespace sg2d;

CDeformableSprite::~CDeformableSprite()
{
    if (m_bInitialised)
        CDeformableSprite::Reset();
}

bool CDeformableSprite::InitWithSize(const SGSize& size)
{
    Reset();
    m_bInitialised = true;
    setAnchorPoint(SGPoint(0, 0));
    m_size = size;
    m_scaledSize = size;
    m_textureAnchor = SGPoint(0, 0);
    SetOffset(SGPoint(0, 0));
    SetupTexture();
    return m_bInitialised;
}

void CDeformableSprite::Reset()
{
    m_bInitialised = false;
}

void CDeformableSprite::SetOffset(const SGPoint& offset)
{
    m_offset = offset;
    SGTexture2D* pTexture = getTexture();
    if (!pTexture || getScaleX() == 0.0f || getScaleY() == 0.0f)
        return;
    const SGSize textureSize = pTexture->getContentSize();
    float x = offset.x / getScaleX();
    float y = offset.y / getScaleY();
    x -= m_textureAnchor.x * textureSize.width;
    // The rectangle's y counts down from the texture's top. Window height 50, texture height 64,
    // anchor 0, scale 1, offset 5: y is 50 - 64 - 5 = -19, so the rectangle starts at 19.
    y = m_scaledSize.height - textureSize.height * (1.0f - m_textureAnchor.y) - y;
    setTextureRect(SGRect(-x, -y, m_scaledSize.width, m_scaledSize.height));
}

void CDeformableSprite::SetSize(const SGSize& size)
{
    m_size = size;
    setScale(getScale());
}

void CDeformableSprite::setScale(float fScale)
{
    if (fScale == 0.0f)
        return;
    SGSprite::setScale(fScale);
    // A width of 100 at scale 2 needs 50 texture points, so the drawn size stays 100.
    m_scaledSize = SGSize(m_size.width / fScale, m_size.height / fScale);
    SetOffset(m_offset);
}
