/*
 * Draws one texture region at any size by cutting it into nine pieces: corners keep their size,
 * edges stretch along one axis and the centre along both. The initialisers and setters for frames
 * and insets lead to updateWithBatchNode, which discards the old pieces, cuts new ones into the
 * batch node and puts back colour and opacity. Layout is separate: a size change only sets a dirty
 * flag, and the next visit positions and scales the pieces. Colour, opacity and insets are kept in
 * members, so they can be set before there is an image.
 */
#include "extensions/GUI/SGScale9Sprite.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/textures/SGTexture2D.h"

#include <algorithm>

using namespace sg2d;

namespace sg2d::extension
{
namespace
{
// Room in the batch node for the nine pieces that one update makes.
constexpr unsigned int kPieceCapacity = 9;

// Tags for the pieces within the batch node; the code here reaches them through its member
// pointers instead.
enum
{
    kCentre = 0,
    kTop,
    kLeft,
    kRight,
    kBottom,
    kTopRight,
    kTopLeft,
    kBottomRight,
    kBottomLeft
};

// A new piece of the batch node's texture, added to the batch node; the caller holds the one reference.
SGSprite* makePiece(SGSpriteBatchNode* pBatch, const SGRect& rect, bool bRotated, int nZ, int nTag)
{
    SGSprite* pPiece = new SGSprite();
    pPiece->initWithTexture(pBatch->getTexture(), rect, bRotated);
    pBatch->addChild(pPiece, nZ, nTag);
    return pPiece;
}

// A region of the texture; insets larger than the region leave pieces of no size rather than negative ones.
SGRect pieceRect(float x, float y, float w, float h)
{
    return SGRect(x, y, std::max(w, 0.0f), std::max(h, 0.0f));
}

// Stretch of one axis; a centre of no size stretches nothing rather than dividing by zero.
float stretch(float fSizable, float fCentre)
{
    return fCentre == 0.0f ? 0.0f : fSizable / fCentre;
}
} // namespace

SGScale9Sprite::SGScale9Sprite()
    : m_fInsetLeft(0), m_fInsetTop(0), m_fInsetRight(0), m_fInsetBottom(0), m_cOpacity(255),
      m_tColor(sgc3(255, 255, 255)), m_pScale9Image(nullptr), m_bSpritesGenerated(false), m_bSpriteFrameRotated(false),
      m_bPositionsAreDirty(false), m_pTopLeft(nullptr), m_pTop(nullptr), m_pTopRight(nullptr), m_pLeft(nullptr),
      m_pCentre(nullptr), m_pRight(nullptr), m_pBottomLeft(nullptr), m_pBottom(nullptr), m_pBottomRight(nullptr),
      m_bOpacityModifyRGB(false), m_bColourGiven(false), m_bOpacityModifyGiven(false)
{
}

SGScale9Sprite::~SGScale9Sprite()
{
    // The pieces are referenced both here and by the batch node, so this class gives up its own
    // references as well as the batch node's.
    releasePieces();
    SG_SAFE_RELEASE(m_pScale9Image);
}

void SGScale9Sprite::releasePieces()
{
    for (SGSprite** ppPiece : {&m_pTopLeft, &m_pTop, &m_pTopRight, &m_pLeft, &m_pCentre, &m_pRight, &m_pBottomLeft,
                               &m_pBottom, &m_pBottomRight})
    {
        SG_SAFE_RELEASE(*ppPiece);
        *ppPiece = nullptr;
    }
}

// Gives an empty sprite with no pieces; it needs an initialiser or setSpriteFrame before it has
// anything to lay out.
SGScale9Sprite* SGScale9Sprite::create()
{
    SGScale9Sprite* pSprite = new SGScale9Sprite();
    pSprite->autorelease();
    return pSprite;
}

SGScale9Sprite* SGScale9Sprite::createWithSpriteFrame(SGSpriteFrame* pSpriteFrame)
{
    SGScale9Sprite* pSprite = new SGScale9Sprite();
    if (pSprite->initWithSpriteFrame(pSpriteFrame))
        return static_cast<SGScale9Sprite*>(pSprite->autorelease());
    delete pSprite;
    return nullptr;
}

SGScale9Sprite* SGScale9Sprite::createWithSpriteFrameName(const char* szSpriteFrameName)
{
    SGScale9Sprite* pSprite = new SGScale9Sprite();
    if (pSprite->initWithSpriteFrameName(szSpriteFrameName))
        return static_cast<SGScale9Sprite*>(pSprite->autorelease());
    delete pSprite;
    return nullptr;
}

bool SGScale9Sprite::init()
{
    return initWithBatchNode(nullptr, SGRectZero, SGRectZero);
}

// A null batch node is accepted and still returns true, leaving a sprite without an image; init()
// relies on this. The anchor is centred here and not in updateWithBatchNode, so changing the image
// later keeps an anchor the caller has chosen.
bool SGScale9Sprite::initWithBatchNode(SGSpriteBatchNode* pBatchNode, const SGRect& rect, bool bRotated,
                                       const SGRect& capInsets)
{
    if (pBatchNode != nullptr)
    {
        updateWithBatchNode(pBatchNode, rect, bRotated, capInsets);
        setAnchorPoint(SGPoint(0.5f, 0.5f));
    }
    m_bPositionsAreDirty = true;
    return true;
}

bool SGScale9Sprite::initWithBatchNode(SGSpriteBatchNode* pBatchNode, const SGRect& rect, const SGRect& capInsets)
{
    return initWithBatchNode(pBatchNode, rect, false, capInsets);
}

bool SGScale9Sprite::initWithFile(const char* szFile, const SGRect& rect, const SGRect& capInsets)
{
    SGAssert(szFile != NULL);
    return initWithBatchNode(SGSpriteBatchNode::create(szFile, kPieceCapacity), rect, capInsets);
}

bool SGScale9Sprite::initWithFile(const char* szFile, const SGRect& rect)
{
    return initWithFile(szFile, rect, SGRectZero);
}

// Here the rectangle is the cap insets, unlike the overload that takes the file first, where it is
// the region. The zero region passed on selects the whole texture.
bool SGScale9Sprite::initWithFile(const SGRect& capInsets, const char* szFile)
{
    return initWithFile(szFile, SGRectZero, capInsets);
}

bool SGScale9Sprite::initWithFile(const char* szFile)
{
    return initWithFile(szFile, SGRectZero, SGRectZero);
}

bool SGScale9Sprite::initWithSpriteFrame(SGSpriteFrame* pSpriteFrame, const SGRect& capInsets)
{
    SGAssert(pSpriteFrame != NULL);
    // The batch node is built on the frame's whole texture; the frame's rectangle and rotation
    // then pick out the part to cut.
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(pSpriteFrame->getTexture(), kPieceCapacity);
    return initWithBatchNode(pBatch, pSpriteFrame->getRect(), pSpriteFrame->isRotated(), capInsets);
}

bool SGScale9Sprite::initWithSpriteFrame(SGSpriteFrame* pSpriteFrame)
{
    return initWithSpriteFrame(pSpriteFrame, SGRectZero);
}

bool SGScale9Sprite::initWithSpriteFrameName(const char* szSpriteFrameName, const SGRect& capInsets)
{
    SGAssert(szSpriteFrameName != NULL);
    return initWithSpriteFrame(SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(szSpriteFrameName),
                               capInsets);
}

bool SGScale9Sprite::initWithSpriteFrameName(const char* szSpriteFrameName)
{
    return initWithSpriteFrameName(szSpriteFrameName, SGRectZero);
}

// Rebuilds all nine pieces. A zero rect means the whole texture, and zero capInsets means cutting
// into thirds. Non-zero capInsets is the centre piece itself, in texture coordinates rather than
// relative to rect. The content and preferred sizes go back to the region's size, so a caller that
// wants to keep a stretched size must restore it afterwards. A null batch node changes nothing and
// returns false.
bool SGScale9Sprite::updateWithBatchNode(SGSpriteBatchNode* pBatchNode, const SGRect& rect, bool bRotated,
                                         const SGRect& capInsets)
{
    if (pBatchNode == nullptr)
        return false;
    // Removes every child of this sprite, including nodes added by other code. When the same batch
    // node is used again, this detaches it before it is added back below; the reference in
    // m_pScale9Image keeps it alive meanwhile.
    removeAllChildrenWithCleanup(true);
    releasePieces();
    if (pBatchNode != m_pScale9Image)
        sgAssignRetained(m_pScale9Image, pBatchNode);
    // Pieces from an earlier cut, or children the given batch node already had, would otherwise be
    // drawn with the new ones.
    m_pScale9Image->removeAllChildrenWithCleanup(true);

    m_capInsets = capInsets;
    SGRect region = rect;
    if (region.equals(SGRectZero))
    {
        const SGSize textureSize = m_pScale9Image->getTexture()->getContentSize();
        region = SGRect(0, 0, textureSize.width, textureSize.height);
    }
    // The resolved region is stored, not the zero rectangle, because updateCapInset computes from
    // its origin and size.
    m_spriteRect = region;
    m_originalSize = region.size;
    m_preferredSize = m_originalSize;
    m_capInsetsInternal = capInsets;
    m_bSpriteFrameRotated = bRotated;

    const float l = region.origin.x;
    const float t = region.origin.y;
    const float w = region.size.width;
    const float h = region.size.height;
    // For a region at (10, 20) of 90 by 60, the default centre is (40, 40) of 30 by 20. In a
    // rotated frame the texture's x runs along the height and its y along the width, so the
    // offsets swap and the origin becomes (30, 50), while the size stays in upright terms.
    if (m_capInsetsInternal.equals(SGRectZero))
        m_capInsetsInternal =
            bRotated ? pieceRect(l + h / 3, t + w / 3, w / 3, h / 3) : pieceRect(l + w / 3, t + h / 3, w / 3, h / 3);

    const float cx = m_capInsetsInternal.origin.x;
    const float cy = m_capInsetsInternal.origin.y;
    const float cw = m_capInsetsInternal.size.width;
    const float ch = m_capInsetsInternal.size.height;
    SGSpriteBatchNode* b = m_pScale9Image;
    // The centre has z 0, the edges 1 and the corners 2, so corners are drawn over edges and edges
    // over the centre.
    m_pCentre = makePiece(b, m_capInsetsInternal, bRotated, 0, kCentre);
    if (!bRotated)
    {
        // What the centre leaves over becomes the borders. With the region (10, 20, 90, 60) and
        // the centre (40, 40, 30, 20), leftW is 30, topH 20, rightW 90 - 30 - 30 = 30 and bottomH
        // 60 - 20 - 20 = 20.
        const float leftW = cx - l;
        const float topH = cy - t;
        const float rightW = w - cw - leftW;
        const float bottomH = h - ch - topH;
        m_pTop = makePiece(b, pieceRect(cx, t, cw, topH), false, 1, kTop);
        m_pBottom = makePiece(b, pieceRect(cx, cy + ch, cw, bottomH), false, 1, kBottom);
        m_pLeft = makePiece(b, pieceRect(l, cy, leftW, ch), false, 1, kLeft);
        m_pRight = makePiece(b, pieceRect(cx + cw, cy, rightW, ch), false, 1, kRight);
        m_pTopLeft = makePiece(b, pieceRect(l, t, leftW, topH), false, 2, kTopLeft);
        m_pTopRight = makePiece(b, pieceRect(cx + cw, t, rightW, topH), false, 2, kTopRight);
        m_pBottomLeft = makePiece(b, pieceRect(l, cy + ch, leftW, bottomH), false, 2, kBottomLeft);
        m_pBottomRight = makePiece(b, pieceRect(cx + cw, cy + ch, rightW, bottomH), false, 2, kBottomRight);
    }
    else
    {
        // In a rotated frame, a is the bottom border's height, c the left border's width, rW the
        // right border's width and rH the top border's height. Origins move along the texture's
        // axes, so the top row starts at cx + ch and the right column at cy + cw, while each
        // piece's width and height stay upright.
        const float a = cx - l;
        const float c = cy - t;
        const float rW = w - cw - c;
        const float rH = h - ch - a;
        m_pBottom = makePiece(b, pieceRect(l, cy, cw, a), true, 1, kBottom);
        m_pTop = makePiece(b, pieceRect(cx + ch, cy, cw, rH), true, 1, kTop);
        m_pRight = makePiece(b, pieceRect(cx, cy + cw, rW, ch), true, 1, kRight);
        m_pLeft = makePiece(b, pieceRect(cx, t, c, ch), true, 1, kLeft);
        m_pTopRight = makePiece(b, pieceRect(cx + ch, cy + cw, rW, rH), true, 2, kTopRight);
        m_pTopLeft = makePiece(b, pieceRect(cx + ch, t, c, rH), true, 2, kTopLeft);
        m_pBottomRight = makePiece(b, pieceRect(l, cy + cw, rW, a), true, 2, kBottomRight);
        m_pBottomLeft = makePiece(b, pieceRect(l, t, c, a), true, 2, kBottomLeft);
    }

    // Goes through the override, which also marks the layout dirty, so the new pieces are placed
    // at the next visit.
    setContentSize(region.size);
    addChild(m_pScale9Image);

    // New pieces know nothing of earlier settings. Opacity and colour are applied on every
    // rebuild, but on the first build only if one of them was set; the opacity-modify flag is
    // applied only once it has been given, so otherwise the pieces keep their own default.
    if (m_bSpritesGenerated || m_bColourGiven)
        applyColourToPieces(true, true, false);
    if (m_bOpacityModifyGiven)
        applyColourToPieces(false, false, true);
    m_bSpritesGenerated = true;
    return true;
}

void SGScale9Sprite::setSpriteFrame(SGSpriteFrame* pSpriteFrame)
{
    SGAssert(pSpriteFrame != NULL);
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(pSpriteFrame->getTexture(), kPieceCapacity);
    updateWithBatchNode(pBatch, pSpriteFrame->getRect(), pSpriteFrame->isRotated(), SGRectZero);
    // Cleared to match the default thirds just cut, so a later setInsetLeft does not combine with
    // insets meant for the previous frame. Assigning the members directly avoids a rebuild for
    // each one.
    m_fInsetLeft = 0;
    m_fInsetTop = 0;
    m_fInsetRight = 0;
    m_fInsetBottom = 0;
}

void SGScale9Sprite::setCapInsets(const SGRect& capInsets)
{
    if (m_pScale9Image == nullptr)
    {
        m_capInsets = capInsets;
        return;
    }
    // The rebuild resets the size to the region's, so a sprite stretched to 200 by 100 would
    // shrink back without this copy.
    const SGSize contentSize = m_obContentSize;
    updateWithBatchNode(m_pScale9Image, m_spriteRect, m_bSpriteFrameRotated, capInsets);
    setContentSize(contentSize);
}

// Turns the four border widths into the centre rectangle that setCapInsets expects. In the region
// (10, 20, 90, 60), left 15, top 10, right 25 and bottom 5 give (25, 30, 50, 45). In a rotated
// frame the bottom inset moves x and the left inset moves y, giving (15, 35, 50, 45). Four zero
// insets select the default thirds, not a centre filling the region.
void SGScale9Sprite::updateCapInset()
{
    SGRect insets;
    if (!hasImage())
        return;
    if (m_fInsetLeft == 0 && m_fInsetTop == 0 && m_fInsetRight == 0 && m_fInsetBottom == 0)
        insets = SGRectZero;
    else if (m_bSpriteFrameRotated)
        insets = pieceRect(m_spriteRect.origin.x + m_fInsetBottom, m_spriteRect.origin.y + m_fInsetLeft,
                           m_spriteRect.size.width - m_fInsetRight - m_fInsetLeft,
                           m_spriteRect.size.height - m_fInsetTop - m_fInsetBottom);
    else
        insets = pieceRect(m_spriteRect.origin.x + m_fInsetLeft, m_spriteRect.origin.y + m_fInsetTop,
                           m_spriteRect.size.width - m_fInsetLeft - m_fInsetRight,
                           m_spriteRect.size.height - m_fInsetTop - m_fInsetBottom);
    setCapInsets(insets);
}

// Each inset setter cuts the pieces again at once, so setting all four rebuilds four times.
// Without an image only the value is kept.
void SGScale9Sprite::setInsetLeft(float fInset)
{
    m_fInsetLeft = fInset;
    updateCapInset();
}

void SGScale9Sprite::setInsetTop(float fInset)
{
    m_fInsetTop = fInset;
    updateCapInset();
}

void SGScale9Sprite::setInsetRight(float fInset)
{
    m_fInsetRight = fInset;
    updateCapInset();
}

void SGScale9Sprite::setInsetBottom(float fInset)
{
    m_fInsetBottom = fInset;
    updateCapInset();
}

void SGScale9Sprite::setContentSize(const SGSize& size)
{
    SGNode::setContentSize(size);
    m_bPositionsAreDirty = true;
}

void SGScale9Sprite::setPreferredSize(const SGSize& size)
{
    setContentSize(size);
    m_preferredSize = size;
}

// Pushes the chosen properties from the members to the pieces; the flags let a setter change one
// without touching the others. Children that do not support colour are skipped.
void SGScale9Sprite::applyColourToPieces(bool bOpacity, bool bColour, bool bOpacityModifyRGB)
{
    if (m_pScale9Image == nullptr)
        return;
    SGARRAY_FOREACH(m_pScale9Image->getChildren(), pObject)
    {
        SGRGBAProtocol* pPiece = dynamic_cast<SGRGBAProtocol*>(pObject);
        if (pPiece == nullptr)
            continue;
        if (bOpacityModifyRGB)
            pPiece->setOpacityModifyRGB(m_bOpacityModifyRGB);
        if (bOpacity)
            pPiece->setOpacity(m_cOpacity);
        if (bColour)
            pPiece->setColor(m_tColor);
    }
}

void SGScale9Sprite::setOpacity(uint8_t opacity)
{
    m_cOpacity = opacity;
    // Shared with setColor: setting either one before the first image makes both get applied when
    // the pieces are built.
    m_bColourGiven = true;
    applyColourToPieces(true, false, false);
}

void SGScale9Sprite::setColor(const sgColor3B& color)
{
    m_tColor = color;
    m_bColourGiven = true;
    applyColourToPieces(false, true, false);
}

void SGScale9Sprite::setOpacityModifyRGB(bool bValue)
{
    m_bOpacityModifyRGB = bValue;
    m_bOpacityModifyGiven = true;
    applyColourToPieces(false, false, true);
}

// Lays the pieces out from the lower left corner and needs all nine to exist. At 200 by 100 with
// corners and centre of 30 by 20, the middle gets 200 - 30 - 30 = 140 by 60, so the scales are
// about 4.67 and 3, and the right column starts at x 170.
void SGScale9Sprite::updatePositions()
{
    const SGSize size = m_obContentSize;
    const float sizableWidth = size.width - m_pTopLeft->getContentSize().width - m_pTopRight->getContentSize().width;
    const float sizableHeight =
        size.height - m_pTopLeft->getContentSize().height - m_pBottomRight->getContentSize().height;
    const float horizontalScale = stretch(sizableWidth, m_pCentre->getContentSize().width);
    const float verticalScale = stretch(sizableHeight, m_pCentre->getContentSize().height);
    m_pCentre->setScaleX(horizontalScale);
    m_pCentre->setScaleY(verticalScale);

    // Equal to the sizable space unless the centre has no size on that axis; then it is 0 and the
    // opposite borders meet.
    const float rescaledWidth = m_pCentre->getContentSize().width * horizontalScale;
    const float rescaledHeight = m_pCentre->getContentSize().height * verticalScale;
    const float leftWidth = m_pBottomLeft->getContentSize().width;
    const float bottomHeight = m_pBottomLeft->getContentSize().height;

    // The positions below are lower left corners, so the anchors must be zero.
    for (SGSprite* pPiece :
         {m_pTopLeft, m_pTop, m_pTopRight, m_pLeft, m_pCentre, m_pRight, m_pBottomLeft, m_pBottom, m_pBottomRight})
        pPiece->setAnchorPoint(SGPointZero);

    m_pBottomLeft->setPosition(SGPoint(0, 0));
    m_pBottomRight->setPosition(SGPoint(leftWidth + rescaledWidth, 0));
    m_pTopLeft->setPosition(SGPoint(0, bottomHeight + rescaledHeight));
    m_pTopRight->setPosition(SGPoint(leftWidth + rescaledWidth, bottomHeight + rescaledHeight));
    m_pLeft->setPosition(SGPoint(0, bottomHeight));
    m_pLeft->setScaleY(verticalScale);
    m_pRight->setPosition(SGPoint(leftWidth + rescaledWidth, bottomHeight));
    m_pRight->setScaleY(verticalScale);
    m_pBottom->setPosition(SGPoint(leftWidth, 0));
    m_pBottom->setScaleX(horizontalScale);
    m_pTop->setPosition(SGPoint(leftWidth, bottomHeight + rescaledHeight));
    m_pTop->setScaleX(horizontalScale);
    m_pCentre->setPosition(SGPoint(leftWidth, bottomHeight));
}

// Pieces are laid out at the first visit after a size change, once there are pieces.
void SGScale9Sprite::visit()
{
    if (m_bPositionsAreDirty && hasImage())
    {
        // Runs before the base visit, so the pieces are drawn with the new layout in the same
        // pass.
        updatePositions();
        m_bPositionsAreDirty = false;
    }
    SGNode::visit();
}
} // namespace sg2d::extension
