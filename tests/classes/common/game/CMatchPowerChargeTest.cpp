#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchTeam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/game/MatchScenario.h"
#include "tests/support/TestSupport.h"

// The shipped match data must let a new player's team charge its power move within a match: the match screen's
// power-move lessons wait for that charge in a newcomer's match, which spends many of its events on the first
// injury.
namespace
{
struct SChargeCase
{
    const char* name;
    int mode;         // the start mode of the match
    int injuredCards; // the player's injured-cards statistic (0: the newcomer's injury weighting)
    uint32_t charged; // of the 24 matches, at least this many charge the home side
};

class CMatchPowerChargeTest : public testing::TestWithParam<SChargeCase>
{
};

TEST_P(CMatchPowerChargeTest, TheHomeSideChargesItsMoveMostlyBeforeHalfTime)
{
    const SChargeCase& c = GetParam();
    CLogCapture log;
    MatchScenario::CGame game(TestSupport::BundleDir());
    ASSERT_EQ(game.m_content.GetFirstRefusal(), "");
    game.Player().GetStats().injCards = c.injuredCards;
    CTeamData* pRival = game.Rival(8005);
    constexpr uint32_t kMatches = 24;
    uint32_t nByHalfTime = 0;
    uint32_t nCharged = 0;
    std::ostringstream uncharged;
    for (uint32_t uSeed = 1; uSeed <= kMatches; ++uSeed)
    {
        game.m_random.SetState(uSeed * 7919u + static_cast<uint32_t>(c.mode));
        std::unique_ptr<CMatch> pMatch = game.NewMatch(game.Home(), pRival);
        pMatch->Start(c.mode);
        int nHalf = -1;
        // The player settles the clashes but keeps the charge: the move is never launched.
        for (int nFrame = 0; nFrame < 200000 && pMatch->IsRunning() && nHalf < 0; ++nFrame)
        {
            pMatch->GetHome().Update(0.1f);
            pMatch->GetAway().Update(0.1f);
            pMatch->Update(0.1f);
            if (pMatch->GetHome().GetPowerMoveState() == CMatchTeam::kReady)
                nHalf = pMatch->GetStats().half;
            else
                MatchScenario::SettleAsPlayer(*pMatch);
        }
        if (nHalf < 0)
            uncharged << " " << uSeed << " (" << pMatch->GetHome().GetPowerMoveCharge() << ")";
        nCharged += nHalf >= 0 ? 1 : 0;
        nByHalfTime += nHalf >= 0 && nHalf <= 1 ? 1 : 0;
    }
    EXPECT_GE(nCharged, c.charged) << "matches whose home side never reached a usable charge:" << uncharged.str();
    EXPECT_GE(nByHalfTime * 2, kMatches) << "charged by half time in " << nByHalfTime << " of " << kMatches;
}

const SChargeCase kCases[] = {
    {"NewcomerFullMatch", 0, 0, 24},
    {"NewcomerTutorialMatch", 1, 0, 24},
    {"PlayerWithAnInjuryBehind", 0, 1, 20},
};
INSTANTIATE_TEST_SUITE_P(Shipped, CMatchPowerChargeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SChargeCase>& info) { return std::string(info.param.name); });
} // namespace
