/*
 * Checks leaderboards of league points and of events, with the entity records behind their rows. A
 * leaderboard is either built from profiles or entities, or read from JSON text, and the reading
 * is lenient: rows of the wrong type are skipped, mistyped values fall back to defaults, and
 * surplus rows are dropped with a warning. Row limits, settings and the server time act while a
 * leaderboard is built or loaded, so the tests set them beforehand.
 */
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/event/CRankingData.h"
#include "classes/common/data/event/CRankingEntity.h"
#include "classes/common/data/event/CRankingEventData.h"
#include "classes/common/data/event/CRankingEventEntityData.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
class CRankingRecordsTest : public CRecordTest
{
protected:
    CRankingRecordsTest() { NewGame(); }

    // A leaderboard built from profiles with these league points.
    std::unique_ptr<CRankingData> Ranking(const std::vector<int32_t>& points)
    {
        std::unique_ptr<CRankingData> pRanking(
            CGameObjectData::Create<CRankingData>(CGameObjectData::TInitInfo(-1, true)));
        std::vector<CSharedProfileData*> profiles;
        for (int32_t nPoints : points)
        {
            auto* pProfile = new CSharedProfileData();
            pProfile->SetLeaguePoints(nPoints);
            profiles.push_back(pProfile);
        }
        pRanking->BuildFromProfiles(std::move(profiles));
        return pRanking;
    }

    CSettingsTable m_values;
};

TEST_F(CRankingRecordsTest, APositionForPointsComparesFromTheSecondRow)
{
    struct Case
    {
        const char* szName;
        std::vector<int32_t> rows;
        int32_t nPoints;
        int32_t nPosition;
    };
    // The results fit a search from index 1 for the first row with fewer points, giving the index
    // before it, or the last index if there is none. For {100, 90, 80}, 85 beats the 80 at index 2
    // and gives 1, while 95 beats the 90 at index 1 and gives 0. The top row is not compared, so
    // 5000 against {100} gives 0, and an empty list gives -1.
    const Case cases[] = {
        {"between the second and third", {100, 90, 80}, 85, 1},
        {"above the second", {100, 90, 80}, 95, 0},
        {"below every row", {100, 90, 80}, 50, 2},
        {"one row", {100}, 5000, 0},
        {"no rows", {}, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ranking(c.rows)->GetPositionForPoints(c.nPoints), c.nPosition) << c.szName;
}

TEST_F(CRankingRecordsTest, BuildingFromProfilesGivesEachRowAnEntityOfItsPointsAndTheDayStart)
{
    // This is 500 seconds into a day, and the update time is cut back to the start of that day,
    // 259200.
    m_server.nTime = 86400 * 3 + 500;
    auto pRanking = Ranking({70, 20});
    EXPECT_EQ(pRanking->GetUpdateTime(), 86400 * 3);
    ASSERT_EQ(pRanking->GetRows().size(), 2u);
    EXPECT_EQ(pRanking->GetRows()[1].second->GetLeaguePoints(), 20);
    EXPECT_EQ(pRanking->GetRows()[1].second->GetID(), "main-1");
}

TEST_F(CRankingRecordsTest, AnotherClientsLeaderboardIsReadLeniently)
{
    m_values.values["ranking_maxUsers"] = 2;
    CLogCapture log;
    CRankingData ranking;
    ASSERT_TRUE(LoadText(ranking,
                         R"({"update":86400,"universe":"u1","version":3,"id":"r1","rankingDatas":[)"
                         R"({"nick":"a","leaguePoints":9},"bad",7,{"nick":"b","leaguePoints":"x"},{"nick":"c"}]})",
                         CGameDataMgr::kTransientUniverse));
    // The string and the number are skipped without using up the limit of 2, so b still gets in
    // and c is the row dropped. The text in b's leaguePoints does not cost it its row.
    ASSERT_EQ(ranking.GetRows().size(), 2u);
    EXPECT_EQ(ranking.GetRows()[0].first->GetNick(), "a");
    EXPECT_EQ(ranking.GetRows()[1].first->GetNick(), "b");
    EXPECT_EQ(ranking.GetVersion(), 3);
    EXPECT_EQ(ranking.GetID(), "r1");
    EXPECT_TRUE(log.Contains("WARN: CRankingData::LoadFromSnapshot(): a row that is no object skipped"));
    EXPECT_TRUE(log.Contains("WARN: CRankingData::LoadFromSnapshot(): rows beyond 2 dropped"));
}

TEST_F(CRankingRecordsTest, RowEntitiesAreReadOnlyWithTheRankingEntitySetting)
{
    const std::string strText = R"({"update":1,"rankingDatas":[{"nick":"a"}],)"
                                R"("rankingEntities":[{"id":"other","leaguePoints":44},{"id":"extra"}]})";
    // The same text is read with the setting off and on. Off, the row gets an entity with ID
    // main-1 and 0 points; on, the first stored entity goes to the first row, and the second,
    // extra, adds no row. Saving follows the setting too, which is why it stays set through
    // SaveText.
    for (const bool bFlag : {false, true})
    {
        m_values.values["flagUseNewRankingEntity"] = bFlag ? 1 : 0;
        CRankingData ranking;
        ASSERT_TRUE(LoadText(ranking, strText, CGameDataMgr::kTransientUniverse));
        ASSERT_EQ(ranking.GetRows().size(), 1u);
        EXPECT_EQ(ranking.GetRows()[0].second->GetID(), bFlag ? "other" : "main-1") << bFlag;
        EXPECT_EQ(ranking.GetRows()[0].second->GetLeaguePoints(), bFlag ? 44 : 0) << bFlag;
        EXPECT_EQ(KeyOrder(SaveText(ranking)), bFlag ? "dataID update universe version rankingDatas rankingEntities "
                                                     : "dataID update universe version rankingDatas ");
    }
}

TEST_F(CRankingRecordsTest, EntriesWithoutAUniverseReadTheDefaultWorld)
{
    CRankingEntity entity;
    ASSERT_TRUE(LoadText(entity, R"({"id":"m9","leaguePoints":12})", CGameDataMgr::kTransientUniverse));
    EXPECT_EQ(entity.GetUniverse(), "international00");
    EXPECT_EQ(KeyOrder(SaveText(entity)), "dataID id universe expireAt leaguePoints ");
    CRankingEventEntityData entry;
    ASSERT_TRUE(LoadText(entry, R"({"id":"g1","amount":4})", CGameDataMgr::kTransientUniverse));
    EXPECT_EQ(entry.GetUniverse(), "international00");
    EXPECT_EQ(entry.GetAmount(), 4);
    // The id that was read is not among the keys written back, unlike for CRankingEntity above.
    EXPECT_EQ(KeyOrder(SaveText(entry)), "dataID eventDataId universe expireAt amount userDataID ");
}

TEST_F(CRankingRecordsTest, AnEventLeaderboardKeepsEmptyShieldLayersAndSkipsMistypedRows)
{
    CLogCapture log;
    CRankingEventData ranking;
    ranking.SetMaxRows(3);
    ASSERT_TRUE(LoadText(ranking,
                         R"({"update":5,"eventDataID":"ev","rankingDatas":[)"
                         R"({"nick":"a","amount":9,"shield":["","","",""]},"bad",)"
                         R"({"nick":"b","amount":"many","shield":[3,{}]},{"nick":"c","shield":"x"},{"nick":"d"}]})",
                         CGameDataMgr::kTransientUniverse));
    ASSERT_EQ(ranking.GetRows().size(), 3u);
    EXPECT_EQ(ranking.GetRows()[0].amount, 9);
    // The text in b's amount reads as 0, and b keeps two shield layers although neither was a
    // string. A shield that is no array, as in c, gives no layers.
    EXPECT_EQ(ranking.GetRows()[1].amount, 0);
    EXPECT_EQ(ranking.GetRows()[1].shield.size(), 2u);
    EXPECT_TRUE(ranking.GetRows()[2].shield.empty());
    EXPECT_TRUE(log.Contains("WARN: CRankingEventData::LoadFromSnapshot(): a row that is no object skipped"));
    EXPECT_TRUE(log.Contains("WARN: CRankingEventData::LoadFromSnapshot(): rows beyond 3 dropped"));
    // An empty layer is written as a default item and not left out, so the four layers of the
    // first row stay four.
    const std::string strEmpty = TProfileItem().ToString();
    const std::string strText = SaveText(ranking);
    EXPECT_NE(strText.find(R"("shield":[")" + strEmpty + R"(",")" + strEmpty + R"(",")" + strEmpty + R"(",")" +
                           strEmpty + R"("])"),
              std::string::npos)
        << strText;
    EXPECT_EQ(strText.find("\"id\""), std::string::npos);
}

