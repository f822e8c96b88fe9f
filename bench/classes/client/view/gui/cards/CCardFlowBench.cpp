#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/sgMacros.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"
#include "bench/support/BenchSupport.h"

namespace
{

// One finger on the GL view, in design points from the bottom left: 0 down, 1 moved, 2 lifted.
void Touch(int nPhase, float x, float y)
{
    sg2d::SGEGLViewProtocol* pView = sg2d::SGDirector::sharedDirector()->getOpenGLView();
    int nId = 1;
    float fx = x, fy = 480.0f - y;
    if (nPhase == 0)
        pView->handleTouchesBegin(1, &nId, &fx, &fy);
    else if (nPhase == 1)
        pView->handleTouchesMove(1, &nId, &fx, &fy);
    else
        pView->handleTouchesEnd(1, &nId, &fx, &fy);
}

// A finger sweeping the row back and forth at about 480 points a second: 8 points a frame, 30 frames a sweep.
struct CFinger
{
    void Step()
    {
        if (nFrame == 0)
            Touch(0, fX, 200);
        fX += fDirection * 8.0f;
        Touch(1, fX, 200);
        if (++nFrame == 30)
        {
            Touch(2, fX, 200);
            nFrame = 0;
            ++nSweeps;
            // Four sweeps one way, then four back, so the row stays within its cards.
            if (nSweeps % 4 == 0)
                fDirection = -fDirection;
            fX = fDirection < 0 ? 280.0f : 40.0f;
        }
    }
    float fX = 280.0f;
    float fDirection = -1.0f;
    int nFrame = 0;
    int nSweeps = 0;
};

// A frame of a carousel of 100 owned cards while a finger drags it, once warm: the main thread's CPU time of the
// touch and the frame together.
void BM_CardFlowDraggedFrame(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "card_flow_bench_home";
    if (!city_screens_bench::StartCity(state, "CARD_BENCH_LOG", home))
        return;
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
    pDirector->getOpenGLView()->setTouchDelegate(pDirector->getTouchDispatcher());
    CGamePlayerData* pPlayer = CGameWorld::GetPlayer()->GetPlayerData();
    std::map<int, CCard*> cards;
    std::vector<std::unique_ptr<CCard>> objects;
    for (const CCardDef* pDef : CGameContentMgr::GetInstance()->GetCardDefs())
    {
        if (cards.size() == 100)
            break;
        CCard::TInitInfo info;
        info.data = pPlayer->AddCard(pDef->GetID(), false);
        objects.emplace_back(CCard::Create(info));
        cards[pDef->GetID()] = objects.back().get();
    }
    auto* pFlow = new CCardFlow();
    pFlow->setContentSize(sg2d::SGSize(320, 400));
    pFlow->setPosition(sg2d::SGPoint(0, 40));
    CCityScene::GetCurrent()->GetOverlayNode()->addChild(pFlow, 100);
    CCardFlow::TCardFlowInitInfo info;
    info.pCards = &cards;
    info.bStatusPanel = true;
    info.bInfoPanels = true;
    if (!pFlow->Init(info) || pFlow->GetList().GetSlots().size() != 100)
        state.SkipWithError("the carousel did not lay out 100 cards");
    CFinger finger;
    // Warm: the pools and the glyphs the cards draw.
    for (int i = 0; i < 480; ++i)
    {
        finger.Step();
        city_start_bench::RunFrame();
    }
    double fDraws = 0.0;
    for (auto _ : state)
    {
        sg2d::g_uNumberOfDraws = 0;
        const double fStart = BenchSupport::ThreadSeconds();
        finger.Step();
        city_start_bench::RunFrame();
        state.SetIterationTime(BenchSupport::ThreadSeconds() - fStart);
        fDraws += sg2d::g_uNumberOfDraws;
    }
    // The draw calls a frame sends, the city's under the carousel among them.
    BenchSupport::ReportWork(state, "draws", fDraws);
    state.SetLabel("selected " + std::to_string(pFlow->GetList().GetSelectedIndex()));
    pFlow->Release();
    pFlow->removeFromParentAndCleanup(true);
    pFlow->release();
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_CardFlowDraggedFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->UseManualTime();
} // namespace
