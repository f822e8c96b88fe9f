#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/shell/CFrameworkLoaders.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CTextSlot.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/label_nodes/SGLabelTextureCache.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench/sg2d/SGBenchDirector.h"
#include "bench/support/BenchSupport.h"

namespace
{
constexpr int kRows = 1000;

// A view director over the bundle and a vertical list of 300 x 400 points on a running scene.
class CListBench
{
public:
    bool Start()
    {
        if (!sg2d_bench::UseBundleDirector(320, 480))
            return false;
        CFrameworkLoaders::Register();
        m_pDirector = new CGameViewDirector();
        CGameViewDirector::SetInstance(m_pDirector);
        if (!m_pDirector->Init())
            return false;
        m_pScene = sg2d::SGScene::create();
        sg2d::SGDirector::sharedDirector()->runWithScene(m_pScene);
        sg2d::SGDirector::sharedDirector()->mainLoop();
        m_pList = new CVList();
        m_pList->setContentSize(sg2d::SGSize(300, 400));
        m_pList->setPosition(sg2d::SGPoint(10, 40));
        CGenericScrollList::TGLInitInfo info;
        info.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(info);
        m_pScene->addChild(m_pList);
        return true;
    }
    ~CListBench()
    {
        if (m_pList != nullptr)
        {
            m_pList->removeFromParentAndCleanup(true);
            m_pList->release();
        }
        if (m_pDirector != nullptr)
        {
            m_pDirector->Shutdown();
            m_pDirector->release();
            CGameViewDirector::SetInstance(nullptr);
        }
        sg2d::SGPoolManager::sharedPoolManager()->pop();
        sg2d::SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        sg2d::SGDirector::sharedDirector()->purgeDirector();
    }
    // Rows "Row 0" to "Row 999"; a round other than 0 writes its number too, so that no text repeats an earlier
    // round's and every row is typeset.
    void Fill(int nRound = 0)
    {
        CTextSlot::STSInitInfo info;
        const std::string strPrefix = nRound == 0 ? "Row " : "Row " + std::to_string(nRound) + ".";
        for (int i = 0; i < kRows; ++i)
        {
            info.text = strPrefix + std::to_string(i);
            m_pList->AddSlot(info, false);
        }
    }

    CGameViewDirector* m_pDirector = nullptr;
    sg2d::SGScene* m_pScene = nullptr;
    CVList* m_pList = nullptr;
};

// One frame of a list of a thousand text rows gliding after a drag: the glide step, the rows' update with the
// culling, and the visit that draws the rows in view.
void BM_VListGlidingFrame(benchmark::State& state)
{
    CListBench bench;
    if (!bench.Start())
    {
        state.SkipWithError("needs GAME_BUNDLE_DIR and a headless GL context");
        return;
    }
    bench.Fill();
    CScrollList* pList = bench.m_pList->GetList();
    const float fTop = pList->getContainer()->getPosition().y;
    // The rows' first drawing (their textures) is not part of a frame of gliding.
    pList->update(0);
    bench.m_pScene->visit();
    glFinish();
    double fDraws = 0.0;
    for (auto _ : state)
    {
        const unsigned int uBefore = sg2d::g_uNumberOfDraws;
        sg2d::SGNode* pContainer = pList->getContainer();
        if (pContainer->getPosition().y > -400)
            pContainer->setPosition(sg2d::SGPoint(0, fTop));
        pList->SetScrollDistance(sg2d::SGPoint(0, 9));
        pList->ScrollStep(1.0f / 60);
        pList->update(1.0f / 60);
        glClear(GL_COLOR_BUFFER_BIT);
        bench.m_pScene->visit();
        sg2d::sgFlushQueuedQuads();
        fDraws += sg2d::g_uNumberOfDraws - uBefore;
    }
    glFinish();
    BenchSupport::ReportWork(state, "draws", fDraws);
    // What the labels' texture cache holds at the end: textures no label shows, and entries.
    const sg2d::SGLabelTextureCache* pCache = sg2d::SGLabelTextureCache::sharedCache();
    state.counters["idle_texture_kb"] = static_cast<double>(pCache->getIdleBytes()) / 1024;
    state.counters["cached_textures"] = static_cast<double>(pCache->getCount());
}
BENCHMARK(BM_VListGlidingFrame)->Unit(benchmark::kMicrosecond);

// A thousand text rows filled from their layout, then from their pool.
void BM_FillThousandRows(benchmark::State& state)
{
    CListBench bench;
    if (!bench.Start())
    {
        state.SkipWithError("needs GAME_BUNDLE_DIR and a headless GL context");
        return;
    }
    const bool bPooled = state.range(0) != 0;
    if (bPooled)
        bench.m_pDirector->RegisterPool(TLayoutClassName<CTextSlot>::kName, kRows);
    int nRound = 0;
    double fRows = 0.0;
    for (auto _ : state)
    {
        bench.Fill(++nRound);
        state.PauseTiming();
        fRows += bench.m_pList->GetList()->GetSlotCount();
        bench.m_pList->RemoveAllSlots();
        sg2d::SGPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
    bench.m_pDirector->ClearPools();
    BenchSupport::ReportWork(state, "rows", fRows);
}
BENCHMARK(BM_FillThousandRows)->Arg(0)->Arg(1)->ArgNames({"pooled"})->Unit(benchmark::kMillisecond);
} // namespace
