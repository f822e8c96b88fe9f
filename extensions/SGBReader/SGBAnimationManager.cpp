/*
 * Plays saved timelines by turning keyframes into actions on registered nodes. runAnimations()
 * goes through the nodes in order; for each one runNodeSequence() first puts animated properties
 * at their first keyframe, then queues the segments that getAction() and getEaseAction() build,
 * and returns the other saved properties to their base values. A timed action on the root node
 * ends the run by calling sequenceCompleted(). If the root is not running yet, the request is
 * parked and update() starts it later. Nodes, base values and sequences have to be in place before
 * a run, since position and scale take their type from the base value.
 */
#include "extensions/SGBReader/SGBAnimationManager.h"

#include "extensions/SGBReader/SGBAnimationManagerDelegate.h"
#include "extensions/SGBReader/SGBFormat.h"
#include "extensions/SGBReader/SGBKeyframe.h"
#include "extensions/SGBReader/SGBReader.h"
#include "extensions/SGBReader/SGBRelativePositioning.h"
#include "extensions/SGBReader/SGBRotateTo.h"
#include "extensions/SGBReader/SGBSequence.h"
#include "extensions/SGBReader/SGBSequenceProperty.h"
#include "extensions/SGBReader/SGBSetSpriteFrame.h"
#include "extensions/SGBReader/SGBValue.h"
#include "extensions/SGBReader/sgColor3BWapper.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseBackIn.h"
#include "sg2d/actions/SGEaseBackInOut.h"
#include "sg2d/actions/SGEaseBackOut.h"
#include "sg2d/actions/SGEaseBounceIn.h"
#include "sg2d/actions/SGEaseBounceInOut.h"
#include "sg2d/actions/SGEaseBounceOut.h"
#include "sg2d/actions/SGEaseElasticIn.h"
#include "sg2d/actions/SGEaseElasticInOut.h"
#include "sg2d/actions/SGEaseElasticOut.h"
#include "sg2d/actions/SGEaseIn.h"
#include "sg2d/actions/SGEaseInOut.h"
#include "sg2d/actions/SGEaseOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGHide.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/actions/SGShow.h"
#include "sg2d/actions/SGTintTo.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"

#include <cstring>
#include <set>
#include <string>

