/*
 * Runs the life of one tutorial step: Init() stores the step and calls SetupStep(), which connects
 * what the step waits for, and the endings that report to the manager meet in LeaveStep(). The
 * state kStateEnded guards that path, so a second ending does nothing. Targets are found by
 * walking a tag path from a root node, and a path that leads nowhere aborts the whole sequence
 * through ReportDesignError().
 */
#include "classes/client/view/gui/tutorial/ITutorialLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/TutorialEvents.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/tutorial/CTooltipLayer.h"
#include "classes/client/view/gui/tutorial/CTutorialPresenter.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/platform/SGCommon.h"

ITutorialLayer::~ITutorialLayer()
{
    // The class name is spelled out because overrides in derived classes can no longer run from
    // this destructor. Release() itself skips a layer that is not initialised.
    ITutorialLayer::Release();
    m_TaskListener.Disconnect();
    m_EventListener.Disconnect();
    m_HomeListener.Disconnect();
}

bool ITutorialLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const STLInitInfo& step = WidgetBinding::InfoAs<STLInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    m_info.initLayer = step.initLayer;
    m_info.touchEnabled = step.touchEnabled;
    m_info.pActionDef = step.pActionDef;
    m_info.nTutorialId = step.nTutorialId;
    m_nStepState = kStateFresh;
    // Virtual, so a subclass's SetupStep() runs here. It reads m_info and may connect listeners,
    // which is why the step's data and the fresh state are set first.
    SetupStep();
    return IsInitialised();
}

