/*
 * Shows a string as a single sprite whose texture is an image of the rendered text. The setters
 * store their value and call updateTexture, which builds a key from the label's state, takes the
 * texture from the shared cache or renders a new one, and fits the sprite's rectangle to it. A new
 * text goes onto a shared page if it suits one, else into a texture of its own. While m_bHidden is
 * set, a tiny empty text replaces the real one, so the label does not hold the full texture.
 */
#include "sg2d/label_nodes/SGLabelTTF.h"

#include "sg2d/SGDirector.h"
#include "sg2d/label_nodes/SGLabelPage.h"
#include "sg2d/label_nodes/SGLabelPageTexture.h"
#include "sg2d/platform/SGImage.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/textures/SGTextImage.h"
#include "sg2d/textures/SGTexture2D.h"

namespace sg2d
{
SGLabelTTF::SGLabelTTF()
    : m_hAlignment(1), m_vAlignment(0), m_fFontSize(0.0f), m_bTruncateWithEllipsis(false), m_bHidden(false)
{
}

SGLabelTTF::~SGLabelTTF() = default;

SGLabelTTF* SGLabelTTF::create()
{
    SGLabelTTF* pLabel = new SGLabelTTF();
    if (!pLabel->init())
    {
        delete pLabel;
        return nullptr;
    }
    pLabel->autorelease();
    return pLabel;
}

SGLabelTTF* SGLabelTTF::create(const char* string, const char* fontName, float fontSize)
{
    return createWithDimensions(string, fontName, fontSize, SGSize(0, 0), 1, 0);
}

SGLabelTTF* SGLabelTTF::createWithDimensions(const char* string, const char* fontName, float fontSize,
                                             const SGSize& dimensions, int hAlignment, int vAlignment)
{
    SGLabelTTF* pLabel = new SGLabelTTF();
    if (!pLabel->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment))
    {
        delete pLabel;
        return nullptr;
    }
    pLabel->autorelease();
    return pLabel;
}

bool SGLabelTTF::init()
{
    return initWithString("", "Helvetica", 12.0f, SGSize(0, 0), 0, 0);
}

bool SGLabelTTF::initWithString(const char* string, const char* fontName, float fontSize)
{
    return initWithString(string, fontName, fontSize, SGSize(0, 0), 0, 0);
}

