/*
 * Checks the player's balances and the rules that move them: coins, premium, fans, members, packs,
 * daily rewards, league points, tickets, XP, prestige and members' anger. The tests set up a new
 * game, change a value through the player's own methods and compare the balance with a figure
 * worked out by hand. Side effects are checked along with it: events collected as text, values
 * reported to m_metrics, calls passed to m_link and the copy kept in the shared profile. Rules
 * that depend on time are driven by setting m_server.nTime before the call. Tables of cases cover
 * the resource bounds and the win streak.
 */
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CSharedProfileData.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
// Records the player's notifications as text.
struct SPlayerEvents
{
    // The listeners keep this object's address, so it must stay where it was built. Create it just
    // before the calls under test, since earlier changes are not recorded.
    SPlayerEvents()
    {
        CPlayerDataEvents& events = CPlayerDataEvents::Get();
        changed.Connect(events.OnChanged, this, &SPlayerEvents::OnChanged);
        levelUp.Connect(events.OnLevelUp, this, &SPlayerEvents::OnLevelUp);
        gained.Connect(events.OnResourceGained, this, &SPlayerEvents::OnGained);
        lost.Connect(events.OnResourceLost, this, &SPlayerEvents::OnLost);
        packAdded.Connect(events.OnPackAdded, this, &SPlayerEvents::OnPackAdded);
        packUsed.Connect(events.OnPackUsed, this, &SPlayerEvents::OnPackUsed);
    }
    void OnChanged(CGamePlayerData*) { log += "changed "; }
    void OnLevelUp(CGamePlayerData*) { log += "levelUp "; }
    void OnGained(const CPlayerDataEvents::SResourceEvent& e)
    {
        log += "gained " + std::to_string(e.nItemId) + "x" + std::to_string(e.nAmount) + " ";
    }
    void OnLost(const CPlayerDataEvents::SResourceEvent& e)
    {
        log += "lost " + std::to_string(e.nItemId) + "x" + std::to_string(e.nAmount) + " ";
    }
    void OnPackAdded(const CPlayerDataEvents::SPackEvent& e)
    {
        log += "packAdded " + std::to_string(e.pPack->GetID()) + "x" + std::to_string(e.nCount) + " ";
    }
    void OnPackUsed(const CPlayerDataEvents::SPackEvent& e)
    {
        // The use event is logged without a count, so two packs opened together show up as two
        // entries.
        log += "packUsed " + std::to_string(e.pPack->GetID()) + " ";
    }

    // Declared before the listeners, so it is destroyed after them and outlives the connections
    // that write to it.
    std::string log;
    TEventListener<CGamePlayerData*> changed, levelUp;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> gained, lost;
    TEventListener<const CPlayerDataEvents::SPackEvent&> packAdded, packUsed;
};

class CEconomyTest : public CRecordTest
{
protected:
    // The shared profile is created after the new game. Tests read it to see that changes of the
    // player reach it.
    CEconomyTest() : m_player(NewGame()) { m_pProfile = m_data.CreateSharedProfile(); }

    const CShopPackDef& Pack(int32_t nID) { return *m_content.GetDef<CShopPackDef>(nID); }
    // Fans and members set through resource changes.
    void SetFansAndMembers(int32_t nFans, int32_t nMembers)
    {
        // Fans go first because members are capped by fans: from 0 fans, 80 members would be cut
        // to 0. The member difference is read after the fan change, which may itself have cut
        // members.
        m_player.ChangeResource(103, nFans - m_player.GetFans());
        m_player.ChangeResource(104, nMembers - m_player.GetMembers());
    }

    CGamePlayerData& m_player;
    CSharedProfileData* m_pProfile = nullptr;
};

struct SResourceCase
{
    // A case starts with nFans and nMembers, applies nAmount to resource nID and compares all five
    // balances. FansCutMembers takes 50 from 100 fans, and the 80 members must follow down to 50.
    // MembersNeverAboveFans adds 50 to 80 members and stops at the 100 fans.
    const char* name;
    int32_t nFans;
    int32_t nMembers;
    int32_t nID;
    int32_t nAmount;
    int32_t nCoins;
    int32_t nPremium;
    // Grows with premium spent and not with premium received.
    int32_t nPremiumUsed;
    int32_t nFansAfter;
    int32_t nMembersAfter;
};

