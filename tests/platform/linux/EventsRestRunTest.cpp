#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/RestGameRun.h"

namespace
{
using GameRun::Has;
using GameRun::RunGame;
using GameRun::SRunResult;

// The player's world on the REST back end.
constexpr const char* kWorld = "international00";

// Events over the REST back end, the peer's clock fixed: a counted event (1801) and a ranked one (1802) run in the
// player's world, and three other players already have scores in the ranked one.
class EventsRestRunTest : public RestGameRun::CGameRestTest
{
protected:
    void SeedEvent(const std::string& strKey, int nDef)
    {
        ASSERT_TRUE(m_pServer->Seed("plain", "gameEvent",
                                    R"({"id":")" + strKey + R"(","universe":")" + kWorld + R"(","eventDefID":)" +
                                        std::to_string(nDef) + R"(,"startTime":)" + std::to_string(m_nNow - 3600000) +
                                        R"(,"endTime":)" + std::to_string(m_nNow + 86400000) + "}"));
    }
    void SeedRival(const std::string& strId, int nAmount)
    {
        ASSERT_TRUE(m_pServer->Seed("plain", "sharedProfile",
                                    R"({"id":")" + strId + R"(","nick":"n-)" + strId + R"(","universe":")" + kWorld +
                                        R"(","leaguePoints":0})"));
        ASSERT_TRUE(m_pServer->Seed("plain", "gameEventData",
                                    R"({"universe":")" + std::string(kWorld) +
                                        R"(","eventDataId":"a-ranked","amount":)" + std::to_string(nAmount) +
                                        R"(,"userDataID":")" + strId + R"("})"));
    }
    // The rows of the peer's stored ranking of the ranked event; -1 without one.
    int StoredRankingRows() const
    {
        std::string reply;
        if (!m_pServer->Control("GET", "entities/occ/rankingEvent", "", &reply))
            return -1;
        cJSON* pRoot = cJSON_Parse(reply.c_str());
        int nRows = -1;
        const cJSON* pEntity = nullptr;
        cJSON_ArrayForEach(pEntity, cJSON_GetObjectItemCaseSensitive(pRoot, "entities"))
        {
            const char* szKey = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pEntity, "eventDataID"));
            if (szKey != nullptr && std::string(szKey) == "a-ranked")
                nRows = cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(pEntity, "rankingDatas"));
        }
        cJSON_Delete(pRoot);
        return nRows;
    }

    int64_t m_nNow = 0;
};

// The quest button opens the events tab on the two running events; the ranked one's row opens its screen in the
// ranked look, whose ranking button opens the ranking: the three rivals' scores (the player's own entry, still at
// 0, is not ranked).
TEST_F(EventsRestRunTest, TheQuestButtonLeadsToARankedEventsRanking)
{
    m_nNow = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                 .count();
    ASSERT_TRUE(m_pServer->SetTimeMillis(m_nNow));
    SeedEvent("a-ranked", 1802);
    SeedEvent("b-counted", 1801);
    SeedRival("rival-1", 40);
    SeedRival("rival-2", 25);
    SeedRival("rival-3", 5);

    const std::filesystem::path dir = TestSupport::MakeTempDir("seen");
    std::ofstream script(dir / "script.txt");
    script << "1 wait CCityLayer\n"
              "+30 tap mission_btn\n"
              "+1 wait CQuestEventTab\n"
              "+60 tap eventosList/list#2\n"
              "+1 wait CEventInfo\n"
              "+60 tap verRankingBtn\n"
              "+1 wait CRankingEventLayer\n"
              "+120 wait CRankingEventLayer\n";
    script.close();
    const SRunResult run =
        RunGame(TestSupport::MakeTempDir("home").string(),
                RestArgs(CLoopbackServer::CaFile().string()) + " --skip-first-run --seed 1 --script '" +
                    (dir / "script.txt").string() + "' --screenshot '" + dir.string() + "'");
    ASSERT_EQ(run.nExit, 0) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "script: ")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "INFO: screen: push CQuestEventTab\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "INFO: screen: push CEventInfo\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "INFO: screen: push CRankingEventLayer\n")) << run.strOutput;
    EXPECT_EQ(StoredRankingRows(), 3) << run.strOutput;
}
} // namespace
