/*
 * Shows a rectangle of a texture as a four-corner quad, either drawn alone or kept as an entry in
 * a batch node's atlas. Changes of rect, flip, colour or texture are written into m_sQuad; draw()
 * sends that quad to the shared quad batch or straight to GL. Under a batch node, moves only raise
 * dirty flags, and updateTransform() later works out the corners in batch space and passes the
 * quad to its atlas slot. The init variants all pass through the three-argument initWithTexture(),
 * which sets the shader, colour, blend and quad that the rest relies on.
 */
#include "sg2d/sprite_nodes/SGSprite.h"

#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/sprite_nodes/SGAnimation.h"
#include "sg2d/sprite_nodes/SGAnimationCache.h"
#include "sg2d/sprite_nodes/SGAnimationFrame.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/textures/SGTexelSampling.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureAtlas.h"
#include "sg2d/textures/SGTextureCache.h"

#include <cstddef>
#include <cstdio>
#include <utility>

namespace sg2d
{
namespace
{
float contentScale()
{
    return SGDirector::sharedDirector()->getContentScaleFactor();
}

// Takes ownership of a sprite whose init ran: autoreleased on success, deleted on failure.
SGSprite* finishCreate(SGSprite* pSprite, bool bInitialised)
{
    if (!bInitialised)
    {
        delete pSprite;
        return nullptr;
    }
    pSprite->autorelease();
    return pSprite;
}

void setQuadColor(sgV3F_C4B_T2F_Quad& quad, sgColor4B color)
{
    quad.bl.colors = color;
    quad.br.colors = color;
    quad.tl.colors = color;
    quad.tr.colors = color;
}

bool SameColor(const sgColor4B& a, const sgColor4B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool QuadHasColor(const sgV3F_C4B_T2F_Quad& quad, const sgColor4B& color)
{
    return SameColor(quad.bl.colors, color) && SameColor(quad.br.colors, color) && SameColor(quad.tl.colors, color) &&
           SameColor(quad.tr.colors, color);
}
} // namespace

SGSprite::SGSprite()
    : m_nOpacity(255), m_sColor{255, 255, 255}, m_pobTextureAtlas(nullptr), m_uAtlasIndex(kSGSpriteIndexNotInitialized),
      m_pobBatchNode(nullptr), m_bDirty(false), m_bRecursiveDirty(false), m_bHasChildren(false),
      m_bShouldBeHidden(false),
      m_transformToBatch(SGAffineTransformIdentity), m_sBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      m_pobTexture(nullptr), m_bRectRotated(false), m_sQuad{}, m_sColorUnmodified{255, 255, 255},
      m_bOpacityModifyRGB(true), m_bFlipX(false), m_bFlipY(false)
{
}

SGSprite::~SGSprite()
{
    // Only the texture is released; m_pobBatchNode and m_pobTextureAtlas are borrowed pointers
    // that setBatchNode() sets and clears.
    SG_SAFE_RELEASE(m_pobTexture);
}

SGSprite* SGSprite::create()
{
    SGSprite* pSprite = new SGSprite();
    return finishCreate(pSprite, pSprite->init());
}

SGSprite* SGSprite::create(const char* pszFileName)
{
    SGSprite* pSprite = new SGSprite();
    return finishCreate(pSprite, pSprite->initWithFile(pszFileName));
}

SGSprite* SGSprite::create(const char* pszFileName, const SGRect& rect)
{
    SGSprite* pSprite = new SGSprite();
    return finishCreate(pSprite, pSprite->initWithFile(pszFileName, rect));
}

SGSprite* SGSprite::createWithTexture(SGTexture2D* pTexture)
{
    SGSprite* pSprite = new SGSprite();
    return finishCreate(pSprite, pSprite->initWithTexture(pTexture));
}

SGSprite* SGSprite::createWithTexture(SGTexture2D* pTexture, const SGRect& rect)
{
    SGSprite* pSprite = new SGSprite();
    return finishCreate(pSprite, pSprite->initWithTexture(pTexture, rect));
}

SGSprite* SGSprite::createWithSpriteFrame(SGSpriteFrame* pSpriteFrame)
{
    // A null frame gives a null sprite here, before the assert in initWithSpriteFrame() can be
    // reached.
    if (pSpriteFrame == nullptr)
        return nullptr;
    SGSprite* pSprite = new SGSprite();
    return finishCreate(pSprite, pSprite->initWithSpriteFrame(pSpriteFrame));
}

SGSprite* SGSprite::createWithSpriteFrameName(const char* pszSpriteFrameName)
{
    SGAssert(pszSpriteFrameName != NULL);
    SGSpriteFrame* pFrame = SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pszSpriteFrameName);
    if (pFrame == nullptr)
    {
        // A layout or screen naming a frame that no loaded sheet holds: content error, shown and survived.
        char szMessage[256];
        // snprintf cuts a long name to fit the 256 bytes and still terminates the string.
        std::snprintf(szMessage, sizeof(szMessage), "Invalid spriteFrameName: %s", pszSpriteFrameName);
        SGLog("SGSprite::createWithSpriteFrameName(): unknown sprite frame: %s", pszSpriteFrameName);
        SGMessageBox(szMessage, "Load error");
        return nullptr;
    }
    return createWithSpriteFrame(pFrame);
}

bool SGSprite::init()
{
    // The empty rect gives a quad without area, so drawsNothing() keeps draw() idle until a rect
    // is set.
    return initWithTexture(nullptr, SGRect(0, 0, 0, 0));
}

bool SGSprite::initWithTexture(SGTexture2D* pTexture)
{
    SGAssert(pTexture != NULL);
    SGSize size = pTexture->getContentSize();
    return initWithTexture(pTexture, SGRect(0, 0, size.width, size.height));
}

bool SGSprite::initWithTexture(SGTexture2D* pTexture, const SGRect& rect)
{
    return initWithTexture(pTexture, rect, false);
}

bool SGSprite::initWithTexture(SGTexture2D* pTexture, const SGRect& rect, bool rotated)
{
    // Cleared before anything else because setTexture(), setTextureCoords() and setTextureRect()
    // branch on it. With an old batch node still set, setTexture() would return without taking the
    // new texture.
    m_pobBatchNode = nullptr;
    setShaderProgram(SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    m_bRecursiveDirty = false;
    m_bDirty = false;
    m_bOpacityModifyRGB = true;
    m_nOpacity = 255;
    // Colour and opacity must be in place before setTexture(), whose updateBlendFunc() can
    // recompute the quad's colour from them.
    m_sColor = m_sColorUnmodified = sgColor3B{255, 255, 255};
    m_sBlendFunc = sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_bFlipX = m_bFlipY = false;
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    m_obOffsetPosition = SGPoint(0, 0);
    m_bHasChildren = false;
    m_sQuad = sgV3F_C4B_T2F_Quad{};
    setQuadColor(m_sQuad, sgColor4B{255, 255, 255, 255});
    // Goes before setTextureRect(), which divides by the texture's pixel size. On a new sprite a
    // null texture returns early from here, so the blend and m_bOpacityModifyRGB chosen above
    // stay.
    setTexture(pTexture);
    setTextureRect(rect, rotated, rect.size);
    setBatchNode(nullptr);
    return true;
}

bool SGSprite::initWithFile(const char* pszFilename)
{
    SGAssert(pszFilename != NULL);
    SGTexture2D* pTexture = SGTextureCache::sharedTextureCache()->addImage(pszFilename);
    // A failed load ends the init, and create() then deletes the sprite and returns null.
    if (pTexture == nullptr)
        return false;
    SGSize size = pTexture->getContentSize();
    return initWithTexture(pTexture, SGRect(0, 0, size.width, size.height));
}

bool SGSprite::initWithFile(const char* pszFilename, const SGRect& rect)
{
    SGAssert(pszFilename != NULL);
    SGTexture2D* pTexture = SGTextureCache::sharedTextureCache()->addImage(pszFilename);
    if (pTexture == nullptr)
        return false;
    return initWithTexture(pTexture, rect);
}

bool SGSprite::initWithSpriteFrame(SGSpriteFrame* pSpriteFrame)
{
    SGAssert(pSpriteFrame != NULL);
    // This resets the sprite with the bare rect; setDisplayFrame() then applies the frame's
    // offset, rotation and original size, which this call does not know.
    bool bRet = initWithTexture(pSpriteFrame->getTexture(), pSpriteFrame->getRect());
    setDisplayFrame(pSpriteFrame);
    return bRet;
}

bool SGSprite::initWithSpriteFrameName(const char* pszSpriteFrameName)
{
    SGAssert(pszSpriteFrameName != NULL);
    SGSpriteFrame* pFrame = SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pszSpriteFrameName);
    if (pFrame == nullptr)
    {
        SGLog("SGSprite::initWithSpriteFrameName(): unknown sprite frame: %s", pszSpriteFrameName);
        return false;
    }
    return initWithSpriteFrame(pFrame);
}

void SGSprite::setTextureRect(const SGRect& rect)
{
    setTextureRect(rect, false, rect.size);
}

// Takes the rect in points and makes untrimmedSize the content size, so a trimmed image keeps the
// layout of the full one. Example: content width 100, rect width 60 and offset 5 give x = 5 + (100
// - 60) / 2 = 25, a quad from 25 to 85. Flipped in x, the offset becomes -5 and the quad runs from
// 15 to 75, the exact mirror image.
void SGSprite::setTextureRect(const SGRect& rect, bool rotated, const SGSize& untrimmedSize)
{
    markDrawingChanged();
    // Stored before setTextureCoords(), which reads the flag to choose its corner layout.
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    SGPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX)
        relativeOffset.x = -relativeOffset.x;
    if (m_bFlipY)
        relativeOffset.y = -relativeOffset.y;
    m_obOffsetPosition.x = relativeOffset.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    // In a batch the corners depend on the parents' transforms, so they wait for
    // updateTransform(); alone, the local corners are final and are written at once.
    if (m_pobBatchNode)
        setDirty(true);
    else
        setQuadPositionsFromRect();
}

