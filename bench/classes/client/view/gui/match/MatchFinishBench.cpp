/*
 * Times how long the finish screen takes to fill itself from a match with something to show.
 * PrepareTracedMatch prepares a challenge match and writes incidents, a score and experience
 * straight into it, without playing it. The benchmark then creates one screen and calls Init on
 * that same object in each iteration, checking that it ends with eleven card slots. The first
 * failure ends the loop and is reported as an error.
 */
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "classes/common/game/CTeamPlayer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/classes/client/view/gui/match/MatchBenchSupport.h"
#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
// A prepared match given a full report: three goals, four incidents and eleven cards that earned experience.
CMatch* PrepareTracedMatch(CChallengeData& record)
{
    if (match_bench::PrepareChallengeMatch(record) == nullptr)
        return nullptr;
    CMatch* pMatch = CGameWorld::GetMatchMgr()->GetMatch();
    if (pMatch == nullptr)
        return nullptr;
    std::vector<CTeamPlayer*> home;
    // The bench follows the line-up because eleven home players are needed for the experience
    // below, and the line-up alone may have fewer.
    for (const CTeam::TPlayers* pPlayers : {&pMatch->GetHome().GetLineup(), &pMatch->GetHome().GetBench()})
        for (const auto& [nSlot, pPlayer] : *pPlayers)
            home.push_back(pPlayer);
    std::vector<CTeamPlayer*> away;
    for (const auto& [nSlot, pPlayer] : pMatch->GetAway().GetLineup())
        away.push_back(pPlayer);
    if (home.size() < 11 || away.size() < 4)
        return nullptr;
    // Even entries go to the home team and odd ones to the away team, so the three leading zeros
    // fall home, away, home. That matches the 2 to 1 score set below; change them together.
    const int kinds[] = {0, 0, 0, 1, 2, 3, 1};
    for (int i = 0; i < 7; ++i)
    {
        CMatch::TIncident incident;
        incident.kind = kinds[i];
        incident.team = i % 2 == 0 ? &pMatch->GetHome() : &pMatch->GetAway();
        // The last entry, i = 6, reads home[6], and i = 5 reads away[2], so the size check above
        // covers both lists. For i = 5 the incident gets kind 3, half 2 and minute 35.
        incident.player = i % 2 == 0 ? home[static_cast<size_t>(i)] : away[static_cast<size_t>(i / 2)];
        incident.half = 1 + i / 4;
        incident.minute = 5 + 6 * i;
        pMatch->GetStats().incidents.push_back(incident);
    }
    pMatch->GetStats().homeGoals = 2;
    pMatch->GetStats().awayGoals = 1;
    // The amounts run from 10 to 20, so each of the eleven players has a different, non-zero gain.
    for (size_t i = 0; i < 11; ++i)
        home[i]->AddMatchExperience(10 + static_cast<int>(i));
    return pMatch;
}

// The finish screen's Init over a league championship (experience cards and rows) with the traced match.
void BM_MatchFinishInit(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "match_finish_bench_home";
    if (!city_screens_bench::StartCity(state, "MATCH_BENCH_LOG", home))
        return;
    CChallengeData record;
    CMatch* pMatch = PrepareTracedMatch(record);
    CMatchFinish* pScreen =
        pMatch != nullptr ? GetOrCreateLayer<CMatchFinish>(CGameViewDirector::Get(), nullptr) : nullptr;
    // Holds a reference of our own, so the pointer stays valid through the loop and the clean-up.
    if (pScreen != nullptr)
        pScreen->retain();
    CMatchFinish::TMFInitInfo info;
    // Only the league is named here; the traced match is not passed but remains the match
    // manager's current one.
    info.championship = &CGameWorld::GetLeagueMgr()->m_league;
    bool bFine = pScreen != nullptr;
    double fSlots = 0.0;
    for (auto _ : state)
    {
        if (!bFine)
            break;
        bFine = pScreen->Init(info) && pScreen->GetCardSlots().size() == 11;
        // A full run of 30 iterations adds 11 each time and reports 330 card slots.
        fSlots += bFine ? static_cast<double>(pScreen->GetCardSlots().size()) : 0.0;
    }
    if (!bFine)
        state.SkipWithError("the finish screen did not fill");
    BenchSupport::ReportWork(state, "card_slots", fSlots);
    if (pScreen != nullptr)
    {
        // Release is the screen's own call and needs a live object, so it comes before release,
        // which gives back the reference taken by retain.
        pScreen->Release();
        pScreen->release();
    }
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_MatchFinishInit)->Unit(benchmark::kMillisecond)->Iterations(30);
} // namespace
