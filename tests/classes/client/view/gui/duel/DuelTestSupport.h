#pragma once

#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameWorld.h"

#include <map>
#include <memory>
#include <string>

namespace duel_test
{
// A played duel in the player's duel book, and its championship (owned here, not by the duel manager).
struct SPlayedDuel
{
    CDuelData* record = nullptr;
    std::unique_ptr<CDuel> duel;
};

inline SPlayedDuel MakePlayedDuel(const std::map<int, int>& rewards, CDuelData::TPrize prize,
                                  int nState = CDuelData::kStateFinished)
{
    SPlayedDuel played;
    CDuelMgrData* pBook = CGameWorld::GetDuelMgr()->GetDuelMgrData();
    CDuelData::TDDInitInfo info;
    info.type = 0;
    info.rivalUserID = "rival-1";
    info.rivalUserDataID = "rival-1-main";
    info.rivalQuality = 30;
    played.record = pBook->AddPendingDuel(info);
    if (played.record == nullptr || !pBook->StartDuel(played.record->GetDataID()))
        return played;
    for (const auto& [nItem, nAmount] : rewards)
        played.record->SetReward(nItem, nAmount);
    played.record->SetSelectedPrize(prize);
    played.record->SetScore(2, 1);
    played.record->SetState(nState);
    CDuel::TInitInfo duel;
    duel.def = played.record->GetDef();
    duel.data = played.record;
    duel.rivalNick = "Rival Nick";
    duel.rivalProfile.teamName = "Rival FC";
    played.duel.reset(CDuel::Create(duel));
    return played;
}

inline CDuelData::TPrize Prize(int nItem, int nAmount, int nRareness)
{
    CDuelData::TPrize prize;
    prize.nItemID = nItem;
    prize.nQuantity = nAmount;
    prize.nRareness = nRareness;
    return prize;
}
} // namespace duel_test
