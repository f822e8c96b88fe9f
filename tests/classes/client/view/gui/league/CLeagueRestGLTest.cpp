#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/league/CFinishLeaguePointsPopup.h"
#include "classes/client/view/gui/league/CFinishLeaguePopup.h"
#include "classes/client/view/gui/league/CLeagueBoardSlot.h"
#include "classes/client/view/gui/league/CLeagueBoardSlotRow.h"
#include "classes/client/view/gui/league/CLeagueDayPlaySlot.h"
#include "classes/client/view/gui/league/CLeagueMainContainer.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/client/view/gui/league/CLeaguePointsSlot.h"
#include "classes/client/view/gui/league/CSelectMatchHour.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeague.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/CRankingMgr.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/account/AccountTestSupport.h"
#include "tests/classes/common/game/LeaguePeerSupport.h"

namespace
{
// The player's rows and the peer's: the peer makes the league (row 0) and the player joins it (row 1), so that on
// the first day each is the other's rival.
constexpr int kPeerRow = 0;
constexpr int kOwnRow = 1;

// The league screens on the REST back end against the loopback peer, with another club of the player's world (a user
// of its own, writing the league through the peer) in the player's league; the game's and the peer's clocks move
// together.
class CLeagueRestGLTest : public account_test::RestScreensGLTest
{
protected:
    void TearDown() override
    {
        (void)Loopback().ClearRules();
        RestScreensGLTest::TearDown();
    }

    static CLeague& LeagueObject() { return CGameWorld::GetLeagueMgr()->m_league; }
    static CLeagueData& League() { return *LeagueObject().GetLeagueData(); }
    static int32_t Now() { return IGameServerInfo::Get().GetServerTime(); }

    // Both clocks at the time: the game's runs from the test's clock, the peer's is set to match it, so that a
    // later time sync finds no discrepancy.
    void MoveClockTo(int32_t nTime)
    {
        Clock() += nTime - Now();
        ASSERT_EQ(Now(), nTime);
        ASSERT_TRUE(Loopback().SetTimeMillis(int64_t{nTime} * 1000));
    }
    // Runs frames until the latent result completes; it must complete done.
    void Await(CKeloLatentResult* pResult)
    {
        ASSERT_NE(pResult, nullptr);
        ASSERT_TRUE(StepUntil([pResult] { return pResult->IsReady(); }, 6000));
        ASSERT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    }