namespace sg2d::extension
{
using sg2d::SGLog;

namespace
{
// Marks the action sequence that runAction() puts on a node, so later code can tell whether that
// node is being driven by a timeline.
constexpr int kTimelineActionTag = -101;
// Kept apart from the timeline tag so that the end-of-sequence timer on the root node can be
// replaced without touching the root's own keyframe actions.
constexpr int kCompletionActionTag = -100;

// A boxed scalar of the given kind, or null.
SGBValue* ValueOf(sg2d::SGObject* pValue, int nType)
{
    // The cast gives null both for a null input and for an object of another class, so callers
    // need only one check.
    SGBValue* pBoxed = dynamic_cast<SGBValue*>(pValue);
    return pBoxed && pBoxed->getType() == nType ? pBoxed : nullptr;
}

// The x and y of an array of at least two boxed floats.
bool PairOf(sg2d::SGObject* pValue, float& x, float& y)
{
    sg2d::SGArray* pArray = dynamic_cast<sg2d::SGArray*>(pValue);
    if (!pArray || pArray->count() < 2)
        return false;
    // Both elements are checked before either output is written, so x and y keep their old values
    // when the result is false.
    SGBValue* pX = ValueOf(pArray->objectAtIndex(0), kFloatValue);
    SGBValue* pY = ValueOf(pArray->objectAtIndex(1), kFloatValue);
    if (!pX || !pY)
        return false;
    x = pX->getFloatValue();
    y = pY->getFloatValue();
    return true;
}

void LogSkipped(const char* szPropName, const char* szWhy)
{
    SGLog("SGBAnimationManager: property %s skipped: %s", szPropName, szWhy);
}
} // namespace

SGBAnimationManager::SGBAnimationManager()
    : m_nPendingSequenceId(-1), m_fPendingTweenDuration(0.0f), m_pSequences(nullptr), m_nAutoPlaySequenceId(0),
      m_pRootNode(nullptr), m_pDelegate(nullptr), m_pRunningSequence(nullptr)
{
    // Called from the constructor, this runs the init() of this class even if a derived class
    // overrides it.
    init();
}

bool SGBAnimationManager::init()
{
    sg2d::sgAssignRetained(m_pSequences, sg2d::SGArray::create());
    return true;
}

SGBAnimationManager::~SGBAnimationManager()
{
    // Each entry owns one reference to its node, taken in entryFor(), and one to each dictionary
    // it has been given.
    for (NodeEntry& entry : m_nodes)
    {
        SG_SAFE_RELEASE(entry.pSequences);
        SG_SAFE_RELEASE(entry.pBaseValues);
        entry.pNode->release();
    }
    SG_SAFE_RELEASE(m_pSequences);
    setRootNode(nullptr);
}

// Clearing the root also takes the manager off the scheduler, because a parked start has nothing
// to wait for without a root.
void SGBAnimationManager::setRootNode(sg2d::SGNode* pRootNode)
{
    sg2d::sgAssignRetained(m_pRootNode, pRootNode);
    if (!pRootNode)
        sg2d::SGDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}

// Callers pass a node's parent here, so a node without a parent is laid out against
// m_rootContainerSize.
sg2d::SGSize SGBAnimationManager::getContainerSize(sg2d::SGNode* pNode) const
{
    return pNode ? pNode->getContentSize() : m_rootContainerSize;
}

// Gives -1 while a start is only parked, because m_pRunningSequence is set at the very end of
// runAnimations(); getPendingSequenceId() covers that state.
int SGBAnimationManager::getRunningSequenceId() const
{
    return m_pRunningSequence ? m_pRunningSequence->getSequenceId() : -1;
}

// Finds or creates the record of a node. The index map stores positions and not addresses, because
// m_nodes may move its elements when it grows: the third node added gets position 2 and keeps it,
// as entries are not removed. For the same reason the returned reference is good only until the
// next new node is added.
SGBAnimationManager::NodeEntry& SGBAnimationManager::entryFor(sg2d::SGNode* pNode)
{
    auto it = m_nodeIndex.find(pNode);
    if (it != m_nodeIndex.end())
        return m_nodes[it->second];
    // The map is keyed by the raw pointer, so the node must stay alive as long as its entry;
    // otherwise a new node at the same address would find the old record.
    pNode->retain();
    m_nodeIndex.emplace(pNode, m_nodes.size());
    m_nodes.push_back(NodeEntry{pNode, nullptr, nullptr});
    return m_nodes.back();
}

const SGBAnimationManager::NodeEntry* SGBAnimationManager::findEntry(sg2d::SGNode* pNode) const
{
    auto it = m_nodeIndex.find(pNode);
    return it == m_nodeIndex.end() ? nullptr : &m_nodes[it->second];
}

// A second call for the same node replaces its sequences but keeps its place in the play order and
// its base values.
void SGBAnimationManager::addNode(sg2d::SGNode* pNode, sg2d::SGDictionary* pSequences)
{
    sg2d::sgAssignRetained(entryFor(pNode).pSequences, pSequences);
}

// May come before or after addNode(), since both go through entryFor(). For "position" and "scale"
// the value has to be an array whose third element is a boxed int, the type that savedType()
// reads.
void SGBAnimationManager::setBaseValue(sg2d::SGObject* pValue, sg2d::SGNode* pNode, const char* szPropName)
{
    NodeEntry& entry = entryFor(pNode);
    if (!entry.pBaseValues)
        sg2d::sgAssignRetained(entry.pBaseValues, sg2d::SGDictionary::create());
    entry.pBaseValues->setObject(pValue, szPropName);
}

sg2d::SGObject* SGBAnimationManager::getBaseValue(sg2d::SGNode* pNode, const char* szPropName) const
{
    const NodeEntry* pEntry = findEntry(pNode);
    return pEntry && pEntry->pBaseValues ? pEntry->pBaseValues->objectForKey(szPropName) : nullptr;
}

// Compares exact names and returns the first match. The -1 for no match means that no real
// sequence may use -1 as its id.
int SGBAnimationManager::getSequenceId(const char* szName) const
{
    for (unsigned int i = 0; i < m_pSequences->count(); ++i)
    {
        SGBSequence* pSequence = static_cast<SGBSequence*>(m_pSequences->objectAtIndex(i));
        if (std::strcmp(pSequence->getName(), szName) == 0)
            return pSequence->getSequenceId();
    }
    return -1;
}

SGBSequence* SGBAnimationManager::getSequence(int nId) const
{
    for (unsigned int i = 0; i < m_pSequences->count(); ++i)
    {
        // The cast is unchecked, so the array that getSequences() hands out must hold nothing but
        // SGBSequence objects.
        SGBSequence* pSequence = static_cast<SGBSequence*>(m_pSequences->objectAtIndex(i));
        if (pSequence->getSequenceId() == nId)
            return pSequence;
    }
    return nullptr;
}

void SGBAnimationManager::runAnimationsByName(const char* szName)
{
    runAnimations(szName, 0.0f);
}

void SGBAnimationManager::runAnimations(const char* szName, float fTweenDuration)
{
    const int nSeqId = getSequenceId(szName);
    if (nSeqId == -1)
    {
        SGLog("SGBAnimationManager::runAnimations(): no sequence named %s", szName);
        return;
    }
    runAnimations(nSeqId, fTweenDuration);
}

void SGBAnimationManager::schedulePending(int nSeqId, float fTweenDuration)
{
    sg2d::SGScheduler* pScheduler = sg2d::SGDirector::sharedDirector()->getScheduler();
    // Dropping an earlier registration first leaves one, however often a start is requested. The
    // newest request wins: asking for 3 and then 5 before the root runs starts only 5.
    pScheduler->unscheduleUpdateForTarget(this);
    pScheduler->scheduleUpdateForTarget(this, 0, false);
    m_nPendingSequenceId = nSeqId;
    m_fPendingTweenDuration = fTweenDuration;
}

// Starts a sequence now, or parks it when the root is not running. An unknown id or a missing root
// leaves whatever is playing untouched, because both checks come before any action is stopped.
void SGBAnimationManager::runAnimations(int nSeqId, float fTweenDuration)
{
    SGBSequence* pSequence = getSequence(nSeqId);
    if (!pSequence)
    {
        SGLog("SGBAnimationManager::runAnimations(): no sequence with id %d", nSeqId);
        return;
    }
    if (!m_pRootNode)
    {
        SGLog("SGBAnimationManager::runAnimations(): no root node");
        return;
    }
    if (!m_pRootNode->isRunning())
    {
        schedulePending(nSeqId, fTweenDuration);
        return;
    }
    // The nodes go before the completion timer. The root may itself be a registered node, and
    // runNodeSequence() can stop all actions on it, which would take a timer added earlier with
    // it.
    for (const NodeEntry& entry : m_nodes)
        runNodeSequence(entry, nSeqId, fTweenDuration);

    // The tween time is added because runAction() delays the keyframes by the same amount: a 2.0
    // second sequence with a 0.5 second tween completes after 2.5 seconds.
    sg2d::SGFiniteTimeAction* pCompletion = sg2d::SGSequence::create(
        sg2d::SGDelayTime::create(pSequence->getDuration() + fTweenDuration),
        sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(SGBAnimationManager::sequenceCompleted)));
    pCompletion->setTag(kCompletionActionTag);
    // Removes the timer of a sequence that is being replaced, which would otherwise report the end
    // of the new one too early.
    m_pRootNode->stopActionByTag(kCompletionActionTag);
    // A direct start overrides a parked one. If update() is still registered, it sees -1 and
    // returns.
    m_nPendingSequenceId = -1;
    m_pRootNode->runAction(pCompletion);
    // Not retained here; the sequence lives through m_pSequences, so it must stay in that array
    // until it has completed.
    m_pRunningSequence = pSequence;
}

