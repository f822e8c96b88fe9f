/*
 * Tests of the commands that change a city's timed events, and of the game happenings that make
 * those events count. A test fills the event manager record through Hold(), runs commands through
 * Run() and then compares the record, the player's balances or the log with what it expects. The
 * parameterised cases and the last test go the other way: they announce a match end or a used pack
 * in a made world and read what the events counted. Record, player and command manager are shared
 * state of the fixture, so steps inside one test build on each other.
 */
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdChangeFormationEventTeam.h"
#include "classes/common/control/commands/GameCmdCollectEvent.h"
#include "classes/common/control/commands/GameCmdGiveChallengeReward.h"
#include "classes/common/control/commands/GameCmdMarkAllEventsSeen.h"
#include "classes/common/control/commands/GameCmdModifyEvent.h"
#include "classes/common/control/commands/GameCmdSaveEventChallengeResult.h"
#include "classes/common/control/commands/GameCmdSaveEventTeam.h"
#include "classes/common/control/commands/GameCmdUpdateCardEventTeam.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CMatchMgrData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CBulletinMgr.h"

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/event/EventTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"

using namespace RecordTest;

namespace
{
// The city's event manager record holding the events the test stores in it.
class GameCmdEventTest : public testing::Test, protected GameTest::CGameEnvironment
{
protected:
    // The base class is constructed before the members, so the event files are handed over before
    // NewGame() supplies the player that m_player refers to.
    GameCmdEventTest() : CGameEnvironment(EventTest::EventFiles()), m_player(NewGame()) {}

    CEventMgrData& Events() { return *m_data.GetWorldData()->GetCityData()->GetEventMgrData(); }

    // Loads the manager record with events {key, definition, end}, each started an hour ago.
    void Hold(const std::vector<std::tuple<std::string, int32_t, int32_t>>& events)
    {
        // The record is loaded from text: each event is built from its init info, saved as text
        // and wrapped with its key, with a comma before every item but the first.
        std::string strItems;
        for (const auto& [strKey, nDefID, nEnd] : events)
        {
            CEventData::TEDInitInfo info;
            info.defID = nDefID;
            info.start = kNow - 3600;
            info.end = nEnd;
            info.key = strKey;
            // The event object is only needed to produce its text and is freed at the end of each
            // round; the record gets its own events from the load below.
            std::unique_ptr<CEventData> pEvent(CGameObjectData::Create<CEventData>(info));
            strItems += std::string(strItems.empty() ? "" : ",") + R"({"eventID":")" + strKey + R"(","eventData":)" +
                        SaveText(*pEvent) + "}";
        }
        // The record's own data ID is written back into the text. A failed ASSERT here leaves
        // Hold() only, so the calling test is marked as failed but still runs on.
        ASSERT_TRUE(LoadText(Events(), R"({"dataID":)" + std::to_string(Events().GetDataID()) + R"(,"eventDatas":[)" +
                                           strItems + "]}"));
    }
    // The key must be one that the record holds, because the lookup result is dereferenced without
    // a check.
    CEventData& Event(const std::string& strKey) { return *Events().GetEventData(strKey); }

    // T has to be named by the caller, while Info is deduced. True means the command manager
    // handed back a result; it does not prove that anything changed, since a command for a missing
    // event can return true as well.
    template <typename T, typename Info> bool Run(const Info& info)
    {
        CGameCommand::TResult* pResult = m_cmdMgr.AddCommand<T>(info);
        return pResult != nullptr;
    }
    bool Collect(const std::string& strKey)
    {
        CGameCmdCollectEvent::TSTInitInfo info;
        info.eventKey = strKey;
        return Run<CGameCmdCollectEvent>(info);
    }
    bool Modify(const std::string& strKey, int32_t nDelta)
    {
        CGameCmdModifyEvent::SGCMEInitInfo info;
        info.eventKey = strKey;
        info.delta = nDelta;
        return Run<CGameCmdModifyEvent>(info);
    }

