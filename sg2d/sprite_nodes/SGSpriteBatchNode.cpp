/*
 * Keeps the quads of a whole sprite tree in one texture atlas and submits them together. A sprite
 * enters through addChild, which calls appendChild to give it and its sprite descendants slots at
 * the end of the atlas. m_pobDescendants, the atlas quads and the sprites' atlas indices describe
 * the same order and have to change together. Adding only marks that order as dirty; visit runs
 * sortAllChildren, which moves the slots into drawing order, before draw hands the quads over.
 * initWithTexture has to run before sprites are added or drawn, since it creates the atlas and the
 * lists.
 */
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/effects/SGGrid.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/support/data_support/sgCArray.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureAtlas.h"
#include "sg2d/textures/SGTextureCache.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <utility>

namespace sg2d
{
SGSpriteBatchNode::SGSpriteBatchNode()
    : m_pobTextureAtlas(nullptr), m_blendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, m_pobDescendants(nullptr)
{
}

SGSpriteBatchNode::~SGSpriteBatchNode()
{
    SG_SAFE_RELEASE(m_pobTextureAtlas);
    SG_SAFE_RELEASE(m_pobDescendants);
}

SGSpriteBatchNode* SGSpriteBatchNode::createWithTexture(SGTexture2D* pTexture, unsigned int capacity)
{
    SGSpriteBatchNode* pBatchNode = new SGSpriteBatchNode();
    pBatchNode->initWithTexture(pTexture, capacity);
    pBatchNode->autorelease();
    return pBatchNode;
}

SGSpriteBatchNode* SGSpriteBatchNode::create(const char* fileImage, unsigned int capacity)
{
    SGTexture2D* pTexture = SGTextureCache::sharedTextureCache()->addImage(fileImage);
    return pTexture ? createWithTexture(pTexture, capacity) : nullptr;
}

bool SGSpriteBatchNode::initWithTexture(SGTexture2D* pTexture, unsigned int capacity)
{
    if (capacity == 0)
        capacity = kSGDefaultSpriteBatchCapacity;
    m_blendFunc = sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_pobTextureAtlas = new SGTextureAtlas();
    m_pobTextureAtlas->initWithTexture(pTexture, capacity);
    // Comes after the blend is set to premultiplied, because the helper only ever switches to
    // straight alpha; run earlier, its choice would be overwritten.
    useStraightAlphaBlendFor(pTexture);
    m_pChildren = new SGArray(capacity);
    m_pobDescendants = new SGArray(capacity);
    setShaderProgram(SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    return true;
}

SGTexture2D* SGSpriteBatchNode::getTexture()
{
    return m_pobTextureAtlas->getTexture();
}

void SGSpriteBatchNode::setTexture(SGTexture2D* texture)
{
    markDrawingChanged();
    m_pobTextureAtlas->setTexture(texture);
    // A null texture, or one without premultiplied alpha, replaces even a blend set through
    // setBlendFunc, so a custom blend has to be set after the texture.
    useStraightAlphaBlendFor(texture);
}

void SGSpriteBatchNode::useStraightAlphaBlendFor(SGTexture2D* pTexture)
{
    if (pTexture == nullptr || !pTexture->hasPremultipliedAlpha())
        m_blendFunc = sgBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void SGSpriteBatchNode::addChild(SGNode* child)
{
    SGAssert(child != NULL);
    addChild(child, child->getZOrder(), child->getTag());
}

void SGSpriteBatchNode::addChild(SGNode* child, int zOrder)
{
    SGAssert(child != NULL);
    addChild(child, zOrder, child->getTag());
}

void SGSpriteBatchNode::addChild(SGNode* child, int zOrder, int tag)
{
    SGAssert(child != NULL);
    SGSprite* pSprite = dynamic_cast<SGSprite*>(child);
    SGAssert(dynamic_cast<SGSprite*>(child) != NULL);
    // The atlas is drawn with a single texture, so a sprite made for another one would show the
    // wrong image.
    SGAssert(pSprite->getTexture()->getName() == m_pobTextureAtlas->getTexture()->getName());
    SGNode::addChild(child, zOrder, tag);
    appendChild(pSprite);
}

void SGSpriteBatchNode::reorderChild(SGNode* child, int zOrder)
{
    SGAssert(child != NULL);
    SGAssert(m_pChildren->containsObject(child));
    if (zOrder == child->getZOrder())
        return;
    SGNode::reorderChild(child, zOrder);
}

void SGSpriteBatchNode::removeChild(SGNode* child, bool cleanup)
{
    if (child == nullptr)
        return;
    SGAssert(m_pChildren->containsObject(child));
    // The sprite leaves the atlas first, because SGNode::removeChild may drop the last reference
    // to it.
    removeSpriteFromAtlas(static_cast<SGSprite*>(child));
    SGNode::removeChild(child, cleanup);
}

void SGSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // The descendants list also reaches nested sprites, which m_pChildren does not. They are
    // detached here, before the base class can release them.
    SGARRAY_FOREACH(m_pobDescendants, pObject)
    static_cast<SGSprite*>(pObject)->setBatchNode(nullptr);
    SGNode::removeAllChildrenWithCleanup(cleanup);
    m_pobDescendants->removeAllObjects();
    m_pobTextureAtlas->removeAllQuads();
}

void SGSpriteBatchNode::increaseAtlasCapacity()
{
    // Grows by about a third: 29 becomes 30 * 4 / 3 = 40. Without the + 1 a capacity of 1 would
    // stay at 1 * 4 / 3 = 1 and never grow.
    unsigned int uNewCapacity = (m_pobTextureAtlas->getCapacity() + 1) * 4 / 3;
    bool bResized = m_pobTextureAtlas->resizeCapacity(uNewCapacity);
    SGAssert(bResized);
}

void SGSpriteBatchNode::appendChild(SGSprite* sprite)
{
    // The new quad lands at the end whatever its z, so the order has to be rebuilt before the next
    // draw.
    m_bReorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);
    if (m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity())
        increaseAtlasCapacity();

    m_pobDescendants->addObject(sprite);
    unsigned int uIndex = m_pobDescendants->count() - 1;
    sprite->setAtlasIndex(uIndex);
    m_pobTextureAtlas->insertQuad(&sprite->getQuad(), uIndex);

    SGARRAY_FOREACH(sprite->getChildren(), pObject)
    {
        if (SGSprite* pChild = dynamic_cast<SGSprite*>(pObject))
            appendChild(pChild);
    }
}

void SGSpriteBatchNode::removeSpriteFromAtlas(SGSprite* sprite)
{
    // A sprite outside the atlas carries kSGSpriteIndexNotInitialized, which fails this test, so
    // no quad is removed for it.
    if (sprite->getAtlasIndex() < m_pobTextureAtlas->getTotalQuads())
        m_pobTextureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
    sprite->setBatchNode(nullptr);

    unsigned int uIndex = m_pobDescendants->indexOfObject(sprite);
    if (uIndex != SG_INVALID_INDEX)
    {
        m_pobDescendants->removeObjectAtIndex(uIndex);
        // Closes the gap in the numbering: removing B from A, B, C, D moves C from 2 to 1 and D
        // from 3 to 2.
        for (unsigned int i = uIndex; i < m_pobDescendants->count(); ++i)
        {
            SGSprite* pAfter = static_cast<SGSprite*>(m_pobDescendants->objectAtIndex(i));
            pAfter->setAtlasIndex(pAfter->getAtlasIndex() - 1);
        }
    }

    // The children's indices have already been shifted by the loop above, so each recursive call
    // still removes the child's own quad.
    SGARRAY_FOREACH(sprite->getChildren(), pObject)
    {
        if (SGSprite* pChild = dynamic_cast<SGSprite*>(pObject))
            removeSpriteFromAtlas(pChild);
    }
}

void SGSpriteBatchNode::sortAllChildren()
{
    if (!m_bReorderChildDirty)
        return;
    SGNode::sortAllChildren();
    // updateAtlasIndex reads child lists in z order, so they are sorted before any index is handed
    // out.
    SGARRAY_FOREACH(m_pChildren, pObject)
    static_cast<SGNode*>(pObject)->sortAllChildren();
    int nIndex = 0;
    SGARRAY_FOREACH(m_pChildren, pObject)
    updateAtlasIndex(static_cast<SGSprite*>(pObject), &nIndex);
    m_bReorderChildDirty = false;
}

// Walks the subtree in drawing order and hands out consecutive indices through curIndex. A sprite
// with children A (z -1) and B (z 2), starting at 0, gives A 0, itself 1 and B 2.
void SGSpriteBatchNode::updateAtlasIndex(SGSprite* sprite, int* curIndex)
{
    SGArray* pChildren = sprite->getChildren();
    if (pChildren == nullptr || pChildren->count() == 0)
    {
        takeAtlasIndex(sprite, curIndex);
        return;
    }
    // The sprite's quad goes after its children with negative z and before the others.
    bool bNeedsIndex = true;
    SGARRAY_FOREACH(pChildren, pObject)
    {
        SGSprite* pChild = static_cast<SGSprite*>(pObject);
        if (bNeedsIndex && pChild->getZOrder() >= 0)
        {
            takeAtlasIndex(sprite, curIndex);
            bNeedsIndex = false;
        }
        updateAtlasIndex(pChild, curIndex);
    }
    // With only negative children the loop never placed the sprite, so its quad follows all of
    // them.
    if (bNeedsIndex)
        takeAtlasIndex(sprite, curIndex);
}

// Puts the sprite into slot *curIndex; the slots below it are already final. To turn A, B, C into
// C, A, B, placing C swaps it with A, giving C, B, A, and placing A then swaps it with B.
void SGSpriteBatchNode::takeAtlasIndex(SGSprite* sprite, int* curIndex)
{
    int nOldIndex = static_cast<int>(sprite->getAtlasIndex());
    sprite->setAtlasIndex(static_cast<unsigned int>(*curIndex));
    sprite->setOrderOfArrival(0);
    if (nOldIndex != *curIndex)
        swap(nOldIndex, *curIndex);
    ++*curIndex;
}

void SGSpriteBatchNode::swap(int oldIndex, int newIndex)
{
    SGObject** x = m_pobDescendants->data->arr;
    sgV3F_C4B_T2F_Quad* quads = m_pobTextureAtlas->getQuads();
    // The displaced sprite gets its new index before the array swap, since afterwards x[newIndex]
    // is the sprite being placed, whose index takeAtlasIndex has already set.
    static_cast<SGSprite*>(x[newIndex])->setAtlasIndex(static_cast<unsigned int>(oldIndex));
    std::swap(x[oldIndex], x[newIndex]);
    std::swap(quads[oldIndex], quads[newIndex]);
}

void SGSpriteBatchNode::draw()
{
    if (m_pobTextureAtlas->getTotalQuads() == 0)
        return;
    SGAssert(getShaderProgram());
    // Runs before the quads are read below, so whatever the sprites rewrite in them shows in this
    // frame.
    SGARRAY_FOREACH(m_pChildren, pObject)
    static_cast<SGSprite*>(pObject)->updateTransform();
    SGGLProgram* pProgram = SGShaderCache::sharedShaderCache()->programForQuads(
        getShaderProgram(), m_pobTextureAtlas->peekQuads(), m_pobTextureAtlas->getTotalQuads());
    SGQuadBatch& batch = SGQuadBatch::shared();
    // If the shared batch takes the program, the quads are queued with the state they need and no
    // GL state is set here; otherwise they are drawn directly below.
    if (batch.takes(pProgram))
    {
        batch.queue(pProgram, m_glServerState, m_blendFunc, m_pobTextureAtlas->getTexture(),
                    m_pobTextureAtlas->peekQuads(), m_pobTextureAtlas->getTotalQuads(), SGQuadBatch::kAtlasCorners);
        return;
    }
    sgGLEnable(m_glServerState);
    pProgram->use();
    pProgram->setUniformForModelViewProjectionMatrix();
    sgGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_pobTextureAtlas->drawQuads();
}

// Does not visit the children, as their quads are all drawn by this node's draw. Sorting has to
// precede draw, or the quads would go out in their old order. The grid calls bracket the drawing,
// and the matrix push and pop keep this node's transform from reaching later nodes.
void SGSpriteBatchNode::visit()
{
    if (!m_bVisible)
        return;
    vmGLPushMatrix();
    bool bGrid = m_pGrid && m_pGrid->isActive();
    if (bGrid)
    {
        m_pGrid->beforeDraw(this);
        transformAncestors();
    }
    sortAllChildren();
    transform();
    draw();
    if (bGrid)
        m_pGrid->afterDraw(this);
    vmGLPopMatrix();
    setOrderOfArrival(0);
}
} // namespace sg2d
