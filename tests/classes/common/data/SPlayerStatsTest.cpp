/*
 * Pins down the JSON form of the player counters by passing blocks through SaveBlock and
 * LoadBlock. Saved text is compared as an exact string, so a changed key order or an extra zero
 * entry fails a test. Loading is checked on fresh blocks and on one already filled.
 */
#include "classes/common/data/SPlayerStats.h"

// Before the raise capture, which prints raises.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/KeloFramework/RaiseCapture.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
TEST(SPlayerStatsTest, AZeroBlockSavesNothingAndLoadsBackAsZero)
{
    SPlayerStats stats;
    EXPECT_EQ(SaveBlock(stats), "{}");
    SPlayerStats loaded;
    LoadBlock(loaded, "{}");
    EXPECT_EQ(loaded, SPlayerStats());
}

TEST(SPlayerStatsTest, CountersAreWrittenInTheStoredOrderFromOneUp)
{
    SPlayerStats stats;
    stats.leagueChanges = 3;
    stats.accsecs = 1;
    // Assigned out of stored order on purpose: the saved text must still put accsecs first and
    // leagueChanges last.
    stats.dmnLegWin = 2;
    stats.cpdm = 9;
    stats.formChng = -4;
    stats.MLWIN = 0;
    const std::string strSaved = SaveBlock(stats);
    EXPECT_EQ(strSaved, R"({"accsecs":1,"cpdm":9,"dmnLegWin":2,"leagueChanges":3})");
    SPlayerStats loaded;
    LoadBlock(loaded, strSaved.c_str());
    EXPECT_EQ(loaded.leagueChanges, 3);
    EXPECT_EQ(loaded.cpdm, 9);
    // A negative counter is not kept.
    EXPECT_EQ(loaded.formChng, 0);
}

TEST(SPlayerStatsTest, EveryKeyLoadsAndAMissingObjectGivesZeros)
{
    SPlayerStats stats;
    // The 31 counters get distinct values from 1 to 31, so two swapped keys would show up in the
    // saved text. The input order differs from the stored one: accsecs comes 26th here but is
    // saved first.
    LoadBlock(stats,
              R"({"formChng":1,"straChng":2,"injCards":3,"pSearch":4,"pPromo":5,"pTrain":6,"shopTks":7,"marketTks":8,
            "commTks":9,"travels":10,"lGoals":11,"cGoals":12,"dGoals":13,"challengeChanges":14,"duelChanges":15,
            "leagueChanges":16,"MLPlayed":17,"MCPlayed":18,"cpdm":19,"MDPlayed":20,"MLWIN":21,"cwdm":22,"MCWIN":23,
            "MDWIN":24,"lostMatches":25,"accsecs":26,"stdLegWin":27,"brzLegWin":28,"slvLegWin":29,"gldLegWin":30,
            "dmnLegWin":31})");
    EXPECT_EQ(SaveBlock(stats),
              R"({"accsecs":26,"formChng":1,"straChng":2,"injCards":3,"pSearch":4,"pPromo":5,"pTrain":6,"shopTks":7,)"
              R"("marketTks":8,"commTks":9,"travels":10,"lGoals":11,"cGoals":12,"dGoals":13,"MLPlayed":17,)"
              R"("MCPlayed":18,"MDPlayed":20,"MLWIN":21,"MCWIN":23,"MDWIN":24,"lostMatches":25,"cpdm":19,"cwdm":22,)"
              R"("stdLegWin":27,"brzLegWin":28,"slvLegWin":29,"gldLegWin":30,"dmnLegWin":31,"challengeChanges":14,)"
              R"("duelChanges":15,"leagueChanges":16})");
    // The block still holds 1 to 31 here, so equality with a new block proves that loading resets
    // old values.
    stats.Load(CDataSnapshot::CObjectItemHandler());
    EXPECT_EQ(stats, SPlayerStats());
}

} // namespace
