#include "classes/client/view/gui/boardanimation/CBoardLedSprite.h"
#include "classes/client/view/gui/boardanimation/CDisplayBoard.h"
#include "classes/client/view/gui/match/CMatchFieldComp.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/classes/client/view/gui/match/MatchBenchSupport.h"
#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::RunFrame;

constexpr int kBars = 30;

int Bars(const CMatchMainLayer& screen)
{
    const CGenericScrollList* pList = screen.GetEventList();
    return pList != nullptr && pList->GetList() != nullptr ? pList->GetList()->GetSlotCount() : 0;
}

// The live screen over the first challenge's match, played until it shows kBars event bars (or ends), then held
// there with a text over the whole LED board; null, the state skipped, when it cannot be.
class CLiveMatch
{
public:
    CLiveMatch(benchmark::State& state, const char* szHome) : m_home(std::filesystem::temp_directory_path() / szHome)
    {
        if (city_screens_bench::StartCity(state, "MATCH_BENCH_LOG", m_home) == nullptr)
            return;
        m_bCity = true;
        CChallenge* pChallenge = match_bench::PrepareChallengeMatch(m_record);
        m_pScreen = pChallenge != nullptr ? CMatchMainLayer::Push(pChallenge) : nullptr;
        if (m_pScreen == nullptr)
        {
            state.SkipWithError("the live screen did not open");
            return;
        }
        m_pScreen->retain();
        (void)city_screens_bench::Settle();
        m_pScreen->KickOff();
        for (int i = 0; i < 60000 && Bars(*m_pScreen) < kBars && !m_pScreen->IsFinished(); ++i)
            RunFrame();
        if (CMatch* pMatch = m_pScreen->GetMatch())
            pMatch->Pause();
        CDisplayBoard* pBoard = m_pScreen->GetPitch() != nullptr ? m_pScreen->GetPitch()->GetBoard() : nullptr;
        CDisplayBoard::TTextInfo text;
        text.text = "GOAL RIVERTOWN ROVERS 2-1";
        text.duration = 3600.0f;
        if (pBoard == nullptr || !pBoard->PlayText(text))
        {
            state.SkipWithError("the LED board took no text");
            return;
        }
        for (int i = 0; i < 120; ++i)
            RunFrame();
        m_pLeds = pBoard->HasEntries() ? pBoard->GetEntries().back().sprite : nullptr;
        if (m_pLeds == nullptr)
        {
            state.SkipWithError("the LED text left the board");
            return;
        }
        state.SetLabel(std::to_string(Bars(*m_pScreen)) + " bars, " + std::to_string(m_pLeds->LitLeds().size()) +
                       " lit LEDs");
    }
    ~CLiveMatch()
    {
        if (m_pScreen != nullptr)
        {
            if (CCityScene* pCity = CCityScene::GetCurrent(); pCity != nullptr && pCity->IsInStack(m_pScreen))
                (void)pCity->RemoveLayer(m_pScreen);
            for (int i = 0; i < 30; ++i)
                RunFrame();
            m_pScreen->Release();
            m_pScreen->release();
        }
        if (m_bCity)
            city_screens_bench::StopCity(m_home);
    }
    CLiveMatch(const CLiveMatch&) = delete;
    CLiveMatch& operator=(const CLiveMatch&) = delete;

    bool IsReady() const { return m_pLeds != nullptr; }
    CBoardLedSprite* GetLeds() const { return m_pLeds; }

private:
    std::filesystem::path m_home;
    bool m_bCity = false;
    CChallengeData m_record;
    CMatchMainLayer* m_pScreen = nullptr;
    CBoardLedSprite* m_pLeds = nullptr;
};

// A frame of the live screen in play: its event bars, both strength graphs, the small pitch and a text over the
// whole LED board. The time is the main thread's CPU time of the frame.
void BM_LiveMatchFrame(benchmark::State& state)
{
    CLiveMatch match(state, "live_match_bench_home");
    if (!match.IsReady())
        return;
    city_start_bench::TimeFrames(state);
}
BENCHMARK(BM_LiveMatchFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// The LED text layer of that frame alone: its update, its drawing and the flush of its batched quads.
void BM_LedTextLayerFrame(benchmark::State& state)
{
    CLiveMatch match(state, "led_text_bench_home");
    if (!match.IsReady())
        return;
    CBoardLedSprite* pLeds = match.GetLeds();
    city_start_bench::TimeFrames(state,
                                 [pLeds]
                                 {
                                     pLeds->Update(city_start_bench::kStep);
                                     pLeds->visit();
                                     sg2d::SGQuadBatch::shared().flush();
                                 });
}
BENCHMARK(BM_LedTextLayerFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(500);
} // namespace