    // One of the player's own public records as JSON, with the fields replaced.
    static std::string OwnRecordAs(const CGameObjectData& record, const std::map<std::string, cJSON*>& fields)
    {
        CDataSnapshot::CObjectItemHandler handler(record);
        std::string strText;
        handler.ToString(strText, false);
        cJSON* pRoot = cJSON_Parse(strText.c_str());
        for (const auto& [strKey, pValue] : fields)
        {
            cJSON_DeleteItemFromObjectCaseSensitive(pRoot, strKey.c_str());
            cJSON_AddItemToObject(pRoot, strKey.c_str(), pValue);
        }
        char* szText = cJSON_PrintUnformatted(pRoot);
        strText = szText;
        cJSON_free(szText);
        cJSON_Delete(pRoot);
        return strText;
    }
    // A public profile of the world's under the user's and data's ids, with the league points.
    void SeedProfile(const std::string& strUser, const std::string& strData, int32_t nLeaguePoints)
    {
        const CSharedProfileData* pOwn = CGameDataMgr::GetInstance()->GetSharedProfile();
        ASSERT_NE(pOwn, nullptr);
        const std::string strProfile =
            OwnRecordAs(*pOwn, {{"id", cJSON_CreateString(strData.c_str())},
                                {"userID", cJSON_CreateString(strUser.c_str())},
                                {"nick", cJSON_CreateString(("nick-" + strUser).c_str())},
                                {"universe", cJSON_CreateString(Main().GetGameWorld().c_str())},
                                {"leaguePoints", cJSON_CreateNumber(nLeaguePoints)}});
        ASSERT_TRUE(Loopback().Seed("plain", "sharedProfile", strProfile, strUser));
    }
    // The peer's club: its public profile and its published team (the player's own under its ids), and the league
    // it makes now in the player's division and world, which the player joins.
    void JoinPeersLeague()
    {
        m_pPeer = std::make_unique<LeagueTest::CPeer>("rival", Loopback().BaseUrl(false), CStartupRestGLTest::kAppID);
        SeedProfile(m_pPeer->User(), m_pPeer->MainDataID(), 0);
        CGameDataMgr* pData = CGameDataMgr::GetInstance();
        const CSharedTeamData* pTeam =
            pData->GetSharedTeam() != nullptr ? pData->GetSharedTeam() : pData->CreateSharedTeam();
        ASSERT_NE(pTeam, nullptr);
        ASSERT_TRUE(Loopback().Seed("plain", "sharedTeam",
                                    OwnRecordAs(*pTeam, {{"id", cJSON_CreateString(m_pPeer->MainDataID().c_str())}}),
                                    m_pPeer->User()));
        m_strLeague = m_pPeer->CreateLeague(Now(), Player().GetLeagueDefID(), Main().GetGameWorld());
        ASSERT_FALSE(m_strLeague.empty());
        Await(LeagueObject().JoinLeague());
        ASSERT_EQ(Player().GetLeagueID(), m_strLeague);
        ASSERT_EQ(League().FindPlayerByUserId(User().id), kOwnRow);
        ASSERT_EQ(League().FindPlayerByUserId(m_pPeer->User()), kPeerRow);
    }
    // Past the league's start the player's refresh starts it: bots fill the other rows.
    void StartLeague()
    {
        MoveClockTo(League().GetStart() + 60);
        Await(LeagueObject().RefreshLeague());
        ASSERT_EQ(League().GetState(), 1);
        ASSERT_EQ(League().GetTakenRows(), League().GetNumPlayers());
        ASSERT_EQ(League().GetScheduleEntry(kOwnRow, 0), kPeerRow);
    }
    // The league as the peer holds it.
    std::unique_ptr<CLeagueData> Stored()
    {
        CJson::Ptr stored = LeagueTest::StoredLeague(Loopback(), m_strLeague);
        if (stored == nullptr)
            return nullptr;
        auto pLeague = std::make_unique<CLeagueData>();
        CDataSnapshot::CObjectItemHandler handler(stored.get());
        EXPECT_TRUE(pLeague->LoadFromSnapshot("STORED", handler));
        return pLeague;
    }
    // The league screen, pushed as the stadium's row pushes it, once its first update has ended.
    CLeagueMainLayer* OpenScreen()
    {
        CLeagueMainLayer* pScreen = CLeagueMainLayer::Show(CLeagueMainLayer::TLayerInitInfo());
        EXPECT_NE(pScreen, nullptr);
        if (pScreen == nullptr)
            return nullptr;
        // The push ends with the screen's entry, which starts its update.
        Settle();
        EXPECT_TRUE(StepUntil([pScreen] { return !pScreen->IsUpdating() && TopAs<CWaitPopup>() == nullptr; }, 6000));
        Settle();
        return pScreen;
    }
    // The matchday page's play row of today.
    CLeagueDayPlaySlot* TodaysTie(CLeagueMainLayer* pScreen)
    {
        pScreen->SelectTab(1);
        Settle();
        CLeagueMainContainer* pPage = pScreen->GetPage(1);
        return pPage != nullptr ? pPage->GetDayPlaySlot() : nullptr;
    }

