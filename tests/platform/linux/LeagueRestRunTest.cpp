#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/RestGameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
using GameRun::Has;
using GameRun::RunGame;
using GameRun::SRunResult;

// The stadium page, the league's sign-in and its two pages.
const std::vector<std::string> kSignIn = {
    "1 wait CCityLayer",         "+30 tap ligue_btn",
    "+1 wait CBuildingLayer",    "+60 tap list#3/playLeagueButton",
    "+1 wait CLeagueMainLayer",  "+90 tap cabeceraTabs/tab2Btn",
    "+60 wait CLeagueMainLayer",
};

// Two clubs in one league over the REST back end, the peer's clock fixed: one player signs in and makes a league,
// a second player's sign-in joins it; once the clock passes its start, the second player's next run starts it and
// bots fill the other six places.
class LeagueRestRunTest : public RestGameRun::CGameRestTest
{
protected:
    // A run of the path; a start on a later day first closes the starter pack's offer, the day's bonus (whose
    // briefcases it leaves by the home button) and the offer to make an account.
    SRunResult Run(const std::string& strHome, int nSeed, const std::vector<std::string>& path, bool bNextDay)
    {
        const std::filesystem::path dir = TestSupport::MakeTempDir("seen");
        std::ofstream script(dir / "script.txt");
        if (bNextDay)
            script << "1 wait CStarterPackOfferPopup\n+30 tap closeBtn\n+1 wait CDailyBonusPopup\n+30 tap aceptarBtn\n"
                      "+1 wait CPremiumBoxLayer\n+60 tap homeBtn\n+1 wait CAccountManagePopup\n+30 tap atrasButton\n";
        for (size_t i = 0; i < path.size(); ++i)
            script << (bNextDay && i == 0 ? "+1 wait CCityLayer" : path[i]) << "\n";
        script.close();
        return RunGame(strHome, RestArgs(CLoopbackServer::CaFile().string()) + " --skip-first-run --seed " +
                                    std::to_string(nSeed) + " --script '" + (dir / "script.txt").string() +
                                    "' --screenshot '" + dir.string() + "'");
    }
    // The peer's only league, or null (to be freed by the caller).
    cJSON* League() const
    {
        std::string reply;
        if (!m_pServer->Control("GET", "entities/occ/LEAGUE", "", &reply))
            return nullptr;
        cJSON* pRoot = cJSON_Parse(reply.c_str());
        cJSON* pLeagues = cJSON_GetObjectItemCaseSensitive(pRoot, "entities");
        if (cJSON_GetArraySize(pLeagues) != 1)
        {
            cJSON_Delete(pRoot);
            return nullptr;
        }
        cJSON* pLeague = cJSON_DetachItemFromArray(pLeagues, 0);
        cJSON_Delete(pRoot);
        return pLeague;
    }
    static int Number(const cJSON* pLeague, const char* szKey)
    {
        const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pLeague, szKey);
        return cJSON_IsNumber(pItem) ? pItem->valueint : -1;
    }
    static std::vector<std::string> Nicks(const cJSON* pLeague)
    {
        std::vector<std::string> nicks;
        const cJSON* pRow = nullptr;
        cJSON_ArrayForEach(pRow, cJSON_GetObjectItemCaseSensitive(pLeague, "players"))
        {
            const char* szNick = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pRow, "pNc"));
            nicks.push_back(szNick != nullptr ? szNick : "");
        }
        return nicks;
    }
    static void ExpectPath(const SRunResult& run)
    {
        ASSERT_EQ(run.nExit, 0) << run.strOutput;
        EXPECT_FALSE(Has(run.strOutput, "script: ")) << run.strOutput;
        EXPECT_TRUE(Has(run.strOutput, "INFO: screen: push CLeagueMainLayer\n")) << run.strOutput;
    }
};

TEST_F(LeagueRestRunTest, ASecondClubJoinsTheFirstOnesLeagueAndItsStartFillsItWithBots)
{
    const int64_t nNow =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    ASSERT_TRUE(m_pServer->SetTimeMillis(nNow));
    const std::string first = TestSupport::MakeTempDir("first").string();
    ExpectPath(Run(first, 1, kSignIn, false));
    cJSON* pLeague = League();
    ASSERT_NE(pLeague, nullptr);
    EXPECT_EQ(Nicks(pLeague).size(), 1u);
    cJSON_Delete(pLeague);

    const std::string second = TestSupport::MakeTempDir("second").string();
    ExpectPath(Run(second, 2, kSignIn, false));
    pLeague = League();
    ASSERT_NE(pLeague, nullptr) << "the second club joined the first one's league";
    const std::vector<std::string> nicks = Nicks(pLeague);
    ASSERT_EQ(nicks.size(), 2u);
    EXPECT_NE(nicks[0], nicks[1]);
    const int nStart = Number(pLeague, "start");
    ASSERT_GT(nStart, 0);
    cJSON_Delete(pLeague);

    // Past the start: the second club's next run starts the league with six bots.
    ASSERT_TRUE(m_pServer->SetTimeMillis((static_cast<int64_t>(nStart) + 60) * 1000));
    ExpectPath(Run(second, 2, kSignIn, true));
    pLeague = League();
    ASSERT_NE(pLeague, nullptr);
    EXPECT_EQ(Nicks(pLeague).size(), 8u);
    EXPECT_NE(Number(pLeague, "state"), 0);
    cJSON_Delete(pLeague);
}
} // namespace
