/*
 * Makes the player press one chosen layer of the city scene and waits for what that press sets
 * off. After the push, Setup finds the target by its tags, normally lifts it over a veil, adds a
 * pulsing copy and computes the rectangle that takes touches; update keeps these in place. A press
 * moves the state from fresh to held, and its release to handing over and then to waiting for
 * commands. Commands added during the hand-over are collected, and the step finishes once that
 * list is empty. The lifted node is only borrowed, so ending, popping and destruction each call
 * PutBack.
 */
#include "classes/client/view/gui/tutorial/CTutorialInput.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CPremiumButton.h"
#include "classes/client/view/gui/framework/CSlideButton.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CCardFlowScroll.h"
#include "classes/client/view/gui/kit/COpenCardPackLayer.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGEaseSineIn.h"
#include "sg2d/actions/SGEaseSineOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/actions/SGTintTo.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

CTutorialInput::~CTutorialInput()
{
    m_AddedListener.Disconnect();
    m_DoneListener.Disconnect();
    m_DroppedListener.Disconnect();
    // The lifted node is a child of this layer by now, so without this its own screen would lose
    // it. After an earlier PutBack the call does nothing.
    PutBack();
}

bool CTutorialInput::Init(const CSceneLayer::TInitInfo& info)
{
    // The state is cleared before the base Init runs, so nothing that Init sets up is wiped here.
    m_pTarget.reset();
    m_pTouchedLayer = nullptr;
    m_PendingCommands.clear();
    m_pLifted.reset();
    m_pLiftParent.reset();
    m_bLiftPending = false;
    m_pHeldTouch = nullptr;
    m_pHighlight = nullptr;
    m_pHighlighted.reset();
    m_pVeil = nullptr;
    m_fElapsed = 0.0f;
    if (!ITutorialLayer::Init(info))
        return false;
    // Lift sizes the veil from this content size, so it has to span the window.
    setContentSize(sg2d::SGDirector::sharedDirector()->getWinSize());
    return true;
}

void CTutorialInput::SetupStep()
{
    ITutorialLayer::SetupStep();
    m_AddedListener.Connect(CGameCmdMgr::OnCommandAdded, this, &CTutorialInput::OnCommandAdded);
    m_DoneListener.Connect(CGameCmdMgr::OnCommandDone, this, &CTutorialInput::OnCommandDone);
    // A command deleted unfinished never completes: it counts as done, so the step does not wait for it for ever.
    m_DroppedListener.Connect(CGameCmdMgr::OnCommandDropped, this, &CTutorialInput::OnCommandDone);
}

// The target is looked up only when the push has ended, not in Init. The update scheduled here
// also carries out a lift that Setup had to postpone.
void CTutorialInput::OnPushEnd()
{
    ITutorialLayer::OnPushEnd();
    Setup();
    scheduleUpdate();
}

void CTutorialInput::OnPopEnd()
{
    ITutorialLayer::OnPopEnd();
    PutBack();
}

sg2d::SGLayer* CTutorialInput::GetTaggedLayer(sg2d::SGNode* pRoot, const std::vector<int>& tags)
{
    sg2d::SGNode* pNode = ITutorialLayer::GetTaggedLayer(pRoot, tags);
    if (pNode == nullptr)
        return nullptr;
    auto* pLayer = dynamic_cast<sg2d::SGLayer*>(pNode);
    if (pLayer == nullptr)
        ReportDesignError("CTutorialInput::GetTaggedLayer - tagged " + PathText(tags) +
                          " object needs to be a SGLayer relative");
    return pLayer;
}

void CTutorialInput::Setup()
{
    if (m_info.pActionDef == nullptr || m_nStepState == kStateEnded)
        return;
    // A local copy, so the strategy step can swap its slot without changing the shared definition.
    std::vector<int> tags = m_info.pActionDef->GetTags();
    if (m_info.pActionDef->GetID() == kStrategyStep && tags.size() >= 2)
        tags[1] = StrategySlot(tags[1]);
    m_pTarget.reset(GetTaggedLayer(CCityScene::GetCurrent(), tags));
    if (m_pTarget == nullptr)
        return;
    // A target at rest, or one whose single action is the tagged slide-in, is lifted now.
    // Otherwise update waits until no action at all is running.
    const unsigned int uActions = m_pTarget->numberOfRunningActions();
    if (uActions == 0 || (uActions == 1 && m_pTarget->getActionByTag(kSlidingInActionTag) != nullptr))
        LiftAndShowTooltip();
    else
        m_bLiftPending = true;
    // The highlight and the rectangle must be taken before m_pTarget is narrowed below:
    // SetTouchRect needs the outer list to find the slot, and the copy shows the whole list.
    Highlight(m_pTarget);
    SetTouchRect(m_pTarget);
    // For a list, presses go to the inner list, so that becomes the target from here on.
    if (auto* pList = dynamic_cast<CGenericScrollList*>(m_pTarget.get());
        pList != nullptr && pList->GetList() != nullptr)
        m_pTarget.reset(pList->GetList());
}