bool SGLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const SGSize& dimensions,
                                int hAlignment, int vAlignment)
{
    if (!SGSprite::init())
        return false;
    setShaderProgram(SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    m_tHiddenStateSize = SGSize(0.5f, 0.5f);
    // Assigned directly rather than through the setters, so the text is rendered once, by
    // setString, with its box, font and alignment in place.
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_strFontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    setString(string);
    return true;
}

void SGLabelTTF::setString(const char* label)
{
    // Null is not accepted. A new label's m_string is empty, so giving it an empty string returns
    // early and makes no texture.
    SGAssert(label != NULL);
    if (m_string == label)
        return;
    m_string = label;
    updateTexture(false);
}

void SGLabelTTF::setHorizontalAlignment(int alignment)
{
    if (alignment == m_hAlignment)
        return;
    m_hAlignment = alignment;
    // Without text there is nothing to lay out again; the stored value takes effect when a string
    // is set. The setters below that test m_string work the same way.
    if (!m_string.empty())
        updateTexture(false);
}

void SGLabelTTF::setVerticalAlignment(int alignment)
{
    if (alignment == m_vAlignment)
        return;
    m_vAlignment = alignment;
    if (!m_string.empty())
        updateTexture(false);
}

void SGLabelTTF::setDimensions(const SGSize& dim)
{
    if (dim.width == m_tDimensions.width && dim.height == m_tDimensions.height)
        return;
    m_tDimensions = dim;
    if (!m_string.empty())
        updateTexture(false);
}

void SGLabelTTF::setFontSize(float fontSize)
{
    if (fontSize == m_fFontSize)
        return;
    m_fFontSize = fontSize;
    if (!m_string.empty())
        updateTexture(false);
}

void SGLabelTTF::setFontName(const char* fontName)
{
    if (fontName == nullptr || m_strFontName == fontName)
        return;
    m_strFontName = fontName;
    if (!m_string.empty())
        updateTexture(false);
}

void SGLabelTTF::setTruncateWithEllipsis(bool bTruncate)
{
    m_bTruncateWithEllipsis = bTruncate;
    updateTexture(false);
}

void SGLabelTTF::onVisibilityChanged(bool /*hidden*/)
{
    // The state is asked for anew instead of being read from the parameter. Only a real change
    // swaps between the text and its placeholder.
    bool bHidden = !isVisible(true);
    if (bHidden == m_bHidden)
        return;
    m_bHidden = bHidden;
    updateTexture(false);
}

void SGLabelTTF::setVisible(bool bVisible)
{
    // Compared before SGNode::setVisible runs, while m_bVisible still has the old value.
    bool bChanged = bVisible != m_bVisible;
    SGNode::setVisible(bVisible);
    if (bChanged)
        updateTexture(false);
}

// Font and box sizes are turned into pixels, so the key follows the content scale factor: size 12
// at a factor of 2 gives 24. The placeholder leaves out the text, the label's own box and the
// ellipsis flag, so hidden labels with the same font, size and alignment share one key.
SGLabelTextureCache::Key SGLabelTTF::textureKey(bool bPlaceholder) const
{
    const SGSize& box = bPlaceholder ? m_tHiddenStateSize : m_tDimensions;
    const float fScale = SGDirector::sharedDirector()->getContentScaleFactor();
    SGLabelTextureCache::Key key;
    key.text = bPlaceholder ? std::string() : m_string;
    key.fontName = m_strFontName;
    key.fontSize = m_fFontSize * fScale;
    key.boxWidth = box.width * fScale;
    key.boxHeight = box.height * fScale;
    key.hAlignment = m_hAlignment;
    key.vAlignment = m_vAlignment;
    key.truncate = bPlaceholder ? false : m_bTruncateWithEllipsis;
    return key;
}

// force asks for the real text even while m_bHidden is set.
void SGLabelTTF::updateTexture(bool force)
{
    markDrawingChanged();
    // Has to stay set through renderTexture, because SGLabelPage::placeImage tests it. The end of
    // the method sets RGBA8888, whatever the format was before.
    SGTexture2D::setDefaultAlphaPixelFormat(kSGTexture2DPixelFormat_RGBA4444);
    const SGLabelTextureCache::Key key = textureKey(!force && m_bHidden);
    // Held across the change to see whether the cache is left as its only holder.
    SGTexture2D* pPrevious = m_pobTexture;
    SG_SAFE_RETAIN(pPrevious);
    SGLabelTextureCache* pCache = SGLabelTextureCache::sharedCache();
    SGTexture2D* pCached = pCache->textureForKey(key);
    if (pCached != nullptr)
        setTexture(pCached);
    else
        renderTexture(key);
    // The count of 2 is the reference taken above plus one other, taken to be the cache's.
    const bool bPreviousIdle = pPrevious != nullptr && pPrevious != m_pobTexture && pPrevious->retainCount() == 2;
    SG_SAFE_RELEASE(pPrevious);
    // Runs after the release, since until then the old texture has a holder besides the cache.
    if (bPreviousIdle)
        pCache->trimToBudget();

    SGSize size = m_pobTexture ? m_pobTexture->getContentSize() : SGSize(0, 0);
    SGPoint origin(0, 0);
    if (auto* pOnPage = dynamic_cast<SGLabelPageTexture*>(m_pobTexture))
    {
        // The page's texels are premultiplied as the text image is; the blend follows as for a texture of its own.
        const float fScale = SGDirector::sharedDirector()->getContentScaleFactor();
        // Turns the text's corner from pixels into points: 101 at a factor of 2 gives 50.5. A
        // texture of the text's own keeps the origin (0, 0).
        origin = SGPoint(pOnPage->getOrigin().x / fScale, pOnPage->getOrigin().y / fScale);
        setBlendFunc(sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        setOpacityModifyRGB(true);
    }
    setTextureRect(SGRect(origin.x, origin.y, size.width, size.height));
    SGTexture2D::setDefaultAlphaPixelFormat(kSGTexture2DPixelFormat_RGBA8888);
}

// Draws from the key alone, not from the label's fields, so the image matches the key it is cached
// under.
void SGLabelTTF::renderTexture(const SGLabelTextureCache::Key& key)
{
    SGImage* pImage = sgCreateTextImage(key.text.c_str(), SGSize(key.boxWidth, key.boxHeight), key.hAlignment,
                                        key.vAlignment, key.fontName.c_str(), key.fontSize, key.truncate);
    // Text that suits the shared pages is drawn from them, so labels drawn in turn draw in one call.
    if (SGTexture2D* pOnPage = SGLabelPage::placeImage(pImage))
    {
        // The pixels have been copied to the page by now, so the image can go.
        pImage->release();
        setTexture(pOnPage);
        SGLabelTextureCache::sharedCache()->addTexture(key, pOnPage);
        return;
    }
    // A failed image upload releases the texture inside initWithImage, a failed render does not: hold a
    // reference of our own across the call and drop the creation reference only when it is still there.
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->retain();
    const bool bMade = pImage != nullptr && pTexture->initWithImage(pImage);
    if (pImage != nullptr)
        pImage->release();
    // The count is 2 after the retain above. If initWithImage released once, it is 1 here and is
    // raised to 2 again, so the two releases at the end balance whichever way the call went.
    if (!bMade && pTexture->retainCount() == 1)
        pTexture->retain();
    setTexture(pTexture);
    // Only a texture that came out whole is worth finding again.
    if (bMade)
        SGLabelTextureCache::sharedCache()->addTexture(key, pTexture);
    pTexture->release();
    pTexture->release();
}
} // namespace sg2d