void SGBAnimationManager::runNodeSequence(const NodeEntry& entry, int nSeqId, float fTweenDuration)
{
    sg2d::SGNode* pNode = entry.pNode;
    sg2d::SGDictionary* pTracks =
        entry.pSequences ? dynamic_cast<sg2d::SGDictionary*>(entry.pSequences->objectForKey(nSeqId)) : nullptr;
    // The tag decides whether the node is cleared, but the clearing covers all its actions,
    // including the untagged tweens from setAnimatedProperty(). A node with no tagged action keeps
    // what it is running.
    if (pNode->getActionByTag(kTimelineActionTag))
        pNode->stopAllActions();

    // Remembers which properties have a track, so the second loop does not reset them. If the
    // sequence moves "position" and the node has saved values for "position" and "opacity", only
    // "opacity" goes back to its saved value.
    std::set<std::string> animated;
    SGDICT_FOREACH(pTracks, pElement)
    {
        SGBSequenceProperty* pSeqProp = static_cast<SGBSequenceProperty*>(pElement->getObject());
        animated.insert(pSeqProp->getName());
        // The first value has to be set before the segments are queued, because a segment holds
        // only its target and starts from what the node has by then. With a tween, the node
        // travels to that value while runAction() waits out the same time.
        setFirstFrame(pNode, pSeqProp, fTweenDuration);
        runAction(pNode, pSeqProp, fTweenDuration);
    }
    SGDICT_FOREACH(entry.pBaseValues, pElement)
    {
        if (!animated.count(pElement->getStrKey()) && pElement->getObject())
            setAnimatedProperty(pElement->getStrKey(), pNode, pElement->getObject(), fTweenDuration);
    }
}

