#include "classes/common/game/CMatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/game/MatchScenario.h"
#include "tests/support/TestSupport.h"

// Golden traces of whole matches on the scenario's own design data. A change of the match that alters a trace
// fails at the first differing line. To rewrite the traces after an intended change, run
//     MATCH_TRACE_REWRITE=1 build/test/tests/common_tests --gtest_filter='Traces/CMatchTraceTest.*'
// and commit the rewritten files of tests/classes/common/game/traces/ with the change.
namespace
{
struct STraceCase
{
    const char* szName;
    uint32_t uSeed;
    int nStartMode;
    bool bFast;
};

class CMatchTraceTest : public testing::TestWithParam<STraceCase>
{
};

std::filesystem::path TraceFile(const char* szName)
{
    return TestSupport::SourceDir() / "tests/classes/common/game/traces" / (std::string(szName) + ".txt");
}

// Plays the case's match and returns its trace.
std::string PlayTrace(const STraceCase& test)
{
    static const std::filesystem::path s_bundle = MatchScenario::WriteBundle(MatchScenario::DesignFiles());
    CLogCapture log;
    MatchScenario::CGame game(s_bundle);
    EXPECT_EQ(game.m_content.GetFirstRefusal(), "");
    game.Player().GetStats().injCards = 1;
    CMatchEvent::ResetProcessCounters();
    game.m_random.SetState(test.uSeed);
    std::unique_ptr<CMatch> pMatch = game.NewMatch(game.Home(), game.Rival(8001));
    MatchScenario::CFinishCatcher finish(*pMatch);
    pMatch->Start(test.nStartMode);
    if (test.bFast)
        pMatch->SetFastMode(true);
    MatchScenario::PlayFrames(*pMatch, 0.1f, 100000);
    EXPECT_EQ(pMatch->GetStateId(), CMatch::kStateFinished);
    EXPECT_TRUE(finish.bCaught);
    return MatchScenario::Trace(*pMatch, finish.result);
}

TEST_P(CMatchTraceTest, ReplaysTheCommittedTrace)
{
    const STraceCase& test = GetParam();
    const std::string strTrace = PlayTrace(test);
    const std::filesystem::path file = TraceFile(test.szName);
    if (std::getenv("MATCH_TRACE_REWRITE") != nullptr)
    {
        std::ofstream(file, std::ios::binary) << strTrace;
        GTEST_SKIP() << "rewrote " << file;
    }
    std::string strWas;
    std::string strIs;
    const int nLine = MatchScenario::FirstDifference(MatchScenario::ReadText(file), strTrace, strWas, strIs);
    EXPECT_EQ(nLine, 0) << file << " line " << nLine << "\n  committed: " << strWas << "\n  played:    " << strIs;
    // The same seed plays the same match again in the same process.
    EXPECT_EQ(PlayTrace(test), strTrace);
}

const STraceCase kTraceCases[] = {
    {"FastFullMatch", 7u, 0, true},
    {"FastQuickMatch", 12345u, 2, true},
    {"PlayedMatch", 99u, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Traces, CMatchTraceTest, testing::ValuesIn(kTraceCases),
                         [](const auto& info) { return std::string(info.param.szName); });
} // namespace
