/*
 * Runs the page of a player search in progress. Init finds the search task, connects the city's
 * task events and turns ticking on; from then on each tick and each time change goes through
 * RefreshAll, which redraws the time, the status text and the arrow rows from m_pTask. The page
 * can end in two ways, by the answer of the accelerators or by the task's finish event, and both
 * ask the owner to show the card selection. A null m_pTask means that no search is shown, and the
 * refresh methods then return early.
 */
#include "classes/client/view/gui/playerbase/CFindingPlayers.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsLabels.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/playerbase/CPBSearchingArrows.h"
#include "classes/client/view/gui/playerbase/CPlayerBase.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTaskMgr.h"

class CListPopUp;

using namespace sg2d;
using WidgetBinding::Slot;

namespace
{

} // namespace

CFindingPlayers* CFindingPlayers::GetOrCreate(CGameViewDirector* pDirector, SGNode* pParent)
{
    return GetOrCreateLayer<CFindingPlayers>(pDirector, pParent);
}

const char* CFindingPlayers::StatusKey(float fProgress)
{
    // Each limit belongs to the step above it: 0.25 already gives state 2, 0.6 gives state 3 and
    // 0.75 gives state 4. State 5 is kept for a search that is complete.
    if (fProgress >= 1.0f)
        return "##IDS_MERCADO_ESTADO_5##";
    if (fProgress < 0.25f)
        return "##IDS_MERCADO_ESTADO_1##";
    if (fProgress < 0.5f)
        return "##IDS_MERCADO_ESTADO_2##";
    return fProgress < 0.75f ? "##IDS_MERCADO_ESTADO_3##" : "##IDS_MERCADO_ESTADO_4##";
}

CFindingPlayers::~CFindingPlayers()
{
    // Virtual dispatch in a destructor stops at this class, and the qualified name says so.
    CFindingPlayers::Release();
}

bool CFindingPlayers::Init(const CSceneLayer::TInitInfo& info)
{
    const TFPInitInfo& layerInfo = WidgetBinding::InfoAs<TFPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Drops a follow-up left from an earlier use, so that its answer can't act on the new search.
    m_accelerators.Cancel();
    if (m_pAccelBtn != nullptr)
        m_pAccelBtn->setVisible(true);
    if (m_pReqList != nullptr)
    {
        CRequisitesList::SRLInitInfo requirements;
        requirements.showHeader = true;
        requirements.showWarn = false;
        (void)m_pReqList->Init(requirements);
    }
    for (CPBSearchingArrows* pRow : m_rows)
        if (pRow != nullptr)
            (void)pRow->Init(CPBSearchingArrows::SPBSAInitInfo());
    CCustomButton::Setup(m_pAccelBtn, "##IDS_BT_ACELERATE##", true, sgcontrol_selector(CFindingPlayers::OnAccelerate),
                         this);
    WidgetBinding::SetText(m_pSearching, GameUtils::Localize("##IDS_MERCADO_LABEL##"));
    // Ticking and both listeners start before the task is looked up; until m_pTask is set, their
    // handlers fall through the null checks.
    m_ticking.Set(true);
    m_changed.Connect(CCityData::ms_events.OnTaskTimeChanged, this, &CFindingPlayers::RefreshAll);
    m_finished.Connect(CCityData::ms_events.TaskFinished, this, &CFindingPlayers::OnTaskFinished);
    m_info = layerInfo;
    const CTaskMgr* pTasks = CGameWorld::GetTaskMgr();
    const CTaskMgrData* pTaskData = pTasks != nullptr ? pTasks->GetTaskMgrData() : nullptr;
    // The task is only borrowed from the task manager's data: this class never deletes it, and
    // Release just forgets it.
    m_pTask = pTaskData != nullptr ? pTaskData->FindTaskOfType(CTaskDef::kPlayerSearch) : nullptr;
    if (m_pTask == nullptr)
    {
        // Nothing runs: there is nothing to read or show.
        g_pLogFunc("WARN", "CFindingPlayers::Init(): no search runs");
        // The page counts as initialised even without a search, so Release still undoes the
        // connections and the ticking.
        return IsInitialised();
    }
    const CTaskDef* pDef = m_pTask->GetTaskDef();
    std::string strImage;
    if (pDef != nullptr)
        pDef->GetDurationBarImage(strImage);
    if (m_pReqList != nullptr)
        m_pReqList->SetDescription(GameUtils::Localize("##IDS_PROCANDNOT_TEXT_SEARCHING##").c_str(), strImage.c_str());
    // Sets the time only. The status text and the rows follow with the first RefreshAll, on entry
    // or on a tick.
    RefreshTime();
    return IsInitialised();
}

