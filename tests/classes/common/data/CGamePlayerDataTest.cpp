/*
 * Checks how a player record begins, is stored and is read back. A new game must match the balance
 * definition and save its keys in a fixed order. Stored text, either saved from the player or
 * written by hand, is loaded into a second record under universe user2, where defaults, repairs
 * and limits on bad values can be seen. Tables of cases cover the daily streak, the XP range and
 * negative counts. The last tests follow the player's links to its surroundings: event listeners,
 * the registry and the selected team.
 */
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTeamData.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/RecordTestSupport.h"
#include "tests/sg2d/SGTestSupport.h"

using namespace RecordTest;

namespace
{
class CGamePlayerDataTest : public CRecordTest
{
protected:
    CGamePlayerDataTest() : m_player(NewGame()) {}

    // A player record of another user loaded from the text.
    std::unique_ptr<CGamePlayerData> LoadPlayer(const std::string& strText)
    {
        // The caller owns the returned record. The loading universe is set before reading because
        // the nested cards and team are registered under it. EXPECT_TRUE is used since gtest's
        // ASSERT macros need a function that returns void, so a failed load still returns the
        // record.
        auto pPlayer = std::make_unique<CGamePlayerData>();
        m_data.SetLoadingUniverse("user2");
        EXPECT_TRUE(LoadText(*pPlayer, strText));
        return pPlayer;
    }