    CGamePlayerData& m_player;
};

// At amount 0 collecting is refused. With 60 the step is reached, 50 coins are paid and the event
// turns up among the past events, after which a second try is refused and leaves the coins alone.
TEST_F(GameCmdEventTest, CollectingPaysTheReachedStepOnce)
{
    Hold({{"goals", 1810, kNow + 3600}});
    EXPECT_FALSE(Collect("goals"));
    ASSERT_TRUE(Modify("goals", 60));
    EXPECT_EQ(Event("goals").GetAmount(), 60);
    // Read after the amount was changed, so the difference checked below comes from collecting
    // alone.
    const int32_t nCoins = m_player.GetCoins();
    ASSERT_TRUE(Collect("goals"));
    EXPECT_EQ(m_player.GetCoins(), nCoins + 50);
    EXPECT_TRUE(Event("goals").IsCollected());
    ASSERT_EQ(Events().GetPastEvents().size(), 1u);
    EXPECT_FALSE(Collect("goals"));
    EXPECT_EQ(m_player.GetCoins(), nCoins + 50);
    EXPECT_FALSE(Collect("nobody"));
}

TEST_F(GameCmdEventTest, ARankedEventPaysItsFinalPositionOnlyAfterItsEnd)
{
    // Both events get the same position 4 and the same definition, which leaves the end time as
    // the only difference that can decide the payout.
    for (const char* szKey : {"running", "ended"})
    {
        // The event's key is appended to the setting's name, so every event has its own stored
        // position and time.
        m_settings.store.SetInt(std::string(CEventData::kPositionKey) + szKey, 4);
        m_settings.store.SetInt(std::string(CEventData::kPositionTimeKey) + szKey, kNow);
    }
    Hold({{"running", 1811, kNow + 3600}, {"ended", 1811, kNow - 60}});
    // The running event has already reached a reward step, so the refusal on the next line is not
    // caused by a missing step.
    EXPECT_TRUE(Event("running").HasReachedRewardStep());
    EXPECT_FALSE(Collect("running"));
    const int32_t nPremium = m_player.GetPremium();
    EXPECT_TRUE(Collect("ended"));
    EXPECT_EQ(m_player.GetPremium(), nPremium + 100);
}

TEST_F(GameCmdEventTest, EventChallengeResultsKeepTheBestStars)
{
    Hold({{"rivals", 1800, kNow + 3600}});
    struct Case
    {
        int32_t nStage;
        int32_t nStars;
        std::vector<int> stars;
    };
    // The rows run in order against one event, so each expectation includes the earlier rows. One
    // star after two on stage 1 keeps the 2, three on stage 0 gives {3, 2, 0}, and index 5 lies
    // outside the three stages: the command still returns a result, but no star changes.
    const Case cases[] = {{1, 2, {0, 2, 0}}, {1, 1, {0, 2, 0}}, {0, 3, {3, 2, 0}}, {5, 3, {3, 2, 0}}};
    for (const Case& c : cases)
    {
        CGameCmdSaveEventChallengeResult::TSTInitInfo info;
        info.eventKey = "rivals";
        info.rivalIndex = c.nStage;
        info.stars = c.nStars;
        ASSERT_TRUE(Run<CGameCmdSaveEventChallengeResult>(info));
        EXPECT_EQ(Event("rivals").GetStars(), c.stars) << c.nStage << " " << c.nStars;
    }
    // The amount is the sum of the best stars, 3 + 2 + 0 = 5, and not of all results sent in.
    EXPECT_EQ(Event("rivals").GetAmount(), 5);
}

TEST_F(GameCmdEventTest, CommandsOfAMissingEventChangeNothing)
{
    Hold({{"goals", 1810, kNow + 3600}});
    // Unlike collecting, these commands return a result for an unknown key. The checks at the end
    // therefore look at the event that does exist.
    EXPECT_TRUE(Modify("gone", 5));
    CGameCmdSaveEventTeam::TSTInitInfo saveInfo;
    saveInfo.eventKey = "gone";
    EXPECT_TRUE(Run<CGameCmdSaveEventTeam>(saveInfo));
    CGameCmdUpdateCardEventTeam::TSTInitInfo placeInfo;
    placeInfo.eventKey = "gone";
    // A card the player really owns, so that the event key is the only thing wrong with this
    // command.
    placeInfo.cardDataID = m_player.GetCards().begin()->second->GetDataID();
    placeInfo.position = 0;
    EXPECT_TRUE(Run<CGameCmdUpdateCardEventTeam>(placeInfo));
    EXPECT_EQ(Event("goals").GetAmount(), 0);
    EXPECT_FALSE(Event("goals").IsTeamSaved());
}

TEST_F(GameCmdEventTest, TheEventTeamTakesOnlyOwnCardsAndKnownDefinitions)
{
    Hold({{"rivals", 1800, kNow + 3600}});
    // Taken after Hold() has loaded the event. The commands work on this same team object, so the
    // reference shows their changes.
    CTeamData& team = *Event("rivals").GetTeam();
    CCardData* pCard = m_player.GetCards().begin()->second;
    CGameCmdUpdateCardEventTeam::TSTInitInfo placeInfo;
    placeInfo.eventKey = "rivals";
    // With position -1 the card goes to the bench slot given next instead of a place in the
    // formation.
    placeInfo.position = -1;
    placeInfo.benchSlot = 1;
    placeInfo.cardDataID = 99999;
    EXPECT_FALSE(Run<CGameCmdUpdateCardEventTeam>(placeInfo));
    placeInfo.cardDataID = pCard->GetDataID();
    ASSERT_TRUE(Run<CGameCmdUpdateCardEventTeam>(placeInfo));
    EXPECT_EQ(team.GetBench().at(1), pCard);

    // Changing the event team must leave these player statistics as they are; they are compared
    // again after the accepted change.
    const int nFormationChanges = m_player.GetStats().formChng;
    const int nStrategyChanges = m_player.GetStats().straChng;
    CGameCmdChangeFormationEventTeam::TInitInfo formationInfo;
    formationInfo.eventKey = "rivals";
    formationInfo.formationID = 7201;
    // An unknown strategy is enough to refuse the whole command: the same formation 7201 is
    // accepted once the strategy is 7100.
    formationInfo.strategyID = 4242;
    EXPECT_FALSE(Run<CGameCmdChangeFormationEventTeam>(formationInfo));
    formationInfo.strategyID = 7100;
    ASSERT_TRUE(Run<CGameCmdChangeFormationEventTeam>(formationInfo));
    ASSERT_NE(team.GetFormation(), nullptr);
    EXPECT_EQ(team.GetFormation()->GetID(), 7201);
    EXPECT_EQ(m_player.GetStats().formChng, nFormationChanges);
    EXPECT_EQ(m_player.GetStats().straChng, nStrategyChanges);

    CGameCmdSaveEventTeam::TSTInitInfo saveInfo;
    saveInfo.eventKey = "rivals";
    ASSERT_TRUE(Run<CGameCmdSaveEventTeam>(saveInfo));
    EXPECT_TRUE(Event("rivals").IsTeamSaved());
}

TEST_F(GameCmdEventTest, MarkingAllSeenClearsTheNewMarks)
{
    Hold({{"a", 1810, kNow + 3600}, {"b", 1811, kNow + 3600}});
    EXPECT_TRUE(Events().HasActiveEvent());
    ASSERT_TRUE(Run<CGameCmdMarkAllEventsSeen>(CGameCmdMarkAllEventsSeen::TMAESInitInfo()));
    EXPECT_FALSE(Events().HasActiveEvent());
}
// A live event leaves a bulletin note, written in the player's language.
TEST_F(GameCmdEventTest, ALiveEventLeavesABulletinNoteInThePlayersLanguage)
{
    // Localize() puts brackets round the text ID and LocalizeParam() does not, so the bracketed
    // note text shows which way the text was looked up.
    struct CTagged : IGameLocalization
    {
        std::string Localize(const std::string& strTextId) override { return "[" + strTextId + "]"; }
        std::string LocalizeParam(const std::string& strTextId, const std::string&) override { return strTextId; }
        int GetLanguageType() override { return 0; }
    } tagged;
    Hold({{"a", 1810, kNow + 3600}});
    MakeWorld();
    IGameLocalization::Register(&tagged);
    Events().OnEventsChanged.Fire(&Events());
    // The registered object is a local of this test. It is unregistered before the first ASSERT,
    // which could otherwise leave the test early with a pointer to a dead object still registered.
    IGameLocalization::Register(nullptr);
    const auto& notes = CGameWorld::GetBulletinMgr()->GetNotes();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back()->type, 20);
    EXPECT_EQ(notes.back()->text, "[##IDS_NOTIF_NEW_EVENT##]");
}