void SGBAnimationManager::update(float /*dt*/)
{
    // While the root is not running the manager stays registered and checks again on the next
    // update.
    if (m_nPendingSequenceId == -1 || !m_pRootNode || !m_pRootNode->isRunning())
        return;
    // Copied out first, because the id is cleared below and runAnimations() writes the same field.
    const int nSeqId = m_nPendingSequenceId;
    const float fTweenDuration = m_fPendingTweenDuration;
    m_nPendingSequenceId = -1;
    // The scheduler holds the manager while it runs this update.
    sg2d::SGDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    runAnimations(nSeqId, fTweenDuration);
}

// Runs when the timer on the root ends.
void SGBAnimationManager::sequenceCompleted()
{
    SGBSequence* pSequence = m_pRunningSequence;
    // Cleared before the delegate or the chained start runs, since either may begin a new sequence
    // and set this field again; clearing it afterwards would lose that one.
    m_pRunningSequence = nullptr;
    if (!pSequence)
        return;
    // With a delegate set, what follows is left to the delegate and the chained id is not started
    // here.
    if (m_pDelegate)
    {
        m_pDelegate->completedAnimationSequenceNamed(pSequence->getName());
        return;
    }
    // A sequence chained to its own id repeats, as each end starts it again with no tween.
    if (pSequence->getChainedSequenceId() != -1)
        runAnimations(pSequence->getChainedSequenceId(), 0.0f);
}

void SGBAnimationManager::stopAnimations()
{
    if (m_pRootNode && m_pRootNode->isRunning())
    {
        for (const NodeEntry& entry : m_nodes)
            if (entry.pNode->getActionByTag(kTimelineActionTag))
                entry.pNode->stopAllActions();
        m_pRootNode->stopActionByTag(kCompletionActionTag);
    }
    // With this null, sequenceCompleted() returns at once even if a timer is still in place, so a
    // stopped sequence neither reaches the delegate nor starts its chained one.
    m_pRunningSequence = nullptr;
}

