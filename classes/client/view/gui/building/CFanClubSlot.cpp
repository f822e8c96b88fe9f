/*
 * Shows one fan club building as a list row and keeps it current. Init takes the building from its
 * init info, draws level and fans, then listens to two events. A level-up of this building redraws
 * both parts, while a change of the player's data redraws the fans alone. The building pointer is
 * shared by all these steps; the row doesn't own it and forgets it on Release.
 */
#include "classes/client/view/gui/building/CFanClubSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CBuildingImageContainer.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CBuilding.h"

using namespace sg2d;

CFanClubSlot::~CFanClubSlot()
{
    CFanClubSlot::Release();
}

bool CFanClubSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const SFCSInitInfo& slotInfo = WidgetBinding::InfoAs<SFCSInitInfo>(info);
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    WidgetBinding::SetText(m_pFansTitle, BuildingScreens::Localize("##IDS_FC_FANS_GEN##"));
    // Must be set before the two calls below, which read the building from this member and would
    // otherwise show level 0 and no fans.
    m_pBuilding = slotInfo.building;
    ShowLevel();
    ShowFans();
    m_playerListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CFanClubSlot::OnPlayerChanged);
    m_levelListener.Connect(CCityData::ms_events.BuildingLevelUp, this, &CFanClubSlot::OnLevelUp);
    return IsInitialised();
}

void CFanClubSlot::Release()
{
    if (IsInitialised())
    {
        // Both listeners go before the building is forgotten, so no event reaches a row that is
        // half torn down.
        m_playerListener.Disconnect();
        m_levelListener.Disconnect();
        if (m_pImage != nullptr)
            m_pImage->Release();
        m_pBuilding = nullptr;
    }
    CBaseSGBSlot::Release();
}

bool CFanClubSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelFansGenerados", Slot(m_pFansTitle)},
                                {"SGLabelFansNum", Slot(m_pFans)},
                                {"SGLabelNivel", Slot(m_pLevel)},
                                {"SGBBuildingContainer", Slot(m_pImage)}});
}

// The event covers the whole city, so every row hears of every level-up; comparing the data
// pointers picks out the row's own building.
void CFanClubSlot::OnLevelUp(CBuildingData* pBuilding)
{
    if (m_pBuilding == nullptr || pBuilding != m_pBuilding->GetBuildingData())
        return;
    ShowLevel();
    ShowFans();
}

// A building without data is shown as level 0. The picture needs the definition's ID, so without a
// definition it is left as it was while the level text is still written.
void CFanClubSlot::ShowLevel()
{
    const CBuildingData* pData = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    const int nLevel = pData != nullptr ? pData->GetLevel() : 0;
    WidgetBinding::SetText(m_pLevel, BuildingScreens::LocalizeParam("##IDS_LEVELUP_LVL##", std::to_string(nLevel)));
    const CBuildingDef* pDef = m_pBuilding != nullptr ? m_pBuilding->GetBuildingDef() : nullptr;
    if (m_pImage != nullptr && pDef != nullptr)
    {
        (void)m_pImage->Init(CBaseSGBLayer::TSGBInitInfo());
        m_pImage->ShowBuilding(pDef->GetID(), nLevel, true);
    }
}

// Writes "given / total" from the rewards of the first matching task. With rewards of 10, 20 and
// 30 fans and a building at level 2, levels 0 and 1 count as given, so the label reads "30 / 60".
void CFanClubSlot::ShowFans()
{
    const CBuildingData* pData = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    const CBuildingDef* pDef = pData != nullptr ? pData->GetBuildingDef() : nullptr;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const auto tasks = pDef != nullptr && pContent != nullptr ? pContent->GetTaskDefsOfBuildingAndType(pDef->GetID(), 0)
                                                              : CGameContentMgr::TDefList<CTaskDef>();
    int nGiven = 0;
    int nTotal = 0;
    // Missing building, data, definition or content manager all end up here as an empty list, and
    // the label reads zero of zero. In the loop pData can't be null, since tasks are looked up
    // only through a definition that came from it.
    if (tasks.empty())
        g_pLogFunc("WARN", "CFanClubSlot::ShowFans(): the building has no construction task: no fans shown");
    else
        for (int nLevel = 0; nLevel < tasks.front()->GetLevelCount(); ++nLevel)
        {
            const int nFans = tasks.front()->GetRewards(nLevel).nFans;
            nTotal += nFans;
            // Reward indexes start at 0, so a building at level 1 has been given the reward of
            // index 0 only.
            if (nLevel < pData->GetLevel())
                nGiven += nFans;
        }
    WidgetBinding::SetText(m_pFans, GameUtils::FormatNumber(nGiven, 0) + " / " + GameUtils::FormatNumber(nTotal, 0));
}