void ITutorialLayer::Release()
{
    if (IsInitialised())
        CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo ITutorialLayer::GetLayerInfo()
{
    TLayerInfo info;
    info.hidesPrevious = false;
    info.kind = kKindTutorial;
    info.transition = 0;
    return info;
}

void ITutorialLayer::SetupStep()
{
    if (m_info.pActionDef == nullptr || m_info.pActionDef->GetCond() != kTaskCondition)
        return;
    m_TaskListener.Connect(CCityData::ms_events.TaskFinished, this, &ITutorialLayer::OnTaskFinished);
    m_nWaitTaskType = 0;
}

void ITutorialLayer::Finish()
{
    // Without an action the next id is -1, and the manager is still told that the step is over.
    EndStep(m_info.pActionDef != nullptr ? m_info.pActionDef->GetNextId() : -1);
}

void ITutorialLayer::EndSilently()
{
    if (m_nStepState == kStateEnded)
        return;
    // The state changes before anything is disconnected or OnStepEnded() runs, so an ending
    // triggered from inside those calls finds the step already ended and returns.
    m_nStepState = kStateEnded;
    m_TaskListener.Disconnect();
    m_EventListener.Disconnect();
    m_HomeListener.Disconnect();
    OnStepEnded();
}

void ITutorialLayer::EndStep(int nNext)
{
    LeaveStep(false, nNext);
}

void ITutorialLayer::LeaveStep(bool bAbort, int nNext)
{
    if (m_nStepState == kStateEnded)
        return;
    // The manager may push the next step and the presenter let go of this one: it lives to the end of the call.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    // The step is marked as ended before the layer leaves the scene, so whatever reacts to the
    // removal cannot end it a second time. The manager is told last, when the listeners of this
    // step are already off and cannot answer to events of the next one.
    EndSilently();
    RemoveSelf();
    if (CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr())
    {
        if (bAbort)
            pTutorial->AbortSequence(m_info.nTutorialId);
        else
            pTutorial->RunStep(m_info.nTutorialId, nNext);
    }
    CTutorialPresenter::Get().Drop(this);
}

void ITutorialLayer::RemoveSelf()
{
    // May be called again for a layer that is already gone: the checks below then return without
    // touching the stack. CTutorialTooltip relies on this, as a tap removes the layer first and
    // Finish() comes through here again.
    CCityScene* pCity = CCityScene::GetCurrent();
    if (pCity == nullptr)
        return;
    // A layer leaving the stage is already being popped: removing it again would pop the screen below.
    if (!pCity->HasQueuedPush(this) && !(pCity->IsInStack(this) && isRunning()))
        return;
    // While its own push is still finishing the scene refuses the pop: it is tried again next frame.
    if (pCity->IsTransitionRunning() && pCity->IsInStack(this))
    {
        scheduleOnce(SG_SCHEDULE_SELECTOR(ITutorialLayer::RetryRemove), 0.0f);
        return;
    }
    (void)pCity->RemoveLayer(this);
}

void ITutorialLayer::RetryRemove(float)
{
    RemoveSelf();
}

bool ITutorialLayer::IsOwnSequenceRunning() const
{
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    return pTutorial != nullptr && pTutorial->IsSequenceRunning(m_info.nTutorialId);
}

bool ITutorialLayer::ShouldFinishAtExit()
{
    sg2d::SGNode* pParent = getParent();
    // A parent that is itself no longer running means the whole scene is leaving. No parent at all
    // counts as this layer having been taken off alone.
    return (pParent == nullptr || pParent->isRunning()) && IsOwnSequenceRunning();
}

void ITutorialLayer::OnTaskFinished(CTaskData* pTask)
{
    const CTaskDef* pDef = pTask != nullptr ? pTask->GetTaskDef() : nullptr;
    // A task finishing while a release is being handed over is ignored, as is one that arrives
    // after the end.
    if (pDef == nullptr || pDef->GetType() != m_nWaitTaskType || m_nStepState == kStateHandingOver ||
        m_nStepState == kStateEnded)
        return;
    if (CCityScene* pCity = CCityScene::GetCurrent())
        pCity->PopToFirstLayer();
    // A finished task goes on with the action's GetExt() value, while Finish() uses GetNextId().
    EndStep(m_info.pActionDef != nullptr ? m_info.pActionDef->GetExt() : -1);
}

std::string ITutorialLayer::PathText(const std::vector<int>& tags)
{
    if (tags.empty())
        return "(none)";
    std::string strPath = std::to_string(tags.front());
    for (size_t i = 1; i < tags.size(); ++i)
        strPath += std::to_string(tags[i]) + ":";
    return strPath;
}

sg2d::SGNode* ITutorialLayer::GetTaggedLayer(sg2d::SGNode* pRoot, const std::vector<int>& tags)
{
    // An empty path returns the root itself. A null root skips the loop and ends in the error
    // below.
    sg2d::SGNode* pNode = pRoot;
    for (size_t i = 0; i < tags.size() && pNode != nullptr; ++i)
    {
        pNode = GameUtils::FindVisibleChildByTag(pNode, tags[i]);
        auto* pList = dynamic_cast<CGenericScrollList*>(pNode);
        // A list that is the last stop of the path is returned as it is. Otherwise the tag after
        // it is a slot index and not a child tag, and is used up here.
        if (pList == nullptr || i + 1 >= tags.size())
            continue;
        ++i;
        int nIndex = tags[i];
        const int nCount = pList->GetList() != nullptr ? pList->GetList()->GetSlotCount() : 0;
        // Negative indices count from the end: with 4 slots, -1 becomes 3, the last slot, while -5
        // becomes -1 and is rejected below. A list without an inner list counts 0 slots, so no
        // index fits.
        if (nIndex < 0)
            nIndex += nCount;
        pNode = nIndex >= 0 && nIndex < nCount ? pList->GetSlot(nIndex) : nullptr;
    }
    if (pNode != nullptr)
        return pNode;
    const int nStep = m_info.pActionDef != nullptr ? m_info.pActionDef->GetID() : -1;
    ReportDesignError("ITutorialLayer::GetTaggedLayer - taget with tag " + PathText(tags) + " not found for action " +
                      std::to_string(nStep));
    return nullptr;
}

void ITutorialLayer::ReportDesignError(const std::string& strText)
{
    g_pLogFunc("ERROR", "%s", strText.c_str());
    sg2d::SGMessageBox(strText.c_str(), "Design error");
    // The 0 is not used, because an abort calls AbortSequence() and not RunStep(). Callers must
    // expect the step to be over when this returns.
    LeaveStep(true, 0);
}

void ITutorialLayer::ShowTooltip(const CQuestTutorialActionDef* pStep, sg2d::SGNode* pTarget)
{
    if (pStep == nullptr || pStep->GetText().empty())
        return;
    CTooltipLayer::STTInitInfo info;
    info.strText = pStep->GetText();
    info.nOrient = pStep->GetOrient();
    info.pTarget = pTarget;
    auto* pTooltip = GetOrCreateLayer<CTooltipLayer>(CGameViewDirector::Get(), nullptr);
    if (pTooltip == nullptr)
    {
        g_pLogFunc("WARN", "ITutorialLayer::ShowTooltip(): no tooltip layout for step %d", pStep->GetID());
        return;
    }
    if (!pTooltip->Init(info))
    {
        g_pLogFunc("WARN", "ITutorialLayer::ShowTooltip(): the tooltip of step %d did not initialise", pStep->GetID());
        // The layer was never added to a parent, so it is given back here before leaving.
        CBaseSGBLayer::ReturnUnheld(pTooltip);
        return;
    }
    // The bubble becomes a child of this layer and leaves the stage with it. Its order is one
    // above the target's own: a target at 7 gives 8, no target gives 1.
    addChild(pTooltip, (pTarget != nullptr ? pTarget->getZOrder() : 0) + 1);
}

bool ITutorialLayer::ConnectConditionEvent(int nCond)
{
    TEvent<CSceneLayer*>* pEvent = nullptr;
    switch (nCond)
    {
    case kNameChangeClosedCondition:
        pEvent = &TutorialEvents::NameChangeClosed;
        break;
    case kQuestInfoClosedCondition:
        pEvent = &TutorialEvents::QuestInfoClosed;
        break;
    case kCardPickCondition:
        pEvent = &CSceneLayer::ms_CardChosenEvent;
        break;
    case kChallengeResultClosedCondition:
        pEvent = &TutorialEvents::ChallengeResultClosed;
        break;
    case kPackRevealedCondition:
        pEvent = &CSceneLayer::PackRevealedEvent;
        break;
    case kProfileUncoveredCondition:
        pEvent = &TutorialEvents::ProfileUncovered;
        break;
    case kHomeCondition:
    {
        CCityScene* pCity = CCityScene::GetCurrent();
        CHeaderCompMain* pHeader = pCity != nullptr ? pCity->GetHeader() : nullptr;
        if (pHeader == nullptr)
            return false;
        // This signal passes a CHeaderCompMain* and so needs its own listener. The header belongs
        // to the current scene, so without a scene or header there is nothing to connect and the
        // caller gets false.
        m_HomeListener.Connect(pHeader->OnReturnedHome, this, &ITutorialLayer::OnHomeEvent);
        return true;
    }
    default:
        // Reached by the task, timed release and slider conditions too. The task condition is
        // connected in SetupStep() instead.
        return false;
    }
    m_EventListener.Connect(*pEvent, this, &ITutorialLayer::OnLayerEvent);
    return true;
}