TEST_F(GameCmdEventTest, AStagesNewStarsArePaidFromItsRowsAndNeverTwice)
{
    Hold({{"stage", 1818, kNow + 3600}});
    // Created before the commands run and kept to the end, so the warnings raised in the loop can
    // be checked after it.
    CLogCapture log;
    CMatchMgrData& matches = m_data.GetWorldData()->GetCityData()->GetChampionshipMgrData()->GetMatchMgrData();
    CMatchData::TMatchInitInfo match;
    // The reward command needs a pending match to refer to. Its teams do not matter here, so the
    // player's team takes both sides.
    match.localTeam = m_player.GetTeam();
    match.visitorTeam = m_player.GetTeam();
    const int32_t nMatch = matches.GetPendingMatch(*matches.AddPendingMatch(match))->GetDataID();
    const auto save = [this](int32_t nStars)
    {
        CGameCmdSaveEventChallengeResult::TSTInitInfo info;
        info.eventKey = "stage";
        info.rivalIndex = 0;
        info.stars = nStars;
        return Run<CGameCmdSaveEventChallengeResult>(info);
    };
    // What each reward pays: premium, tickets and experience, as the result screen would send it after the save.
    struct SStep
    {
        const char* szName;
        int32_t nSaved; // stars the stage's result stored first; 0: none stored
        std::string strKey;
        int32_t nStage;
        int32_t nBefore;
        int32_t nShown;
        int32_t nPremium;
        int32_t nTickets;
        int32_t nXP;
    };
    // The rows depend on their order, because saved stars stay on the event. The first row stores
    // 2 stars and pays 2 premium and 10 + 20 experience. The third claims 3 while only 2 are
    // stored and gets nothing; the fourth stores the 3 first, and the same claim then pays one
    // ticket and 30 experience.
    const SStep steps[] = {
        {"two new stars", 2, "stage", 0, 0, 2, 2, 0, 10 + 20},
        {"a replay with as many", 2, "stage", 0, 2, 2, 0, 0, 0},
        {"a claim above the stored stars", 0, "stage", 0, 2, 3, 0, 0, 0},
        {"the third star", 3, "stage", 0, 2, 3, 0, 1, 30},
        {"another event's key", 0, "other", 0, 0, 3, 0, 0, 0},
        {"a stage the event lacks", 0, "stage", 4, 0, 3, 0, 0, 0},
    };
    for (const SStep& step : steps)
    {
        // The save comes before the reward because stars are paid only as far as the event has
        // them stored.
        if (step.nSaved > 0)
        {
            ASSERT_TRUE(save(step.nSaved)) << step.szName;
        }
        // Read anew in every round, since the balances keep growing from row to row.
        const int32_t nPremium = m_player.GetPremium();
        const int32_t nTickets = m_player.GetTickets();
        const int32_t nXP = m_player.GetXP();
        CGameCmdGiveChallengeReward::SGCGCRInitInfo info;
        info.matchDataID = nMatch;
        // No match result: the match itself adds no experience here.
        info.matchResult = -1;
        info.eventKey = step.strKey;
        info.eventStage = step.nStage;
        info.eventStarsBefore = step.nBefore;
        info.eventStars = step.nShown;
        // The command succeeds even where no star is paid, so only the balances and the log tell
        // the rows apart.
        ASSERT_TRUE(Run<CGameCmdGiveChallengeReward>(info)) << step.szName;
        EXPECT_EQ(m_player.GetPremium(), nPremium + step.nPremium) << step.szName;
        EXPECT_EQ(m_player.GetTickets(), nTickets + step.nTickets) << step.szName;
        EXPECT_EQ(m_player.GetXP(), nXP + step.nXP) << step.szName;
    }
    EXPECT_TRUE(log.Contains(
        "WARN: CGameCmdGiveChallengeReward::PayEventStars(): no stage 0 of event \"other\": no star paid"));
    EXPECT_TRUE(log.Contains(
        "WARN: CGameCmdGiveChallengeReward::PayEventStars(): no stage 4 of event \"stage\": no star paid"));
}