void SGSprite::setQuadPositionsFromRect()
{
    float x1 = m_obOffsetPosition.x;
    float y1 = m_obOffsetPosition.y;
    float x2 = x1 + m_obRect.size.width;
    float y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.vertices = sgVertex3F{x1, y1, 0};
    m_sQuad.br.vertices = sgVertex3F{x2, y1, 0};
    m_sQuad.tl.vertices = sgVertex3F{x1, y2, 0};
    m_sQuad.tr.vertices = sgVertex3F{x2, y2, 0};
}

void SGSprite::setVertexRect(const SGRect& rect)
{
    markDrawingChanged();
    m_obRect = rect;
}

void SGSprite::setBlendFunc(sgBlendFunc blendFunc)
{
    if (blendFunc.src != m_sBlendFunc.src || blendFunc.dst != m_sBlendFunc.dst)
        markDrawingChanged();
    m_sBlendFunc = blendFunc;
}

// Turns a rect in points into texture coordinates from 0 to 1. Example: at scale 2, x 10 and width
// 20 become pixels 20 and 40, so in a texture 128 pixels wide left is 20 / 128 = 0.156 and right
// is 60 / 128 = 0.469. Reads m_bRectRotated and the flips, which must be set first. Without a
// texture the old coordinates stay.
void SGSprite::setTextureCoords(const SGRect& rect)
{
    markDrawingChanged();
    const float fScale = contentScale();
    SGRect pixels(rect.origin.x * fScale, rect.origin.y * fScale, rect.size.width * fScale, rect.size.height * fScale);
    SGTexture2D* pTexture = m_pobBatchNode ? m_pobTextureAtlas->getTexture() : m_pobTexture;
    if (pTexture == nullptr)
        return;
    const float fWide = static_cast<float>(pTexture->getPixelsWide());
    const float fHigh = static_cast<float>(pTexture->getPixelsHigh());
    if (m_bRectRotated)
    {
        // A rotated image lies on its side in the texture while the rect keeps its upright size: a
        // 30 by 10 image covers 10 pixels across and 30 down. That is why height goes with u and
        // width with v here.
        float left = pixels.origin.x / fWide;
        float right = (pixels.origin.x + pixels.size.height) / fWide;
        float top = pixels.origin.y / fHigh;
        float bottom = (pixels.origin.y + pixels.size.width) / fHigh;
        // The sprite's x axis runs along v in this layout, so a flip in x swaps top and bottom
        // instead of left and right.
        if (m_bFlipX)
            std::swap(top, bottom);
        if (m_bFlipY)
            std::swap(left, right);
        m_sQuad.bl.texCoords = sgTex2F{left, top};
        m_sQuad.br.texCoords = sgTex2F{left, bottom};
        m_sQuad.tl.texCoords = sgTex2F{right, top};
        m_sQuad.tr.texCoords = sgTex2F{right, bottom};
    }
    else
    {
        float left = pixels.origin.x / fWide;
        float right = (pixels.origin.x + pixels.size.width) / fWide;
        float top = pixels.origin.y / fHigh;
        float bottom = (pixels.origin.y + pixels.size.height) / fHigh;
        if (m_bFlipX)
            std::swap(left, right);
        if (m_bFlipY)
            std::swap(top, bottom);
        // The top of the image has the smaller v, so the lower corners take bottom, the larger
        // value.
        m_sQuad.bl.texCoords = sgTex2F{left, bottom};
        m_sQuad.br.texCoords = sgTex2F{right, bottom};
        m_sQuad.tl.texCoords = sgTex2F{left, top};
        m_sQuad.tr.texCoords = sgTex2F{right, top};
    }
}