int CTutorialInput::StrategySlot(int nDataSlot)
{
    // The rival of the match in hand: the one being played or prepared, else the championship it belongs to.
    const CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    // Stays negative when no rival strategy is found, which selects the fallback below.
    int nReference = -1;
    if (pMatches != nullptr && pMatches->GetMatch() != nullptr)
        nReference = pMatches->GetMatch()->GetAway().GetStrategyType();
    else if (pMatches != nullptr && pMatches->GetChampionship() != nullptr &&
             pMatches->GetChampionship()->GetAwayTeam() != nullptr &&
             pMatches->GetChampionship()->GetAwayTeam()->GetStrategy() != nullptr)
        nReference = pMatches->GetChampionship()->GetAwayTeam()->GetStrategy()->GetType();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (nReference < 0 || pContent == nullptr)
    {
        g_pLogFunc("WARN", "CTutorialInput::StrategySlot(): no match in hand: step %d keeps its slot %d", kStrategyStep,
                   nDataSlot);
        return nDataSlot;
    }
    const auto& strategies = pContent->GetStrategyDefs();
    // Converts a content index into a list row counted from the other end: with 5 strategies and
    // the first match at index 1, the slot is 5 - 1 - 1 = 3.
    const int nCount = static_cast<int>(strategies.size());
    for (int i = 0; i < nCount; ++i)
        if (strategies[static_cast<size_t>(i)] != nullptr &&
            CStrategyDef::GetMatchup(strategies[static_cast<size_t>(i)]->GetType(), nReference) == -1)
            // The list shows its first row at the top and keeps its last row first.
            return nCount - 1 - i;
    g_pLogFunc("WARN", "CTutorialInput::StrategySlot(): no strategy answers type %d: step %d keeps its slot %d",
               nReference, kStrategyStep, nDataSlot);
    return nDataSlot;
}

// Reached at once from Setup or later from update. The tooltip is shown even when Lift declines to
// move the node.
void CTutorialInput::LiftAndShowTooltip()
{
    Lift(m_pTarget);
    ShowTooltip(m_info.pActionDef, m_pTarget);
}

void CTutorialInput::Lift(sg2d::SGNode* pNode)
{
    // A second lift would overwrite the saved parent with this layer and lose the way back. A
    // card-pick step leaves its target in its own parent.
    if (pNode == nullptr || m_pLifted != nullptr || m_info.pActionDef->GetCond() == kCardPickCondition ||
        pNode->getParent() == nullptr)
        return;
    // Both nodes are referenced until PutBack, and the position and z order are saved in the old
    // parent's terms, because the move changes them.
    m_pLifted.reset(pNode);
    m_pLiftParent.reset(pNode->getParent());
    m_LiftPos = pNode->getPosition();
    m_nLiftZ = pNode->getZOrder();
    // Starts fully transparent and fades to an opacity of 120 out of 255 in half a second, so the
    // screen below stays visible.
    m_pVeil = sg2d::SGLayerColor::createWithColorAndSize(sg2d::sgColor4B{0, 0, 0, 0}, getContentSize().width,
                                                         getContentSize().height);
    addChild(m_pVeil);
    m_pVeil->runAction(sg2d::SGFadeTo::create(0.5f, 120));
    // Going through world space keeps the node at the same place on screen although its parent
    // changes.
    const sg2d::SGPoint world = m_pLiftParent->convertToWorldSpace(m_LiftPos);
    // Its own priority stays (a layer's addChild would hand it this layer's): this layer still sees touches first.
    auto* pLayer = dynamic_cast<sg2d::SGLayer*>(pNode);
    // Read before the move can change it. The 0 for a node that is not a layer is never used, as
    // the restoring call below is skipped for it.
    const int nPriority = pLayer != nullptr ? pLayer->getTouchPriority() : 0;
    GameUtils::ReparentNode(pNode, this, m_pVeil->getZOrder() + 1, false);
    pNode->setPosition(convertToNodeSpace(world));
    if (pLayer != nullptr)
        GameUtils::SetTouchPriorityRange(pLayer, nPriority, nPriority - 1);
}