// ---- Progress sources ----

// A happening of the live game, with what each counting event of the test content holds after it: 1817 matches
// played, 1811 matches won, 1812 goals in leagues ("limitValues" [1]), 1814 items spent or used ([100, 101, 93001]:
// a pack used from the locker counts by its own ID, not by the item it holds).
struct SSourceCase
{
    const char* szName;
    std::function<void(GameCmdEventTest&)> fnHappen;
    // Expected amounts by event key; a key left out means that the event must still be at 0.
    std::map<std::string, int32_t> amounts;
};

// The parameter functions are free lambdas that take the base fixture, so what they call on this
// class has to be public. Happen() passes the fixture itself to the function of the current case.
class CEventSourceTest : public GameCmdEventTest, public testing::WithParamInterface<SSourceCase>
{
public:
    void Happen() { GetParam().fnHappen(*this); }
    // The definition has quantity 3, yet the listed pack is expected to count 1, so the count used
    // is the one sent with the happening.
    CShopPackDef* Pack(int32_t nID, int32_t nObjectID)
    {
        return AddDef<CShopPackDef>(R"({"ID":)" + std::to_string(nID) + R"(,"category":2,"objectId":)" +
                                    std::to_string(nObjectID) + R"(,"quantity":3})");
    }
};

TEST_P(CEventSourceTest, HappeningsCountForTheRunningEventsOfTheirKind)
{
    Hold({{"played", 1817, kNow + 600},
          {"won", 1811, kNow + 600},
          {"goals", 1812, kNow + 600},
          {"spent", 1814, kNow + 600}});
    Events().SortEvents();
    MakeWorld();
    Happen();
    for (const char* szKey : {"played", "won", "goals", "spent"})
    {
        // All four events are checked in every case, which also catches one that counts a
        // happening not meant for it.
        const auto it = GetParam().amounts.find(szKey);
        EXPECT_EQ(Event(szKey).GetAmount(), it == GetParam().amounts.end() ? 0 : it->second) << szKey;
    }
}