class CResourceTest : public CEconomyTest, public testing::WithParamInterface<SResourceCase>
{
};

TEST_P(CResourceTest, ResourcesStayWithinTheirBounds)
{
    SetFansAndMembers(GetParam().nFans, GetParam().nMembers);
    m_player.ChangeResource(GetParam().nID, GetParam().nAmount);
    EXPECT_EQ(m_player.GetCoins(), GetParam().nCoins);
    EXPECT_EQ(m_player.GetPremium(), GetParam().nPremium);
    EXPECT_EQ(m_player.GetPremiumUsed(), GetParam().nPremiumUsed);
    EXPECT_EQ(m_player.GetFans(), GetParam().nFansAfter);
    EXPECT_EQ(m_player.GetMembers(), GetParam().nMembersAfter);
}

// The new player holds 1000 coins and 20 premium.
INSTANTIATE_TEST_SUITE_P(
    Cases, CResourceTest,
    testing::Values(SResourceCase{"CoinsNeverBelowZero", 0, 0, 100, -2000, 0, 20, 0, 0, 0},
                    SResourceCase{"PremiumSpentCounts", 0, 0, 101, -30, 1000, 0, 30, 0, 0},
                    SResourceCase{"PremiumReceivedDoesNotCount", 0, 0, 101, 30, 1000, 50, 0, 0, 0},
                    SResourceCase{"FansCutMembers", 100, 80, 103, -50, 1000, 20, 0, 50, 50},
                    SResourceCase{"MembersNeverAboveFans", 100, 80, 104, 50, 1000, 20, 0, 100, 100},
                    SResourceCase{"MembersNeverBelowZero", 100, 80, 104, -500, 1000, 20, 0, 100, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(CEconomyTest, AChangeTellsItsLossOrGainAndCountsWhatWasReceived)
{
    SPlayerEvents events;
    // A change by 0 must raise no event at all.
    m_player.ChangeResource(100, 0);
    EXPECT_EQ(events.log, "");
    m_player.ChangeResource(100, -5);
    m_player.ChangeResource(140, 2);
    // A loss is reported as a positive amount, and the specific event comes before the general
    // one.
    EXPECT_EQ(events.log, "lost 100x5 changed gained 140x2 changed ");
    EXPECT_EQ(m_player.GetAccumulatedItems().at(140), 2);
    EXPECT_EQ(m_player.GetAccumulatedItems().count(100), 0u);
    // Items of categories 4 to 7 are announced to the live player.
    EXPECT_EQ(m_link.newItems, (std::vector<std::pair<int32_t, int>>{{140, 2}}));
    // The coin change is reported as a balance, 1000 - 5 = 995, while the change of item 140 adds
    // no entry.
    EXPECT_EQ(m_metrics.balances, (std::vector<std::pair<int, int>>{{0, 995}}));
    m_player.ChangeResource(140, -2);
    // An item that runs out is removed from its category instead of staying with a count of 0.
    EXPECT_EQ(m_player.FindLockerItems(4)->count(140), 0u);
    EXPECT_EQ(m_player.GetItemCountById(140), 0);
}

TEST_F(CEconomyTest, APackOfCategoryEightStaysInTheLockerAndAnotherOpensAtOnce)
{
    SPlayerEvents events;
    m_player.ChangeResource(1001, 2);
    // Locker packs are kept by category and then by pack ID. Looking up a missing category with
    // at() throws, so this also proves that the category exists.
    EXPECT_EQ(m_player.GetLockerPacks().at(8).at(1001), 2);
    EXPECT_EQ(m_player.GetItemCount(&Pack(1001)), 2);
    EXPECT_EQ(events.log, "packAdded 1001x2 ");
    events.log.clear();
    m_player.ChangeResource(1000, 2);
    EXPECT_EQ(m_player.GetCoins(), 1100);
    EXPECT_TRUE(m_player.GetLockerPacks().at(1).empty());
    EXPECT_EQ(m_player.GetAccumulatedPacks().at(1000), 2);
    // Both packs are announced in one event and then opened one after the other. Each pays 50
    // coins before its own use event, so 1000 + 2 x 50 = 1100.
    EXPECT_EQ(events.log, "packAdded 1000x2 gained 100x50 changed packUsed 1000 gained 100x50 changed packUsed 1000 ");
}

TEST_F(CEconomyTest, ASafetyBoxGivesItsItemsAndDrawsDifferentExtras)
{
    const CShopPackDef& box = Pack(1100);
    m_player.ChangeResource(1100, 1);
    EXPECT_EQ(m_player.GetLockerPacks().at(10).at(1100), 1);
    std::map<int32_t, int32_t> fixed;
    std::map<int32_t, int32_t> extra;
    m_player.OpenPack(box, &fixed, &extra);
    EXPECT_EQ(fixed, (std::map<int32_t, int32_t>{{100, 10}}));
    EXPECT_EQ(m_player.GetCoins(), 1010);
    // The map is keyed by item ID, so two entries mean two different items. Had the same item been
    // drawn twice, the size would be 1.
    EXPECT_EQ(extra.size(), 2u);
    for (const auto& [nID, nAmount] : extra)
        EXPECT_EQ(nAmount, nID - 100) << nID;
    EXPECT_TRUE(m_player.GetLockerPacks().at(10).empty());
}

TEST_F(CEconomyTest, UsingAPackTakesOneAndFallsBackToTheItemLocker)
{
    SPlayerEvents events;
    m_player.AddLockerPacks(Pack(1001), 2);
    m_player.UsePack(Pack(1001));
    EXPECT_EQ(m_player.GetLockerPacks().at(8).at(1001), 1);
    m_player.UsePack(Pack(1001));
    EXPECT_EQ(m_player.GetLockerPacks().at(8).count(1001), 0u);
    // No pack 1001 is left in the pack locker for this third call, yet it still raises the use
    // event.
    m_player.UsePack(Pack(1001));
    EXPECT_EQ(events.log, "packAdded 1001x2 packUsed 1001 packUsed 1001 packUsed 1001 ");
}

TEST_F(CEconomyTest, TheDailyRewardGivesTheFeeTheItemAndTheBonusOfTheStreak)
{
    SetFansAndMembers(300, 100);
    m_player.SetConsecutiveDays(3);
    // The last bonus was given for day 2 and the streak stands at 3, so a bonus is due. Collecting
    // moves the two values to 3 and 4.
    m_player.SetLastDayRewardGiven(2);
    // League kind 1 pays a factor of 2: 2 x 100 members x 0.5.
    EXPECT_EQ(m_player.GetSupportFee(), 100);
    m_server.nTime = kNow + 3600;
    m_player.CollectDailyReward();
    EXPECT_EQ(m_player.GetCoins(), 1100);
    EXPECT_EQ(m_player.GetItemCountById(127), 1);
    // The bonus at index 3 of the daily list (its fourth day) gives 4 premium.
    EXPECT_EQ(m_player.GetPremium(), 24);
    EXPECT_EQ(m_player.GetLastDayRewardGiven(), 3);
    EXPECT_EQ(m_player.GetConsecutiveDays(), 4);
    // The start of day 20000 is stored, not the moment of collecting, which is an hour after kNow.
    EXPECT_EQ(m_player.GetRewardTime(), 20000 * 86400);
    EXPECT_FALSE(m_player.IsDailyRewardAvailable());
    // Without a new streak day no bonus is given again.
    m_player.SetConsecutiveDays(3);
    m_player.CollectDailyReward();
    EXPECT_EQ(m_player.GetPremium(), 24);
}

TEST_F(CEconomyTest, InactivityIsChargedForEveryDayBeyondFourteen)
{
    m_player.AddLeaguePoints(50);
    ASSERT_EQ(m_player.GetLeagueDefID(), 4000);
    // The player last played 20 days ago and was last charged 6 days ago, on day 14 of the
    // absence. That leaves six days to charge: 50 - 6 x 2 = 38.
    m_player.SetLeaguePlayedTime(kNow - 20 * 86400);
    m_player.SetLeagueAdjustTime(kNow - 6 * 86400);
    m_player.ProcessLeagueInactivity();
    // Days 15 to 20: 2 x -1 each, none a multiple of 7.
    EXPECT_EQ(m_player.GetLeaguePoints(), 38);
    EXPECT_EQ(m_player.GetLeagueAdjustTime(), 20000 * 86400);
    EXPECT_EQ(m_pProfile->GetLeaguePoints(), 38);
    // A day later: day 21 also gives the last place's -3.
    m_server.nTime = kNow + 86400;
    m_player.ProcessLeagueInactivity();
    // 38 - 2 for the day - 3 for the last place gives 33. The adjust time moves along with each
    // charge, which keeps the repeated call below from charging the same day again.
    EXPECT_EQ(m_player.GetLeaguePoints(), 33);
    // Nothing until another day has passed.
    m_player.ProcessLeagueInactivity();
    EXPECT_EQ(m_player.GetLeaguePoints(), 33);
}

TEST_F(CEconomyTest, LeaguePointsPromoteAndRelegateByTheThresholds)
{
    m_player.AddLeaguePoints(120);
    EXPECT_EQ(m_player.GetLeagueDefID(), 4001);
    EXPECT_EQ(m_metrics.balances.back(), std::make_pair(3, 120));
    EXPECT_EQ(m_link.questUpdates.back(), 4);
    // 120 - 30 = 90 is below the 100 needed for promotion but above the relegation mark of 80, so
    // the league stays. The next loss lands exactly on 80, which already relegates.
    m_player.AddLeaguePoints(-30);
    EXPECT_EQ(m_player.GetLeagueDefID(), 4001);
    // 80 is the division's 100 less its relegation margin of 20.
    m_player.AddLeaguePoints(-10);
    EXPECT_EQ(m_player.GetLeagueDefID(), 4000);
    // A loss larger than the balance stops at 0.
    m_player.AddLeaguePoints(-500);
    EXPECT_EQ(m_player.GetLeaguePoints(), 0);
}

TEST_F(CEconomyTest, TicketsRegenerateOneByOneUpToTheMaximum)
{
    m_player.AddTickets(-3);
    EXPECT_EQ(m_player.GetTickets(), 2);
    EXPECT_EQ(m_player.GetNextTicketTS(), kNow + 3600);
    EXPECT_EQ(m_player.GetNextTicketTime(), 3600);
    // Tickets come at 3600 and 7200 seconds, which makes 2 + 2 = 4. The next is due at 10800, so
    // 10800 - 7300 = 3500 seconds remain.
    m_server.nTime = kNow + 7300;
    m_player.RegenerateTickets();
    EXPECT_EQ(m_player.GetTickets(), 4);
    EXPECT_EQ(m_player.GetNextTicketTime(), 3500);
    m_server.nTime = kNow + 20000;
    m_player.RegenerateTickets();
    EXPECT_EQ(m_player.GetTickets(), 5);
    // With the tickets full there is nothing to wait for, and the time left is -1.
    EXPECT_EQ(m_player.GetNextTicketTime(), -1);
    // Above the maximum a spend that stays above it starts no timer.
    m_player.AddTickets(3);
    m_player.AddTickets(-2);
    // 5 + 3 - 2 = 6 is still above 5, so the old stamp stays. It is the one left after the ticket
    // of hour 3 was given.
    EXPECT_EQ(m_player.GetNextTicketTS(), kNow + 4 * 3600);
    // A maximum below the present 5 is ignored. The later raise to 9 also fills the tickets to 9
    // and sets the stamp one hour after the current time.
    m_player.RaiseMaxTickets(4);
    EXPECT_EQ(m_player.GetMaxTickets(), 5);
    m_player.RaiseMaxTickets(9);
    EXPECT_EQ(m_player.GetTickets(), 9);
    EXPECT_EQ(m_player.GetNextTicketTS(), kNow + 20000 + 3600);
}

TEST_F(CEconomyTest, XpOverTwoLevelsRaisesOneLevelUp)
{
    SPlayerEvents events;
    m_player.AddXP(350);
    EXPECT_EQ(m_player.GetLevel(), 3);
    EXPECT_EQ(m_player.GetPreviousLevel(), 1);
    // Passing levels 2 and 3 in one gain raises one level-up event, and the previous level is the
    // one held before the gain.
    EXPECT_EQ(events.log, "gained 105x350 changed levelUp changed ");
    EXPECT_EQ(m_metrics.levelUps, std::vector<int>{3});
    EXPECT_EQ(m_metrics.userLevels, std::vector<int>{3});
    EXPECT_TRUE(m_metrics.installLevels.empty());
    EXPECT_EQ(m_pProfile->GetLevel(), 3);
    EXPECT_EQ(m_link.nActivations, 1);
    // Level 3 begins at 300 XP and spans 300, so 350 XP is 50 into it.
    EXPECT_FLOAT_EQ(m_player.GetLevelProgress(), 50.0f / 300.0f);
    m_player.AddXP(10000);
    EXPECT_EQ(m_player.GetLevel(), 5);
    EXPECT_EQ(m_player.GetPreviousLevel(), 3);
    // The install level is reported on reaching level 5, not on reaching 3. Level 5 is the top, so
    // progress stays at 1 whatever the XP.
    EXPECT_EQ(m_metrics.installLevels, std::vector<int>{5});
    EXPECT_EQ(m_player.GetLevelProgress(), 1.0f);
}

struct SStreakCase
{
    int32_t nWon;
    float fFactor;
};

class CWinStreakTest : public CEconomyTest, public testing::WithParamInterface<SStreakCase>
{
};

TEST_P(CWinStreakTest, GrowsFivePercentEveryTwoWinsUpToAQuarter)
{
    m_player.SetMatchesWon(GetParam().nWon);
    EXPECT_EQ(m_player.GetWinStreakFactor(), GetParam().fFactor);
}

// The factor is 1 + 0.05 for each full pair of wins, at most 1.25. Nine wins make four pairs, ten
// make five, and 40 would make twenty but stay at the cap. The value for nine is written as a sum
// because the floats are compared exactly.
INSTANTIATE_TEST_SUITE_P(Cases, CWinStreakTest,
                         testing::Values(SStreakCase{0, 1.0f}, SStreakCase{1, 1.0f}, SStreakCase{3, 1.05f},
                                         SStreakCase{9, 1.0f + 0.05f * 4.0f}, SStreakCase{10, 1.25f},
                                         SStreakCase{40, 1.25f}));

TEST_F(CEconomyTest, PrestigeGainsGrowByThePrestigeBonus)
{
    m_player.AddImprovement(*m_content.GetModifierDef(3003));
    m_player.AddImprovement(*m_content.GetModifierDef(3006));
    // 10 + 3 + 10 x 50 %.
    m_player.AddPrestige(10);
    EXPECT_EQ(m_player.GetPrestige(), 28);
    // The bonus applies to gains alone, so a loss takes exactly 5.
    m_player.AddPrestige(-5);
    EXPECT_EQ(m_player.GetPrestige(), 23);
    EXPECT_EQ(m_pProfile->GetPrestige(), 23);
    SetFansAndMembers(50, 0);
    m_player.AddMembers(20);
    EXPECT_EQ(m_pProfile->GetMembers(), 20);
    EXPECT_TRUE(m_pProfile->IsDirty());
}

TEST_F(CEconomyTest, SupportersLeaveWhenTheAngerOverflows)
{
    SetFansAndMembers(300, 200);
    // A loss of 50 prestige against the quality-100 table (max 50): x = 1, 0.3 x 100 = 30 anger.
    EXPECT_EQ(m_player.GetAngerChange(-50, 100), 30);
    // Half the table's maximum gives half the anger, and a loss beyond the maximum counts as the
    // maximum. A gain lowers the anger by the same measure.
    EXPECT_EQ(m_player.GetAngerChange(-25, 100), 15);
    EXPECT_EQ(m_player.GetAngerChange(-200, 100), 30);
    EXPECT_EQ(m_player.GetAngerChange(50, 100), -30);
    for (int i = 0; i < 3; ++i)
        m_player.UpdateMembersAnger(-50, 100);
    EXPECT_EQ(m_player.GetMembersAnger(), 90);
    EXPECT_EQ(m_player.GetMembers(), 200);
    // This asks for the loss of the next update without changing anything. 90 + 30 passes the
    // maximum of 100, so 5 % of 200 members, 10, would leave.
    EXPECT_EQ(m_player.GetMembersLostFor(-50, 100), 10);
    m_player.UpdateMembersAnger(-50, 100);
    EXPECT_EQ(m_player.GetMembers(), 190);
    // The anger stays at its maximum after an overflow, so the next bad result overflows again.
    // The step grows by 5 each time and is the percentage that leaves, which is why the second
    // loss is larger.
    EXPECT_EQ(m_player.GetMembersAnger(), 100);
    EXPECT_EQ(m_player.GetStepAnger(), 5);
    // ceil(10 % x 190) = 19.
    m_player.UpdateMembersAnger(-50, 100);
    EXPECT_EQ(m_player.GetMembers(), 171);
    EXPECT_EQ(m_player.GetStepAnger(), 10);
    // A good result lowers the anger from 100 to 70 and takes the step back from 10 to 5.
    m_player.UpdateMembersAnger(50, 100);
    EXPECT_EQ(m_player.GetMembersAnger(), 70);
    EXPECT_EQ(m_player.GetStepAnger(), 5);
    EXPECT_EQ(m_player.GetAngerMax(), 100);
    // Levels change at each quarter of the maximum: 24 is still level 0, 25 is level 1, 74 is
    // still 2 and 75 is 3.
    const int levels[] = {m_player.GetAngerLevel(24), m_player.GetAngerLevel(25), m_player.GetAngerLevel(50),
                          m_player.GetAngerLevel(74), m_player.GetAngerLevel(75)};
    EXPECT_EQ(std::vector<int>(std::begin(levels), std::end(levels)), (std::vector<int>{0, 1, 2, 2, 3}));
}

TEST_F(CEconomyTest, LeagueGoalsCountInTheStatistics)
{
    // Setting the goals adds just the increase to the statistics: 3, then 2 more for 5. Going back
    // to 0 starts a new count and takes nothing away.
    m_player.SetLeagueGoals(3);
    m_player.SetLeagueGoals(5);
    m_player.SetLeagueGoals(0);
    EXPECT_EQ(m_player.GetStats().lGoals, 5);
    EXPECT_EQ(m_player.GetCurrentLeagueGoals(), 0);
    m_player.AddLeagueGoals(2);
    m_player.AddLeagueGoals(0);
    EXPECT_EQ(m_player.GetStats().lGoals, 7);
    EXPECT_EQ(m_player.GetCurrentLeagueGoals(), 2);
    // Three updates, for the goals 3, 5 and the added 2. The reset to 0 and the addition of 0 send
    // none.
    EXPECT_EQ(m_link.questUpdates, (std::vector<int>{3, 3, 3}));
}

TEST_F(CEconomyTest, CountsAndTheBriefcaseDay)
{
    EXPECT_EQ(m_player.GetItemCountById(135), 1);
    // For the coin ID the count is the coin balance. An unknown ID counts as 0.
    EXPECT_EQ(m_player.GetItemCountById(100), 1000);
    EXPECT_EQ(m_player.GetItemCountById(99999), 0);
    EXPECT_TRUE(m_player.HasLockerItems(137, 3));
    EXPECT_FALSE(m_player.HasLockerItems(137, 4));
    EXPECT_EQ(m_player.FindLockerPack(8), nullptr);
    EXPECT_TRUE(m_player.IsNewBriefcaseDay());
    // The briefcase day is a day number, not a time in seconds.
    m_player.SetLastBriefcaseDay(20000);
    EXPECT_FALSE(m_player.IsNewBriefcaseDay());
}
} // namespace
