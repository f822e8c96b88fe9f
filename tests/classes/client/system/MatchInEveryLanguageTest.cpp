#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/common/game/CMatch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/system/TextsInLanguage.h"
#include "tests/classes/common/game/MatchScenario.h"
#include "tests/support/TestSupport.h"

// A match plays the same in every language: the players its texts name are drawn from the game's randomizer, so a
// language whose texts named other players, or named them in another order, would play another match. Each case
// plays a seeded match on the shipped content in the four languages and compares everything it decided but the
// words; and each language writes every placeholder of its texts.
namespace
{
struct SSeedCase
{
    const char* szName;
    uint32_t uSeed;
    int nStartMode;
    bool bFast;
    // Frames of a sixtieth of a second, else of a tenth.
    bool bSixtieths;
};

const SSeedCase kSeedCases[] = {
    {"BenchSeedOne", 1u, 2, true, true},          {"BenchSeedTwo", 2u, 2, true, true},
    {"BenchSeedThree", 3u, 2, true, true},        {"SweepFullFast", 7919u, 0, true, false},
    {"SweepFullPlayed", 15838u, 0, false, false}, {"SweepPartialPlayed", 7920u, 1, false, false},
    {"SweepQuickFast", 23759u, 2, true, false},   {"PowerChargePartial", 7u, 1, false, false},
    {"FullPlayed", 31676u, 0, false, false},      {"QuickFast", 5u, 2, true, true},
};

// Everything the match decided, without its words; the texts that keep a placeholder unwritten are added to
// strUnwritten.
std::string PlayIn(const TextsInLanguage::SLanguage& language, const SSeedCase& c, std::string& strUnwritten)
{
    TextsInLanguage::CTextsIn texts(language.nSystemCode);
    if (!texts.Show())
        return "no texts";
    MatchScenario::CGame game(TestSupport::BundleDir());
    game.Player().GetStats().injCards = 1;
    CMatchEvent::ResetProcessCounters();
    CTeamData* pRival = game.Rival(8005);
    game.m_random.SetState(c.uSeed);
    std::unique_ptr<CMatch> pMatch = game.NewMatch(game.Home(), pRival);
    MatchScenario::CFinishCatcher finish(*pMatch);
    MatchScenario::PlayStarted(*pMatch, c.nStartMode, c.bFast, c.bSixtieths);
    std::ostringstream ledger;
    for (const CMatchEvent* pEvent : pMatch->GetStats().events)
    {
        MatchScenario::PutEvent(ledger, *pMatch, *pEvent, false);
        for (const std::string* pText : {&pEvent->GetText(), &pEvent->GetClashText()})
            if (pText->find('%') != std::string::npos)
                strUnwritten += std::string(language.szName) + ": " + *pText + "\n";
    }
    MatchScenario::PutPlayerStates(ledger, *pMatch);
    ledger << MatchScenario::Trace(*pMatch, finish.result) << "R " << game.m_random.GetState() << "\n";
    return ledger.str();
}

class CMatchInEveryLanguageTest : public testing::TestWithParam<SSeedCase>
{
protected:
    CMatchInEveryLanguageTest() { CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir()); }
    ~CMatchInEveryLanguageTest() override { CKeloPlatformPaths::SetBundleDir({}); }
};

TEST_P(CMatchInEveryLanguageTest, PlaysTheSameMatch)
{
    const SSeedCase& c = GetParam();
    CLogCapture log;
    std::string strUnwritten;
    const std::string strEnglish = PlayIn(TextsInLanguage::kLanguages[0], c, strUnwritten);
    ASSERT_EQ(strEnglish.rfind("E ", 0), 0u) << strEnglish;
    for (const TextsInLanguage::SLanguage& language : TextsInLanguage::kLanguages)
    {
        std::string strWas;
        std::string strIs;
        const int nLine = MatchScenario::FirstDifference(strEnglish, PlayIn(language, c, strUnwritten), strWas, strIs);
        EXPECT_EQ(nLine, 0) << language.szName << " plays \"" << strIs << "\" where English plays \"" << strWas << "\"";
    }
    EXPECT_EQ(strUnwritten, "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, CMatchInEveryLanguageTest, testing::ValuesIn(kSeedCases),
                         [](const auto& info) { return std::string(info.param.szName); });
} // namespace