// The first score is the player's: 2:1 in a league counts one match, one win and two goals, while
// 1:3 still counts one match and one goal.
const SSourceCase kSourceCases[] = {
    {"LeagueWon",
     [](GameCmdEventTest&) { GameTest::AnnounceMatchEnd(GameTest::CKindDef(1), 2, 1); },
     {{"played", 1}, {"won", 1}, {"goals", 2}}},
    {"LeagueLost",
     [](GameCmdEventTest&) { GameTest::AnnounceMatchEnd(GameTest::CKindDef(1), 1, 3); },
     {{"played", 1}, {"goals", 1}}},
    {"ChallengeWonScoresNoLeagueGoals",
     [](GameCmdEventTest&) { GameTest::AnnounceMatchEnd(GameTest::CKindDef(0), 3, 0); },
     {{"played", 1}, {"won", 1}}},
    {"ListedPackUsed",
     [](GameCmdEventTest& test) {
         // The downcast holds because these functions are run only by Happen(), on a
         // CEventSourceTest. Pack 93001 is on the list while its item 102 is not, so the 1 must
         // come from the pack's ID.
         CPlayerDataEvents::Get().OnPackUsed.Fire({static_cast<CEventSourceTest&>(test).Pack(93001, 102), 1});
     },
     {{"spent", 1}}},
    {"UnlistedPackUsed",
     [](GameCmdEventTest& test) {
         // The reverse case: item 101 is on the list but pack 93002 is not, so nothing is counted.
         CPlayerDataEvents::Get().OnPackUsed.Fire({static_cast<CEventSourceTest&>(test).Pack(93002, 101), 1});
     },
     {}},
};
// GoogleTest builds the test names from szName, so each must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Sources, CEventSourceTest, testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A finished match counts for the running events one after the other, in the record's order of its events.
TEST_F(GameCmdEventTest, AMatchCountsForTheRunningEventsInTheirOrder)
{
    Hold({{"won", 1811, kNow + 600}, {"played", 1817, kNow + 600}, {"goals", 1812, kNow + 600}});
    Events().SortEvents();
    MakeWorld();
    struct SKeys
    {
        void On(CGameCommand* pCommand)
        {
            // The signal reports commands of all kinds; the cast gives null for the others, which
            // are skipped.
            if (const auto* pModify = dynamic_cast<const CGameCmdModifyEvent*>(pCommand))
                keys.push_back(pModify->GetEventKey());
        }
        std::vector<std::string> keys;
    } added;
    // Declared after the object it is connected to, so it is destroyed first and its target
    // outlives it.
    TEventListener<CGameCommand*> listener;
    // Connected just before the match ends, so commands added during the setup are not recorded.
    listener.Connect(CGameCmdMgr::OnCommandAdded, &added, &SKeys::On);
    GameTest::AnnounceMatchEnd(GameTest::CKindDef(1), 2, 1);
    std::vector<std::string> expected;
    // The expected order is read from the record itself rather than from the order given to
    // Hold().
    for (const CEventData* pEvent : Events().GetActiveEvents())
        expected.push_back(pEvent->GetKey());
    // A league win with goals counts for all three events. Without this check two empty lists
    // would compare as equal and prove nothing.
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(added.keys, expected);
}
} // namespace