// Builds one action sequence from a track: a delay up to the first keyframe, then one action per
// neighbouring pair. Keyframes at 0.5, 1.0 and 2.0 with a tween of 0.25 give a delay of 0.75 and
// segments of 0.5 and 1.0. A track with fewer than two keyframes has no segment, and
// setFirstFrame() alone sets its value.
void SGBAnimationManager::runAction(sg2d::SGNode* pNode, SGBSequenceProperty* pSeqProp, float fTweenDuration)
{
    sg2d::SGArray* pKeyframes = pSeqProp->getKeyframes();
    if (pKeyframes->count() < 2)
        return;
    sg2d::SGArray* pActions = sg2d::SGArray::create();
    const float fDelay = static_cast<SGBKeyframe*>(pKeyframes->objectAtIndex(0))->getTime() + fTweenDuration;
    if (fDelay > 0)
        pActions->addObject(sg2d::SGDelayTime::create(fDelay));
    for (unsigned int i = 1; i < pKeyframes->count(); ++i)
    {
        SGBKeyframe* pKeyframe0 = static_cast<SGBKeyframe*>(pKeyframes->objectAtIndex(i - 1));
        SGBKeyframe* pKeyframe1 = static_cast<SGBKeyframe*>(pKeyframes->objectAtIndex(i));
        sg2d::SGActionInterval* pAction = getAction(pKeyframe0, pKeyframe1, pSeqProp->getName(), pNode);
        // The easing of a segment is the one stored on the keyframe where it begins; the easing of
        // the last keyframe is not used.
        if (pAction)
            pActions->addObject(getEaseAction(pAction, pKeyframe0->getEasingType(), pKeyframe0->getEasingOpt()));
    }
    // Reached when there was no delay and no pair gave an action.
    if (pActions->count() == 0)
        return;
    sg2d::SGFiniteTimeAction* pSequence = sg2d::SGSequence::createWithArray(pActions);
    pSequence->setTag(kTimelineActionTag);
    pNode->runAction(pSequence);
}

// Keyframes of position and scale carry only x and y, so the type comes from the third element of
// the base value, as in [x, y, type]. nType is written only on success.
bool SGBAnimationManager::savedType(sg2d::SGNode* pNode, const char* szPropName, int& nType) const
{
    sg2d::SGArray* pBase = dynamic_cast<sg2d::SGArray*>(getBaseValue(pNode, szPropName));
    SGBValue* pType = pBase && pBase->count() >= 3 ? ValueOf(pBase->objectAtIndex(2), kIntValue) : nullptr;
    if (!pType)
        return false;
    nType = pType->getIntValue();
    return true;
}

sg2d::SGActionInterval* SGBAnimationManager::getAction(SGBKeyframe* pKeyframe0, SGBKeyframe* pKeyframe1,
                                                       const char* szPropName, sg2d::SGNode* pNode)
{
    // Without a first keyframe the duration is simply the time of the second. Times 0.5 and 1.5
    // give 1.0; null and 0.25 give 0.25, which is how setAnimatedProperty() asks for a tween.
    const float fDuration = pKeyframe1->getTime() - (pKeyframe0 ? pKeyframe0->getTime() : 0.0f);
    sg2d::SGObject* pValue = pKeyframe1->getValue();
    const std::string strName = szPropName;
    float x = 0.0f;
    float y = 0.0f;
    int nType = 0;

    if (strName == "rotation")
    {
        if (SGBValue* pAngle = ValueOf(pValue, kFloatValue))
            return SGBRotateTo::create(fDuration, pAngle->getFloatValue());
    }
    else if (strName == "opacity")
    {
        SGBValue* pOpacity = ValueOf(pValue, kUnsignedCharValue);
        if (pOpacity && dynamic_cast<sg2d::SGRGBAProtocol*>(pNode))
            return sg2d::SGFadeTo::create(fDuration, pOpacity->getByteValue());
    }
    else if (strName == "color")
    {
        sgColor3BWapper* pColor = dynamic_cast<sgColor3BWapper*>(pValue);
        if (pColor && dynamic_cast<sg2d::SGRGBAProtocol*>(pNode))
            return sg2d::SGTintTo::create(fDuration, pColor->getColor().r, pColor->getColor().g, pColor->getColor().b);
    }
    else if (strName == "visible")
    {
        if (SGBValue* pVisible = ValueOf(pValue, kBoolValue))
        {
            sg2d::SGFiniteTimeAction* pSwitch = pVisible->getBoolValue()
                                                    ? static_cast<sg2d::SGFiniteTimeAction*>(sg2d::SGShow::create())
                                                    : static_cast<sg2d::SGFiniteTimeAction*>(sg2d::SGHide::create());
            // Visibility cannot be interpolated, so the old state is held for the whole segment
            // and switches at the second keyframe's time. The displayFrame branch below works the
            // same way.
            return sg2d::SGSequence::createWithTwoActions(sg2d::SGDelayTime::create(fDuration), pSwitch);
        }
    }
    else if (strName == "displayFrame")
    {
        sg2d::SGSpriteFrame* pFrame = dynamic_cast<sg2d::SGSpriteFrame*>(pValue);
        if (pFrame && dynamic_cast<sg2d::SGSprite*>(pNode))
            return sg2d::SGSequence::createWithTwoActions(sg2d::SGDelayTime::create(fDuration),
                                                          SGBSetSpriteFrame::create(pFrame));
    }
    else if (strName == "position")
    {
        // The container size is read now, while the action is built, so a parent resized later in
        // the sequence does not move the target.
        if (PairOf(pValue, x, y) && savedType(pNode, szPropName, nType))
            return sg2d::SGMoveTo::create(
                fDuration,
                getAbsolutePosition(sg2d::SGPoint(x, y), nType, getContainerSize(pNode->getParent()), szPropName));
    }
    else if (strName == "scale")
    {
        if (PairOf(pValue, x, y) && savedType(pNode, szPropName, nType))
        {
            // For example, with a resolution scale of 2 and this type, a saved x of 1.5 becomes a
            // target of 3.0; other types use the saved factors unchanged.
            const float fScale = nType == kSGBScaleTypeMultiplyResolution ? SGBReader::getResolutionScale() : 1.0f;
            return sg2d::SGScaleTo::create(fDuration, x * fScale, y * fScale);
        }
    }
    else
    {
        SGLog("SGBReader: Failed to create animation for property: %s", szPropName);
        return nullptr;
    }
    // Each branch of a known property falls through to here when its value has the wrong kind, its
    // saved type is missing or the node lacks the needed interface.
    LogSkipped(szPropName, "a keyframe or saved value that does not fit the property or the node");
    return nullptr;
}

