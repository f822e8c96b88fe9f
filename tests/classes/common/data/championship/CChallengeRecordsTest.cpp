/*
 * Checks how challenge progress is recorded, from a single challenge through its episode up to the
 * manager that opens further episodes. The tests set a result on a challenge, pass it on to the
 * episode or manager where needed, and read back stars, opened records, events and log lines,
 * often after saving and loading. Many expected numbers come from the shared challenge tables. The
 * last part draws attendance factors from a patched player table.
 */
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/RecordTestSupport.h"
#include "tests/classes/common/data/championship/ChallengeTestSupport.h"

using namespace RecordTest;

namespace
{
const std::map<std::string, std::string>& kChallengeFiles = ChallengeTest::Files();

// Counts how often an event fires and ignores its argument. Declare it before the listener that
// points at it, so that it is destroyed after the listener.
template <typename T> struct SCounter
{
    void On(T) { ++nCount; }
    int nCount = 0;
};

class CChallengeRecordsTest : public CRecordTest
{
protected:
    CChallengeRecordsTest() : CRecordTest(kChallengeFiles) { NewGame(); }

    // The returned pointer is borrowed, the vector owns the record. When the vector grows it moves
    // the unique_ptrs and not the records, so earlier pointers stay valid.
    CChallengeData* Challenge(int32_t nDefID)
    {
        m_challenges.emplace_back(CGameObjectData::Create<CChallengeData>(CGameObjectData::TInitInfo(nDefID, false)));
        return m_challenges.back().get();
    }

    std::vector<std::unique_ptr<CChallengeData>> m_challenges;
};

TEST_F(CChallengeRecordsTest, ResultsKeepTheBestStarsAndTheStoredFormWritesOnlyWhatIsSet)
{
    CChallengeData* pChallenge = Challenge(700);
    const std::string strBase = "{\"dataID\":" + std::to_string(pChallenge->GetDataID()) + ",\"defID\":700";
    EXPECT_EQ(SaveText(*pChallenge), strBase + "}");
    SCounter<CChallengeData*> changed;
    TEventListener<CChallengeData*> listener;
    listener.Connect(pChallenge->Changed, {&changed, &SCounter<CChallengeData*>::On});

    pChallenge->SetResult(false, 0);
    EXPECT_EQ(SaveText(*pChallenge), strBase + ",\"played\":true}");
    pChallenge->SetResult(true, 2);
    pChallenge->SetResult(true, 1);
    pChallenge->SetResult(false, 0);
    // One event per SetResult call, including the last two: the win with 1 star and the loss
    // change neither the best result of 2 nor the completion.
    EXPECT_EQ(changed.nCount, 4);
    EXPECT_TRUE(pChallenge->IsCompleted());
    EXPECT_EQ(pChallenge->GetBestStars(), 2);
    pChallenge->MarkStarRewardCollected(2);
    pChallenge->MarkStarRewardCollected(4);
    const std::string strText = SaveText(*pChallenge);
    EXPECT_EQ(strText, strBase + ",\"bs\":2,\"cpl\":true,\"bR2\":true,\"played\":true}");

    CChallengeData loaded;
    ASSERT_TRUE(LoadText(loaded, strText));
    EXPECT_EQ(SaveText(loaded), strText);
    // Pending reward types: star 1 pays type 100, star 2 is taken, numbers outside 1 to 3 pay nothing.
    const int expected[] = {-1, 100, -1, 102, -1};
    // The type is the third number of the star's row, so star 3 gives 102. It is reported although
    // the best result is 2 stars, so a pending type does not mean that the star has been earned.
    for (int nStar = 0; nStar <= 4; ++nStar)
        EXPECT_EQ(loaded.GetPendingStarRewardType(nStar), expected[nStar]) << "star " << nStar;
}

TEST_F(CChallengeRecordsTest, AnEpisodeOpensFollowersOnceAndRefusesChallengesOfAnotherEpisode)
{
    CChallengeEpData episode;
    ASSERT_TRUE(episode.Init(CGameObjectData::TInitInfo(760, false)));
    // Challenge 700 has pId 0 and is open from the start, while 701 and 702 name 700 as their pId
    // and wait for it.
    EXPECT_EQ(episode.GetChallenges().size(), 1u);
    EXPECT_NE(episode.GetChallengeData(700), nullptr);
    EXPECT_EQ(episode.GetPrizeCardID(), -1);
    EXPECT_EQ(episode.GetChallengeCount(), 3);
    EXPECT_EQ(episode.GetLastChallengeIndex(), 3);

    SCounter<CChallengeEpData*> unlocked;
    TEventListener<CChallengeEpData*> listener;
    listener.Connect(episode.Unlocked, {&unlocked, &SCounter<CChallengeEpData*>::On});
    episode.UnlockChallengesForId(700);
    EXPECT_EQ(unlocked.nCount, 2);
    episode.UnlockChallengesForId(700);
    EXPECT_EQ(unlocked.nCount, 2);
    {
        CLogCapture log;
        episode.UnlockChallengesForId(710);
        EXPECT_TRUE(
            log.Contains("ERROR: CChallengeEpData::UnlockChallengesForId(): challenge 710 is not of episode 760"));
    }
    EXPECT_EQ(episode.GetChallenges().size(), 3u);
    episode.GetChallengeData(701)->SetResult(true, 3);
    episode.GetChallengeData(702)->SetResult(true, 1);
    EXPECT_EQ(episode.GetCompletedCount(), 2);
    EXPECT_EQ(episode.GetStars(), 4);

    // Stored and read back; a stored challenge of a definition the content lacks is dropped, logged.
    std::string strText = SaveText(episode);
    EXPECT_EQ(KeyOrder(strText), "dataID defID challenges prizeCardID ");
    CChallengeEpData loaded;
    ASSERT_TRUE(LoadText(loaded, strText));
    EXPECT_EQ(SaveText(loaded), strText);
    // Definition 799 is not in the tables, so this record is left out on loading. It is number 1
    // in the warning because the stored list counts from zero, with 700 in front.
    strText.replace(strText.find("\"defID\":701"), 11, "\"defID\":799");
    CChallengeEpData pruned;
    CLogCapture log;
    ASSERT_TRUE(LoadText(pruned, strText));
    EXPECT_EQ(pruned.GetChallenges().size(), 2u);
    EXPECT_TRUE(log.Contains("WARN: CChallengeEpData::LoadFromSnapshot(): challenge 1 skipped"));
}

TEST_F(CChallengeRecordsTest, FinishingTheLastChallengesOpensTheNextEpisodeAndLoadReopensIt)
{
    CChallengeMgrData mgr;
    ASSERT_TRUE(mgr.Init(CGameObjectData::TInitInfo(-1, false)));
    ASSERT_EQ(mgr.GetEpisodes().size(), 1u);
    CChallengeEpData* pFirst = mgr.GetCurrentEpisode();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetDefID(), 760);