void SGSprite::updateTransform()
{
    SGAssert(m_pobBatchNode);
    if (isDirty())
    {
        // A sprite without a parent is treated like a direct child of the batch node. Any other
        // parent must be a sprite, as its batch transform is needed below.
        bool bParentIsBatch = m_pParent == nullptr || m_pParent == static_cast<SGNode*>(m_pobBatchNode);
        SGSprite* pParentSprite = bParentIsBatch ? nullptr : dynamic_cast<SGSprite*>(m_pParent);
        // Each batched sprite has its own quad, so hiding a parent does not hide its children by
        // itself; m_bShouldBeHidden passes the state down. It is read as it stands, so a parent
        // has to be updated before its children.
        if (!m_bVisible || (!bParentIsBatch && pParentSprite && pParentSprite->m_bShouldBeHidden))
        {
            // All four corners meet in one point: the quad keeps its atlas slot but covers no
            // pixels.
            m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices = m_sQuad.bl.vertices = sgVertex3F{0, 0, 0};
            m_bShouldBeHidden = true;
        }
        else
        {
            m_bShouldBeHidden = false;
            if (bParentIsBatch)
            {
                m_transformToBatch = nodeToParentTransform();
            }
            else
            {
                SGAssert(pParentSprite);
                // The parent's matrix already leads to batch space, so one concatenation is enough
                // at any depth.
                m_transformToBatch =
                    SGAffineTransformConcat(nodeToParentTransform(), pParentSprite->m_transformToBatch);
            }
            const SGAffineTransform& t = m_transformToBatch;
            float x1 = m_obOffsetPosition.x;
            float y1 = m_obOffsetPosition.y;
            float x2 = x1 + m_obRect.size.width;
            float y2 = y1 + m_obRect.size.height;
            auto map = [&t, this](float x, float y) {
                // Example: with a = d = 2, b = c = 0, tx = 100 and ty = 50, the corner (10, 5)
                // lands on (120, 60).
                return sgVertex3F{t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, m_fVertexZ};
            };
            m_sQuad.bl.vertices = map(x1, y1);
            m_sQuad.br.vertices = map(x2, y1);
            m_sQuad.tl.vertices = map(x1, y2);
            m_sQuad.tr.vertices = map(x2, y2);
        }
        m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
        // Cleared once the quad is handed over; while this flag is set, markDirtyForBatch()
        // ignores further changes.
        m_bRecursiveDirty = false;
        setDirty(false);
    }
    SGNode::updateTransform();
}

