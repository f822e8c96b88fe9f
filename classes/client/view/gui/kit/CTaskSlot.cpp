/*
 * Shows one task of a building, or one construction, as a row with its title, time, picture and
 * the reason it cannot be started. Init picks the kind from the task definition and fills the
 * fixed contents, and Refresh then updates whatever depends on the player, the costs and the
 * running task. Refresh works only on a selectable row whose dirty flag is set; player changes and
 * finished tasks are connected to handlers that mark the row. A running task sets the flag again
 * itself, so its countdown keeps moving. A tap opens the building's panel with arguments that
 * depend on the kind.
 */
#include "classes/client/view/gui/kit/CTaskSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CBuildingImageContainer.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CBuilding.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;

// The building's panel, opened through the kit by its class.
class CBuildingGeneral;

using GameUtils::Localize;
using ScreenKit::LocalizeParam;

namespace
{
// Opacity out of 255 for the picture of a multi-level task whose level is still 0.
constexpr int kMultiLevelFreshOpacity = 150;
const sgColor3B kLockedGrey = {166, 166, 166};

std::string TimeText(int nSeconds)
{
    return Localize("##IDS_GEN_LAB_TIME##") + ": " + GameUtils::FormatTime(nSeconds, true, 3, 0);
}
} // namespace

CTaskSlot::~CTaskSlot()
{
    CTaskSlot::Release();
}

bool CTaskSlot::Init(const TSlotInitInfo& slotInfo)
{
    if (!CBaseSGBSlot::Init(slotInfo) || !IsInitialised())
        return IsInitialised();
    m_pTaskDef = nullptr;
    m_pTask = nullptr;
    m_bDirty = false;
    setTouchEnabled(false);
    GameUtils::SetVisible(m_pAlert, false);
    if (m_pTimer != nullptr)
    {
        (void)m_pTimer->Init(CTimerComponent::STCInitInfo());
        m_pTimer->setVisible(false);
    }
    if (m_pImage != nullptr)
        (void)m_pImage->Init(CBaseSGBLayer::TSGBInitInfo());
    m_bShowInfo = slotInfo.showInfo;
    SetInfoNodesShown(m_bShowInfo);
    m_nLevel = slotInfo.level;
    GameUtils::SetVisible(m_pBackTile, slotInfo.tileVisible);
    m_pTaskDef = slotInfo.task;
    m_nPositionValue = slotInfo.positionValue;
    m_pBuilding = slotInfo.building;
    // Any other task type, and also a missing definition, counts as a task row, so OnTapped finds
    // no task record for the latter and does nothing.
    m_nKind = m_pTaskDef != nullptr && m_pTaskDef->GetType() == CTaskDef::kConstruction ? kConstructionRow : kTaskRow;
    if (m_pTaskDef == nullptr)
        g_pLogFunc("WARN", "CTaskSlot::Init(): a row without a task shows nothing");
    else if (m_nKind == kConstructionRow)
        FillConstruction();
    else
        FillTask();
    // Refresh does nothing without the flag, so it is set after the filling to get the start
    // conditions worked out at once. A row the filling has locked is skipped by Refresh and keeps
    // its locked look.
    m_bDirty = true;
    Refresh();
    // Connected after the first filling, so the handlers find the definition, building and kind
    // already set.
    m_playerListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CTaskSlot::MarkDirty);
    m_finishedListener.Connect(CCityData::ms_events.TaskFinished, this, &CTaskSlot::MarkDirtyTask);
    return IsInitialised();
}

void CTaskSlot::Release()
{
    if (IsInitialised())
    {
        m_playerListener.Disconnect();
        m_finishedListener.Disconnect();
        // Ticking and both listeners stop before the pointers below are cleared, so no update
        // works on a half-released row.
        m_ticking.Set(false);
        if (m_pImage != nullptr)
            m_pImage->Release();
        CPowerupSpark::Detach(m_pSpark);
        m_pTaskDef = nullptr;
        m_pTask = nullptr;
        m_pBuilding = nullptr;
    }
    CBaseSGBSlot::Release();
}

void CTaskSlot::onEnter()
{
    CBaseSGBSlot::onEnter();
    // Init does not start the ticking, so a row has to be initialised before it enters the scene
    // for this to turn it on.
    m_ticking.Set(IsInitialised());
}