    // A challenge not won changes nothing.
    CChallengeData* p700 = pFirst->GetChallengeData(700);
    // A star is passed with the loss to show that the lost flag decides. Set the result first,
    // since OnChallengeFinished gets nothing but the record.
    p700->SetResult(false, 1);
    mgr.OnChallengeFinished(p700);
    EXPECT_TRUE(mgr.GetChangedEpisodes().empty());
    EXPECT_EQ(pFirst->GetChallenges().size(), 1u);

    p700->SetResult(true, 3);
    mgr.OnChallengeFinished(p700);
    EXPECT_EQ(pFirst->GetChallenges().size(), 3u);
    EXPECT_EQ(mgr.GetCurrentEpisode(), pFirst);
    for (int32_t nID : {701, 702})
    {
        pFirst->GetChallengeData(nID)->SetResult(true, 2);
        mgr.OnChallengeFinished(pFirst->GetChallengeData(nID));
    }
    ASSERT_EQ(mgr.GetEpisodes().size(), 2u);
    EXPECT_EQ(mgr.GetCurrentEpisode()->GetDefID(), 761);
    // Episode 760 from Init counts as new as well as 761. The changed list has 3 entries with just
    // two episodes open, so do not read it as a list of distinct episodes.
    EXPECT_EQ(mgr.GetNewEpisodes().size(), 2u);
    EXPECT_EQ(mgr.GetChangedEpisodes().size(), 3u);
    // 3 stars from 700 and 2 each from 701 and 702 make 7. The maximum is 9 for episode 760 plus 3
    // for 761; episode 762 is not open yet.
    EXPECT_EQ(mgr.GetTotalStars(), 7);
    EXPECT_EQ(mgr.GetMaxStars(), 12);

    mgr.SetStarRewardCollected(p700, 4);
    mgr.SetStarRewardCollected(p700, 1);
    EXPECT_EQ(mgr.GetChangedChallenges().size(), 2u);
    EXPECT_TRUE(p700->IsStarRewardCollected(1));

    // The current episode 761 stored completed: loading opens episode 3.
    mgr.GetCurrentEpisode()->GetChallengeData(710)->SetResult(true, 1);
    // The win of 710 was set on the record without calling OnChallengeFinished, so this manager
    // still holds two episodes and the third has to come from loading.
    const std::string strText = SaveText(mgr);
    EXPECT_EQ(KeyOrder(strText), "dataID currEpisodeiD epCompl ");
    CChallengeMgrData loaded;
    ASSERT_TRUE(LoadText(loaded, strText));
    ASSERT_EQ(loaded.GetEpisodes().size(), 3u);
    EXPECT_EQ(loaded.GetCurrentEpisode()->GetDefID(), 762);
    // The 1 is the ord of episode 760, to which 702 belongs, and not a position counted from zero.
    EXPECT_EQ(loaded.GetEpisodes().at(1)->GetChallengeData(702)->GetBestStars(), 2);
}