// Safe to call repeatedly in sequence: with nothing lifted it returns at once, so OnPopEnd,
// OnStepEnded and the destructor need not know which came first.
void CTutorialInput::PutBack()
{
    if (m_pLifted == nullptr)
        return;
    // The locals keep node and parent alive until the function returns, after the members have
    // given up their references.
    const sg2d::SGRef<sg2d::SGNode> node = std::move(m_pLifted);
    const sg2d::SGRef<sg2d::SGNode> parent = std::move(m_pLiftParent);
    GameUtils::ReparentNode(node, parent, m_nLiftZ, false);
    node->setPosition(m_LiftPos);
    parent->sortAllChildren();
}

void CTutorialInput::Highlight(sg2d::SGNode* pNode)
{
    // A second copy is refused while one exists; RemoveHighlight has to come first.
    if (pNode == nullptr || m_pHighlight != nullptr)
        return;
    m_pHighlight = GameUtils::ConvertNodeToSprite(pNode);
    if (m_pHighlight == nullptr)
        return;
    // Kept apart from m_pTarget, which Setup may change to a list's inner list, so that update
    // follows the node that was really copied.
    m_pHighlighted.reset(pNode);
    // With additive blending black adds nothing, so the copy starts invisible. The tint to white
    // brightens the target and the tint back hides the copy again, one pulse taking 0.57 + 0.57 =
    // 1.14 seconds.
    m_pHighlight->setColor(sg2d::sgColor3B{0, 0, 0});
    m_pHighlight->setBlendFunc({GL_ONE, GL_ONE});
    m_pHighlight->runAction(sg2d::SGRepeatForever::create(sg2d::SGSequence::createWithTwoActions(
        sg2d::SGEaseSineOut::create(sg2d::SGTintTo::create(0.57f, 255, 255, 255)),
        sg2d::SGEaseSineIn::create(sg2d::SGTintTo::create(0.57f, 0, 0, 0)))));
    // The z order is read after a possible lift, so the copy lands just above the lifted node.
    addChild(m_pHighlight, pNode->getZOrder() + 1);
}

void CTutorialInput::RemoveHighlight()
{
    if (m_pHighlight == nullptr)
        return;
    m_pHighlight->removeFromParentAndCleanup(true);
    m_pHighlight = nullptr;
    m_pHighlighted.reset();
}

// Computes the rectangle in world coordinates with a margin of 5 on each side. A 100 by 40 node
// anchored at its middle and placed at world (200, 300) gives origin (145, 275) and size 110 by
// 50.
void CTutorialInput::SetTouchRect(sg2d::SGNode* pNode)
{
    if (pNode == nullptr)
        return;
    sg2d::SGPoint anchor = pNode->getAnchorPoint();
    // For these two types the position counts as the lower left corner, whatever anchor they
    // report.
    if (dynamic_cast<CCardFlowScroll*>(pNode) != nullptr || dynamic_cast<COpenCardPackLayer*>(pNode) != nullptr)
        anchor = sg2d::SGPoint(0, 0);
    const sg2d::SGSize size = pNode->getContentSize();
    sg2d::SGPoint position = pNode->getPosition();
    if (pNode->getParent() != nullptr)
        position = pNode->getParent()->convertToWorldSpace(position);
    m_TouchRect = sg2d::SGRect(position.x - size.width * anchor.x - 5, position.y - size.height * anchor.y - 5,
                               size.width + 10, size.height + 10);
    // The recursion replaces the rectangle just computed with a narrower one: the button inside a
    // slide button, or the list slot named by the step. If there is no such part, the rectangle of
    // the whole node stands.
    if (auto* pSlide = dynamic_cast<CSlideButton*>(pNode); pSlide != nullptr && pSlide->GetButton() != nullptr)
        SetTouchRect(pSlide->GetButton());
    else if (auto* pList = dynamic_cast<CGenericScrollList*>(pNode))
        if (sg2d::SGNode* pSlot = pList->GetSlot(m_info.pActionDef->GetExt()))
            SetTouchRect(pSlot);
}

