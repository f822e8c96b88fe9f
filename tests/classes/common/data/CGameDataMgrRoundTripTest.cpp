#include "classes/common/IGameDeviceStore.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/event/CRankingEntity.h"

#include <regex>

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
    // The duel reports kept on the device, without their data IDs: transient records, they take IDs of the run
    // at each load.
    static std::string DuelReportsText()
    {
        static const std::regex s_dataID(R"("dataID":-?[0-9]+,)");
        return std::regex_replace(IGameDeviceStore::Get().GetString("duelReports", ""), s_dataID, "");
    }
    // The texts of the main record, of each shared record and of the device's duel reports as they stand.
    std::vector<std::string> Texts()
    {
        return {m_data.GetLastSavedText(),
                RecordTest::SaveText(*m_data.GetSharedProfile()),
                RecordTest::SaveText(*m_data.GetSharedTeam()),
                RecordTest::SaveText(*m_data.GetBlackBoard()),
                RecordTest::SaveText(*m_data.GetRankingEntity()),
                LeagueText(),
                DuelReportsText()};
    }
};

// With the server clock held still, a full game saved and loaded back (from the device, then from the server)
// saves again to the same text, byte for byte; the server keeps that text too. The device's load also brings back
// the duel reports, which the duel book then keeps on the device again as they were.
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
    for (const char* szHeld :
         {R"("eventID":"event-1800")", R"("eventID":"event-1801")", R"("teamData")", R"("lastInternalMailCloned":"17")",
          R"("pendingMatches":[{)", R"("improvements":[{)", R"("activeModifiers":[{)"})
        EXPECT_NE(saved[0].find(szHeld), std::string::npos) << szHeld;
    EXPECT_NE(saved.back().find(R"("id":"report-1")"), std::string::npos) << saved.back();
    EXPECT_EQ(ServerCopy<CMainData>("mainData", MainDataID()), RecordTest::SaveText(*m_data.GetMainData()));

    for (int nMode : {1, 0})
    {
        ASSERT_TRUE(Await(m_data.LoadGame(nMode)).Done()) << nMode;
        ASSERT_TRUE(Await(m_data.SaveGame(true)).Done()) << nMode;
        if (nMode == 1)
            m_data.GetWorldData()->GetCityData()->GetChampionshipMgrData()->GetDuelMgrData().SaveReportsLocally();
        const std::vector<std::string> again = Texts();
        for (size_t i = 0; i < saved.size(); ++i)
            EXPECT_EQ(again[i], saved[i]) << "record " << i << " after a load in mode " << nMode;
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CGameDataMgrRoundTripTest, testing::Values(EBackEnd::kOffline, EBackEnd::kRest),
                         BackEndName);
} // namespace
