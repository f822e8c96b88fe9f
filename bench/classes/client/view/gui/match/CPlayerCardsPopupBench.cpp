/*
 * Times single frames of the card picker while its carousel is kept moving. A challenge match is
 * prepared in a started city, event types are tried until one gives at least three clash
 * candidates, and the picker is shown for that event. The timed loop sends the carousel to the
 * opposite end at a fixed interval, restarts the clock when it runs low, and measures only
 * RunFrame. The event has to outlive the picker, which sets the order of the clean-up.
 */
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/match/CMatchEventTimer.h"
#include "classes/client/view/gui/match/CPlayerCardsPopup.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/game/CMatchEvent.h"
#include "sg2d/sgMacros.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/classes/client/view/gui/match/MatchBenchSupport.h"
#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::RunFrame;
using city_start_bench::ThreadSeconds;

constexpr int kGlideFrames = 40;

// A frame of the live match's card picker while its carousel glides from one end to the other, its clock
// ticking (held short of the time-up). The time is the main thread's CPU time of the frame.
void BM_CardPickerFrame(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "card_picker_bench_home";
    if (city_screens_bench::StartCity(state, "MATCH_BENCH_LOG", home) == nullptr)
        return;
    CChallengeData record;
    CMatch* pMatch =
        match_bench::PrepareChallengeMatch(record) != nullptr ? CGameWorld::GetMatchMgr()->GetMatch() : nullptr;
    // The first event type whose clash offers the player a choice of cards.
    std::unique_ptr<CMatchEvent> pEvent;
    for (int nType = 0; pMatch != nullptr && nType < 200 && pEvent == nullptr; ++nType)
    {
        // A candidate event is owned by this pass and deleted at its end, unless it has enough
        // cards and is moved into pEvent, which also ends the search.
        std::unique_ptr<CMatchEvent> pDrawn(pMatch->CreateEvent(nType, &pMatch->GetHome(), &pMatch->GetAway(), true));
        if (pDrawn == nullptr)
            continue;
        pDrawn->ChooseClashCandidates({});
        if (pDrawn->GetClashCandidates().size() >= 3)
            pEvent = std::move(pDrawn);
    }
    CPlayerCardsPopup* pPicker = nullptr;
    if (pEvent != nullptr)
    {
        CPlayerCardsPopup::TPopupInitInfo info;
        // The picker gets a plain pointer; pEvent stays the owner for as long as the picker may be
        // on screen.
        info.event = pEvent.get();
        (void)CPlayerCardsPopup::Show(info);
        for (int i = 0; i < 120; ++i)
            RunFrame();
        pPicker = CPlayerCardsPopup::GetOpen();
    }
    CCardFlow* pFlow = pPicker != nullptr ? pPicker->GetCardFlow() : nullptr;
    // A missing picker or carousel counts as no cards, so one test covers each earlier failure;
    // with a single card there would be nothing to glide to.
    const int nCards = pFlow != nullptr ? static_cast<int>(pFlow->GetList().GetSlots().size()) : 0;
    if (nCards < 2)
        state.SkipWithError("no picker with several cards opened");
    else
    {
        state.SetLabel(std::to_string(nCards) + " cards");
        double fDraws = 0.0;
        int nFrame = 0;
        for (auto _ : state)
        {
            if (nFrame % kGlideFrames == 0)
            {
                // With 5 cards, frame 0 selects card 4, frame 40 card 0 and frame 80 card 4 again,
                // so the 400 iterations make ten glides.
                pFlow->SelectIndex((nFrame / kGlideFrames) % 2 == 0 ? nCards - 1 : 0, 1.0f);
                // The clock starts over before it runs out.
                if (CMatchEventTimer* pClock = pPicker->GetRunningClock();
                    pClock != nullptr && pClock->GetTimeLeft() < 5.0f)
                    pClock->Start(CPlayerCardsPopup::kCountdown);
            }
            ++nFrame;
            // Set to zero before each frame, so the value added to fDraws below is that frame's
            // draws alone.
            sg2d::g_uNumberOfDraws = 0;
            const double fStart = ThreadSeconds();
            RunFrame();
            state.SetIterationTime(ThreadSeconds() - fStart);
            fDraws += sg2d::g_uNumberOfDraws;
        }
        BenchSupport::ReportWork(state, "draws", fDraws);
    }
    // Runs after a failed set-up as well. The frames that follow come before the event is deleted,
    // since the popup was given its address.
    CPlayerCardsPopup::Withdraw();
    for (int i = 0; i < 60; ++i)
        RunFrame();
    pEvent.reset();
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_CardPickerFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(400);
} // namespace