void CTutorialInput::update(float fDt)
{
    if (m_bLiftPending && m_pTarget != nullptr && m_pTarget->numberOfRunningActions() == 0)
    {
        m_bLiftPending = false;
        LiftAndShowTooltip();
    }
    // The copy takes the place of what it copies (a list's target is its inner list, the copy is of the whole list).
    if (m_pHighlight != nullptr && m_pHighlighted != nullptr && m_pHighlighted->getParent() != nullptr)
        m_pHighlight->setPosition(
            convertToNodeSpace(m_pHighlighted->getParent()->convertToWorldSpace(m_pHighlighted->getPosition())));
    // The lifted node no longer moves with its old parent, so its place is derived again from the
    // saved position on every update. The touch rectangle follows, otherwise presses would be
    // tested against a stale place.
    if (m_pLifted != nullptr && m_pLiftParent != nullptr)
    {
        m_pLifted->setPosition(convertToNodeSpace(m_pLiftParent->convertToWorldSpace(m_LiftPos)));
        SetTouchRect(m_pLifted);
    }
    m_fElapsed += fDt;
}

// Asked for both press and release. sgTouchBegan also tests the rectangle itself, so an override
// can narrow the press but not widen it, while the release depends on this answer alone.
bool CTutorialInput::IsTouchAccepted(sg2d::SGTouch* pTouch)
{
    return m_TouchRect.containsPoint(pTouch->getLocation());
}

// Asking is also delivering: the layer returned has already received its sgTouchBegan, so the
// caller must not send the press again. A layer with touches disabled is not asked, but its
// children are.
sg2d::SGLayer* CTutorialInput::FindTaker(sg2d::SGNode* pNode, sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    if (sg2d::SGArray* pChildren = pNode->getChildren())
        for (unsigned int i = 0; i < pChildren->count(); ++i)
            if (sg2d::SGLayer* pTaker =
                    FindTaker(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)), pTouch, pEvent))
                return pTaker;
    auto* pLayer = dynamic_cast<sg2d::SGLayer*>(pNode);
    return pLayer != nullptr && pLayer->isTouchEnabled() && pLayer->sgTouchBegan(pTouch, pEvent) ? pLayer : nullptr;
}

bool CTutorialInput::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // Returning false here declines the touch, unlike the swallowing returns below.
    if (m_pTarget == nullptr || m_nStepState == kStateEnded || !IsTouchInside(pTouch))
        return false;
    if (!m_TouchRect.containsPoint(pTouch->getLocation()) || !IsTouchAccepted(pTouch))
        return true; // swallowed: the screen below gets nothing
    // The target only ever sees the touch the layer owns, from the press to the release: one that tracks its
    // touch (the city map) then knows the release for the press it took.
    sg2d::SGTouch* pOwn = OwnTouch(pTouch, true);
    // A button's own layer (its caption and price over the control) would take the press and never fire: the
    // control inside it gets it.
    const bool bButton = dynamic_cast<CCustomButton*>(m_pTarget.get()) != nullptr ||
                         dynamic_cast<CPremiumButton*>(m_pTarget.get()) != nullptr;
    sg2d::SGLayer* pTaker = !bButton && m_pTarget->sgTouchBegan(pOwn, pEvent) ? m_pTarget.get() : nullptr;
    // Also the second chance for a target that is no button and refused the press: a layer inside
    // it may take it.
    if (pTaker == nullptr)
        pTaker = FindTaker(m_pTarget, pOwn, pEvent);
    // Nobody took the press, so it is swallowed and the state stays as it was; the player can try
    // again.
    if (pTaker == nullptr)
        return true;
    m_pTouchedLayer = pTaker;
    m_pHeldTouch = pTouch;
    m_nStepState = kStateHeld;
    RemoveHighlight();
    return true;
}

// Each setTouchInfo call turns the current point into the previous one. If the last touch ended at
// (100, 50) and a press comes at (300, 80), a single call would report a move of (200, 30); the
// second call makes it zero.
sg2d::SGTouch* CTutorialInput::OwnTouch(sg2d::SGTouch* pTouch, bool bFirst)
{
    const sg2d::SGPoint at = pTouch->getLocationInView();
    if (bFirst)
        m_ReleaseTouch.setTouchInfo(0, at.x, at.y);
    m_ReleaseTouch.setTouchInfo(0, at.x, at.y);
    return &m_ReleaseTouch;
}

sg2d::SGTouch* CTutorialInput::MakeReleaseTouch(sg2d::SGTouch* pHeld)
{
    const float fHeight = sg2d::SGDirector::sharedDirector()->getWinSize().height;
    const sg2d::SGPoint held = pHeld->getLocationInView();
    const float fCentreX = m_TouchRect.origin.x + m_TouchRect.size.width / 2;
    const float fCentreY = m_TouchRect.origin.y + m_TouchRect.size.height / 2;
    m_ReleaseTouch.setTouchInfo(0, held.x, held.y);
    // View coordinates count y from the top and the rectangle from the bottom, hence the flip:
    // with a window height of 640, a centre at (200, 300) becomes (200, 340). Releasing at the
    // centre keeps the release inside the target even if the finger is in the margin.
    m_ReleaseTouch.setTouchInfo(0, fCentreX, fHeight - fCentreY);
    return &m_ReleaseTouch;
}

