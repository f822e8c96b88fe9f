/*
 * Serves the building screens with shared lookups, label placement and power-up queries. The
 * lookups are chained: each step tests the pointer it got and passes null on, so callers test only
 * the final result. The power-up list is reached through the footer of the current city's header,
 * and the modifier time through the player's record. Nothing is cached here, so an answer holds
 * only for the moment of the call.
 */
#include "classes/client/view/gui/building/BuildingScreens.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CFooterNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/MetricAttributes.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/SModifierEntry.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"

namespace
{
// The gap between a caption and the value that follows it.
constexpr float kValueGap = 5.0f;
} // namespace

CGamePlayerData* BuildingScreens::PlayerData()
{
    CGamePlayer* pPlayer = Player();
    return pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
}

void BuildingScreens::BackToCity()
{
    if (CCityScene* pCity = CCityScene::GetCurrent())
        pCity->PopToFirstLayer();
}

CFooterNode* BuildingScreens::BoostFooter()
{
    CCityScene* pCity = CCityScene::GetCurrent();
    CHeaderCompMain* pHeader = pCity != nullptr ? pCity->GetHeader() : nullptr;
    // The member is found by name and then checked by type, so a header whose footer is of another
    // class gives null as well.
    return pHeader != nullptr ? dynamic_cast<CFooterNode*>(pHeader->GetMember("footer")) : nullptr;
}

CBuildingPowerUps* BuildingScreens::HeaderPowerUps()
{
    CFooterNode* pFooter = BoostFooter();
    return pFooter != nullptr ? dynamic_cast<CBuildingPowerUps*>(pFooter->GetContent()) : nullptr;
}

void BuildingScreens::PlaceAfterCaption(CShadowLabel* pCaption, CShadowLabel* pValue)
{
    if (pCaption == nullptr || pValue == nullptr)
        return;
    // Anchors and scales are taken into account, so both texts must be set before the call. A
    // caption at x 100 with anchor 0.5 and width 80 starts at 60 and ends at 140; a value with
    // anchor 0 then goes to 145, and one with anchor 1 and width 30 to 175.
    const float fCaptionWidth = pCaption->GetLabelSize().width * pCaption->getScaleX();
    const float fLeft = pCaption->getPositionX() - pCaption->getAnchorPoint().x * fCaptionWidth;
    const float fValueWidth = pValue->GetLabelSize().width * pValue->getScaleX();
    pValue->setPositionX(fLeft + fCaptionWidth + kValueGap + pValue->getAnchorPoint().x * fValueWidth);
}

int BuildingScreens::DaysSinceInstall()
{
    return MetricAttributes::GetMetricDaysSinceInstall();
}

std::vector<std::pair<const CPowerupDef*, const CShopPackDef*>>
BuildingScreens::SoldPowerups(const CModifierDef* pModifier, bool bLog)
{
    std::vector<std::pair<const CPowerupDef*, const CShopPackDef*>> sold;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pModifier == nullptr || pContent == nullptr)
        return sold;
    for (const CPowerupDef* pPowerup : pContent->GetPowerupsByModifier(pModifier))
    {
        // A pack given only for watching a video is not sold.
        const CShopPackDef* pPack = pContent->FindShopPackForItem(pPowerup);
        if (pPack != nullptr && !pPack->IsAdAllowed())
            sold.emplace_back(pPowerup, pPack);
        else if (bLog)
            g_pLogFunc("WARN", "BuildingScreens::SoldPowerups(): no pack sells power-up %d: left out",
                       static_cast<int>(pPowerup->GetID()));
    }
    return sold;
}

int BuildingScreens::ModifierTimeLeft(const CModifierDef* pModifier)
{
    const CGamePlayerData* pPlayer = PlayerData();
    if (pModifier == nullptr || pPlayer == nullptr)
        return 0;
    // The player's own entry wins while it is active; a missing or expired one falls through to
    // the selected team.
    const SModifierEntry* pEntry = SModifierEntry::FindLast(pPlayer->GetActiveModifiers(), pModifier);
    const int32_t nNow = IGameServerInfo::Get().GetServerTime();
    if (pEntry == nullptr || !pEntry->IsActive(nNow))
    {
        const CTeamData* pTeam = pPlayer->GetSelectedTeam();
        pEntry = pTeam != nullptr ? pTeam->FindModifier(pModifier) : nullptr;
    }
    // With a start of 1000, a duration of 600 and a server time of 1200, 400 seconds are left.
    return pEntry != nullptr && pEntry->IsActive(nNow) ? std::max(pEntry->nStart + pEntry->nDuration - nNow, 0) : 0;
}