namespace
{
// With premultiplied colour, zero alpha is not enough: under a GL_ONE source, {40, 0, 0, 0} still
// adds red to the screen. So r, g and b must be zero as well.
bool IsClear(const sgColor4B& colour, bool bPremultiplied)
{
    return colour.a == 0 && (!bPremultiplied || (colour.r == 0 && colour.g == 0 && colour.b == 0));
}
} // namespace

bool SGSprite::drawsNothing() const
{
    if (m_fScaleX == 0.0f || m_fScaleY == 0.0f)
        return true;
    const sgV3F_C4B_T2F_Quad& q = m_sQuad;
    // Zero width means that the bottom and top edges both start and end at the same x; the second
    // pair tests zero height in y.
    if ((q.bl.vertices.x == q.br.vertices.x && q.tl.vertices.x == q.tr.vertices.x) ||
        (q.bl.vertices.y == q.tl.vertices.y && q.br.vertices.y == q.tr.vertices.y))
        return true;
    // A clear source leaves the destination as it is only under these blends, and only the standard shader is
    // known to multiply the texture by the corners' colour.
    const bool bStraight = m_sBlendFunc.src == GL_SRC_ALPHA;
    if ((!bStraight && m_sBlendFunc.src != GL_ONE) ||
        (m_sBlendFunc.dst != GL_ONE_MINUS_SRC_ALPHA && m_sBlendFunc.dst != GL_ONE) ||
        m_pShaderProgram != SGShaderCache::sharedShaderCache()->texturedColourProgram())
        return false;
    return IsClear(q.bl.colors, !bStraight) && IsClear(q.br.colors, !bStraight) && IsClear(q.tl.colors, !bStraight) &&
           IsClear(q.tr.colors, !bStraight);
}

