/*
 * Shows the game's formations or strategies as rows and issues the command that gives a squad the
 * chosen one. The Show functions build an info whose flag picks the list and whose event key names
 * the squad; Init stores both and fills the list, passing the key on to each row. A tapped row
 * comes back through the static ChangeSquad, which needs no popup instance. The other static
 * helpers let rows find the active choice, their popup and their neighbours.
 */
#include "classes/client/view/gui/team/CStrategyFormationPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/team/CStrategySlot.h"
#include "classes/client/view/gui/team/CTeamFormationSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/control/commands/GameCmdChangeFormation.h"
#include "classes/common/control/commands/GameCmdChangeFormationEventTeam.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"

namespace
{
// Null at any missing step: no player, no active team, or a team without a record.
const CTeamData* ActiveRecord()
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CTeam* pTeam = pPlayer != nullptr ? pPlayer->GetActiveTeam() : nullptr;
    return pTeam != nullptr ? pTeam->GetTeamData() : nullptr;
}

// -1 stands for no definition in the commands built below.
int32_t IdOf(const CGameObjectDef* pDef)
{
    return pDef != nullptr ? pDef->GetID() : -1;
}
} // namespace

CStrategyFormationPopup* CStrategyFormationPopup::ShowFormations(const std::string& strEventKey)
{
    return Screens::Open<CStrategyFormationPopup>(Formations(strEventKey));
}

CStrategyFormationPopup* CStrategyFormationPopup::ShowStrategies(const std::string& strEventKey)
{
    return Screens::Open<CStrategyFormationPopup>(Strategies(strEventKey));
}

CStrategyFormationPopup::SSFPInitInfo CStrategyFormationPopup::Formations(const std::string& strEventKey)
{
    SSFPInitInfo info;
    info.bFormations = true;
    info.strEventKey = strEventKey;
    return info;
}

CStrategyFormationPopup::SSFPInitInfo CStrategyFormationPopup::Strategies(const std::string& strEventKey)
{
    SSFPInitInfo info = Formations(strEventKey);
    info.bFormations = false;
    return info;
}

CStrategyFormationPopup* CStrategyFormationPopup::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CStrategyFormationPopup>(pDirector, pParent);
}

// Both commands carry a formation and a strategy, so the half passed as null is filled from the
// squad's record. For a squad with formation 5, a call with a null formation and strategy 3 sends
// 5 and 3. A half that the record lacks as well is sent as -1.
CKeloLatentResult* CStrategyFormationPopup::ChangeSquad(const CFormationDef* pFormation, const CStrategyDef* pStrategy,
                                                        const std::string& strEventKey)
{
    // Unlike the missing squad below, this null comes without a log line.
    if (!ScreenCommands::Available())
        return nullptr;
    const CTeamData* pSquad = nullptr;
    // A key that is not empty selects the event's squad, and there is no fallback to the player's
    // own when that event or its team is missing.
    if (!strEventKey.empty())
    {
        const CEventData* pEvent = CommandRecords::Event(strEventKey);
        pSquad = pEvent != nullptr ? pEvent->GetTeam() : nullptr;
    }
    else
        pSquad = CommandRecords::SelectedTeam();
    if (pSquad == nullptr)
    {
        g_pLogFunc("WARN", "CStrategyFormationPopup::ChangeSquad(): no squad to change (event key \"%s\")",
                   strEventKey.c_str());
        return nullptr;
    }
    const int32_t nFormation = IdOf(pFormation != nullptr ? pFormation : pSquad->GetFormation());
    const int32_t nStrategy = IdOf(pStrategy != nullptr ? pStrategy : pSquad->GetStrategy());
    if (strEventKey.empty())
    {
        CGameCmdChangeFormation::TInitInfo info;
        // Only the command for the player's own squad sets this flag here; the event command is
        // sent without it.
        info.blockInput = true;
        info.formationID = nFormation;
        info.strategyID = nStrategy;
        return ScreenCommands::Issue<CGameCmdChangeFormation>(info);
    }
    CGameCmdChangeFormationEventTeam::TInitInfo info;
    info.formationID = nFormation;
    info.strategyID = nStrategy;
    info.eventKey = strEventKey;
    return ScreenCommands::Issue<CGameCmdChangeFormationEventTeam>(info);
}

const CFormationDef* CStrategyFormationPopup::ActiveFormation()
{
    const CTeamData* pRecord = ActiveRecord();
    return pRecord != nullptr ? pRecord->GetFormation() : nullptr;
}

const CStrategyDef* CStrategyFormationPopup::ActiveStrategy()
{
    const CTeamData* pRecord = ActiveRecord();
    return pRecord != nullptr ? pRecord->GetStrategy() : nullptr;
}

