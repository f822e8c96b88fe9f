#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"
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

namespace
{
// After the power-move lesson the live screen asks the match for event type 27 so that the injury lesson follows:
// in a tutorial match (no injury by chance) that event must injure one of the home side's players, and it must never
// come by chance.
TEST(CMatchPowerMoveLessonTest, TheLessonsFollowUpInjuresAHomePlayerAndNeverComesByChance)
{
    CLogCapture log;
    MatchScenario::CGame game(TestSupport::BundleDir());
    const CMatchEventDef* pDef = game.m_content.FindMatchEventDefByType(27);
    ASSERT_NE(pDef, nullptr);
    for (const int32_t nRareness : pDef->GetRareness())
        EXPECT_EQ(nRareness, 0);
    for (const CMatchEventDef::SResultEntry& result : pDef->GetResults())
        EXPECT_EQ(result.nType, 11);

    game.m_random.SetState(7);
    std::unique_ptr<CMatch> pMatch = game.NewMatch(game.Home(), game.Rival(8005));
    pMatch->Start(1);
    pMatch->SetQueuedForcedType(27);
    const CMatchEvent* pFollowUp = nullptr;
    for (int nFrame = 0; nFrame < 20000 && pMatch->IsRunning() && pFollowUp == nullptr; ++nFrame)
    {
        pMatch->GetHome().Update(0.1f);
        pMatch->GetAway().Update(0.1f);
        pMatch->Update(0.1f);
        MatchScenario::SettleAsPlayer(*pMatch);
        for (const CMatchEvent* pEvent : pMatch->GetStats().events)
            if (pEvent->GetEventDef() == pDef)
                pFollowUp = pEvent;
    }
    ASSERT_NE(pFollowUp, nullptr);
    EXPECT_EQ(pFollowUp->GetOutcome(), 11);
    EXPECT_EQ(pFollowUp->GetAttacker(), &pMatch->GetHome());
    EXPECT_EQ(pMatch->GetStats().CollectIncidents(3, nullptr).size(), 1u);
}
} // namespace