    std::unique_ptr<LeagueTest::CPeer> m_pPeer;
    std::string m_strLeague;
};

// A day after the first matchday every tie of that day is due: opening the screen plays them all (the player's own
// too, decided without them), writes them to the shared league, tells the player and moves their next day on.
TEST_F(CLeagueRestGLTest, OpeningTheScreenPlaysTheDueMatchesAndStoresThem)
{
    JoinPeersLeague();
    StartLeague();
    MoveClockTo(League().GetStart() + 86400 + 3600);
    ASSERT_TRUE(League().HasDueMatches());

    CLeagueMainLayer* pScreen = OpenScreen();
    ASSERT_NE(pScreen, nullptr);
    auto* pLate = TopAs<CAttentionPopup>();
    ASSERT_NE(pLate, nullptr);
    EXPECT_EQ(Text(pLate->GetText()), IGameLocalization::Get().Localize("##IDS_POPUP_MATCH_LATE##"));
    ASSERT_TRUE(StepUntil([] { return Player().GetNextLeagueDay() == 2; }));
    EXPECT_TRUE(pScreen->IsTicking());
    EXPECT_EQ(Blocks(), 0);

    const std::unique_ptr<CLeagueData> pStored = Stored();
    ASSERT_NE(pStored, nullptr);
    EXPECT_EQ(pStored->GetDay(), 1);
    for (int i = 0; i < pStored->GetNumPlayers(); ++i)
    {
        const int j = pStored->GetScheduleEntry(i, 0);
        EXPECT_TRUE(pStored->GetResult(i, j).played) << i << " against " << j;
        EXPECT_EQ(pStored->GetResult(i, j), League().GetResult(i, j)) << i << " against " << j;
    }
    EXPECT_TRUE(pStored->GetResult(kOwnRow, kPeerRow).simulated);
    // Both clubs' played matches count in the stored table.
    EXPECT_EQ(pStored->GetPlayers()[kOwnRow].played, 2);
    EXPECT_EQ(pStored->GetPlayers()[kPeerRow].played, 2);
}

// The peer's club writes a nick and a club name of 100,000 characters into its row of the shared league: the
// league screen opens, and its table and today's tie show both cut to what a player can choose.
TEST_F(CLeagueRestGLTest, ARivalsLongNickAndClubNameShowCut)
{
    JoinPeersLeague();
    StartLeague();
    const std::string strLong(100000, 'W');
    ASSERT_EQ(m_pPeer->Change(m_strLeague, Now(),
                              [&strLong](CLeagueData& league)
                              {
                                  auto& rows =
                                      const_cast<std::vector<CLeagueData::TLeaguePlayer>&>(league.GetPlayers());
                                  rows[kPeerRow].pNc = strLong;
                                  rows[kPeerRow].tN = strLong;
                              }),
              200);
    MoveClockTo(League().GetMatchTime(kOwnRow, kPeerRow) - 200);
    // The player's game reads the league again, as its next start does.
    ASSERT_NE(CLeagueMgr::LoadLeague(), nullptr);
    ASSERT_TRUE(StepUntil([&strLong] { return League().GetPlayers()[kPeerRow].pNc == strLong; }));
    Settle();
    CLeagueMainLayer* pScreen = OpenScreen();
    ASSERT_NE(pScreen, nullptr);
    CLeagueDayPlaySlot* pTie = TodaysTie(pScreen);
    ASSERT_NE(pTie, nullptr);
    ASSERT_EQ(pTie->GetRivalRow(), kPeerRow);
    EXPECT_EQ(Text(pTie->GetLabel("nickEquipoB")), std::string(15, 'W'));
    EXPECT_EQ(Text(pTie->GetLabel("SGLabelEQUIPOB")), std::string(20, 'W'));
    pScreen->SelectTab(0);
    Settle();
    CLeagueBoardSlot* pBoard = pScreen->GetPage(0) != nullptr ? pScreen->GetPage(0)->GetBoardSlot() : nullptr;
    ASSERT_NE(pBoard, nullptr);
    int nShown = 0;
    for (CLeagueBoardSlotRow* pRow : pBoard->GetRows())
    {
        const std::string strName = Text(pRow->GetLabel("SGLabelEQUIPO"));
        EXPECT_LE(strName.size(), 20u);
        nShown += strName == std::string(20, 'W') ? 1 : 0;
    }
    EXPECT_EQ(nShown, 1);
}

// The player's tie of a matchday against the peer's club (a human, whose published team the start reads from the
// peer) or a bot.
struct SPlayCase
{
    const char* szName;
    int nDay;
    bool bHuman;
};

class CLeagueRestPlayGLTest : public CLeagueRestGLTest, public testing::WithParamInterface<SPlayCase>
{
};

// In the play window the play button runs the chain up to the pre-match screen with the rival's side; the wait
// popup and the input block are gone.
TEST_P(CLeagueRestPlayGLTest, ThePlayButtonReachesThePreMatchScreen)
{
    const SPlayCase& c = GetParam();
    JoinPeersLeague();
    StartLeague();
    // The days before were played in time.
    ASSERT_EQ(m_pPeer->Change(m_strLeague, Now(),
                              [&c](CLeagueData& league)
                              {
                                  for (int d = 0; d < c.nDay; ++d)
                                  {
                                      const int nRival = league.GetScheduleEntry(kOwnRow, d);
                                      EXPECT_TRUE(league.RecordResult(kOwnRow, nRival, 1, 0, true, false));
                                      EXPECT_TRUE(league.RecordResult(nRival, kOwnRow, 0, 1, true, false));
                                  }
                              }),
              200);
    const int nRival = League().GetScheduleEntry(kOwnRow, c.nDay);
    ASSERT_EQ(League().GetPlayers()[nRival].IsBot(), !c.bHuman);
    MoveClockTo(League().GetMatchTime(kOwnRow, nRival) - 200);
    CLeagueMainLayer* pScreen = OpenScreen();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_EQ(League().GetCurrentDay(), c.nDay);
    CLeagueDayPlaySlot* pTie = TodaysTie(pScreen);
    ASSERT_NE(pTie, nullptr);
    EXPECT_EQ(pTie->GetRivalRow(), nRival);
    ASSERT_TRUE(pTie->GetPlayButton()->isVisible());

    pTie->OnPlayPressed();
    ASSERT_TRUE(StepUntil([] { return TopAs<CMatchStatistics>() != nullptr; }, 6000));
    Settle();
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    EXPECT_NE(LeagueObject().GetAwayTeam(), nullptr);
    EXPECT_EQ(LeagueObject().GetAwayProfile().teamName, League().GetPlayers()[nRival].tN);
}

const SPlayCase kPlayCases[] = {{"HumanRival", 0, true}, {"BotRival", 1, false}};

INSTANTIATE_TEST_SUITE_P(Rivals, CLeagueRestPlayGLTest, testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Before the play window, "play now" brings the player's home leg forward to five minutes from now (the shared
// league holds the new hour), spends the token and starts the match.
TEST_F(CLeagueRestGLTest, PlayNowSavesTheNewHourInTheSharedLeague)
{
    JoinPeersLeague();
    StartLeague();
    Player().ChangeResource(CGamePlayerData::kMatchTimeTokens, 1);
    const int32_t nTokens = Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens);
    CLeagueMainLayer* pScreen = OpenScreen();
    ASSERT_NE(pScreen, nullptr);
    CLeagueDayPlaySlot* pTie = TodaysTie(pScreen);
    ASSERT_NE(pTie, nullptr);
    ASSERT_TRUE(pTie->GetChangeButton()->isVisible());

    pTie->OpenHourPopup();
    ASSERT_TRUE(StepUntil([] { return TopAs<CSelectMatchHour>() != nullptr; }));
    const int32_t nNewTime = Now() + 300;
    TopAs<CSelectMatchHour>()->OnPlayNow();
    ASSERT_TRUE(StepUntil([] { return TopAs<CMatchStatistics>() != nullptr; }, 6000));
    Settle();
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens), nTokens - 1);
    EXPECT_EQ(League().GetMatchTime(kOwnRow, kPeerRow), nNewTime);
    const std::unique_ptr<CLeagueData> pStored = Stored();
    ASSERT_NE(pStored, nullptr);
    EXPECT_EQ(pStored->GetMatchTime(kOwnRow, kPeerRow), nNewTime);
}