TEST(CChallengeMgrDataAlone, WithoutAFirstEpisodeTheManagerSavesNoCurrentEpisode)
{
    CRecordEnvironment empty({{"ChallengesEp.json", "[]"}, {"Challenges.json", "[]"}});
    empty.NewGame();
    CChallengeMgrData mgr;
    ASSERT_TRUE(mgr.Init(CGameObjectData::TInitInfo(-1, false)));
    EXPECT_TRUE(mgr.GetEpisodes().empty());
    EXPECT_EQ(SaveText(mgr), "{\"dataID\":" + std::to_string(mgr.GetDataID()) + ",\"currEpisodeiD\":0,\"epCompl\":[]}");
}

TEST_F(CChallengeRecordsTest, ThePrizeCardPrefersCardsNotOwnedAndElseImprovesAnOwnedOne)
{
    CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
    CChallengeEpData episode;
    ASSERT_TRUE(episode.Init(CGameObjectData::TInitInfo(760, false)));
    (void)player.AddCard(30000, false);
    CCardData* pPrize = episode.ChoosePrizeCard();
    ASSERT_NE(pPrize, nullptr);
    EXPECT_EQ(pPrize->GetDefID(), 30001);
    EXPECT_EQ(episode.GetPrizeCardID(), pPrize->GetDataID());
    const size_t nOwned = player.GetCards().size();
    pPrize = episode.ChoosePrizeCard();
    ASSERT_NE(pPrize, nullptr);
    // The second choice adds no card and returns the very record that the player holds for that
    // definition.
    EXPECT_EQ(player.GetCards().size(), nOwned);
    EXPECT_EQ(player.FindCard(pPrize->GetDefID()), pPrize);
}

// szRows is JSON text placed into the player table. Its rows hold percentages and the bounds are
// fractions, so 10 to 30 becomes 0.10 to 0.30.
struct SAttendanceCase
{
    const char* szName;
    const char* szRows;
    float fLow;
    float fHigh;
};

class CChallengeAttendanceTest : public testing::TestWithParam<SAttendanceCase>
{
};

// A row applies when its first two numbers match the player's league type and the rival's
// category. In the Matching case [1,1,50,60] fails on the league type and [0,1,10,30] applies;
// [0,1,90,90] would match too but comes later, and its 0.90 would break the upper bound.
TEST_P(CChallengeAttendanceTest, TheFactorIsDrawnFromTheFirstMatchingRowElseZero)
{
    const SAttendanceCase& c = GetParam();
    std::map<std::string, std::string> files = kChallengeFiles;
    std::string strPlayer = DesignFiles().at("PlayerDefs.json");
    const std::string strEmpty = "\"qualityDiffFactors\":[]";
    // The empty list must stand in the table in exactly this spelling. If it does not, find gives
    // npos and replace throws, so the test cannot run on unpatched data.
    strPlayer.replace(strPlayer.find(strEmpty), strEmpty.size(), std::string("\"qualityDiffFactors\":") + c.szRows);
    files["PlayerDefs.json"] = strPlayer;
    files["teams.json"] = R"([{"ID":8000,"name":"Starter","category":1,"formId":7200,"straIds":[7100],
        "players":[20000,20001,20002,20003,20004,20005,20006,20007,20008,20009,20010],"bench":[20011,20012]}])";
    CRecordEnvironment env(files);
    env.NewGame();
    CChallengeData challenge;
    ASSERT_TRUE(challenge.Init(CGameObjectData::TInitInfo(700, false)));
    for (int i = 0; i < 20; ++i)
    {
        const float fFactor = challenge.GetAttendanceFactor();
        EXPECT_GE(fFactor, c.fLow - 1e-6f);
        EXPECT_LE(fFactor, c.fHigh + 1e-6f);
    }
}

// The new player is in league type 0; the rival team is of category 1.
const SAttendanceCase kAttendanceCases[] = {
    {"Matching", "[[1,1,50,60],[0,1,10,30],[0,1,90,90]]", 0.10f, 0.30f},
    {"NoRowMatches", "[[1,1,50,60],[0,2,10,30]]", 0.0f, 0.0f},
    {"NoRows", "[]", 0.0f, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Rows, CChallengeAttendanceTest, testing::ValuesIn(kAttendanceCases),
                         [](const testing::TestParamInfo<SAttendanceCase>& info) { return info.param.szName; });
} // namespace
