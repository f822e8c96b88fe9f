/*
 * Writes the player's prestige, coins, tickets, members and fans into the labels that
 * onAssignSGBMemberVariable collected in m_labels. The figures are read once per Init and do not
 * follow later changes of the player data.
 */
#include "classes/client/view/gui/profile/CProfileInfoSlotResources.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/GameUtils.h"

CProfileInfoSlotResources::~CProfileInfoSlotResources()
{
    CProfileInfoSlotResources::Release();
}

bool CProfileInfoSlotResources::Init(const CSceneLayer::TInitInfo& info)
{
    // When the base set-up reports false, the answer is the slot's own initialised state, not a
    // plain failure.
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    if (pPlayer == nullptr)
        return true;
    // Members and fans (the layout names the figure "NCartasNum").
    const std::string strFans =
        pPlayer->GetMembers() <= 0 && pPlayer->GetFans() < 1
            ? std::string("-")
            : GameUtils::FormatNumber(pPlayer->GetMembers(), 1) + "/" + GameUtils::FormatNumber(pPlayer->GetFans(), 0);
    // Each key must be one of the names bound in onAssignSGBMemberVariable to reach its label.
    // Tickets read as the amount held, a slash and the maximum. The members and fans figure is a
    // dash only when both are below one; no members and five fans still give two numbers.
    ProfileScreens::SetTexts(m_labels, {{"Recursos", "##IDS_STATS_LABEL_RES##"},
                                        {"PuntosPrestigio", "##IDS_STATS_LABEL_RES_PRESTIGE##"},
                                        {"Monedas", "##IDS_STATS_LABEL_RES_COINS##"},
                                        {"Tickets", "##IDS_STATS_LABEL_RES_TICKETS##"},
                                        {"SociosFans", "##IDS_STATS_LABEL_RES_FANS##"},
                                        {"PuntosPrestigioNum", GameUtils::FormatNumber(pPlayer->GetPrestige(), 0)},
                                        {"MonedasNum", GameUtils::FormatNumber(pPlayer->GetCoins(), 0)},
                                        {"TicketsNum", GameUtils::FormatNumber(pPlayer->GetTickets(), 1) + "/" +
                                                           GameUtils::FormatNumber(pPlayer->GetMaxTickets(), 1)},
                                        {"NCartasNum", strFans}});
    return true;
}

void CProfileInfoSlotResources::Release()
{
    CBaseSGBSlot::Release();
}

CShadowLabel* CProfileInfoSlotResources::GetLabel(const std::string& strName) const
{
    return ProfileScreens::FindLabel(m_labels, strName);
}

bool CProfileInfoSlotResources::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // True tells the caller that the name was taken here. A label added to the layout needs its
    // name in this list before Init can write to it.
    if (ProfileScreens::BindLabel(m_labels,
                                  {"Recursos", "PuntosPrestigio", "Monedas", "Tickets", "SociosFans",
                                   "PuntosPrestigioNum", "MonedasNum", "TicketsNum", "NCartasNum"},
                                  pName, pNode))
        return true;
    return false;
}
