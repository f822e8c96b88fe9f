/*
 * Fills the fan club's page with figures read from the player's data and the city, plus a list of
 * rows. Init writes the fixed titles, then Refresh writes the values and FillList builds one
 * CFanClubSlot row per fan club building. Both run again when CCityData reports an added building.
 * Labels and list are bound by name and start as null, so the code that calls into them directly
 * checks for null first.
 */
#include "classes/client/view/gui/building/CFanClub.h"

#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CFanClubSlot.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsLabels.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"

using namespace sg2d;
using BuildingScreens::Localize;

namespace
{
constexpr float kMinutesPerDay = 1440.0f;

// Gives an empty list when there is no city, so callers can loop over the result without a check
// of their own. The vector holds plain pointers and owns none of the buildings.
std::vector<CBuilding*> BuildingsOfType(int nType)
{
    std::vector<CBuilding*> buildings;
    if (const CCity* pCity = CGameWorld::GetCity())
        (void)pCity->GetBuildingsOfType(nType, &buildings);
    return buildings;
}

std::string PerDay(int nCoins)
{
    return BuildingScreens::LocalizeParam("##IDS_FC_COIN_DAY##", GameUtils::FormatNumber(nCoins, 0));
}
} // namespace

// The bonus is taken as coins a minute, so each shop adds it times 1440. Three shops at 0.0004 add
// 0.576 each: the sum 1.728 becomes 1, while cutting each shop by itself would give 0. A shop
// without data adds nothing.
int CFanClub::ShopIncomePerDay()
{
    float fPerDay = 0.0f;
    for (const CBuilding* pShop : BuildingsOfType(CBuildingDef::kShop))
        if (const CBuildingData* pData = pShop->GetBuildingData())
            fPerDay += pData->GetIncomeBonus() * kMinutesPerDay;
    return static_cast<int>(fPerDay);
}

CFanClub::~CFanClub()
{
    CFanClub::Release();
}

bool CFanClub::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    WidgetBinding::SetText(m_pMembersTitle, Localize("##IDS_FC_SOC_TOT##"));
    WidgetBinding::SetText(m_pFansTitle, Localize("##IDS_FC_FANS_TOT##"));
    WidgetBinding::SetText(m_pFeeTitle, Localize("##IDS_FC_SOC_MONEY##"));
    WidgetBinding::SetText(m_pShopsTitle, Localize("##IDS_FC_SOC_SHOPS##"));
    WidgetBinding::SetText(m_pBuildingsTitle, Localize("##IDS_FC_BUILDINGS##"));
    WidgetBinding::SetText(m_pMoodTitle, Localize("##IDS_SUPPORTERS_STATE_LABEL##"));
    Refresh();
    FillList();
    // The event tells of buildings of every type, and the handler relies on the widgets set up
    // above, so it is connected last.
    m_addedListener.Connect(CCityData::ms_events.BuildingAdded, this, &CFanClub::OnBuildingAdded);
    return IsInitialised();
}

void CFanClub::Release()
{
    if (IsInitialised())
    {
        if (m_pList != nullptr)
            m_pList->Release();
        // The event is a static member of CCityData and outlives the page, so a released page must
        // not stay connected to it.
        m_addedListener.Disconnect();
    }
    CBaseSGBLayer::Release();
}

bool CFanClub::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The names are those the layout uses, and some don't match what the label shows: the
    // "FansTotales" pair carries the members' fee and the "FansConvertidos" pair the shops'
    // income.
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelTituloSocios", Slot(m_pMembersTitle)},
                                {"SGLabelTituloSociosNum", Slot(m_pMembers)},
                                {"SGLabelTituloFans", Slot(m_pFansTitle)},
                                {"SGLabelTituloFansNum", Slot(m_pFans)},
                                {"SGLabelFansTotales", Slot(m_pFeeTitle)},
                                {"SGLabelFansTotalesNum", Slot(m_pFee)},
                                {"SGLabelFansConvertidos", Slot(m_pShopsTitle)},
                                {"SGLabelFansConvertidosNum", Slot(m_pShops)},
                                {"SGLabelClubs", Slot(m_pBuildingsTitle)},
                                {"estadoTituloLbl", Slot(m_pMoodTitle)},
                                {"estadoLbl", Slot(m_pMood)},
                                {"list", Slot(m_pList)}});
}

void CFanClub::Refresh()
{
    // Without player data the labels keep whatever text they had.
    const CGamePlayerData* pPlayer = BuildingScreens::PlayerData();
    if (pPlayer == nullptr)
        return;
    WidgetBinding::SetText(m_pMembers, GameUtils::FormatNumber(pPlayer->GetMembers(), 0));
    WidgetBinding::SetText(m_pFans, GameUtils::FormatNumber(pPlayer->GetFans(), 0));
    WidgetBinding::SetText(m_pFee, PerDay(pPlayer->GetSupportFee()));
    WidgetBinding::SetText(m_pShops, PerDay(ShopIncomePerDay()));
    if (m_pMood == nullptr)
        return;
    if (pPlayer->GetMembers() >= 1)
    {
        // Text and colour come from the same level, so they can't disagree.
        const int nMood = pPlayer->GetAngerLevel(pPlayer->GetMembersAnger());
        m_pMood->SetText(Localize(GameUtils::GetSupportersMoodText(nMood)));
        m_pMood->setColor(GameUtils::GetSupportersMoodColor(nMood));
    }
    else
    {
        // With no members there is no mood to show. The colour is set back to white because an
        // earlier mood may have tinted the label.
        m_pMood->SetText("-");
        m_pMood->setColor(sgColor3B{255, 255, 255});
    }
}

void CFanClub::FillList()
{
    if (m_pList == nullptr)
        return;
    CVList::TGLInitInfo list;
    list.touchMode = CScrollList::kTouchScroll;
    (void)m_pList->Init(list);
    // Makes the refill a rebuild: with two rows shown and a third building added, the list ends
    // with three rows, not five.
    m_pList->RemoveAllSlots();
    for (CBuilding* pBuilding : BuildingsOfType(CBuildingDef::kFanClub))
    {
        CFanClubSlot::SFCSInitInfo row;
        row.building = pBuilding;
        (void)m_pList->AddSlot(row, false);
    }
}

// The added building isn't looked at: a new shop changes the income and a new fan club adds a row,
// so both parts are redone.
void CFanClub::OnBuildingAdded(CBuildingData*)
{
    Refresh();
    FillList();
}