void CFindingPlayers::Release()
{
    if (IsInitialised())
    {
        // The listeners and the accelerator follow-up go first, so that none of them can call back
        // while the parts below are being released.
        m_changed.Disconnect();
        m_finished.Disconnect();
        m_accelerators.Cancel();
        if (m_pReqList != nullptr)
            m_pReqList->Release();
        for (CPBSearchingArrows* pRow : m_rows)
            if (pRow != nullptr)
                pRow->Release();
        if (m_pAccelBtn != nullptr)
            m_pAccelBtn->Release();
        m_ticking.Set(false);
        m_pTask = nullptr;
        m_info = TFPInitInfo();
    }
    CBaseSGBLayer::Release();
}

void CFindingPlayers::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Draws the current state at once instead of leaving the first frame to the next tick.
    RefreshAll();
    CCityScene* pCity = CCityScene::GetCurrent();
    if (CHeaderCompMain* pHeader = pCity != nullptr ? pCity->GetHeader() : nullptr)
        pHeader->SetShown(true, false);
}

void CFindingPlayers::setVisible(bool bVisible)
{
    if (IsInitialised() && m_pAccelBtn != nullptr)
        m_pAccelBtn->setVisible(bVisible);
    CBaseSGBLayer::setVisible(bVisible);
}

void CFindingPlayers::Tick()
{
    RefreshAll();
}

bool CFindingPlayers::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode,
                            {{"buscandoTxt", Slot(m_pSearching)},
                             {"viajandoTxt", Slot(m_pStatus)},
                             {"btn_accelerar", Slot(m_pAccelBtn)},
                             {"reqList", Slot(m_pReqList)},
                             {"SGBFileFlechas1", Slot(m_rows[0])},
                             {"SGBFileFlechas2", Slot(m_rows[1])},
                             {"SGBFileFlechas3", Slot(m_rows[2])},
                             {"SGBFileFlechas4", Slot(m_rows[3])}}))
        return true;
    // The progress bar's parts are the layout's alone: claimed, and left as the layout sets them.
    for (const char* szName : {"progressBarBG", "check0", "check1", "check2", "check3", "check4", "graficoAvion"})
        if (WidgetBinding::Is(pName, szName))
            return true;
    return false;
}

// The argument is ignored: a time change of any task makes the page read its own m_pTask again.
void CFindingPlayers::RefreshAll(CTaskData*)
{
    RefreshTime();
    UpdateProgress();
}

void CFindingPlayers::RefreshTime()
{
    if (m_pTask == nullptr || m_pReqList == nullptr || !IsInitialised())
        return;
    const CTaskDef* pDef = m_pTask->GetTaskDef();
    m_pReqList->ShowMessage(GameUtils::GetFinishNowText(*m_pTask));
    // A task without a definition is shown as one without an active time modifier.
    m_pReqList->ShowDuration(m_pTask->GetDuration(), pDef != nullptr && pDef->HasActiveTimeModifier());
}

void CFindingPlayers::UpdateProgress()
{
    if (m_pTask == nullptr || !IsInitialised())
        return;
    const float x = m_pTask->GetProgress();
    WidgetBinding::SetText(m_pStatus, GameUtils::Localize(StatusKey(x)));
    // Each row stands for one quarter, stretched to the range 0 to 1. At x = 0.6 the rows get 2.4,
    // 1.4, 0.4 and -0.6: two past their end, one under way, one not begun. The values are passed
    // on without clamping.
    for (int i = 0; i < kRows; ++i)
        if (CPBSearchingArrows* pRow = m_rows[static_cast<size_t>(i)])
            pRow->SetProgress((x - 0.25f * static_cast<float>(i)) * 4.0f);
}

void CFindingPlayers::OnAccelerate(SGObject*, unsigned int)
{
    if (m_pTask == nullptr)
        return;
    (void)m_accelerators.Follow(
        ScreenOpeners::Ask<CListPopUp, CTaskData*>(m_pTask),
        [this](bool bDone, CKeloLatentResult*) { OnAccelerateDone(bDone); }, CScreenCommand::Quiet());
}

void CFindingPlayers::OnAccelerateDone(bool bDone)
{
    // A finished popup is not enough, since the search may have been shortened only in part. The
    // page moves on only when no time is left.
    if (bDone && m_pTask != nullptr && m_pTask->GetTimeLeft() == 0 && m_info.owner != nullptr)
        m_info.owner->ShowCardSelection();
}

void CFindingPlayers::OnTaskFinished(CTaskData* pTask)
{
    // While the accelerators are open, OnAccelerateDone makes the handover, so the event is
    // ignored here and the selection isn't asked for twice. Ends of other tasks are dropped too.
    if (m_accelerators.IsRunning() || pTask == nullptr || pTask != m_pTask || m_info.owner == nullptr)
        return;
    // If the owner has already gone to another state, a late finish must not pull it to the card
    // selection.
    if (m_info.owner->GetState() == CPlayerBase::kFinding)
        m_info.owner->ShowCardSelection();
}