void CTaskSlot::onExit()
{
    m_ticking.Set(false);
    CBaseSGBSlot::onExit();
}

bool CTaskSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    if (WidgetBinding::Bind(pName, pNode,
                            {{"titleText_v2", Slot(m_pTitle)},
                             {"descriptionText_v2", Slot(m_pDescription)},
                             {"lbl_info", Slot(m_pInfo)},
                             {"tasktime", Slot(m_pTaskTime)},
                             {"timer", Slot(m_pTimer)},
                             {"iconAlert", Slot(m_pAlert)},
                             {"iconCandado", Slot(m_pLock)},
                             {"arrowbien", Slot(m_pArrowOk)},
                             {"arrownoesbien", Slot(m_pArrowNo)},
                             {"buildingNode", Slot(m_pImage)},
                             {"degradadoSup", Slot(m_pShadeTop)},
                             {"degradadoInf", Slot(m_pShadeBottom)},
                             {"separacion", Slot(m_pSeparator)},
                             {"topShadow", Slot(m_pTopShadow)},
                             {"edifDesbloqueado", Slot(m_pUnlocked)},
                             {"backtile", Slot(m_pBackTile)},
                             {"pressedEffect", Slot(m_pPressed)}}))
    {
        // The name is tested too, because m_pPressed stays set while later members are bound and
        // would otherwise be passed on again for each of them.
        if (m_pPressed != nullptr && WidgetBinding::Is(pName, "pressedEffect"))
            SetHighlight(m_pPressed);
        return true;
    }
    return false;
}

void CTaskSlot::SetInfoNodesShown(bool bShown)
{
    // The fields have different pointer types, and the braced list needs a single one, hence the
    // casts to SGNode.
    for (SGNode* pNode :
         {static_cast<SGNode*>(m_pShadeTop), static_cast<SGNode*>(m_pShadeBottom), static_cast<SGNode*>(m_pSeparator),
          static_cast<SGNode*>(m_pTopShadow), static_cast<SGNode*>(m_pInfo), m_pUnlocked,
          static_cast<SGNode*>(m_pArrowNo), static_cast<SGNode*>(m_pArrowOk)})
        GameUtils::SetVisible(pNode, bShown);
}

void CTaskSlot::FillConstruction()
{
    WidgetBinding::SetText(m_pDescription, Localize(m_pTaskDef->GetSummary()));
    // Index 0 exists only when the definition has levels; without any, the time shown is that of 0
    // seconds.
    WidgetBinding::SetText(m_pTaskTime, TimeText(m_pTaskDef->GetLevelCount() > 0 ? m_pTaskDef->GetDuration(0) : 0));
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CBuildingData* pData = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    // Settled before the picture and the lock text below, which both read IsSelectable. Without a
    // player the row is locked.
    SetSelectable(pPlayer != nullptr && pPlayer->MeetsTaskLevelRequirement(m_pTaskDef, pData));
    const CBuildingDef* pDef = CGameContentMgr::FindDef<CBuildingDef>(m_pTaskDef->GetBuildingID());
    const int nLevels = pDef != nullptr ? static_cast<int>(pDef->GetLevelCount()) : 0;
    // With 5 level names, level 3 gives 4 < 5 and shows name 4, while level 4 gives 5, which is
    // past the last index, and falls back to the task's title. Level 0 uses the title as well. A
    // missing definition counts as 0 levels, so pDef is not read on the first branch.
    if (m_nLevel > 0 && m_nLevel + 1 < nLevels)
        WidgetBinding::SetText(m_pTitle, Localize(pDef->GetLevelName(m_nLevel + 1)));
    else
        WidgetBinding::SetText(m_pTitle, Localize(m_pTaskDef->GetTitle()));
    if (m_pImage != nullptr && pDef != nullptr)
        m_pImage->ShowBuilding(pDef->GetID(), m_nLevel > 0 ? m_nLevel + 1 : -1, IsSelectable());
    // A locked construction names the player level it needs, taken from the first level's
    // requisites: a requirement of 12 passes "12" into the localized text.
    if (!IsSelectable() && m_pTaskDef->GetLevelCount() > 0)
        WidgetBinding::SetText(m_pInfo, LocalizeParam("##IDS_BUILD_BLOCK##",
                                                      std::to_string(m_pTaskDef->GetRequisites(0).nPlayerLevelReq)));
}

