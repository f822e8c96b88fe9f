#pragma once

#include "sg2d/cocoa/SGAffineTransform.h"
#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGAction;
class SGActionManager;
class SGArray;
class SGCamera;
class SGGLProgram;
class SGGridBase;
class SGScheduler;
class SGTouch;

// The tag of a node that has none.
constexpr int kSGNodeTagInvalid = -1;

// The scene-graph node: transform inputs (position, anchor, size, rotation, scale, skew), children ordered by
// z then order of arrival, tag and user data, the visit that decides drawing order and model-view matrices,
// and the node's front door to the scheduler and the action manager.
class SGNode : public SGObject
{
public:
    SGNode();
    ~SGNode() override;

    virtual bool init();
    static SGNode* create();

    virtual int getZOrder();
    virtual float getVertexZ();
    virtual void setVertexZ(float vertexZ);
    virtual float getRotation();
    virtual void setRotation(float fRotation);
    virtual float getScaleX();
    virtual void setScaleX(float fScaleX);
    virtual float getScaleY();
    virtual void setScaleY(float fScaleY);
    virtual const SGPoint& getPosition();
    virtual void setPosition(const SGPoint& newPosition);
    virtual float getSkewX();
    virtual void setSkewX(float fSkewX);
    virtual float getSkewY();
    virtual void setSkewY(float fSkewY);
    virtual SGArray* getChildren();
    virtual SGCamera* getCamera();
    virtual SGGridBase* getGrid();
    virtual void setGrid(SGGridBase* pGrid);
    // With checkAncestors, true only when the node and every ancestor up to the root are visible.
    virtual bool isVisible(bool checkAncestors = false);
    virtual void setVisible(bool visible);
    // Called whenever the effective visibility (own flag and ancestors') changes; the base forwards to children.
    virtual void onVisibilityChanged(bool hidden);
    virtual const SGPoint& getAnchorPoint();
    virtual void setAnchorPoint(const SGPoint& point);
    virtual const SGPoint& getAnchorPointInPoints();
    virtual const SGSize& getContentSize();
    virtual void setContentSize(const SGSize& size);
    virtual SGNode* getParent();
    virtual void setParent(SGNode* pParent);
    virtual int getTag();
    virtual void setTag(int nTag);
    virtual void* getUserData();
    virtual void setUserData(void* pUserData);
    virtual SGObject* getUserObject();
    virtual void setUserObject(SGObject* pUserObject);
    virtual SGGLProgram* getShaderProgram();
    virtual void setShaderProgram(SGGLProgram* pShaderProgram);
    virtual unsigned int getOrderOfArrival();
    virtual void setOrderOfArrival(unsigned int uOrderOfArrival);
    virtual unsigned int getGLServerState();
    virtual void setGLServerState(unsigned int glServerState);
    virtual SGActionManager* getActionManager();
    virtual void setActionManager(SGActionManager* pActionManager);
    virtual SGScheduler* getScheduler();
    virtual void setScheduler(SGScheduler* pScheduler);

    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();

    // For a scripting layer this system does not have: the handler stays 0.
    virtual void registerScriptHandler(int nHandler);
    virtual void unregisterScriptHandler();

    virtual void addChild(SGNode* child);
    virtual void addChild(SGNode* child, int zOrder);
    virtual void addChild(SGNode* child, int zOrder, int tag);
    virtual void removeChild(SGNode* child, bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Children are sorted lazily, at the next visit.
    virtual void reorderChild(SGNode* child, int zOrder);
    virtual void sortAllChildren();
    // Drops the node's actions and schedules for good, and its children's.
    virtual void cleanup();

    virtual void draw();
    virtual void visit();

    // Draw passes. A node of pass 1 or more, met while an ancestor that collects passes is being visited, is not
    // visited in its place: it is visited after the rest of that ancestor's tree, under the transform it would have
    // had, with every node of its pass, lower passes first and each pass in the order its nodes were met. So the
    // like parts of many places (their pictures, their sprites, their texts) go out one after another and join one
    // draw call. Only parts that do not overlap what other passes draw in between may take a pass, and the collecting
    // ancestor must lie below any clipping node above them. Pass 0 (the default) draws in place.
    void setDrawPass(int nPass) { m_nDrawPass = nPass; }
    int getDrawPass() const { return m_nDrawPass; }
    void setCollectsDrawPasses(bool bCollects) { m_bCollectsDrawPasses = bCollects; }
    bool collectsDrawPasses() const { return m_bCollectsDrawPasses; }
    virtual void updateTransform();

    virtual SGAffineTransform nodeToParentTransform();
    virtual SGAffineTransform parentToNodeTransform();
    virtual SGAffineTransform nodeToWorldTransform();
    virtual SGAffineTransform worldToNodeTransform();

    void setPosition(float x, float y);
    float getPositionX();
    float getPositionY();
    void setPositionX(float x);
    void setPositionY(float y);
    float getScale();
    void setScale(float scale);
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
    bool isRunning() const { return m_bRunning; }
    int getScriptHandler() const { return m_nScriptHandler; }

    void removeFromParentAndCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup);
    SGNode* getChildByTag(int tag);
    unsigned int getChildrenCount() const;

    // Multiplies the node's transform (and camera) onto the current model-view matrix.
    void transform();
    // transform() of every ancestor, root first.
    void transformAncestors();

    SGAction* runAction(SGAction* action);
    void stopAllActions();
    void stopAction(SGAction* action);
    void stopActionByTag(int tag);
    SGAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();

    SGRect boundingBox();
    SGPoint convertToNodeSpace(const SGPoint& worldPoint);
    SGPoint convertToWorldSpace(const SGPoint& nodePoint);
    // The touch's point in GL coordinates, in this node's space.
    SGPoint convertTouchToNodeSpace(SGTouch* touch);

protected:
    void childrenAlloc();
    void insertChild(SGNode* child, int z);
    void detachChild(SGNode* child, bool doCleanup);
    // Exit hooks (when running), cleanup (when asked) and no parent; the caller takes the child out of the array.
    void unlinkChild(SGNode* child, bool doCleanup);
    void setZOrderDirect(int z) { m_nZOrder = z; }
    void markTransformDirty();
    // The visit of the node and its tree, passes aside.
    void visitTree();
    // Visits the child, or leaves it to the collecting ancestor's later pass.
    static void visitChild(SGNode* pChild);

    int m_nZOrder;
    float m_fVertexZ;
    float m_fRotation;
    float m_fScaleX;
    float m_fScaleY;
    SGPoint m_obPosition;
    float m_fSkewX;
    float m_fSkewY;
    SGArray* m_pChildren;
    SGCamera* m_pCamera;
    SGGridBase* m_pGrid;
    bool m_bVisible;
    SGPoint m_obAnchorPoint;
    SGPoint m_obAnchorPointInPoints;
    SGSize m_obContentSize;
    bool m_bRunning;
    SGNode* m_pParent;
    bool m_bIgnoreAnchorPointForPosition;
    int m_nTag;
    void* m_pUserData;
    SGObject* m_pUserObject;
    SGGLProgram* m_pShaderProgram;
    unsigned int m_uOrderOfArrival;
    unsigned int m_glServerState;
    SGActionManager* m_pActionManager;
    SGScheduler* m_pScheduler;
    SGAffineTransform m_sTransform;
    SGAffineTransform m_sInverse;
    bool m_bTransformDirty;
    bool m_bInverseDirty;
    bool m_bReorderChildDirty;
    int m_nScriptHandler;
    int m_nDrawPass;
    bool m_bCollectsDrawPasses;
};
} // namespace sg2d
