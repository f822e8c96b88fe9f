/*
 * Keeps a tree of nodes and draws it by walking down with the model-view matrix stack. Setters
 * store a node's geometry and mark its cached matrices dirty; nodeToParentTransform() rebuilds
 * them when next asked. visit() passes over hidden nodes, and nodes of a later draw pass are put
 * aside in a list that s_pDrawPasses shares down the tree while a collecting node is visited. The
 * running state spreads through onEnter() and onExit(), and actions or schedules begun on a node
 * that is not running start paused. The shared list and the arrival counter have no locking, so
 * the tree belongs to one thread.
 */
#include "sg2d/base_nodes/SGNode.h"

#include "sg2d/SGCamera.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/actions/SGAction.h"
#include "sg2d/actions/SGActionManager.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/effects/SGGrid.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/support/TransformUtils.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <cmath>
#include <vector>

namespace sg2d
{
namespace
{
// Handed out to each added or reordered child; a child takes the value before the increment.
unsigned int s_globalOrderOfArrival = 1;

// The GL server state flag that switches blending on.
const unsigned int kSGGLServerStateBlend = 8;
} // namespace

// Both matrices start dirty, so the identity values are replaced at first use.
SGNode::SGNode()
    : m_nZOrder(0), m_fVertexZ(0.0f), m_fRotation(0.0f), m_fScaleX(1.0f), m_fScaleY(1.0f), m_fSkewX(0.0f),
      m_fSkewY(0.0f), m_pChildren(nullptr), m_pCamera(nullptr), m_pGrid(nullptr), m_bVisible(true), m_bRunning(false),
      m_pParent(nullptr), m_bIgnoreAnchorPointForPosition(false), m_nTag(kSGNodeTagInvalid), m_pUserData(nullptr),
      m_pUserObject(nullptr), m_pShaderProgram(nullptr), m_uOrderOfArrival(0), m_glServerState(kSGGLServerStateBlend),
      m_pActionManager(nullptr), m_pScheduler(nullptr), m_sTransform(SGAffineTransformIdentity),
      m_sInverse(SGAffineTransformIdentity), m_bTransformDirty(true), m_bInverseDirty(true),
      m_bReorderChildDirty(false), m_nScriptHandler(0), m_nDrawPass(0), m_bCollectsDrawPasses(false)
{
    // The node holds its own references to the director's manager and scheduler, which the
    // destructor gives back.
    SGDirector* pDirector = SGDirector::sharedDirector();
    m_pActionManager = pDirector->getActionManager();
    m_pActionManager->retain();
    m_pScheduler = pDirector->getScheduler();
    m_pScheduler->retain();
}

SGNode::~SGNode()
{
    SG_SAFE_RELEASE(m_pActionManager);
    SG_SAFE_RELEASE(m_pScheduler);
    SG_SAFE_RELEASE(m_pCamera);
    SG_SAFE_RELEASE(m_pGrid);
    SG_SAFE_RELEASE(m_pShaderProgram);
    SG_SAFE_RELEASE(m_pUserObject);
    // Children lose their parent without any hook running.
    SGARRAY_FOREACH(m_pChildren, pObject)
    static_cast<SGNode*>(pObject)->m_pParent = nullptr;
    // A child that is retained elsewhere outlives this node, so its parent pointer has to be
    // cleared before the array goes, or it would dangle.
    SG_SAFE_RELEASE(m_pChildren);
}

bool SGNode::init()
{
    return true;
}

SGNode* SGNode::create()
{
    SGNode* pNode = new SGNode();
    // A subclass reports failure through init(); the half-built node is then released at once and
    // the caller gets null.
    if (!pNode->init())
    {
        pNode->release();
        return nullptr;
    }
    pNode->autorelease();
    return pNode;
}

// The two flags are cleared separately, each when its own matrix is rebuilt, but a change of
// geometry outdates both.
void SGNode::markTransformDirty()
{
    m_bTransformDirty = m_bInverseDirty = true;
}

int SGNode::getZOrder()
{
    return m_nZOrder;
}

float SGNode::getVertexZ()
{
    return m_fVertexZ;
}

// The cached matrices stay valid here, because the depth is not part of the affine transform:
// transform() writes it into the 4x4 matrix on each visit.
void SGNode::setVertexZ(float vertexZ)
{
    if (vertexZ != m_fVertexZ)
        markDrawingChanged();
    m_fVertexZ = vertexZ;
}

float SGNode::getRotation()
{
    return m_fRotation;
}

void SGNode::setRotation(float fRotation)
{
    if (fRotation != m_fRotation)
        markDrawingChanged();
    m_fRotation = fRotation;
    markTransformDirty();
}

float SGNode::getScaleX()
{
    return m_fScaleX;
}

void SGNode::setScaleX(float fScaleX)
{
    if (fScaleX != m_fScaleX)
        markDrawingChanged();
    m_fScaleX = fScaleX;
    markTransformDirty();
}

float SGNode::getScaleY()
{
    return m_fScaleY;
}

void SGNode::setScaleY(float fScaleY)
{
    if (fScaleY != m_fScaleY)
        markDrawingChanged();
    m_fScaleY = fScaleY;
    markTransformDirty();
}

// Has a meaning only while both axes share one scale, hence the assertion.
float SGNode::getScale()
{
    SGAssert(m_fScaleX == m_fScaleY);
    return m_fScaleX;
}

void SGNode::setScale(float scale)
{
    // Both axes are compared, since they may differ before the call: from 1 and 2, setting 1 still
    // changes the drawing.
    if (scale != m_fScaleX || scale != m_fScaleY)
        markDrawingChanged();
    m_fScaleX = m_fScaleY = scale;
    markTransformDirty();
}

const SGPoint& SGNode::getPosition()
{
    return m_obPosition;
}

void SGNode::setPosition(const SGPoint& newPosition)
{
    // The move is noted before the field is written, so the node still holds its old position at
    // that moment.
    if ((newPosition.x != m_obPosition.x || newPosition.y != m_obPosition.y) && SGStageChanges::isTracking())
        SGStageChanges::noteMove(this);
    m_obPosition = newPosition;
    markTransformDirty();
}

void SGNode::setPosition(float x, float y)
{
    setPosition(SGPoint(x, y));
}

float SGNode::getPositionX()
{
    return m_obPosition.x;
}

float SGNode::getPositionY()
{
    return m_obPosition.y;
}

// Goes through the virtual setPosition(), so a subclass that overrides it sees changes to a single
// axis too.
void SGNode::setPositionX(float x)
{
    setPosition(SGPoint(x, m_obPosition.y));
}

void SGNode::setPositionY(float y)
{
    setPosition(SGPoint(m_obPosition.x, y));
}

float SGNode::getSkewX()
{
    return m_fSkewX;
}

void SGNode::setSkewX(float fSkewX)
{
    if (fSkewX != m_fSkewX)
        markDrawingChanged();
    m_fSkewX = fSkewX;
    markTransformDirty();
}

float SGNode::getSkewY()
{
    return m_fSkewY;
}

void SGNode::setSkewY(float fSkewY)
{
    if (fSkewY != m_fSkewY)
        markDrawingChanged();
    m_fSkewY = fSkewY;
    markTransformDirty();
}

// Null until the first child is added, as the array is made on demand.
SGArray* SGNode::getChildren()
{
    return m_pChildren;
}

unsigned int SGNode::getChildrenCount() const
{
    return m_pChildren ? m_pChildren->count() : 0;
}

// Creates the camera at the first call, so merely asking for it changes the node: from then on
// transform() applies it and drawsOutsideItsPlane() answers true.
SGCamera* SGNode::getCamera()
{
    if (m_pCamera == nullptr)
        m_pCamera = new SGCamera();
    return m_pCamera;
}

SGGridBase* SGNode::getGrid()
{
    return m_pGrid;
}

void SGNode::setGrid(SGGridBase* pGrid)
{
    if (pGrid != m_pGrid)
        markDrawingChanged();
    sgAssignRetained(m_pGrid, pGrid);
}

bool SGNode::isVisible(bool checkAncestors)
{
    if (checkAncestors != true)
        return m_bVisible;
    for (SGNode* pNode = this; pNode; pNode = pNode->m_pParent)
        if (!pNode->m_bVisible)
            return false;
    return true;
}

void SGNode::setVisible(bool visible)
{
    // The flag is stored before the hook runs, so that code in the hook sees the new state.
    bool bChanged = visible != m_bVisible;
    if (bChanged)
        markDrawingChanged();
    m_bVisible = visible;
    if (bChanged)
        onVisibilityChanged(!visible);
}

void SGNode::onVisibilityChanged(bool hidden)
{
    SGARRAY_FOREACH(m_pChildren, pObject)
    {
        if (SGNode* pChild = dynamic_cast<SGNode*>(pObject))
            pChild->onVisibilityChanged(hidden);
    }
}

const SGPoint& SGNode::getAnchorPoint()
{
    return m_obAnchorPoint;
}

void SGNode::setAnchorPoint(const SGPoint& point)
{
    if (point.equals(m_obAnchorPoint))
        return;
    markDrawingChanged();
    m_obAnchorPoint = point;
    // The anchor is a fraction of the size, and this is the same point in the node's own units:
    // (0.5, 0.5) of a 200 by 100 node gives (100, 50).
    m_obAnchorPointInPoints.setPoint(m_obContentSize.width * m_obAnchorPoint.x,
                                     m_obContentSize.height * m_obAnchorPoint.y);
    markTransformDirty();
}

const SGPoint& SGNode::getAnchorPointInPoints()
{
    return m_obAnchorPointInPoints;
}

const SGSize& SGNode::getContentSize()
{
    return m_obContentSize;
}

void SGNode::setContentSize(const SGSize& size)
{
    if (size.equals(m_obContentSize))
        return;
    markDrawingChanged();
    m_obContentSize = size;
    // The fraction stays and the point is worked out again, so both setters must keep this product
    // up to date.
    m_obAnchorPointInPoints.setPoint(m_obContentSize.width * m_obAnchorPoint.x,
                                     m_obContentSize.height * m_obAnchorPoint.y);
    markTransformDirty();
}

void SGNode::ignoreAnchorPointForPosition(bool ignore)
{
    if (ignore == m_bIgnoreAnchorPointForPosition)
        return;
    markDrawingChanged();
    m_bIgnoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

SGNode* SGNode::getParent()
{
    return m_pParent;
}

void SGNode::setParent(SGNode* pParent)
{
    // Visibility is compared across the change of parent. A visible child put under a hidden
    // parent goes from true to false and is told it is hidden; a child whose own flag is off gives
    // false both times and hears nothing.
    bool bWasVisible = isVisible(true);
    m_pParent = pParent;
    bool bVisible = isVisible(true);
    if (bWasVisible != bVisible)
        onVisibilityChanged(!bVisible);
}

int SGNode::getTag()
{
    return m_nTag;
}

void SGNode::setTag(int nTag)
{
    m_nTag = nTag;
}

void* SGNode::getUserData()
{
    return m_pUserData;
}

// The pointer is only stored; the caller keeps the data alive and frees it. setUserObject() is the
// variant that holds a reference.
void SGNode::setUserData(void* pUserData)
{
    m_pUserData = pUserData;
}

SGObject* SGNode::getUserObject()
{
    return m_pUserObject;
}

void SGNode::setUserObject(SGObject* pUserObject)
{
    sgAssignRetained(m_pUserObject, pUserObject);
}

SGGLProgram* SGNode::getShaderProgram()
{
    return m_pShaderProgram;
}

void SGNode::setShaderProgram(SGGLProgram* pShaderProgram)
{
    if (pShaderProgram != m_pShaderProgram)
        markDrawingChanged();
    sgAssignRetained(m_pShaderProgram, pShaderProgram);
}

unsigned int SGNode::getOrderOfArrival()
{
    return m_uOrderOfArrival;
}

void SGNode::setOrderOfArrival(unsigned int uOrderOfArrival)
{
    m_uOrderOfArrival = uOrderOfArrival;
}

unsigned int SGNode::getGLServerState()
{
    return m_glServerState;
}

void SGNode::setGLServerState(unsigned int glServerState)
{
    if (glServerState != m_glServerState)
        markDrawingChanged();
    m_glServerState = glServerState;
}

SGActionManager* SGNode::getActionManager()
{
    return m_pActionManager;
}

void SGNode::setActionManager(SGActionManager* pActionManager)
{
    if (pActionManager == m_pActionManager)
        return;
    // Actions are registered with the old manager, so they have to be stopped before the pointer
    // changes; afterwards this node could no longer reach them. The new manager must not be null,
    // as the action methods use it unchecked.
    stopAllActions();
    sgAssignRetained(m_pActionManager, pActionManager);
}

SGScheduler* SGNode::getScheduler()
{
    return m_pScheduler;
}

void SGNode::setScheduler(SGScheduler* pScheduler)
{
    if (pScheduler == m_pScheduler)
        return;
    // As with the action manager, the old scheduler has to forget this node while the node still
    // points to it. The new one must not be null either.
    unscheduleAllSelectors();
    sgAssignRetained(m_pScheduler, pScheduler);
}

void SGNode::registerScriptHandler(int nHandler)
{
    unregisterScriptHandler();
    m_nScriptHandler = nHandler;
}

void SGNode::unregisterScriptHandler()
{
    m_nScriptHandler = 0;
}

void SGNode::childrenAlloc()
{
    m_pChildren = new SGArray(4);
}

// The other overloads end here. The child must not have a parent yet, so a move between parents
// needs a removal first.
void SGNode::addChild(SGNode* child, int zOrder, int tag)
{
    SGAssert(child != NULL);
    SGAssert(child->m_pParent == NULL);
    if (m_pChildren == nullptr)
        childrenAlloc();
    markDrawingChanged();
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    // The growing number places the child after siblings of the same z that arrived earlier.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    // A child joining a running node gets both enter hooks at once. Otherwise they come later,
    // when the parent itself enters.
    if (m_bRunning)
    {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void SGNode::addChild(SGNode* child, int zOrder)
{
    SGAssert(child != NULL);
    addChild(child, zOrder, child->m_nTag);
}

void SGNode::addChild(SGNode* child)
{
    SGAssert(child != NULL);
    addChild(child, child->m_nZOrder, child->m_nTag);
}

// Appends without looking for the right slot; the flag makes sortAllChildren() put the child in
// place before the next drawing.
void SGNode::insertChild(SGNode* child, int z)
{
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->setZOrderDirect(z);
}

void SGNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_pParent)
        m_pParent->removeChild(this, cleanup);
}

void SGNode::removeChild(SGNode* child, bool cleanup)
{
    if (m_pChildren == nullptr)
        return;
    // A node that is not a direct child is ignored, so its real parent's state is not disturbed.
    if (m_pChildren->containsObject(child))
        detachChild(child, cleanup);
}

void SGNode::removeChildByTag(int tag, bool cleanup)
{
    SGAssert(tag != kSGNodeTagInvalid);
    if (SGNode* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

// Looks at direct children only and gives the first match in array order; tags are not checked for
// being unique.
SGNode* SGNode::getChildByTag(int aTag)
{
    SGAssert(aTag != kSGNodeTagInvalid);
    SGARRAY_FOREACH(m_pChildren, pObject)
    {
        SGNode* pChild = static_cast<SGNode*>(pObject);
        if (pChild->m_nTag == aTag)
            return pChild;
    }
    return nullptr;
}

void SGNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (m_pChildren == nullptr || m_pChildren->count() == 0)
        return;
    markDrawingChanged();
    // The array is emptied only after the loop, because taking children out during the walk would
    // shift the entries being walked.
    SGARRAY_FOREACH(m_pChildren, pObject)
    unlinkChild(static_cast<SGNode*>(pObject), cleanup);
    m_pChildren->removeAllObjects();
}

void SGNode::detachChild(SGNode* child, bool doCleanup)
{
    markDrawingChanged();
    // The exit hooks and cleanup run while the array still holds the child.
    unlinkChild(child, doCleanup);
    m_pChildren->removeObject(child);
}

// The parent pointer is cleared last, so the exit hooks and cleanup() can still reach the parent.
// Without cleanup, the actions and schedules of a running child are only paused by onExit() and go
// on when it enters a tree again.
void SGNode::unlinkChild(SGNode* child, bool doCleanup)
{
    if (m_bRunning)
    {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup)
        child->cleanup();
    child->setParent(nullptr);
}

void SGNode::reorderChild(SGNode* child, int zOrder)
{
    SGAssert(child != NULL);
    markDrawingChanged();
    m_bReorderChildDirty = true;
    // A fresh number puts the child last among siblings of its new z, even when the z is the same
    // as before.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->setZOrderDirect(zOrder);
}

void SGNode::sortAllChildren()
{
    // Every visit of a node with children calls this, so an unchanged order has to cost next to
    // nothing.
    if (!m_bReorderChildDirty)
        return;
    // Insertion sort by (z, order of arrival): stable, and cheap on an almost sorted array.
    int length = static_cast<int>(m_pChildren->data->num);
    SGNode** x = reinterpret_cast<SGNode**>(m_pChildren->data->arr);
    for (int i = 1; i < length; i++)
    {
        SGNode* tempItem = x[i];
        // Signed, as it reaches -1 when the item moves to the very front.
        int j = i - 1;
        // With (z, arrival) pairs (0, 0), (1, 0), (0, 7), the last item passes (1, 0) for its
        // lower z and stops at (0, 0), since 7 is not below 0. It ends up in the middle.
        while (j >= 0 && (tempItem->m_nZOrder < x[j]->m_nZOrder ||
                          (tempItem->m_nZOrder == x[j]->m_nZOrder &&
                           static_cast<int>(tempItem->m_uOrderOfArrival) < static_cast<int>(x[j]->m_uOrderOfArrival))))
        {
            x[j + 1] = x[j];
            j = j - 1;
        }
        x[j + 1] = tempItem;
    }
    m_bReorderChildDirty = false;
}

void SGNode::draw()
{
}

// Answers in the node's own coordinates and leaves children out.
bool SGNode::getDrawnRect(SGRect& rect)
{
    rect.setRect(0.0f, 0.0f, m_obContentSize.width, m_obContentSize.height);
    return true;
}

// A depth, a camera or an active grid can move the drawing away from where the affine transform
// alone puts it. An inactive grid does not count.
bool SGNode::drawsOutsideItsPlane()
{
    return m_fVertexZ != 0.0f || m_pCamera != nullptr || (m_pGrid != nullptr && m_pGrid->isActive());
}

void SGNode::setDrawPass(int nPass)
{
    if (nPass != m_nDrawPass)
        markDrawingChanged();
    m_nDrawPass = nPass;
}

void SGNode::setCollectsDrawPasses(bool bCollects)
{
    if (bCollects != m_bCollectsDrawPasses)
        markDrawingChanged();
    m_bCollectsDrawPasses = bCollects;
}

namespace
{
// The nodes a collecting node leaves to its later passes while its tree is visited.
struct SDrawPasses
{
    struct SEntry
    {
        // Above zero for each entry, since visitChild() stores only passes greater than nCurrent,
        // which starts at 0.
        int nPass;
        // Retained while it waits; set to null once its turn has come.
        SGNode* pNode;
        // The model-view matrix in force when the node was met, that is, its parent's.
        vmMat4 parent;
    };
    std::vector<SEntry> entries;
    // The pass being drawn: nodes of this pass or lower met now are drawn in place.
    int nCurrent = 0;
};
// Points to a local of the innermost collecting visit() under way, and is null outside of one.
SDrawPasses* s_pDrawPasses = nullptr;

// Visits what the collecting node left for later, lowest pass first: each round draws the lowest pass left, in the
// order its nodes were met; nodes of later passes met meanwhile join the rounds after.
void DrawCollectedPasses(SDrawPasses& passes)
{
    // Restored at the end, because visitChild() may call this in the middle of the tree, where the
    // walk then goes on collecting.
    const int nOuter = passes.nCurrent;
    for (;;)
    {
        // Zero means that nothing is left, which works because stored passes are above zero.
        // Entries of passes 2, 1, 2 give a round for the second entry, then one for the first and
        // third.
        int nNext = 0;
        for (const SDrawPasses::SEntry& entry : passes.entries)
            if (entry.pNode != nullptr && (nNext == 0 || entry.nPass < nNext))
                nNext = entry.nPass;
        if (nNext == 0)
            break;
        passes.nCurrent = nNext;
        // Uses an index and reads the size anew each time, because visiting a node may append
        // entries and move the vector's storage.
        for (size_t i = 0; i < passes.entries.size(); ++i)
        {
            if (passes.entries[i].pNode == nullptr || passes.entries[i].nPass != nNext)
                continue;
            // Node and matrix are copied out first, as a reference into the vector could dangle
            // during the visit. Clearing the entry's pointer keeps it from being drawn twice.
            SGNode* pNode = passes.entries[i].pNode;
            const vmMat4 parent = passes.entries[i].parent;
            passes.entries[i].pNode = nullptr;
            vmGLPushMatrix();
            vmGLLoadMatrix(&parent);
            pNode->visit();
            vmGLPopMatrix();
            pNode->release();
        }
    }
    passes.entries.clear();
    passes.nCurrent = nOuter;
}
} // namespace

// A node of a negative pass met while its collecting ancestor's own tree is visited first draws everything left for
// later so far, then itself in place: a group of places that overlaps the groups before it starts after them.
void SGNode::visitChild(SGNode* pChild)
{
    if (s_pDrawPasses != nullptr && pChild->m_bVisible)
    {
        // While pass 2 is drawn, a nested node of pass 1 or 2 is visited in place and one of pass
        // 3 is put aside. Hidden nodes never get here, so they are not stored.
        if (pChild->m_nDrawPass > s_pDrawPasses->nCurrent)
        {
            SDrawPasses::SEntry entry{pChild->m_nDrawPass, pChild, {}};
            vmGLGetMatrix(VM_GL_MODELVIEW, &entry.parent);
            // Keeps the node alive until its round, even if the tree lets go of it in between.
            pChild->retain();
            s_pDrawPasses->entries.push_back(entry);
            return;
        }
        // Asking for the current pass to be 0 keeps a negative node met during a round from
        // starting the rounds again inside themselves.
        if (pChild->m_nDrawPass < 0 && s_pDrawPasses->nCurrent == 0)
            DrawCollectedPasses(*s_pDrawPasses);
    }
    pChild->visit();
}

void SGNode::visit()
{
    if (!m_bVisible)
        return;
    if (!m_bCollectsDrawPasses)
    {
        visitTree();
        return;
    }
    // Each collecting node has a list of its own, so nested ones draw all their passes before
    // control returns to the outer one, whose list is then put back.
    SDrawPasses passes;
    SDrawPasses* pOuter = s_pDrawPasses;
    s_pDrawPasses = &passes;
    visitTree();
    DrawCollectedPasses(passes);
    s_pDrawPasses = pOuter;
}

void SGNode::visitTree()
{
    vmGLPushMatrix();
    // Runs before transform(), and its counterpart runs after all drawing but before the matrix is
    // popped, so the grid encloses the node and its subtree.
    if (m_pGrid && m_pGrid->isActive())
        m_pGrid->beforeDraw(this);

    transform();

    if (m_pChildren && m_pChildren->count() > 0)
    {
        // Has to come first: the loop below stops at the first child with z of 0 or more and
        // relies on the order.
        sortAllChildren();
        sgArray* arrayData = m_pChildren->data;
        unsigned int i = 0;
        for (; i < arrayData->num; i++)
        {
            SGNode* pNode = static_cast<SGNode*>(arrayData->arr[i]);
            if (pNode->m_nZOrder >= 0)
                break;
            visitChild(pNode);
        }
        // Children with z of -1, 0 and 3 give the order -1, the node itself, 0, 3.
        draw();
        for (; i < arrayData->num; i++)
            visitChild(static_cast<SGNode*>(arrayData->arr[i]));
    }
    else
    {
        draw();
    }

    // The parent's array already holds the sorted order and the sort is stable, so visited
    // siblings can share zero. A child added or reordered later has a higher number and still
    // lands behind them.
    m_uOrderOfArrival = 0;
    if (m_pGrid && m_pGrid->isActive())
        m_pGrid->afterDraw(this);
    vmGLPopMatrix();
}

// Leaves this node's own transform out; a caller that wants it too calls transform() afterwards.
void SGNode::transformAncestors()
{
    if (m_pParent)
    {
        m_pParent->transformAncestors();
        m_pParent->transform();
    }
}

void SGNode::transform()
{
    vmMat4 transform4x4;
    SGAffineTransform tmpAffine = nodeToParentTransform();
    CGAffineToGL(&tmpAffine, transform4x4.mat);
    // Element 14 is the z translation of a column-major matrix, which the affine transform leaves
    // without a value of its own.
    transform4x4.mat[14] = m_fVertexZ;
    vmGLMultMatrix(&transform4x4);

    if (m_pCamera && !(m_pGrid && m_pGrid->isActive()))
    {
        // The camera works around the anchor: the origin is moved there, the camera applied, and
        // the origin moved back. With the anchor at zero both moves are skipped.
        bool translate = m_obAnchorPointInPoints.x != 0.0f || m_obAnchorPointInPoints.y != 0.0f;
        if (translate)
            vmGLTranslatef(m_obAnchorPointInPoints.x, m_obAnchorPointInPoints.y, 0);
        m_pCamera->locate();
        if (translate)
            vmGLTranslatef(-m_obAnchorPointInPoints.x, -m_obAnchorPointInPoints.y, 0);
    }
}

// Children enter first, and this node counts as running only at the end. An action started on it
// by a child's hook is therefore added paused, and the resume below sets it going.
void SGNode::onEnter()
{
    SGARRAY_FOREACH(m_pChildren, pObject)
    static_cast<SGNode*>(pObject)->onEnter();
    resumeSchedulerAndActions();
    m_bRunning = true;
}

void SGNode::onEnterTransitionDidFinish()
{
    SGARRAY_FOREACH(m_pChildren, pObject)
    static_cast<SGNode*>(pObject)->onEnterTransitionDidFinish();
}

void SGNode::onExitTransitionDidStart()
{
    SGARRAY_FOREACH(m_pChildren, pObject)
    static_cast<SGNode*>(pObject)->onExitTransitionDidStart();
}

// Works from the top down, the reverse of onEnter(): this node is paused and no longer running by
// the time its children exit.
void SGNode::onExit()
{
    pauseSchedulerAndActions();
    m_bRunning = false;
    SGARRAY_FOREACH(m_pChildren, pObject)
    static_cast<SGNode*>(pObject)->onExit();
}

void SGNode::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    SGARRAY_FOREACH(m_pChildren, pObject)
    static_cast<SGNode*>(pObject)->cleanup();
}

void SGNode::updateTransform()
{
    SGARRAY_FOREACH(m_pChildren, pObject)
    static_cast<SGNode*>(pObject)->updateTransform();
}

SGAction* SGNode::runAction(SGAction* action)
{
    SGAssert(action != NULL);
    // On a node that is not running the action waits paused until onEnter() resumes it.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void SGNode::stopAllActions()
{
    m_pActionManager->removeAllActionsFromTarget(this);
}

void SGNode::stopAction(SGAction* action)
{
    m_pActionManager->removeAction(action);
}

void SGNode::stopActionByTag(int tag)
{
    SGAssert(tag != kSGActionTagInvalid);
    m_pActionManager->removeActionByTag(tag, this);
}

SGAction* SGNode::getActionByTag(int tag)
{
    SGAssert(tag != kSGActionTagInvalid);
    return m_pActionManager->getActionByTag(tag, this);
}

unsigned int SGNode::numberOfRunningActions()
{
    return m_pActionManager->numberOfRunningActionsInTarget(this);
}

void SGNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void SGNode::scheduleUpdateWithPriority(int priority)
{
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void SGNode::unscheduleUpdate()
{
    m_pScheduler->unscheduleUpdateForTarget(this);
}

void SGNode::schedule(SEL_SCHEDULE selector)
{
    schedule(selector, 0.0f, kSGRepeatForever, 0.0f);
}

void SGNode::schedule(SEL_SCHEDULE selector, float interval)
{
    schedule(selector, interval, kSGRepeatForever, 0.0f);
}

void SGNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    SGAssert(selector);
    // The condition reads as the engine reports it.
    // clang-format off
    SGAssert(interval >=0);
    // clang-format on
    m_pScheduler->scheduleSelector(selector, this, interval, !m_bRunning, repeat, delay);
}

// A repeat count of 0 means a single call, made after the delay.
void SGNode::scheduleOnce(SEL_SCHEDULE selector, float delay)
{
    schedule(selector, 0.0f, 0, delay);
}

void SGNode::unschedule(SEL_SCHEDULE selector)
{
    if (selector == nullptr)
        return;
    m_pScheduler->unscheduleSelector(selector, this);
}

void SGNode::unscheduleAllSelectors()
{
    m_pScheduler->unscheduleAllSelectorsForTarget(this);
}

void SGNode::resumeSchedulerAndActions()
{
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
}

void SGNode::pauseSchedulerAndActions()
{
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
}

SGAffineTransform SGNode::nodeToParentTransform()
{
    if (!m_bTransformDirty)
        return m_sTransform;

    float x = m_obPosition.x;
    float y = m_obPosition.y;
    // Adding the anchor offsets the subtraction made further down. With position 10, anchor 50 and
    // scale 1, x becomes 60 and then 10, so the position sets the node's origin instead of its
    // anchor.
    if (m_bIgnoreAnchorPointForPosition)
    {
        x += m_obAnchorPointInPoints.x;
        y += m_obAnchorPointInPoints.y;
    }

    float c = 1;
    float s = 0;
    if (m_fRotation != 0.0f)
    {
        // The sign is turned so that positive degrees rotate clockwise with y pointing up: 90
        // gives c = 0 and s = -1, which sends the x axis to (0, -1).
        float radians = -SG_DEGREES_TO_RADIANS(m_fRotation);
        c = std::cos(radians);
        s = std::sin(radians);
    }

    bool needsSkewMatrix = m_fSkewX != 0.0f || m_fSkewY != 0.0f;
    bool hasAnchor = m_obAnchorPointInPoints.x != 0.0f || m_obAnchorPointInPoints.y != 0.0f;
    float ax = m_obAnchorPointInPoints.x;
    float ay = m_obAnchorPointInPoints.y;

    // Without skew the anchor folds into the translation.
    if (!needsSkewMatrix && hasAnchor)
    {
        // Shifts the origin so that the anchor lands on the position. With position 100, anchor
        // 50, scale 2 and no rotation, x becomes 0, and the anchor maps to 50 * 2 + 0 = 100.
        x += c * -ax * m_fScaleX + -s * -ay * m_fScaleY;
        y += s * -ax * m_fScaleX + c * -ay * m_fScaleY;
    }

    m_sTransform = __SGAffineTransformMake(c * m_fScaleX, s * m_fScaleX, -s * m_fScaleY, c * m_fScaleY, x, y);

    if (needsSkewMatrix)
    {
        SGAffineTransform skewMatrix =
            __SGAffineTransformMake(1.0f, std::tan(SG_DEGREES_TO_RADIANS(m_fSkewY)),
                                    std::tan(SG_DEGREES_TO_RADIANS(m_fSkewX)), 1.0f, 0.0f, 0.0f);
        // Skew applies to points before scale and rotation. The anchor then has to be subtracted
        // ahead of the skew, which is why it goes in as a separate translation here.
        m_sTransform = SGAffineTransformConcat(skewMatrix, m_sTransform);
        if (hasAnchor)
            m_sTransform = SGAffineTransformTranslate(m_sTransform, -ax, -ay);
    }

    m_bTransformDirty = false;
    return m_sTransform;
}

SGAffineTransform SGNode::parentToNodeTransform()
{
    if (m_bInverseDirty)
    {
        // Calling nodeToParentTransform() first brings the forward matrix up to date, so the
        // inverse is never taken from an old one.
        m_sInverse = SGAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

// Joins the affine matrices from this node up to the root. Vertex depth, cameras and grids are not
// included, so with those the result can differ from what is drawn.
SGAffineTransform SGNode::nodeToWorldTransform()
{
    SGAffineTransform t = nodeToParentTransform();
    for (SGNode* p = m_pParent; p != nullptr; p = p->getParent())
        t = SGAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

SGAffineTransform SGNode::worldToNodeTransform()
{
    // Worked out on each call and not cached, because a moved ancestor does not mark this node
    // dirty.
    return SGAffineTransformInvert(nodeToWorldTransform());
}

// The result is in the parent's coordinates and covers the node's own content size, not its
// children.
SGRect SGNode::boundingBox()
{
    SGRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    return SGRectApplyAffineTransform(rect, nodeToParentTransform());
}

SGPoint SGNode::convertToNodeSpace(const SGPoint& worldPoint)
{
    return SGPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

SGPoint SGNode::convertToWorldSpace(const SGPoint& nodePoint)
{
    return SGPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

SGPoint SGNode::convertTouchToNodeSpace(SGTouch* touch)
{
    return SGPointApplyAffineTransform(touch->getLocation(), worldToNodeTransform());
}
} // namespace sg2d
