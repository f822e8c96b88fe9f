#pragma once

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelMgrData.h"

#include <cstdint>

// The duel records the duel commands change: the player's duel book and its duels.
namespace DuelRecords
{
inline CDuelMgrData* Book()
{
    CChampionshipMgrData* pChampionships = CommandRecords::ChampionshipMgr();
    return pChampionships ? &pChampionships->GetDuelMgrData() : nullptr;
}

inline CDuelData* Duel(int32_t nDataID)
{
    return CommandRecords::Own<CDuelData>(nDataID);
}

// Sum of the selected team's line values without the bench, team modifiers ignored; 0 without a team.
int TeamQualityWithoutBench();
// Adds the prestige (negative: takes it) and then takes one member per "prestigePerSupporter" points of the
// loss beyond the player's prestige, rounded up, never more than there are; the members lost.
int PayPrestige(int32_t nAmount);
// Updates the members' anger at a prestige change for a team of the quality; the members it cost.
int UpdateAnger(int32_t nAmount, int32_t nQuality);
} // namespace DuelRecords