void SGSprite::draw()
{
    SGAssert(!m_pobBatchNode);
    SGAssert(getShaderProgram());
    if (drawsNothing())
        return;
    SGGLProgram* pProgram = SGShaderCache::sharedShaderCache()->programForQuads(getShaderProgram(), &m_sQuad, 1);
    SGQuadBatch& batch = SGQuadBatch::shared();
    // A program the batch takes is only queued, with the state it needs passed along; the GL calls
    // below are for the programs it declines.
    if (batch.takes(pProgram))
    {
        batch.queue(pProgram, m_glServerState, m_sBlendFunc, m_pobTexture, &m_sQuad, 1, SGQuadBatch::kStripCorners);
        return;
    }
    sgGLEnable(m_glServerState);
    pProgram->use();
    pProgram->setUniformForModelViewProjectionMatrix();
    sgGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    sgGLBindTexture2D(m_pobTexture ? m_pobTexture->getName() : 0);
    sgGLEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
    SGTexelSampling sampling;
    const bool bNearest = sampling.beginWith(m_pobTexture) && sampling.meetsOneToOne(&m_sQuad, 1);
    // Used only if both checks above passed, and undone after the draw, since GL keeps filters
    // with the texture and other sprites may share it.
    if (bNearest)
        sampling.useNearest();

    const GLsizei nStride = sizeof(sgV3F_C4B_T2F);
    const char* pBase = reinterpret_cast<const char*>(&m_sQuad);
    // With no buffer bound, GL reads the pointers below as client memory addresses. A bound buffer
    // would turn them into offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kSGVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, nStride,
                          pBase + offsetof(sgV3F_C4B_T2F, vertices));
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, nStride,
                          pBase + offsetof(sgV3F_C4B_T2F, texCoords));
    // GL_TRUE scales the colour bytes to 0 to 1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, nStride,
                          pBase + offsetof(sgV3F_C4B_T2F, colors));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (bNearest)
        sampling.restoreLinear();
    SG_INCREMENT_GL_DRAWS(1);
}

void SGSprite::addChild(SGNode* pChild)
{
    SGAssert(pChild != NULL);
    addChild(pChild, pChild->getZOrder(), pChild->getTag());
}

void SGSprite::addChild(SGNode* pChild, int zOrder)
{
    SGAssert(pChild != NULL);
    addChild(pChild, zOrder, pChild->getTag());
}

void SGSprite::addChild(SGNode* pChild, int zOrder, int tag)
{
    SGAssert(pChild != NULL);
    // A batched sprite accepts only sprites on the atlas's GL texture, because their quads are
    // drawn from that same atlas.
    if (m_pobBatchNode)
    {
        SGSprite* pChildSprite = dynamic_cast<SGSprite*>(pChild);
        SGAssert(pChildSprite != NULL);
        SGAssert(pChildSprite->getTexture()->getName() == m_pobTextureAtlas->getTexture()->getName());
        m_pobBatchNode->appendChild(pChildSprite);
        if (!m_bReorderChildDirty)
            setReorderChildDirtyRecursively();
    }
    SGNode::addChild(pChild, zOrder, tag);
    // Stays true even after removeChild() takes the last child, so it means that there may be
    // children, not that there are some.
    m_bHasChildren = true;
}

void SGSprite::reorderChild(SGNode* pChild, int zOrder)
{
    SGAssert(pChild != NULL);
    SGAssert(m_pChildren->containsObject(pChild));
    // An unchanged z returns early and leaves the child's place among its siblings alone.
    if (zOrder == pChild->getZOrder())
        return;
    // Only the first change since the last sort tells the batch node; later ones find the flag set
    // and just go to SGNode.
    if (m_pobBatchNode && !m_bReorderChildDirty)
    {
        setReorderChildDirtyRecursively();
        m_pobBatchNode->reorderBatch(true);
    }
    SGNode::reorderChild(pChild, zOrder);
}

