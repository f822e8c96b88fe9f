#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/event/CRankingEntity.h"

#include "tests/classes/common/data/FullGame.h"
#include "tests/classes/common/data/WholeGameSupport.h"

using namespace WholeGame;

namespace
{
class CGameDataMgrRoundTripTest : public CWholeGameTest
{
protected:
    // The league record's text from its definition ID on: a transient copy of the entity, it takes a data ID of the
    // run at each load.
    std::string LeagueText()
    {
        const std::string strText =
            RecordTest::SaveText(m_data.GetWorldData()->GetCityData()->GetChampionshipMgrData()->GetLeagueData());
        const std::string::size_type nDef = strText.find("\"defID\"");
        return nDef == std::string::npos ? strText : strText.substr(nDef);
    }
    // The texts of the main record and of each shared record as they stand.
    std::vector<std::string> Texts()
    {
        return {m_data.GetLastSavedText(), RecordTest::SaveText(*m_data.GetSharedProfile()),
                RecordTest::SaveText(*m_data.GetSharedTeam()), RecordTest::SaveText(*m_data.GetBlackBoard()),
                RecordTest::SaveText(*m_data.GetRankingEntity()),
                LeagueText()};
    }
};

// With the server clock held still, a full game saved and loaded back (from the device, then from the server)
// saves again to the same text, byte for byte; the server keeps that text too.
// Disabled: the full game's task area still lists a task of a building its save leaves out (one of the premium
// constructions), which the load drops.
TEST_P(CGameDataMgrRoundTripTest, AFullGameSavesLoadsAndSavesAgainToTheSameText)
{
    UseShippedContent();
    StartNewGame();
    FullGame::Fill(m_data, m_content);
    m_data.GetWorldData()->GetPlayerData()->SetLeagueID(CreateLeagueEntity(StartLeague()));
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    // The load collects the shops' income and runs the daily check: the second save is the steady text.
    ASSERT_TRUE(Await(m_data.LoadGame(1)).Done());
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    const std::vector<std::string> saved = Texts();
    EXPECT_GT(saved[0].size(), 10000u);
    EXPECT_EQ(ServerCopy<CMainData>("mainData", MainDataID()), RecordTest::SaveText(*m_data.GetMainData()));

    for (int nMode : {1, 0})
    {
        ASSERT_TRUE(Await(m_data.LoadGame(nMode)).Done()) << nMode;
        ASSERT_TRUE(Await(m_data.SaveGame(true)).Done()) << nMode;
        const std::vector<std::string> again = Texts();
        for (size_t i = 0; i < saved.size(); ++i)
            EXPECT_EQ(again[i], saved[i]) << "record " << i << " after a load in mode " << nMode;
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CGameDataMgrRoundTripTest, testing::Values(EBackEnd::kOffline, EBackEnd::kRest),
                         BackEndName);
} // namespace