void CTutorialInput::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // A release that is not accepted cancels the press, so the target does not stay pressed, and a
    // held step becomes fresh again for another try.
    if (!IsTouchAccepted(pTouch) || m_nStepState != kStateHeld)
    {
        if (m_pTouchedLayer != nullptr)
            m_pTouchedLayer->sgTouchCancelled(OwnTouch(pTouch), nullptr);
        m_pTouchedLayer = nullptr;
        if (m_nStepState == kStateHeld)
            m_nStepState = kStateFresh;
        return;
    }
    // The layer is told to leave before the target reacts. The presenter's reference keeps the
    // object for the commands still to come.
    RemoveSelf();
    HandOverRelease(MakeReleaseTouch(pTouch));
}

void CTutorialInput::sgTouchCancelled(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // Once the release is being handed over, a cancel is not passed on and leaves the state alone,
    // so a step waiting for commands goes on waiting.
    if (m_pTouchedLayer != nullptr && m_nStepState == kStateHeld)
        m_pTouchedLayer->sgTouchCancelled(OwnTouch(pTouch), pEvent);
    m_pTouchedLayer = nullptr;
    if (m_nStepState == kStateHeld)
        m_nStepState = kStateFresh;
}

void CTutorialInput::HandOverRelease(sg2d::SGTouch* pTouch)
{
    // Must be set before the target gets its release, because OnCommandAdded records commands in
    // this state only.
    m_nStepState = kStateHandingOver;
    if (m_pTouchedLayer != nullptr)
        m_pTouchedLayer->sgTouchEnded(pTouch, nullptr);
    // The target's reaction may already have ended the step; the ended state must not be
    // overwritten with waiting.
    if (m_nStepState == kStateEnded)
        return;
    m_nStepState = kStateWaitingCommands;
    // With no command pending the step ends right here; otherwise OnCommandDone ends it later.
    Finish();
}

void CTutorialInput::OnCommandAdded(CGameCommand* pCommand)
{
    if (m_nStepState == kStateHandingOver)
        m_PendingCommands.push_back(pCommand);
}

// Also listens during the hand-over, since a command may finish inside the call that added it. The
// pointer is only compared, never dereferenced, so a dropped command can be passed too.
void CTutorialInput::OnCommandDone(CGameCommand* pCommand)
{
    if (m_nStepState != kStateHandingOver && m_nStepState != kStateWaitingCommands)
        return;
    const auto it = std::find(m_PendingCommands.begin(), m_PendingCommands.end(), pCommand);
    if (it != m_PendingCommands.end())
        m_PendingCommands.erase(it);
    Finish();
}

void CTutorialInput::Finish()
{
    // Holds back the base Finish in other states: if the first of two commands finishes during the
    // hand-over, nothing ends until the second one is done.
    if (m_nStepState == kStateWaitingCommands && m_PendingCommands.empty())
        ITutorialLayer::Finish();
}

void CTutorialInput::OnStepEnded()
{
    unscheduleUpdate();
    // The listeners go first, so no command event reaches the step while it is taken apart.
    m_AddedListener.Disconnect();
    m_DoneListener.Disconnect();
    m_DroppedListener.Disconnect();
    RemoveHighlight();
    PutBack();
    m_pTouchedLayer = nullptr;
    m_pHeldTouch = nullptr;
    // Without a target sgTouchBegan declines further touches.
    m_pTarget.reset();
}

sg2d::SGNode* CTutorialInput::FindScriptTarget(const std::string& strName)
{
    if (m_pLifted == nullptr)
        return nullptr;
    // The lifted node now hangs under this layer, so the search climbs from its old parent, where
    // the layers that name it are found.
    for (sg2d::SGNode* pOwner = m_pLiftParent; pOwner != nullptr; pOwner = pOwner->getParent())
    {
        auto* pLayer = dynamic_cast<CBaseSGBLayer*>(pOwner);
        if (pLayer == nullptr)
            continue;
        for (const auto& [strMember, pMember] : pLayer->GetNamedMembers())
        {
            if (strMember != strName)
                continue;
            // A member counts only if it is the lifted node or lies inside it; a namesake
            // elsewhere on the screen is passed over.
            for (sg2d::SGNode* pAt = pMember; pAt != nullptr; pAt = pAt->getParent())
                if (pAt == m_pLifted)
                    return pMember;
        }
    }
    return nullptr;
}