void SGSprite::removeChild(SGNode* pChild, bool bCleanup)
{
    // The quad leaves the atlas first, as the base call may drop the last reference to the child.
    if (m_pobBatchNode)
        if (SGSprite* pSprite = dynamic_cast<SGSprite*>(pChild))
            m_pobBatchNode->removeSpriteFromAtlas(pSprite);
    SGNode::removeChild(pChild, bCleanup);
}

void SGSprite::removeAllChildrenWithCleanup(bool bCleanup)
{
    // This walk needs m_pChildren still filled, so it comes before the base call that empties it.
    if (m_pobBatchNode)
    {
        SGARRAY_FOREACH(m_pChildren, pObject)
        {
            if (SGSprite* pChild = dynamic_cast<SGSprite*>(pObject))
                m_pobBatchNode->removeSpriteFromAtlas(pChild);
        }
    }
    SGNode::removeAllChildrenWithCleanup(bCleanup);
    m_bHasChildren = false;
}

void SGSprite::sortAllChildren()
{
    if (!m_bReorderChildDirty)
        return;
    if (m_pChildren == nullptr)
    {
        m_bReorderChildDirty = false;
        return;
    }
    // SGNode's stable insertion sort by (z, order of arrival) clears the flag.
    SGNode::sortAllChildren();
    // Under a batch the sort goes down the tree, and each sprite whose flag is clear returns at
    // once without visiting its own children.
    if (m_pobBatchNode)
    {
        SGARRAY_FOREACH(m_pChildren, pObject)
        static_cast<SGNode*>(pObject)->sortAllChildren();
    }
    m_bReorderChildDirty = false;
}

// Marks this sprite and its ancestors up to the batch node, because sortAllChildren() stops at the
// first unmarked sprite. Example: for A > B > C, a change in C marks C, B and A; if B were left
// clear, C would not be reached. An early return relies on the ancestors having been marked
// earlier.
void SGSprite::setReorderChildDirtyRecursively()
{
    if (m_bReorderChildDirty)
        return;
    m_bReorderChildDirty = true;
    for (SGNode* pNode = m_pParent; pNode && pNode != static_cast<SGNode*>(m_pobBatchNode); pNode = pNode->getParent())
    {
        if (SGSprite* pSprite = dynamic_cast<SGSprite*>(pNode))
            pSprite->m_bReorderChildDirty = true;
    }
}

void SGSprite::setDirtyRecursively(bool bValue)
{
    m_bRecursiveDirty = bValue;
    setDirty(bValue);
    if (!m_bHasChildren)
        return;
    SGARRAY_FOREACH(m_pChildren, pObject)
    {
        if (SGSprite* pChild = dynamic_cast<SGSprite*>(pObject))
            pChild->setDirtyRecursively(true);
    }
}

// Called by the geometry setters below after SGNode has stored the value. Children's corners are
// kept in batch space, so a move here makes theirs stale too. The flag limits the walk:
// setPosition() followed by setScale() visits the subtree once until updateTransform() clears it.
// Outside a batch nothing is needed, as the quad stays in local space.
void SGSprite::markDirtyForBatch()
{
    if (m_pobBatchNode && !m_bRecursiveDirty)
    {
        m_bRecursiveDirty = true;
        setDirty(true);
        if (m_bHasChildren)
            setDirtyRecursively(true);
    }
}

void SGSprite::setPosition(const SGPoint& pos)
{
    SGNode::setPosition(pos);
    markDirtyForBatch();
}

void SGSprite::setRotation(float fRotation)
{
    SGNode::setRotation(fRotation);
    markDirtyForBatch();
}

void SGSprite::setSkewX(float sx)
{
    SGNode::setSkewX(sx);
    markDirtyForBatch();
}

void SGSprite::setSkewY(float sy)
{
    SGNode::setSkewY(sy);
    markDirtyForBatch();
}

void SGSprite::setScaleX(float fScaleX)
{
    SGNode::setScaleX(fScaleX);
    markDirtyForBatch();
}

void SGSprite::setScaleY(float fScaleY)
{
    SGNode::setScaleY(fScaleY);
    markDirtyForBatch();
}

