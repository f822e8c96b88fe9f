#pragma once

#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace sg2d
{
class SGActionInterval;
class SGArray;
class SGDictionary;
class SGNode;
} // namespace sg2d

namespace sg2d::extension
{
class SGBAnimationManagerDelegate;
class SGBKeyframe;
class SGBSequence;
class SGBSequenceProperty;

// Plays the timelines of one layout file: turns keyframes into actions on the nodes, returns the properties a
// sequence does not animate to their saved values, waits for the root node to run before starting, and at the
// end tells the delegate or starts the chained sequence. Nodes are kept in the order they were added.
class SGBAnimationManager : public sg2d::SGObject
{
public:
    SGBAnimationManager();
    ~SGBAnimationManager() override;
    SGBAnimationManager(const SGBAnimationManager&) = delete;
    SGBAnimationManager& operator=(const SGBAnimationManager&) = delete;
    virtual bool init();

    sg2d::SGArray* getSequences() const { return m_pSequences; }
    int getAutoPlaySequenceId() const { return m_nAutoPlaySequenceId; }
    void setAutoPlaySequenceId(int nId) { m_nAutoPlaySequenceId = nId; }
    sg2d::SGNode* getRootNode() const { return m_pRootNode; }
    void setRootNode(sg2d::SGNode* pRootNode);
    const sg2d::SGSize& getRootContainerSize() const { return m_rootContainerSize; }
    void setRootContainerSize(const sg2d::SGSize& size) { m_rootContainerSize = size; }
    // The node's content size, or the root container size for no node.
    sg2d::SGSize getContainerSize(sg2d::SGNode* pNode) const;
    SGBAnimationManagerDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(SGBAnimationManagerDelegate* pDelegate) { m_pDelegate = pDelegate; }
    int getRunningSequenceId() const;
    int getPendingSequenceId() const { return m_nPendingSequenceId; }

    void addNode(sg2d::SGNode* pNode, sg2d::SGDictionary* pSequences);
    void setBaseValue(sg2d::SGObject* pValue, sg2d::SGNode* pNode, const char* szPropName);
    sg2d::SGObject* getBaseValue(sg2d::SGNode* pNode, const char* szPropName) const;

    int getSequenceId(const char* szName) const;
    SGBSequence* getSequence(int nId) const;

    // An id or name that no sequence has is logged and runs nothing.
    void runAnimations(int nSeqId, float fTweenDuration);
    void runAnimations(const char* szName, float fTweenDuration);
    void runAnimationsByName(const char* szName);
    void stopAnimations();

    void update(float dt) override;
    void sequenceCompleted();

    void setAnimatedProperty(const char* szPropName, sg2d::SGNode* pNode, sg2d::SGObject* pValue, float fTweenDuration);
    void setFirstFrame(sg2d::SGNode* pNode, SGBSequenceProperty* pSeqProp, float fTweenDuration);

    // The easing of a keyframe segment around an action; an unknown code logs and leaves the action as it is.
    static sg2d::SGActionInterval* getEaseAction(sg2d::SGActionInterval* pAction, int nEasingType, float fEasingOpt);

private:
    struct NodeEntry
    {
        sg2d::SGNode* pNode;
        sg2d::SGDictionary* pSequences;  // sequence id -> property name -> SGBSequenceProperty
        sg2d::SGDictionary* pBaseValues; // property name -> saved value
    };

    NodeEntry& entryFor(sg2d::SGNode* pNode);
    const NodeEntry* findEntry(sg2d::SGNode* pNode) const;
    void runNodeSequence(const NodeEntry& entry, int nSeqId, float fTweenDuration);
    void runAction(sg2d::SGNode* pNode, SGBSequenceProperty* pSeqProp, float fTweenDuration);
    sg2d::SGActionInterval* getAction(SGBKeyframe* pKeyframe0, SGBKeyframe* pKeyframe1, const char* szPropName,
                                      sg2d::SGNode* pNode);
    // The position or scale type saved with the node's base value of that property; false when there is none.
    bool savedType(sg2d::SGNode* pNode, const char* szPropName, int& nType) const;
    void schedulePending(int nSeqId, float fTweenDuration);

    int m_nPendingSequenceId;
    float m_fPendingTweenDuration;
    sg2d::SGArray* m_pSequences;
    std::vector<NodeEntry> m_nodes;
    std::unordered_map<sg2d::SGNode*, size_t> m_nodeIndex;
    int m_nAutoPlaySequenceId;
    sg2d::SGNode* m_pRootNode;
    sg2d::SGSize m_rootContainerSize;
    SGBAnimationManagerDelegate* m_pDelegate;
    SGBSequence* m_pRunningSequence;
};
} // namespace sg2d::extension
