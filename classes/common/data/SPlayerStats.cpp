/*
 * Saves and loads the counters through one table that pairs each JSON key with a pointer to its
 * field, so both directions use the same keys. Saving leaves out counters of 0 and loading reads
 * an absent key as 0, so the two rules have to change together.
 */
#include "classes/common/data/SPlayerStats.h"

namespace
{
struct SCounterKey
{
    const char* szKey;
    // A member pointer, applied with this->*. A counter without a row in the table is neither
    // saved nor loaded, though Reset and the comparison cover it, so a new field needs a row as
    // well.
    int32_t SPlayerStats::*pField;
};

// In the stored order.
const SCounterKey kCounters[] = {
    {"accsecs", &SPlayerStats::accsecs},
    {"formChng", &SPlayerStats::formChng},
    {"straChng", &SPlayerStats::straChng},
    {"injCards", &SPlayerStats::injCards},
    {"pSearch", &SPlayerStats::pSearch},
    {"pPromo", &SPlayerStats::pPromo},
    {"pTrain", &SPlayerStats::pTrain},
    {"shopTks", &SPlayerStats::shopTks},
    {"marketTks", &SPlayerStats::marketTks},
    {"commTks", &SPlayerStats::commTks},
    {"travels", &SPlayerStats::travels},
    {"lGoals", &SPlayerStats::lGoals},
    {"cGoals", &SPlayerStats::cGoals},
    {"dGoals", &SPlayerStats::dGoals},
    {"MLPlayed", &SPlayerStats::MLPlayed},
    {"MCPlayed", &SPlayerStats::MCPlayed},
    {"MDPlayed", &SPlayerStats::MDPlayed},
    {"MLWIN", &SPlayerStats::MLWIN},
    {"MCWIN", &SPlayerStats::MCWIN},
    {"MDWIN", &SPlayerStats::MDWIN},
    {"lostMatches", &SPlayerStats::lostMatches},
    {"cpdm", &SPlayerStats::cpdm},
    {"cwdm", &SPlayerStats::cwdm},
    {"stdLegWin", &SPlayerStats::stdLegWin},
    {"brzLegWin", &SPlayerStats::brzLegWin},
    {"slvLegWin", &SPlayerStats::slvLegWin},
    {"gldLegWin", &SPlayerStats::gldLegWin},
    {"dmnLegWin", &SPlayerStats::dmnLegWin},
    {"challengeChanges", &SPlayerStats::challengeChanges},
    {"duelChanges", &SPlayerStats::duelChanges},
    {"leagueChanges", &SPlayerStats::leagueChanges},
};
} // namespace

void SPlayerStats::Save(CDataSnapshot::CObjectItemHandler& handler) const
{
    // A negative counter is left out like a zero one and reads back as 0.
    for (const SCounterKey& counter : kCounters)
        if (this->*counter.pField >= 1)
            handler.SaveProperty(counter.szKey, static_cast<int>(this->*counter.pField));
}

void SPlayerStats::Load(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Done before the check, so a handler without an object gives zeros instead of the old counts.
    Reset();
    if (!handler.HasJSON())
        return;
    for (const SCounterKey& counter : kCounters)
    {
        int nValue = 0;
        handler.LoadProperty(counter.szKey, nValue, 0);
        this->*counter.pField = nValue;
    }
}