void SGSprite::setScale(float fScale)
{
    SGNode::setScale(fScale);
    markDirtyForBatch();
}

void SGSprite::setVertexZ(float fVertexZ)
{
    SGNode::setVertexZ(fVertexZ);
    markDirtyForBatch();
}

void SGSprite::setAnchorPoint(const SGPoint& anchor)
{
    SGNode::setAnchorPoint(anchor);
    markDirtyForBatch();
}

void SGSprite::ignoreAnchorPointForPosition(bool value)
{
    // Not allowed in a batch; unlike the setters around it, this one marks no quad as stale.
    SGAssert(!m_pobBatchNode);
    SGNode::ignoreAnchorPointForPosition(value);
}

void SGSprite::setVisible(bool bVisible)
{
    SGNode::setVisible(bVisible);
    markDirtyForBatch();
}

void SGSprite::setFlipX(bool bFlipX)
{
    if (m_bFlipX == bFlipX)
        return;
    m_bFlipX = bFlipX;
    // Runs the whole rect setup again, since a flip changes both the texture coordinates and the
    // sign of the trim offset. Passing the content size keeps the untrimmed size of a trimmed
    // sprite.
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void SGSprite::setFlipY(bool bFlipY)
{
    if (m_bFlipY == bFlipY)
        return;
    m_bFlipY = bFlipY;
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void SGSprite::updateColor()
{
    const sgColor4B color{m_sColor.r, m_sColor.g, m_sColor.b, m_nOpacity};
    if (!QuadHasColor(m_sQuad, color))
        markDrawingChanged();
    setQuadColor(m_sQuad, color);
    if (m_pobBatchNode)
    {
        // Colour does not depend on the transform, so a sprite with a slot updates its quad right
        // away; one without a slot waits for updateTransform().
        if (m_uAtlasIndex != kSGSpriteIndexNotInitialized)
            m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
        else
            setDirty(true);
    }
}

void SGSprite::setOpacity(uint8_t opacity)
{
    m_nOpacity = opacity;
    // Starts again from the unmodified colour, so fading out and back in restores it fully instead
    // of multiplying an already dimmed and rounded value.
    if (m_bOpacityModifyRGB)
        setColor(m_sColorUnmodified);
    updateColor();
}

const sgColor3B& SGSprite::getColor()
{
    // Callers get the colour they set, not the one dimmed by opacity.
    return m_bOpacityModifyRGB ? m_sColorUnmodified : m_sColor;
}

void SGSprite::setColor(const sgColor3B& color)
{
    m_sColor = m_sColorUnmodified = color;
    if (m_bOpacityModifyRGB)
    {
        // The blend for premultiplied textures does not multiply the source by alpha, so it is
        // done here, rounding down. Example: 200 at opacity 128 gives 25600 / 255 = 100.4, stored
        // as 100.
        m_sColor.r = static_cast<uint8_t>(color.r * m_nOpacity / 255.0f);
        m_sColor.g = static_cast<uint8_t>(color.g * m_nOpacity / 255.0f);
        m_sColor.b = static_cast<uint8_t>(color.b * m_nOpacity / 255.0f);
    }
    updateColor();
}

void SGSprite::setOpacityModifyRGB(bool bValue)
{
    if (m_bOpacityModifyRGB == bValue)
        return;
    // Set before setColor(), which reads it to decide whether to multiply.
    m_bOpacityModifyRGB = bValue;
    setColor(m_sColorUnmodified);
}

void SGSprite::setDisplayFrame(SGSpriteFrame* pNewFrame)
{
    SGAssert(pNewFrame != NULL);
    // The offset has to be stored before setTextureRect(), which reads it to place the quad.
    m_obUnflippedOffsetPositionFromCenter = pNewFrame->getOffset();
    SGTexture2D* pNewTexture = pNewFrame->getTexture();
    // The texture is changed before the rect, because the coordinates are divided by the size of
    // the current texture.
    if (pNewTexture != m_pobTexture)
        setTexture(pNewTexture);
    m_bRectRotated = pNewFrame->isRotated();
    setTextureRect(pNewFrame->getRect(), m_bRectRotated, pNewFrame->getOriginalSize());
}

void SGSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex)
{
    SGAssert(animationName != NULL);
    SGAnimation* pAnimation = SGAnimationCache::sharedAnimationCache()->animationByName(animationName);
    if (pAnimation == nullptr)
    {
        SGLog("SGSprite::setDisplayFrameWithAnimationName(): unknown animation: %s", animationName);
        return;
    }
    SGArray* pFrames = pAnimation->getFrames();
    // With 5 frames, 0 to 4 are valid; any other index is logged and the sprite keeps what it
    // shows.
    if (frameIndex < 0 || static_cast<unsigned int>(frameIndex) >= pFrames->count())
    {
        SGLog("SGSprite::setDisplayFrameWithAnimationName(): no frame %d in animation: %s", frameIndex, animationName);
        return;
    }
    auto* pFrame = static_cast<SGAnimationFrame*>(pFrames->objectAtIndex(static_cast<unsigned int>(frameIndex)));
    setDisplayFrame(pFrame->getSpriteFrame());
}

// Compares rect, offset and GL texture name, so two texture objects with one name count as equal.
// Rotation and original size are not compared, and a sprite without a texture matches no frame.
bool SGSprite::isFrameDisplayed(SGSpriteFrame* pFrame)
{
    SGTexture2D* pFrameTexture = pFrame->getTexture();
    return m_obRect.equals(pFrame->getRect()) && pFrameTexture && m_pobTexture &&
           pFrameTexture->getName() == m_pobTexture->getName() &&
           pFrame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

// Builds a new frame from the current state on each call, so compare results with
// isFrameDisplayed() and not by pointer. Points are turned into pixels first: a width of 50 at
// scale 2 is passed as 100.
SGSpriteFrame* SGSprite::displayFrame()
{
    const float fScale = contentScale();
    SGRect rectInPixels(m_obRect.origin.x * fScale, m_obRect.origin.y * fScale, m_obRect.size.width * fScale,
                        m_obRect.size.height * fScale);
    SGPoint offsetInPixels(m_obUnflippedOffsetPositionFromCenter.x * fScale,
                           m_obUnflippedOffsetPositionFromCenter.y * fScale);
    SGSize sizeInPixels(m_obContentSize.width * fScale, m_obContentSize.height * fScale);
    return SGSpriteFrame::createWithTexture(m_pobTexture, rectInPixels, m_bRectRotated, offsetInPixels, sizeInPixels);
}

void SGSprite::setBatchNode(SGSpriteBatchNode* pobSpriteBatchNode)
{
    m_pobBatchNode = pobSpriteBatchNode;
    if (m_pobBatchNode)
    {
        // A neutral start; updateTransform() fills in the real matrix once the sprite is dirty.
        m_transformToBatch = SGAffineTransformIdentity;
        m_pobTextureAtlas = m_pobBatchNode->getTextureAtlas();
        return;
    }
    m_uAtlasIndex = kSGSpriteIndexNotInitialized;
    m_pobTextureAtlas = nullptr;
    m_bRecursiveDirty = false;
    setDirty(false);
    // The corners may still be in batch space from updateTransform(). draw() applies the
    // model-view matrix itself, so they must go back to local space or the sprite would be moved
    // twice.
    setQuadPositionsFromRect();
}

void SGSprite::updateBlendFunc()
{
    SGAssert(!m_pobBatchNode);
    // Premultiplied texels already contain their alpha, so the source factor is GL_ONE and opacity
    // must dim the colour too. Otherwise the blend applies alpha, and dimming the colour as well
    // would count it twice. A null texture is handled as not premultiplied.
    if (m_pobTexture == nullptr || !m_pobTexture->hasPremultipliedAlpha())
    {
        m_sBlendFunc = sgBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    }
    else
    {
        m_sBlendFunc = sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(true);
    }
}

void SGSprite::setTexture(SGTexture2D* texture)
{
    // In a batch the atlas supplies the texture, so this only checks that the GL names agree and
    // leaves m_pobTexture as it is.
    if (m_pobBatchNode)
    {
        SGAssert(texture && texture->getName() == m_pobTextureAtlas->getTexture()->getName());
        return;
    }
    if (m_pobTexture == texture)
        return;
    markDrawingChanged();
    sgAssignRetained(m_pobTexture, texture);
    // A change of texture replaces the blend, so a custom setBlendFunc() has to come after it;
    // setting the same texture again returns above and keeps the custom blend.
    updateBlendFunc();
}
} // namespace sg2d