    CGamePlayerData& m_player;
};

TEST_F(CGamePlayerDataTest, ANewPlayerStartsFromTheBalanceDefinition)
{
    EXPECT_EQ(m_player.GetDefID(), 5000);
    EXPECT_EQ(m_player.GetLevel(), 1);
    EXPECT_EQ(m_player.GetPremium(), 20);
    EXPECT_EQ(m_player.GetCoins(), 1000);
    EXPECT_EQ(m_player.GetTickets(), 5);
    EXPECT_EQ(m_player.GetMaxTickets(), 5);
    EXPECT_EQ(m_player.GetPrestige(), 10);
    EXPECT_EQ(m_player.GetLeagueDefID(), 4000);
    EXPECT_EQ(m_player.GetLeagueAdjustTime(), kNow);
    EXPECT_EQ(m_player.GetLeaguePlayedTime(), kNow);
    EXPECT_EQ(m_player.GetRewardTime(), 20000 * 86400);
    EXPECT_EQ(m_player.GetItemCountById(137), 3);
    EXPECT_EQ(m_player.GetProfile().trophyIds, (std::vector<int32_t>{-1, -1, -1}));
    ASSERT_EQ(m_player.GetProfile().shieldLayers.size(), 4u);
    EXPECT_EQ(m_player.GetProfile().shieldLayers[3].itemId, -2);
    // Either of two shirts may be given to a new player, so both are accepted.
    EXPECT_TRUE(m_player.GetProfile().shirt.itemId == 30 || m_player.GetProfile().shirt.itemId == 31);
    EXPECT_EQ(m_player.GetStrike().lastStrike.size(), 5u);
    // The starting team's eleven players and bench are the player's cards; its last line-up place is empty.
    ASSERT_NE(m_player.GetTeam(), nullptr);
    EXPECT_EQ(m_player.GetTeam()->GetDefID(), 8000);
    EXPECT_TRUE(m_player.GetTeam()->IsLocal());
    EXPECT_EQ(m_player.GetTeam()->GetLineup().size(), 10u);
    EXPECT_EQ(m_player.GetTeam()->GetLineup().count(10), 0u);
    EXPECT_EQ(m_player.GetTeam()->GetBench().size(), 2u);
    // The thirteen cards are the eleven players and the two on the bench, although just ten of the
    // eleven places are filled.
    EXPECT_EQ(m_player.GetCards().size(), 13u);
    EXPECT_EQ(m_player.GetTeam()->GetLineup().at(0), m_player.FindCard(20000));
    EXPECT_EQ(m_player.GetSelectedTeam(), m_player.GetTeam());
}

TEST_F(CGamePlayerDataTest, ANewPlayerSavesInTheStoredOrderWithoutTheOptionalKeys)
{
    const std::string strSaved = SaveText(m_player);
    // The whole order is compared as one string, so an added, missing or moved key fails here. The
    // optional keys, such as evtmod, must be absent until they have a value.
    EXPECT_EQ(KeyOrder(strSaved),
              "dataID defID profile strike stats premium premiumUsed coins tickets maxTickets prestige members "
              "travelPoints fans matchesWon membersAnger stepAnger level XP lastEnertyTS nextTicketTS leagueDefID "
              "leagueID leagueState leaguePoints nextLeagueDay leaguePlayed leagueAdjust currentLeagueGoals "
              "lastBDBDay rewardTs consecutiveDays lastDayRewardGiven cards teams selTeamID lockerPacks lockerItems "
              "accumItems accumPacks activeModifiers improvements albumpzIds ");
    // A locker entry is category, item, count, while an accumulated entry is item, count. The
    // starting items therefore count as received too.
    EXPECT_NE(strSaved.find(R"("lockerItems":[[3,137,3]],"accumItems":[[137,3]],"accumPacks":[])"), std::string::npos);
    EXPECT_NE(strSaved.find(R"("selTeamID":)" + std::to_string(m_player.GetTeam()->GetDataID()) + ","),
              std::string::npos);
    m_player.SetEventModifier(3600);
    // Once set, the optional key has its own fixed place, between defID and profile.
    EXPECT_NE(SaveText(m_player).find(R"("defID":5000,"evtmod":3600,"profile":)"), std::string::npos);
}

TEST_F(CGamePlayerDataTest, AStoredPlayerRoundTripsWithItsCardsTeamAndCollections)
{
    m_player.AddLockerPacks(*m_content.GetDef<CShopPackDef>(1001), 2);
    m_player.AddImprovement(*m_content.GetModifierDef(3006));
    std::vector<CCardData*> preview;
    m_player.PreviewPack(*m_content.GetDef<CShopPackDef>(1001), preview);
    const std::string strSaved = SaveText(m_player);
    EXPECT_NE(strSaved.find(R"("lockerPacks":[[8,1001,2]])"), std::string::npos);
    ASSERT_EQ(preview.size(), 4u);
    // The first two cards of the pack are fixed and the other two are drawn, so the expected text
    // takes the last two IDs from the preview itself.
    const std::string strPreopened = R"("preopenCards":[[1001,[20001,20002,)" + std::to_string(preview[2]->GetDefID()) +
                                     "," + std::to_string(preview[3]->GetDefID()) + "]]]";
    EXPECT_NE(strSaved.find(strPreopened), std::string::npos) << strSaved;
    EXPECT_NE(strSaved.find(R"("improvements":[{"propId":26,"absolute":3,"percent":0}])"), std::string::npos);
    std::unique_ptr<CGamePlayerData> pLoaded = LoadPlayer(strSaved);
    // Saving the loaded player must give the same text again, which covers the stored fields at
    // once, data IDs included.
    EXPECT_EQ(SaveText(*pLoaded), strSaved);
    // The line-up must point to the loaded player's own card object, not to a second copy of the
    // same card.
    EXPECT_EQ(pLoaded->GetTeam()->GetLineup().at(0), pLoaded->FindCard(20000));
    EXPECT_EQ(pLoaded->GetTeam()->GetRegistryUniverse(), "user2");
    EXPECT_EQ(pLoaded->GetProfile(), m_player.GetProfile());
}

TEST_F(CGamePlayerDataTest, TwoStoredCardsOfOneDefinitionLoadIntoOneEntry)
{
    std::unique_ptr<CGamePlayerData> pLoaded = LoadPlayer(
        R"({"dataID":3,"defID":5000,"cards":[{"dataID":40,"defID":20001,"skills":[1,1,1]},)"
        R"({"dataID":41,"defID":20001,"skills":[2,2,2]}],"teams":[{"dataID":42},{"dataID":43,"name":"Last"}]})");
    // Cards are kept one per definition, so the second stored record replaces the first and its
    // data ID 41 remains. Of several stored teams the last one becomes the player's team.
    ASSERT_EQ(pLoaded->GetCards().size(), 1u);
    EXPECT_EQ(pLoaded->FindCard(20001)->GetDataID(), 41);
    EXPECT_EQ(pLoaded->GetTeam()->GetName(), "Last");
    // Defaults of a record stored without them.
    EXPECT_EQ(pLoaded->GetMaxTickets(), 5);
    EXPECT_EQ(pLoaded->GetLeagueDefID(), -1);
    EXPECT_EQ(pLoaded->GetStrike().lastStrike.size(), 5u);
    EXPECT_EQ(pLoaded->GetProfile().shieldLayers.size(), 4u);
}

TEST_F(CGamePlayerDataTest, ACategoryEightItemThatIsNoPackComesBackAsThePackThatSellsIt)
{
    // Both captures have to exist before the load, because the lines are written while the record
    // is being read.
    CLogCapture log;
    sg2d_test::SGLogCapture engineLog;
    std::unique_ptr<CGamePlayerData> pLoaded =
        LoadPlayer(R"({"dataID":3,"defID":5000,"lockerItems":[[8,150,2],[8,151,1],[3,137,4]]})");
    // The line is expected twice, once for each of the two category 8 items. The item of category
    // 3 causes none.
    EXPECT_EQ(engineLog.Lines(),
              std::vector<std::string>(2, "SG2D: -------------- FIX Items player ------------------"));
    EXPECT_TRUE(
        log.Contains("WARN: CGamePlayerData::LoadFromSnapshot(): no shop pack sells item 151: kept as an item"));
    // Two of item 150 become two of pack 1002, the pack that sells it. Item 151 has no such pack
    // and stays in the item locker with its count, so nothing the player owns is lost.
    EXPECT_EQ(pLoaded->GetLockerPacks().at(8).at(1002), 2);
    const std::string strSaved = SaveText(*pLoaded);
    EXPECT_NE(strSaved.find(R"("lockerPacks":[[8,1002,2]],"lockerItems":[[3,137,4],[8,151,1]])"), std::string::npos)
        << strSaved;
}

struct SDailyCheckCase
{
    const char* name;
    // Seconds between the stored reward time and kNow.
    int32_t nRewardAge;
    bool bAvailable;
    int32_t nDays;
};

class CDailyCheckTest : public CGamePlayerDataTest, public testing::WithParamInterface<SDailyCheckCase>
{
};

TEST_P(CDailyCheckTest, AMissedDayCutsTheStreakToAMultipleOfFive)
{
    std::unique_ptr<CGamePlayerData> pLoaded = LoadPlayer(
        R"({"dataID":3,"rewardTs":)" + std::to_string(kNow - GetParam().nRewardAge) + R"(,"consecutiveDays":13})");
    EXPECT_EQ(pLoaded->IsDailyRewardAvailable(), GetParam().bAvailable);
    EXPECT_EQ(pLoaded->GetConsecutiveDays(), GetParam().nDays);
}

// A reward is due after more than 86400 seconds, so exactly one day is not enough. Past two days
// the streak falls to the multiple of five below it, 13 to 10, while a delay between one and two
// days keeps it.
INSTANTIATE_TEST_SUITE_P(Cases, CDailyCheckTest,
                         testing::Values(SDailyCheckCase{"SameDay", 3600, false, 13},
                                         SDailyCheckCase{"OneDay", 86400, false, 13},
                                         SDailyCheckCase{"MoreThanADay", 86401, true, 13},
                                         SDailyCheckCase{"MoreThanTwoDays", 172801, true, 10}),
                         [](const auto& info) { return info.param.name; });

struct SXpClampCase
{
    const char* name;
    int32_t nLevel;
    int32_t nXP;
    int32_t nExpected;
};

class CXpClampTest : public CGamePlayerDataTest, public testing::WithParamInterface<SXpClampCase>
{
};

TEST_P(CXpClampTest, StoredXpIsBroughtIntoItsLevel)
{
    std::unique_ptr<CGamePlayerData> pLoaded =
        LoadPlayer(R"({"dataID":3,"level":)" + std::to_string(GetParam().nLevel) + R"(,"XP":)" +
                   std::to_string(GetParam().nXP) + "}");
    EXPECT_EQ(pLoaded->GetXP(), GetParam().nExpected);
}

// Level 2 runs from 101 to 299 here: 50 is raised to 101 and 400 is cut to 299. The top level 5
// has no upper limit, and level 0 has no range to apply, so both keep the stored XP.
INSTANTIATE_TEST_SUITE_P(Cases, CXpClampTest,
                         testing::Values(SXpClampCase{"Below", 2, 50, 101}, SXpClampCase{"Inside", 2, 150, 150},
                                         SXpClampCase{"Above", 2, 400, 299}, SXpClampCase{"TopLevel", 5, 99999, 99999},
                                         SXpClampCase{"NoLevelZero", 0, 7, 7}),
                         [](const auto& info) { return info.param.name; });

struct SNegativeCase
{
    const char* name;
    // The stored key, which is also the name quoted in the expected log line.
    const char* key;
    // Reads the value back through its getter, so one test body can serve every key.
    std::function<int32_t(const CGamePlayerData&)> value;
    // What a stored -5 is read as; a count below zero is logged.
    int32_t nRead;
};

class CNegativeValueTest : public CGamePlayerDataTest, public testing::WithParamInterface<SNegativeCase>
{
};

// A stored count that play never takes below zero (a crafted store, another client's copy) is read as 0 with a
// log line, as ChangeResource would keep it; a value that may be negative is read as stored.
TEST_P(CNegativeValueTest, ACountBelowZeroIsReadAsZero)
{
    const SNegativeCase& c = GetParam();
    CLogCapture log;
    // The record holds nothing but its data ID and the one bad value, so any log line must come
    // from that value.
    std::unique_ptr<CGamePlayerData> pLoaded = LoadPlayer(std::string(R"({"dataID":3,")") + c.key + R"(":-5})");
    EXPECT_EQ(c.value(*pLoaded), c.nRead);
    const std::vector<std::string> expected = {std::string("ERROR: CGamePlayerData::LoadFromSnapshot(): \"") + c.key +
                                               "\" -5 below 0: read as 0"};
    // An expected value of 0 means the count was corrected and one line is due. The case that
    // keeps -5 must log nothing.
    EXPECT_EQ(log.Lines(), c.nRead == 0 ? expected : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Values, CNegativeValueTest,
    testing::Values(SNegativeCase{"Gems", "premium", [](const CGamePlayerData& p) { return p.GetPremium(); }, 0},
                    SNegativeCase{"Coins", "coins", [](const CGamePlayerData& p) { return p.GetCoins(); }, 0},
                    SNegativeCase{"Tickets", "tickets", [](const CGamePlayerData& p) { return p.GetTickets(); }, 0},
                    SNegativeCase{"Fans", "fans", [](const CGamePlayerData& p) { return p.GetFans(); }, 0},
                    SNegativeCase{"LeaguePoints", "leaguePoints",
                                  [](const CGamePlayerData& p) { return p.GetLeaguePoints(); }, 0},
                    SNegativeCase{"LeagueAdjustTime", "leagueAdjust",
                                  [](const CGamePlayerData& p) { return p.GetLeagueAdjustTime(); }, -5}),
    [](const auto& info) { return info.param.name; });

TEST_F(CGamePlayerDataTest, LeavingTheRegistryDropsEveryListenerOfThePlayersEventsButALoadInPlaceKeepsThem)
{
    int nChanges = 0;
    struct SCounter
    {
        int* pCount;
        void On(CGamePlayerData*) { ++*pCount; }
    } counter{&nChanges};
    TEventListener<CGamePlayerData*> listener;
    listener.Connect(CPlayerDataEvents::Get().OnChanged, &counter, &SCounter::On);
    m_player.AddCoins(1);
    EXPECT_EQ(nChanges, 1);
    // Loaded again in place it is the same player: the listeners stay.
    m_data.SetLoadingUniverse(kUser);
    // The text is saved before the load begins, so the player is rebuilt from its own current
    // state. The universe has to be the player's own, or its records would be read in under
    // another user.
    ASSERT_TRUE(LoadText(m_player, SaveText(m_player)));
    EXPECT_TRUE(listener.IsConnected());
    EXPECT_EQ(m_player.GetCoins(), 1001);
    m_player.AddCoins(1);
    // Exactly one more than before, so the load itself did not raise the change event.
    EXPECT_EQ(nChanges, 2);
    // Leaving the registry cuts the listener off although the listener object is still alive, and
    // it also drops the team and the cards.
    m_player.Unregister();
    EXPECT_FALSE(listener.IsConnected());
    EXPECT_EQ(m_player.GetTeam(), nullptr);
    EXPECT_TRUE(m_player.GetCards().empty());
}

TEST_F(CGamePlayerDataTest, TheSelectedTeamIsTheLivePlayersWhenItHasOne)
{
    CTeamData::TTeamInitInfo info;
    // The test owns this team through the unique_ptr, because it is never given to the player.
    std::unique_ptr<CTeamData> pOther(CGameObjectData::Create<CTeamData>(info));
    m_link.nSelectedTeam = pOther->GetDataID();
    EXPECT_EQ(m_player.GetSelectedTeam(), pOther.get());
    // An ID that belongs to no team must fall back to the player's own team instead of giving
    // null.
    m_link.nSelectedTeam = 99999;
    EXPECT_EQ(m_player.GetSelectedTeam(), m_player.GetTeam());
}

TEST_F(CGamePlayerDataTest, SettingATeamReplacesTheOldOneAndTellsTheListeners)
{
    std::string strLog;
    struct SListener
    {
        std::string* pLog;
        void OnTeam(CTeamData*) { *pLog += "team "; }
        void OnChanged(CGamePlayerData*) { *pLog += "changed "; }
    } listener{&strLog};
    TEventListener<CTeamData*> team;
    TEventListener<CGamePlayerData*> changed;
    team.Connect(CPlayerDataEvents::Get().OnTeamSet, &listener, &SListener::OnTeam);
    changed.Connect(CPlayerDataEvents::Get().OnChanged, &listener, &SListener::OnChanged);
    CTeamData::TTeamInitInfo info;
    CTeamData* pTeam = CGameObjectData::Create<CTeamData>(info);
    // Read before SetTeam, because the old team is gone after it and its ID is needed for the
    // registry lookup at the end.
    const int32_t nOldID = m_player.GetTeam()->GetDataID();
    m_player.SetTeam(pTeam);
    // Listeners hear of the team first and of the general change second.
    EXPECT_EQ(strLog, "team changed ");
    EXPECT_EQ(m_player.GetTeam(), pTeam);
    EXPECT_EQ(m_data.FindObjData(kUser, nOldID), nullptr);
}
} // namespace