// The back end refuses a step of the chain: the rival's published team cannot be read (the start fails), or the
// shared league cannot be written with the new hour (play now fails). The chain ends with the error, gives the
// input back and starts no match.
struct SChainFaultCase
{
    const char* szName;
    bool bPlayNow;
    const char* szRule;
};

class CLeagueRestChainFaultGLTest : public CLeagueRestGLTest, public testing::WithParamInterface<SChainFaultCase>
{
};

TEST_P(CLeagueRestChainFaultGLTest, ARefusedStepEndsTheChainWithTheError)
{
    const SChainFaultCase& c = GetParam();
    JoinPeersLeague();
    StartLeague();
    Player().ChangeResource(CGamePlayerData::kMatchTimeTokens, 1);
    if (!c.bPlayNow)
        MoveClockTo(League().GetMatchTime(kOwnRow, kPeerRow) - 200);
    ASSERT_TRUE(Loopback().AddRule(c.szRule));
    CLeagueMainLayer* pScreen = OpenScreen();
    ASSERT_NE(pScreen, nullptr);
    CLeagueDayPlaySlot* pTie = TodaysTie(pScreen);
    ASSERT_NE(pTie, nullptr);
    const int32_t nHour = League().GetMatchTime(kOwnRow, kPeerRow);
    const int32_t nTokens = Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens);

    if (c.bPlayNow)
    {
        pTie->OpenHourPopup();
        ASSERT_TRUE(StepUntil([] { return TopAs<CSelectMatchHour>() != nullptr; }));
        TopAs<CSelectMatchHour>()->OnPlayNow();
    }
    else
        pTie->OnPlayPressed();
    ASSERT_TRUE(StepUntil([] { return ErrorPopup() != nullptr; }, 6000));
    EXPECT_EQ(ErrorPopup()->GetInfo().text, IGameLocalization::Get().Localize("##IDS_ERROR_GARRAFAL##"));
    Frames(60);
    EXPECT_EQ(TopAs<CMatchStatistics>(), nullptr);
    EXPECT_FALSE(pTie->IsBusy());
    EXPECT_EQ(Blocks(), 0);
    // Nothing was changed: the hour (here and on the peer) and the token stay.
    EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens), nTokens);
    EXPECT_EQ(League().GetMatchTime(kOwnRow, kPeerRow), nHour);
    const std::unique_ptr<CLeagueData> pStored = Stored();
    ASSERT_NE(pStored, nullptr);
    EXPECT_EQ(pStored->GetMatchTime(kOwnRow, kPeerRow), nHour);
}

