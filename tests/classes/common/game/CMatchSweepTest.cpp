/*
 * Sweeps 24 seeds, three start modes and two speeds, 144 matches in all, through one checker.
 * CheckMatch rebuilds goals, cards, substitutions and bonuses from the event list, compares them
 * with the statistics, incidents and player states the match kept, and returns the contradictions
 * as text. The test body sets the random state before each match, plays it, hands it to the
 * checker and merges what it saw into shared totals. The totals and the captured log are judged
 * once, after the loops: consistency is asked of the single match, coverage of the whole sweep.
 */
#include "classes/common/game/CMatch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/game/MatchScenario.h"
#include "tests/support/TestSupport.h"

// Many matches on the shipped content, in every start mode, fast and played: each must agree with itself, and
// together they must reach every outcome, power moves of both sides, injuries and sendings-off.
namespace
{
// Union over all matches of the sweep. Sets fold repeats, so the final comparison fails on a value
// that never came up as well as on one that should not exist.
struct SSweepTotals
{
    std::set<int> outcomes;
    std::set<char> powerMoveSides;
    std::set<int> incidentKinds;
    int nSubstitutions = 0;
};

std::string CardNameOf(const CTeamPlayer* pPlayer)
{
    return MatchScenario::CardName(pPlayer);
}

// What one match breaks of the rules that tie its events, incidents, players and score together.
std::string CheckMatch(const CMatch& match)
{
    // Faults pile up here instead of ending the check at the first one, so a broken match reports
    // everything that disagrees in one go.
    std::ostringstream faults;
    const CMatch::TMatchStats& stats = match.GetStats();
    if (match.GetStateId() != CMatch::kStateFinished)
        faults << "ends in state " << match.GetStateId() << "; ";
    std::map<const CMatchTeam*, int> goals;
    std::map<const CTeamPlayer*, int> yellows;
    std::map<const CTeamPlayer*, int> reds;
    std::map<const CMatchTeam*, int> substitutionEvents;
    int nHalf = 0;
    int nMinute = 0;
    int nBonuses = 0;
    int nClosing = 0;
    for (const CMatchEvent* pEvent : stats.events)
    {
        // Half and minute are compared as a pair: the minute may drop when the half rises, so 1:48
        // followed by 2:46 passes, while 1:48 followed by 1:47 is a fault.
        if (pEvent->GetHalf() < nHalf || (pEvent->GetHalf() == nHalf && pEvent->GetMinute() < nMinute))
            faults << "time goes back at " << pEvent->GetHalf() << ":" << pEvent->GetMinute() << "; ";
        nHalf = pEvent->GetHalf();
        nMinute = pEvent->GetMinute();
        const int nType = pEvent->GetEventDef() ? pEvent->GetEventDef()->GetType() : -1;
        // Only the kick-off comes before the clock; nothing comes after a half's whistle but the next half.
        if (nHalf > 2 || nMinute < 0 || (nHalf == 0 && pEvent != stats.events.front()) || nClosing == 2 ||
            (nClosing == 1 && nHalf == 1))
            faults << "event type " << nType << " outside the match at " << nHalf << ":" << nMinute << "; ";
        // Counted after the range check above, so a whistle is judged by the whistles before it;
        // counted earlier, the half-time whistle would fail its own check.
        nClosing += nType == 1 || nType == 3 ? 1 : 0;
        if (pEvent->GetOutcome() == 2)
            ++goals[pEvent->GetAttacker()];
        if (pEvent->GetOutcome() == 10)
            ++substitutionEvents[pEvent->GetAttacker()];
        for (const CTeamPlayer* pPlayer : pEvent->GetCardList())
            ++yellows[pPlayer];
        for (const CTeamPlayer* pPlayer : pEvent->GetSentOffList())
            ++reds[pPlayer];
        nBonuses += pEvent->HasStrategyBonus() ? 1 : 0;
    }
    if (nClosing != 2)
        faults << nClosing << " half and full time whistles; ";
    if (nBonuses != stats.strategyBonusCount)
        faults << "strategy bonuses " << stats.strategyBonusCount << " for " << nBonuses << " events; ";
    const size_t nGoalIncidents = stats.CollectIncidents(0, nullptr).size();
    // Looking up a side that never scored inserts a zero, so a goalless match compares 0 with 0.
    // The incident list must hold the goals of both sides together.
    if (goals[&match.GetHome()] != stats.homeGoals || goals[&match.GetAway()] != stats.awayGoals ||
        nGoalIncidents != static_cast<size_t>(stats.homeGoals + stats.awayGoals))
        faults << "score " << stats.homeGoals << "-" << stats.awayGoals << " for goal events "
               << goals[&match.GetHome()] << "-" << goals[&match.GetAway()] << " and " << nGoalIncidents
               << " goal incidents; ";
    std::map<const CTeamPlayer*, int> cardIncidents;
    for (const CMatch::TIncident& incident : stats.incidents)
        if (incident.kind == 1 || incident.kind == 2)
            ++cardIncidents[incident.player];
    for (const CMatchTeam* pSide : {&match.GetHome(), &match.GetAway()})
    {
        // More substitution events than changes made is accepted; a change without its event, or a
        // fourth change, is not.
        if (pSide->GetSubstitutionsMade().size() > 3 ||
            static_cast<int>(pSide->GetSubstitutionsMade().size()) > substitutionEvents[pSide])
            faults << pSide->GetSubstitutionsMade().size() << " substitutions for " << substitutionEvents[pSide]
                   << " substitution events; ";
        if (pSide->GetPowerMoveCharge() < 0 || pSide->GetPowerMoveCharge() > 100)
            faults << "charge " << pSide->GetPowerMoveCharge() << "; ";
        // The bench is walked as well because a player taken off sits there, and the cards shown
        // before the change must still add up.
        for (const CTeam::TPlayers* pPlayers : {&pSide->GetLineup(), &pSide->GetBench()})
            for (const auto& [nSlot, pPlayer] : *pPlayers)
            {
                const bool bKeeper = pPlayer->GetCardDef() && pPlayer->GetCardDef()->GetType() == 0;
                // A yellow weighs 1 and a red 2, capped at 2: one yellow gives 1, two yellows give
                // 2, a yellow and a red give min(2, 3) = 2. Keepers are expected to stay at 0
                // whatever they were shown, though the incident count below still applies to them.
                const int nExpected = bKeeper ? 0 : std::min(2, yellows[pPlayer] + 2 * reds[pPlayer]);
                if (pPlayer->GetSanction() != nExpected)
                    faults << "player " << CardNameOf(pPlayer) << " sanction " << pPlayer->GetSanction() << " for "
                           << yellows[pPlayer] << " yellow and " << reds[pPlayer] << " red; ";
                if (cardIncidents[pPlayer] != yellows[pPlayer] + reds[pPlayer])
                    faults << "player " << CardNameOf(pPlayer) << " card incidents " << cardIncidents[pPlayer] << "; ";
                if (pPlayer->GetEnergy() < 0.0f || pPlayer->GetEnergy() > pPlayer->GetMaxEnergy() ||
                    pPlayer->GetSpentEnergy() < 0.0f)
                    faults << "player " << CardNameOf(pPlayer) << " energy " << pPlayer->GetEnergy() << "; ";
            }
    }
    return faults.str();
}

TEST(CMatchSweepTest, EveryMatchAgreesWithItselfAndTheSweepReachesEveryOutcome)
{
    CLogCapture log;
    MatchScenario::CGame game(TestSupport::BundleDir());
    EXPECT_EQ(game.m_content.GetFirstRefusal(), "");
    game.Player().GetStats().injCards = 1;
    CTeamData* pRival = game.Rival(8005);
    // The log is read as a whole at the end, so what loading the content wrote is dropped first.
    log.Clear();
    SSweepTotals totals;
    for (uint32_t uSeed = 1; uSeed <= 24; ++uSeed)
        for (int nMode = 0; nMode <= 2; ++nMode)
            for (bool bFast : {true, false})
            {
                // The speed is left out of the state, so the fast and the played match of a seed
                // and mode start from the same draws. Modes stay below 7919, so no two pairs
                // collide: seed 2 in mode 1 gives 15839.
                game.m_random.SetState(uSeed * 7919u + static_cast<uint32_t>(nMode));
                std::unique_ptr<CMatch> pMatch = game.NewMatch(game.Home(), pRival);
                pMatch->Start(nMode);
                if (bFast)
                    pMatch->SetFastMode(true);
                // A match still unfinished after these frames does not hang the sweep; CheckMatch
                // reports the state it was left in.
                MatchScenario::PlayFrames(*pMatch, 0.1f, 200000);
                EXPECT_EQ(CheckMatch(*pMatch), "")
                    << "seed " << uSeed << " mode " << nMode << (bFast ? " fast" : " played");
                // The match dies at the end of this pass, so the totals take plain values and keep
                // no pointers into it.
                for (const CMatchEvent* pEvent : pMatch->GetStats().events)
                    totals.outcomes.insert(pEvent->GetOutcome());
                for (const CMatchPowerMove* pMove : pMatch->GetStats().powerMoves)
                    totals.powerMoveSides.insert(MatchScenario::SideName(*pMatch, pMove->GetSide()));
                for (const CMatch::TIncident& incident : pMatch->GetStats().incidents)
                    totals.incidentKinds.insert(incident.kind);
                totals.nSubstitutions += static_cast<int>(pMatch->GetAway().GetSubstitutionsMade().size());
            }
    EXPECT_EQ(totals.outcomes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(totals.powerMoveSides, (std::set<char>{'A', 'H'}));
    EXPECT_EQ(totals.incidentKinds, (std::set<int>{0, 1, 2, 3}));
    // Only the away side's changes were added up, so this asks that the rival made at least one.
    EXPECT_GT(totals.nSubstitutions, 0);
    // Without a command manager the finish command is refused; nothing else may go wrong.
    for (const std::string& strLine : log.Lines())
        EXPECT_EQ(strLine.rfind("WARN: CMatch::Finish(): the finish command of match ", 0), 0u) << strLine;
}
} // namespace
