#include "classes/common/IGameLocalization.h"
#include "classes/common/game/CMatch.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/game/MatchScenario.h"
#include "tests/support/TestSupport.h"

// Whole matches held event for event: each case plays a seeded match and compares a digest of everything the match
// decided (every event's players, clash, result, progress, sanctions and texts; the incidents, substitutions and
// power moves; every player's energy, rating and experience; the finish record and the randomizer's last state)
// with the digest recorded when the case was written. A change that plays any of these matches differently fails
// here, whatever it was meant to speed up. The shipped cases follow the shipped design files: a deliberate change
// of those files (or of the match's rules) records their digests again from the failure messages.
namespace
{
// Texts that name players, teams, the score and the minute, so that the placeholders draw their players as the
// shipped languages make them do.
class CPlaceholderTexts final : public IGameLocalization
{
public:
    CPlaceholderTexts() { Register(this); }
    ~CPlaceholderTexts() override { Register(nullptr); }
    CPlaceholderTexts(const CPlaceholderTexts&) = delete;
    CPlaceholderTexts& operator=(const CPlaceholderTexts&) = delete;

    std::string Localize(const std::string& strId) override
    {
        return strId.rfind("##NAME_", 0) == 0
                   ? strId
                   : strId + " %equipoA% %jugadorA1% %delanteroB% %cartaA2% %resultado% %minuto% %equipoB%";
    }
    std::string LocalizeParam(const std::string& strId, const std::string&) override { return Localize(strId); }
    int GetLanguageType() override { return 0; }
};

struct SReplayCase
{
    const char* szName;
    // The shipped bundle against rival 8005, else the scenario's own design data against rival 8001.
    bool bShipped;
    uint32_t uSeed;
    int nStartMode;
    bool bFast;
    // Frames of a sixtieth of a second (as the benchmark plays), else of a tenth.
    bool bSixtieths;
    bool bPlaceholders;
    size_t nEvents;
    uint64_t uDigest;
};

// 64-bit FNV-1a.
uint64_t Digest(const std::string& strText)
{
    uint64_t uHash = 14695981039346656037ull;
    for (const char c : strText)
    {
        uHash ^= static_cast<unsigned char>(c);
        uHash *= 1099511628211ull;
    }
    return uHash;
}

class CMatchReplayTest : public testing::TestWithParam<SReplayCase>
{
};

TEST_P(CMatchReplayTest, PlaysTheRecordedMatch)
{
    const SReplayCase& c = GetParam();
    static const std::filesystem::path s_scenario = MatchScenario::WriteBundle(MatchScenario::DesignFiles());
    CLogCapture log;
    std::unique_ptr<CPlaceholderTexts> pTexts(c.bPlaceholders ? new CPlaceholderTexts() : nullptr);
    MatchScenario::CGame game(c.bShipped ? TestSupport::BundleDir() : s_scenario);
    ASSERT_EQ(game.m_content.GetFirstRefusal(), "");
    game.Player().GetStats().injCards = 1;
    CMatchEvent::ResetProcessCounters();
    CTeamData* pRival = game.Rival(c.bShipped ? 8005 : 8001);
    game.m_random.SetState(c.uSeed);
    std::unique_ptr<CMatch> pMatch = game.NewMatch(game.Home(), pRival);
    MatchScenario::CFinishCatcher finish(*pMatch);
    MatchScenario::PlayStarted(*pMatch, c.nStartMode, c.bFast, c.bSixtieths);
    ASSERT_EQ(pMatch->GetStateId(), CMatch::kStateFinished) << c.szName;
    ASSERT_TRUE(finish.bCaught) << c.szName;

    std::ostringstream ledger;
    for (const CMatchEvent* pEvent : pMatch->GetStats().events)
        MatchScenario::PutEvent(ledger, *pMatch, *pEvent, true);
    MatchScenario::PutPlayerStates(ledger, *pMatch);
    ledger << MatchScenario::Trace(*pMatch, finish.result) << "R " << game.m_random.GetState() << "\n";
    char szDigest[24];
    std::snprintf(szDigest, sizeof(szDigest), "0x%016" PRIx64 "ull", Digest(ledger.str()));
    EXPECT_EQ(pMatch->GetStats().events.size(), c.nEvents) << c.szName;
    EXPECT_EQ(Digest(ledger.str()), c.uDigest) << c.szName << " plays as " << szDigest;
}

// The seeds the match tests and the match benchmark play, and a few more.
const SReplayCase kReplayCases[] = {
    {"ScenarioFullFast", false, 7u, 0, true, false, false, 41, 0x875245ced82d7e5cull},
    {"ScenarioQuickFast", false, 12345u, 2, true, false, false, 45, 0x2c76b15ca4c33cc2ull},
    {"ScenarioPartialPlayed", false, 99u, 1, false, false, false, 45, 0x484fb144eb27eb65ull},
    {"ScenarioPartialFast", false, 1234u, 1, true, false, false, 38, 0x16ad786840bcbb24ull},
    {"ScenarioFullPlayed", false, 4242u, 0, false, false, false, 46, 0x8f56d134067885c6ull},
    {"ScenarioQuickPlayed", false, 4242u, 2, false, false, false, 44, 0xb3fdeeaf0d035d97ull},
    {"ScenarioSeedThreeFast", false, 3u, 1, true, false, false, 42, 0x6151b5bbbe05ea93ull},
    {"ScenarioSeedSixFast", false, 6u, 1, true, false, false, 46, 0x340b3aff5fb6dc00ull},
    {"ScenarioPlaceholdersPlayed", false, 99u, 1, false, false, true, 43, 0x9d4f8a7cd5178500ull},
    {"ScenarioPlaceholdersFast", false, 12345u, 2, true, false, true, 43, 0xe6ef4b4bf714a83cull},
    {"ShippedBenchSeedOne", true, 1u, 2, true, true, false, 39, 0x0060cc13eca5b8a6ull},
    {"ShippedBenchSeedTwo", true, 2u, 2, true, true, false, 42, 0x37523e058d3f1e73ull},
    {"ShippedBenchSeedThree", true, 3u, 2, true, true, false, 45, 0x2cdbc289512110e5ull},
    {"ShippedSweepFullFast", true, 7919u, 0, true, false, false, 43, 0xdb18b63c3b862d76ull},
    {"ShippedSweepFullPlayed", true, 15838u, 0, false, false, false, 44, 0x042b82a6628ca486ull},
    {"ShippedSweepPartialPlayed", true, 7920u, 1, false, false, false, 42, 0x31a78154034853b8ull},
    {"ShippedSweepQuickFast", true, 23759u, 2, true, false, false, 43, 0x4b643ba37e1b33ebull},
    {"ShippedPowerChargePartial", true, 7u, 1, false, false, false, 41, 0x282f52b370aaff40ull},
    {"ShippedPlaceholdersPlayed", true, 31676u, 0, false, false, true, 41, 0x3ef3f105eb9c9fa5ull},
    {"ShippedPlaceholdersFast", true, 5u, 2, true, true, true, 41, 0xaf9f7ac8bc099bc9ull},
};

INSTANTIATE_TEST_SUITE_P(Seeds, CMatchReplayTest, testing::ValuesIn(kReplayCases),
                         [](const auto& info) { return std::string(info.param.szName); });
} // namespace