const SChainFaultCase kChainFaultCases[] = {
    {"TheRivalsTeamIsNotFound", false,
     R"({"method":"GET","pathPrefix":"/v1/entities/sharedTeam","action":"status","status":404,"times":0})"},
    {"TheNewHourIsNotWritten", true,
     R"({"method":"PUT","pathPrefix":"/v1/entities-occ/LEAGUE","action":"status","status":404,"times":0})"}};

INSTANTIATE_TEST_SUITE_P(Faults, CLeagueRestChainFaultGLTest, testing::ValuesIn(kChainFaultCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Every match played (the peer wrote them) and the season past its end: the screen's update closes the league, the
// finished popup leads to the points popup, whose accept leaves the league; the shared league keeps the player's
// exit.
TEST_F(CLeagueRestGLTest, TheSeasonsEndLeavesTheLeague)
{
    JoinPeersLeague();
    StartLeague();
    const int32_t nEnd = League().GetEndTime();
    ASSERT_EQ(m_pPeer->Change(m_strLeague, Now(),
                              [](CLeagueData& league)
                              {
                                  const int n = league.GetNumPlayers();
                                  for (int i = 0; i < n; ++i)
                                      for (int j = 0; j < n; ++j)
                                          if (i != j)
                                              (void)league.RecordResult(i, j, i < j ? 2 : 0, 1, true, false);
                              }),
              200);
    MoveClockTo(nEnd + 60);

    OpenScreen();
    ASSERT_TRUE(StepUntil([] { return TopAs<CFinishLeaguePopup>() != nullptr; }, 6000));
    EXPECT_EQ(League().GetState(), 2);
    TopAs<CFinishLeaguePopup>()->OnPlay();
    ASSERT_TRUE(StepUntil([] { return TopAs<CFinishLeaguePointsPopup>() != nullptr; }));
    TopAs<CFinishLeaguePointsPopup>()->OnPlay();
    ASSERT_TRUE(StepUntil([] { return TopAs<CFinishLeaguePointsPopup>() == nullptr; }, 6000));
    Settle();
    EXPECT_TRUE(Player().GetLeagueID().empty());
    EXPECT_EQ(ErrorPopup(), nullptr);
    EXPECT_EQ(Blocks(), 0);
    const std::unique_ptr<CLeagueData> pStored = Stored();
    ASSERT_NE(pStored, nullptr);
    EXPECT_EQ(pStored->GetState(), 2);
    EXPECT_TRUE(pStored->GetExited()[kOwnRow]);
    EXPECT_FALSE(pStored->GetExited()[kPeerRow]);
}

// In the top division the points bar ends at the ranking's entry just ahead of the player, read from the peer.
TEST_F(CLeagueRestGLTest, TheTopDivisionBarEndsAtTheRankingEntryAhead)
{
    Player().AddLeaguePoints(1600);
    const CLeagueDef* pDivision = Player().GetLeagueDef();
    ASSERT_NE(pDivision, nullptr);
    ASSERT_EQ(pDivision->GetLeagueType(), 4);
    SeedProfile("top-a", "top-a-main", 3000);
    SeedProfile("top-b", "top-b-main", 2000);
    SeedProfile("top-c", "top-c-main", 1500);
    Await(CGameWorld::GetRankingMgr()->RefreshRanking());
    Await(LeagueObject().JoinLeague());
    ASSERT_EQ(League().GetDefID(), pDivision->GetID());

    CLeagueMainLayer* pScreen = OpenScreen();
    ASSERT_NE(pScreen, nullptr);
    CLeaguePointsSlot* pBar = pScreen->GetPage(0)->GetPointsSlot();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetPoints(), 1600);
    EXPECT_EQ(pBar->GetMaximum(), 2000);
    EXPECT_EQ(Text(pBar->GetLabel("SGLabelPuntosMax")), "2000");
    EXPECT_EQ(Text(pBar->GetLabel("SGLabelCopaDer")),
              GameUtils::ToUpper(IGameLocalization::Get().Localize("##IDS_RANK_HEADER##")) + "\n2");
    EXPECT_GT(pBar->GetRatio(), 0.0f);
    EXPECT_LT(pBar->GetRatio(), 1.0f);
}
} // namespace