// An event row's nick and club name are another player's: they are cut when read to what a player can choose.
TEST_F(CRankingRecordsTest, AnEventRowsNickAndClubNameAreCutWhenRead)
{
    CLogCapture log;
    CRankingEventData ranking;
    // Far beyond both limits, 15 for the nick and 20 for the club name. The letter takes one byte,
    // so the log names 100000 bytes for it.
    const std::string strLong(100000, 'z');
    ASSERT_TRUE(LoadText(ranking,
                         R"({"update":5,"eventDataID":"ev","rankingDatas":[{"nick":")" + strLong + R"(","teamName":")" +
                             strLong + R"(","amount":3}]})",
                         CGameDataMgr::kTransientUniverse));
    ASSERT_EQ(ranking.GetRows().size(), 1u);
    EXPECT_EQ(ranking.GetRows()[0].nick, std::string(15, 'z'));
    EXPECT_EQ(ranking.GetRows()[0].teamName, std::string(20, 'z'));
    EXPECT_TRUE(log.Contains("WARN: CRankingEventData::LoadRow(): the nick of 100000 bytes cut to 15 characters"));
}

TEST_F(CRankingRecordsTest, BuildsOnRecordsThatAreNotRegisteredFailAtOnce)
{
    CRankingEventData eventRanking;
    // Made with plain new and not through CGameObjectData::Create. The result has already failed
    // when the call returns, so its state can be read without waiting.
    auto* pEntry = new CRankingEventEntityData();
    CKeloLatentResult* pResult = eventRanking.BuildRanking({pEntry});
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pResult->GetError(), -1);
    CRankingData ranking;
    pResult = ranking.BuildFromEntities({new CRankingEntity()});
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_TRUE(ranking.GetRows().empty());
}
} // namespace
