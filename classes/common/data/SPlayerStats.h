#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"

#include <cstdint>

// Counters of the player's play (matches, goals, league titles, ticket purchases, line-up changes ...), kept by
// the player record under "stats". Game logic raises them; achievements, quests and the profile read them.
struct SPlayerStats
{
    int32_t formChng = 0;
    int32_t straChng = 0;
    int32_t injCards = 0;
    int32_t pSearch = 0;
    int32_t pPromo = 0;
    int32_t pTrain = 0;
    int32_t shopTks = 0;
    int32_t marketTks = 0;
    int32_t commTks = 0;
    int32_t travels = 0;
    int32_t lGoals = 0;
    int32_t cGoals = 0;
    int32_t dGoals = 0;
    int32_t challengeChanges = 0;
    int32_t duelChanges = 0;
    int32_t leagueChanges = 0;
    int32_t MLPlayed = 0;
    int32_t MCPlayed = 0;
    int32_t cpdm = 0;
    int32_t MDPlayed = 0;
    int32_t MLWIN = 0;
    int32_t cwdm = 0;
    int32_t MCWIN = 0;
    int32_t MDWIN = 0;
    int32_t lostMatches = 0;
    int32_t accsecs = 0;
    int32_t stdLegWin = 0;
    int32_t brzLegWin = 0;
    int32_t slvLegWin = 0;
    int32_t gldLegWin = 0;
    int32_t dmnLegWin = 0;

    void Reset() { *this = SPlayerStats(); }
    // Writes every counter of at least 1, in the stored order.
    void Save(CDataSnapshot::CObjectItemHandler& handler) const;
    // Reads every counter, 0 when absent (all 0 without an object).
    void Load(const CDataSnapshot::CObjectItemHandler& handler);

    bool operator==(const SPlayerStats&) const = default;
};