sg2d::SGActionInterval* SGBAnimationManager::getEaseAction(sg2d::SGActionInterval* pAction, int nEasingType,
                                                           float fEasingOpt)
{
    switch (nEasingType)
    {
    // Both codes leave the action unwrapped. The stepping of "visible" and "displayFrame" comes
    // from getAction(), not from here.
    case kSGBKeyframeEasingInstant:
    case kSGBKeyframeEasingLinear:
        return pAction;
    case kSGBKeyframeEasingCubicIn:
        return sg2d::SGEaseIn::create(pAction, fEasingOpt);
    case kSGBKeyframeEasingCubicOut:
        return sg2d::SGEaseOut::create(pAction, fEasingOpt);
    case kSGBKeyframeEasingCubicInOut:
        return sg2d::SGEaseInOut::create(pAction, fEasingOpt);
    case kSGBKeyframeEasingElasticIn:
        return sg2d::SGEaseElasticIn::create(pAction, fEasingOpt);
    case kSGBKeyframeEasingElasticOut:
        return sg2d::SGEaseElasticOut::create(pAction, fEasingOpt);
    case kSGBKeyframeEasingElasticInOut:
        return sg2d::SGEaseElasticInOut::create(pAction, fEasingOpt);
    // From here on the easings take no parameter, so fEasingOpt matters only to the cubic and
    // elastic ones above.
    case kSGBKeyframeEasingBounceIn:
        return sg2d::SGEaseBounceIn::create(pAction);
    case kSGBKeyframeEasingBounceOut:
        return sg2d::SGEaseBounceOut::create(pAction);
    case kSGBKeyframeEasingBounceInOut:
        return sg2d::SGEaseBounceInOut::create(pAction);
    case kSGBKeyframeEasingBackIn:
        return sg2d::SGEaseBackIn::create(pAction);
    case kSGBKeyframeEasingBackOut:
        return sg2d::SGEaseBackOut::create(pAction);
    case kSGBKeyframeEasingBackInOut:
        return sg2d::SGEaseBackInOut::create(pAction);
    default:
        SGLog("SGBReader: Unkown easing type %d", nEasingType);
        return pAction;
    }
}