void CTaskSlot::FillTask()
{
    const CBuildingData* pData = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    // The definition describes the task in general, while this record holds the building's own
    // level, finish time and modified duration. It is looked up only here, so a record that
    // appears later is not picked up before the next Init.
    m_pTask = pData != nullptr ? pData->GetTaskForDef(m_pTaskDef->GetID()) : nullptr;
    if (m_pTask == nullptr)
    {
        // A shop's list offers tasks its building may not hold yet: shown, but nothing to start.
        g_pLogFunc("WARN", "CTaskSlot::FillTask(): the building holds no task %d: the row cannot be used",
                   static_cast<int>(m_pTaskDef->GetID()));
        WidgetBinding::SetText(m_pTitle, Localize(m_pTaskDef->GetTitle()));
        WidgetBinding::SetText(m_pDescription, Localize(m_pTaskDef->GetSummary()));
        // Besides greying the row, this keeps Refresh out, so the branches that need a task record
        // are not reached from there.
        SetSelectable(false);
        GameUtils::SetVisible(m_pTaskTime, false);
        if (m_pImage != nullptr)
            m_pImage->ShowTaskIcon(m_pTaskDef, false);
        return;
    }
    WidgetBinding::SetText(m_pDescription, m_pTask->GetDescriptionText());
    if (m_pImage != nullptr)
        m_pImage->ShowTaskIcon(m_pTaskDef, IsSelectable());
    WidgetBinding::SetText(m_pTaskTime, TimeText(m_pTask->GetModifiedDuration()));
    // Adds the title and then either the countdown or the start conditions, depending on whether
    // the task is running.
    RunningRefresh();
}

// Chooses between the locked and the open look. With the info shown, a locked row has the lock,
// the info text and the "no" arrow, and an open row has the "yes" arrow and the time. IdleRefresh
// may afterwards swap the time of an open row for a reason why it cannot start.
void CTaskSlot::SetSelectable(bool bSelectable)
{
    CBaseSGBSlot::SetSelectable(bSelectable);
    GameUtils::SetVisible(m_pArrowNo, !bSelectable);
    GameUtils::SetVisible(m_pInfo, !bSelectable && m_bShowInfo);
    GameUtils::SetVisible(m_pLock, !bSelectable && m_bShowInfo);
    GameUtils::SetVisible(m_pArrowOk, bSelectable && m_bShowInfo);
    GameUtils::SetVisible(m_pTaskTime, bSelectable && m_bShowInfo);
    if (bSelectable)
        return;
    for (CShadowLabel* pLabel : {m_pTitle, m_pDescription, m_pInfo})
        if (pLabel != nullptr)
            pLabel->setColor(kLockedGrey);
}

void CTaskSlot::Refresh()
{
    if (!m_bDirty || !IsSelectable() || m_pTaskDef == nullptr)
        return;
    // Cleared before the work, because RunningRefresh sets it again while a task runs. Clearing it
    // afterwards would wipe that out and stop the countdown after one update.
    m_bDirty = false;
    if (m_nKind == kTaskRow)
        RunningRefresh();
    else
        IdleRefresh();
}

void CTaskSlot::RunningRefresh()
{
    if (m_pTask == nullptr)
        return;
    WidgetBinding::SetText(m_pTitle, m_pTask->GetTitleText());
    // Both times are hidden first and the matching one is shown again below, so a task that has
    // just ended does not keep its old timer on the row.
    GameUtils::SetVisible(m_pTimer, false);
    GameUtils::SetVisible(m_pTaskTime, false);
    if (m_pImage != nullptr)
        GameUtils::SetSpritesOpacity(
            m_pImage, m_pTaskDef->IsMultiLevel() && m_pTask->GetLevel() == 0 ? kMultiLevelFreshOpacity : 255, 0.0f);
    // A finish time of 0 or less means the task is not running, so the row shows whether it could
    // be started instead.
    if (m_pTask->GetFinishTS() <= 0)
    {
        IdleRefresh();
        return;
    }
    m_bDirty = true;
    if (m_pTimer != nullptr)
    {
        m_pTimer->setVisible(true);
        m_pTimer->SetTime(m_pTask->GetTimeLeft());
    }
    GameUtils::SetVisible(m_pInfo, false);
    // While the task runs, the spark goes on the countdown's label, since the plain time label is
    // hidden.
    AddSpark(m_pTimer != nullptr ? static_cast<SGNode*>(m_pTimer->GetTimeLabel()) : nullptr);
}