// The first row serves only to find the list, so it may be any row in it, and a null one changes
// nothing. Every formation or strategy slot is set or cleared, which removes the earlier mark in
// the same pass; slots of other types are left alone.
void CStrategyFormationPopup::MarkOnly(CBaseSGBSlot* pRow, CBaseSGBSlot* pMarked)
{
    CScrollList* pList = pRow != nullptr ? pRow->GetList() : nullptr;
    const int nCount = pList != nullptr ? pList->GetSlotCount() : 0;
    for (int i = 0; i < nCount; ++i)
    {
        CBaseSGBSlot* pSlot = pList->GetSlot(i);
        if (auto* pFormation = dynamic_cast<CTeamFormationSlot*>(pSlot))
            pFormation->SetMarked(pSlot == pMarked);
        else if (auto* pStrategy = dynamic_cast<CStrategySlot*>(pSlot))
            pStrategy->SetMarked(pSlot == pMarked);
    }
}

// Walks up the parents, starting with the node itself, so a popup passed in is its own answer.
CStrategyFormationPopup* CStrategyFormationPopup::Holding(sg2d::SGNode* pNode)
{
    for (sg2d::SGNode* pAt = pNode; pAt != nullptr; pAt = pAt->getParent())
        if (auto* pPopup = dynamic_cast<CStrategyFormationPopup*>(pAt))
            return pPopup;
    return nullptr;
}

CStrategyFormationPopup::~CStrategyFormationPopup()
{
    // Named with its class because a virtual call in a destructor would not reach a further
    // derived class anyway.
    CStrategyFormationPopup::Release();
}

bool CStrategyFormationPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const SSFPInitInfo& popup = WidgetBinding::InfoAs<SSFPInitInfo>(info);
    // On failure the stored key and mode keep their former values and no rows are added.
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_strEventKey = popup.strEventKey;
    m_bFormations = popup.bFormations;
    if (m_pList != nullptr)
    {
        // The row under the finger takes the tap while the list still scrolls.
        CVList::TGLInitInfo list;
        // The list gets its touch mode here, before the filling below adds the rows.
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(list);
    }
    if (m_bFormations)
        FillFormations();
    else
        FillStrategies();
    // The tap arrives at OnClose on this popup, so the button must not outlive it with this
    // target; Release lets go of the button first.
    if (m_pClose != nullptr)
        (void)m_pClose->Init(CCustomButton::TCustomButtonInitInfo(
            "", false, sgcontrol_selector(CStrategyFormationPopup::OnClose), this, nullptr));
    return true;
}

// Takes localization keys, not finished text.
void CStrategyFormationPopup::SetTexts(const char* szTitle, const char* szDescription)
{
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize(szTitle));
    WidgetBinding::SetText(m_pDescription, texts.Localize(szDescription));
}

void CStrategyFormationPopup::FillFormations()
{
    // The texts are set before the checks, so the title and description appear even when there is
    // no content or list to fill from.
    SetTexts("##IDS_TEAM_FORM_TITLE##", "##IDS_TEAM_FORM_DESC##");
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr || m_pList == nullptr)
        return;
    for (const CFormationDef* pFormation : pContent->GetFormationDefs())
    {
        // The info's type decides which kind of row is made, and the event key in it tells the row
        // later which squad to change.
        CTeamFormationSlot::TSlotInitInfo row;
        row.pFormation = pFormation;
        row.strEventKey = m_strEventKey;
        (void)m_pList->AddSlot(row, false);
    }
}

void CStrategyFormationPopup::FillStrategies()
{
    SetTexts("##IDS_TEAM_STR_TITLE##", "##IDS_TEAM_STR_DESC##");
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr || m_pList == nullptr)
        return;
    for (const CStrategyDef* pStrategy : pContent->GetStrategyDefs())
    {
        // The strategy row's info names its own slot class in its constructor, so only the
        // strategy and the key are filled in here.
        CStrategySlot::TSSInitInfo row;
        row.pStrategy = pStrategy;
        row.strEventKey = m_strEventKey;
        (void)m_pList->AddSlot(row, false);
    }
}

void CStrategyFormationPopup::Release()
{
    // The list and the button are released only while the popup is initialised, which makes a
    // repeated call, such as the destructor's after an explicit Release, pass them by. They go
    // before the base's own release.
    if (IsInitialised())
    {
        if (m_pList != nullptr)
            m_pList->Release();
        if (m_pClose != nullptr)
            m_pClose->Release();
    }
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CStrategyFormationPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CStrategyFormationPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The strings are the names the layout gives its nodes and must match it exactly. A node the
    // layout lacks leaves its member null, which is why the list and the button are checked before
    // use.
    return WidgetBinding::Bind(pName, pNode,
                               {{"titulo", Slot(m_pTitle)},
                                {"descripcion", Slot(m_pDescription)},
                                {"list", Slot(m_pList)},
                                {"closeButton", Slot(m_pClose)}});
}

void CStrategyFormationPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    // Without a current game scene the tap has no effect.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}