// Uses the first keyframe, else the node's saved value; with neither, the property stays as it is
// and a line is logged.
void SGBAnimationManager::setFirstFrame(sg2d::SGNode* pNode, SGBSequenceProperty* pSeqProp, float fTweenDuration)
{
    sg2d::SGArray* pKeyframes = pSeqProp->getKeyframes();
    if (pKeyframes->count() > 0)
    {
        SGBKeyframe* pKeyframe = static_cast<SGBKeyframe*>(pKeyframes->objectAtIndex(0));
        setAnimatedProperty(pSeqProp->getName(), pNode, pKeyframe->getValue(), fTweenDuration);
        return;
    }
    sg2d::SGObject* pBaseValue = getBaseValue(pNode, pSeqProp->getName());
    if (!pBaseValue)
    {
        LogSkipped(pSeqProp->getName(), "no keyframe and no saved value");
        return;
    }
    setAnimatedProperty(pSeqProp->getName(), pNode, pBaseValue, fTweenDuration);
}

// Brings one property to a value, either over time through getAction() or at once through the
// setters below. The two paths list the same property names, so a new property has to be added to
// both.
void SGBAnimationManager::setAnimatedProperty(const char* szPropName, sg2d::SGNode* pNode, sg2d::SGObject* pValue,
                                              float fTweenDuration)
{
    if (fTweenDuration > 0)
    {
        // A temporary keyframe at the tween's end lets getAction() do the type checks and
        // conversions: a tween of 0.5 becomes an action lasting 0.5 seconds from the node's
        // current value.
        SGBKeyframe* pKeyframe = SGBKeyframe::create();
        pKeyframe->setValue(pValue);
        pKeyframe->setTime(fTweenDuration);
        pKeyframe->setEasingType(kSGBKeyframeEasingLinear);
        if (sg2d::SGActionInterval* pAction = getAction(nullptr, pKeyframe, szPropName, pNode))
            pNode->runAction(pAction);
        return;
    }

    const std::string strName = szPropName;
    float x = 0.0f;
    float y = 0.0f;
    int nType = 0;
    sg2d::SGSprite* pSprite = dynamic_cast<sg2d::SGSprite*>(pNode);
    if (strName == "position")
    {
        // Returning the void call leaves the method on success, so the log line at the end is
        // reached only when a check fails.
        if (PairOf(pValue, x, y) && savedType(pNode, szPropName, nType))
            return pNode->setPosition(
                getAbsolutePosition(sg2d::SGPoint(x, y), nType, getContainerSize(pNode->getParent()), szPropName));
    }
    else if (strName == "scale")
    {
        // The saved type is passed on, so the scaling for resolution is left to setRelativeScale()
        // instead of being worked out here as in getAction().
        if (PairOf(pValue, x, y) && savedType(pNode, szPropName, nType))
            return setRelativeScale(pNode, x, y, nType, szPropName);
    }
    else if (strName == "rotation")
    {
        if (SGBValue* pAngle = ValueOf(pValue, kFloatValue))
            return pNode->setRotation(pAngle->getFloatValue());
    }
    else if (strName == "opacity")
    {
        SGBValue* pOpacity = ValueOf(pValue, kUnsignedCharValue);
        sg2d::SGRGBAProtocol* pRGBA = dynamic_cast<sg2d::SGRGBAProtocol*>(pNode);
        if (pOpacity && pRGBA)
            return pRGBA->setOpacity(pOpacity->getByteValue());
    }
    else if (strName == "displayFrame")
    {
        sg2d::SGSpriteFrame* pFrame = dynamic_cast<sg2d::SGSpriteFrame*>(pValue);
        if (pFrame && pSprite)
            return pSprite->setDisplayFrame(pFrame);
    }
    else if (strName == "color")
    {
        sgColor3BWapper* pColor = dynamic_cast<sgColor3BWapper*>(pValue);
        sg2d::SGRGBAProtocol* pRGBA = dynamic_cast<sg2d::SGRGBAProtocol*>(pNode);
        if (pColor && pRGBA)
            return pRGBA->setColor(pColor->getColor());
    }
    else if (strName == "visible")
    {
        if (SGBValue* pVisible = ValueOf(pValue, kBoolValue))
            return pNode->setVisible(pVisible->getBoolValue());
    }
    else
    {
        SGLog("unsupported property name is %s", szPropName);
        return;
    }
    LogSkipped(szPropName, "a keyframe or saved value that does not fit the property or the node");
}
} // namespace sg2d::extension