// Decides whether the task could be started now and shows either its time or the reason against
// it. A construction is held back by another task of the same type anywhere in the city, and a
// task row only by an active task in its own building. In both cases the player must also be able
// to pay.
void CTaskSlot::IdleRefresh()
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    bool bCanStart = false;
    // The reason for costs that cannot be met or a missing player; it is replaced below when
    // another task is in the way, so that reason wins when both apply.
    const char* szWhyNot = "##IDS_TASK_BLK##";
    if (m_nKind == kConstructionRow)
    {
        const CCityData* pCity = CityLookup::City();
        const CTaskMgrData* pTasks = pCity != nullptr ? pCity->GetTaskMgrData() : nullptr;
        const bool bOtherRuns = pTasks != nullptr && pTasks->FindTaskOfType(m_pTaskDef->GetType()) != nullptr;
        // Costs are checked for level index 0, the same level whose duration and requisites
        // FillConstruction shows.
        bCanStart = !bOtherRuns && pPlayer != nullptr && pPlayer->CanPayTaskCosts(m_pTaskDef, 0, false, nullptr);
        if (bOtherRuns)
            szWhyNot = "##IDS_TASK_OTHER##";
    }
    else if (m_pTask != nullptr)
    {
        const CBuildingData* pData = m_pTask->GetBuildingData();
        const bool bBusy = pData != nullptr && pData->HasActiveTask();
        // A task at its highest level passes without the busy and cost checks. The busy reason may
        // still be chosen below, but it is not shown, as the text is written only when bCanStart
        // is false.
        bCanStart = m_pTask->IsMaxLevel() ||
                    (!bBusy && pPlayer != nullptr && pPlayer->CanPayTaskRecordCosts(m_pTask, false, nullptr));
        if (bBusy)
            szWhyNot = "##IDS_TASK_OTHER##";
    }
    // The alert and the reason appear together and the time takes their place when the task can
    // start. With m_bShowInfo off, all three stay hidden.
    GameUtils::SetVisible(m_pAlert, !bCanStart && m_bShowInfo);
    GameUtils::SetVisible(m_pInfo, !bCanStart && m_bShowInfo);
    GameUtils::SetVisible(m_pTaskTime, bCanStart && m_bShowInfo);
    if (!bCanStart && m_pInfo != nullptr)
    {
        m_pInfo->SetText(Localize(szWhyNot));
        m_pInfo->setColor(GameUtils::ColorBrightRed());
    }
    AddSpark(m_pTaskTime);
}

void CTaskSlot::AddSpark(SGNode* pTarget)
{
    // Refreshes call this again and again, so an existing spark ends the call: the first usable
    // target keeps it, and sparks do not pile up. The definition is not checked here; the callers
    // have already ruled out null.
    if (m_pSpark != nullptr || pTarget == nullptr || !m_pTaskDef->HasActiveTimeModifier())
        return;
    m_pSpark = CPowerupSpark::Attach(pTarget);
}

void CTaskSlot::OnTapped()
{
    // A task the building holds no record of has no panel to open.
    if (m_nKind == kTaskRow && m_pTask == nullptr)
        return;
    TBuildingPanelArgs panel;
    // A task row passes the building and its task record, while a construction row passes a plot,
    // taken from the position value, and the definition of the building to be built.
    if (m_nKind == kTaskRow)
    {
        panel.building = m_pBuilding;
        panel.task = m_pTask;
    }
    else if (m_pTaskDef != nullptr)
    {
        panel.plotId = m_nPositionValue;
        panel.buildingDefId = m_pTaskDef->GetBuildingID();
    }
    (void)Screens::Open<CBuildingGeneral>(panel);
}
