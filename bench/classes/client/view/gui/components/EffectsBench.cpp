#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/components/CFoilNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/shaders/SGShaderCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/sg2d/SGBenchDirector.h"
#include "bench/sg2d/SGBenchView.h"

using namespace sg2d;
using namespace sg2d_bench;

namespace
{
constexpr const char* kFont = "common/resources/fonts/DINPro-Bold.ttf";

// A shadow label as a layout gives it: the game's font at 16 points, with the layout's box or none.
CShadowLabel* ShadowLabel(const std::string& strText, const SGSize& box = SGSize(0, 0))
{
    CShadowLabel* pLabel = new CShadowLabel();
    pLabel->autorelease();
    if (box.width > 0)
        pLabel->OnSGBPropertySize("dimensions", box);
    pLabel->OnSGBPropertyFontTTF("fontName", SGString::create(kFont));
    pLabel->OnSGBPropertyFloat("fontSize", 16.0f);
    pLabel->OnSGBPropertyString("shadowColor", SGString::create("0,0,0"));
    CShadowLabel::TShadowLabelInitInfo info;
    info.strText = strText;
    static_cast<void>(pLabel->Init(info));
    return pLabel;
}

// A text of the length that differs from every other call's (a number at its end), so that each call typesets it.
std::string TextOf(size_t uLength, int nCall)
{
    std::string strText;
    const std::string strWords = nCall % 2 ? "Partido ganado por goleada " : "Entrenamiento completado ";
    while (strText.size() < uLength)
        strText += strWords;
    const std::string strNumber = " " + std::to_string(nCall);
    return strText.substr(0, uLength - std::min(uLength, strNumber.size())) + strNumber;
}

// Frames of the screen, each visited, drawn and waited for, after a first one outside the measure (programs
// compiled, textures and the foil grid made).
void MeasureFrames(benchmark::State& state, SGNode* pScreen)
{
    pScreen->visit();
    FinishFrame();
    FrameTimes frames;
    const double fCpuStart = ProcessCpuMs();
    for (auto _ : state)
    {
        frames.start();
        glClear(GL_COLOR_BUFFER_BIT);
        pScreen->visit();
        FinishFrame();
        frames.stop();
    }
    ReportAllThreadsCpu(state, fCpuStart);
    frames.report(state);
}

// A shadow label's text change to a text not shown before: typeset once, its shadow taking the same texture.
void BM_ShadowLabelSetString(benchmark::State& state)
{
    if (!UseBundleDirector(kViewWidth, kViewHeight))
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no GAME_BUNDLE_DIR");
        return;
    }
    CShadowLabel* pLabel = ShadowLabel("");
    pLabel->retain();
    const size_t uLength = static_cast<size_t>(state.range(0));
    int i = 0;
    double fPixels = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::string strText = TextOf(uLength, i++);
        state.ResumeTiming();
        pLabel->SetString(strText.c_str());
        fPixels += pLabel->getContentSize().width * pLabel->getContentSize().height;
    }
    BenchSupport::ReportWork(state, "label_points", fPixels);
    pLabel->release();
    SGPoolManager::sharedPoolManager()->pop();
    SGDirector::sharedDirector()->purgeDirector();
}
BENCHMARK(BM_ShadowLabelSetString)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

// One frame of a screen holding 50 shadow labels that do not change: visited, drawn and waited for.
void BM_FrameOfStaticShadowLabels(benchmark::State& state)
{
    if (!UseBundleDirector(kViewWidth, kViewHeight))
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no GAME_BUNDLE_DIR");
        return;
    }
    SGNode* pScreen = SGNode::create();
    pScreen->retain();
    // Arg 1: the same texts as 100 plain engine labels (a shadow label draws two), for comparison; arg 2: shadow
    // labels in a box of 180 x 24 points, as a layout's "dimensions" gives them.
    const bool bPlain = state.range(0) == 1;
    const SGSize box = state.range(0) == 2 ? SGSize(180, 24) : SGSize(0, 0);
    for (int i = 0; i < 50; ++i)
    {
        const std::string strText = "Jugador " + std::to_string(i + 1) + ": 1.250.000";
        const SGPoint position(static_cast<float>(20 + i % 5 * 190), static_cast<float>(20 + i / 5 * 60));
        for (int j = 0; j < (bPlain ? 2 : 1); ++j)
        {
            SGNode* pLabel =
                bPlain ? static_cast<SGNode*>(SGLabelTTF::create(strText.c_str(), kFont, 16.0f)) : ShadowLabel(strText);
            pLabel->setPosition(SGPoint(position.x + static_cast<float>(j), position.y - static_cast<float>(j)));
            pScreen->addChild(pLabel);
        }
    }
    SGPoolManager::sharedPoolManager()->pop();
    MeasureFrames(state, pScreen);
    pScreen->release();
    SGDirector::sharedDirector()->purgeDirector();
}
BENCHMARK(BM_FrameOfStaticShadowLabels)
    ->ArgName("plain1_boxed2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// A card of 110 x 150 points: a coloured face and a stripe, as foil or plain.
SGNode* Card(bool bFoil, int i)
{
    SGNode* pCard = nullptr;
    if (bFoil)
    {
        CFoilNode* pFoil = new CFoilNode();
        pFoil->autorelease();
        pCard = pFoil;
    }
    else
    {
        pCard = SGNode::create();
    }
    pCard->setContentSize(SGSize(110, 150));
    pCard->addChild(SGLayerColor::createWithColorAndSize(sgColor4B{60, 70, 120, 255}, 110, 150));
    SGLayerColor* pStripe = SGLayerColor::createWithColorAndSize(sgColor4B{230, 200, 60, 255}, 110, 20);
    pStripe->setPosition(SGPoint(0, 100));
    pCard->addChild(pStripe);
    if (bFoil)
        static_cast<void>(static_cast<CFoilNode*>(pCard)->Init(CBaseSGBLayer::TSGBInitInfo()));
    pCard->setPosition(SGPoint(static_cast<float>(20 + i % 5 * 180), static_cast<float>(40 + i / 5 * 300)));
    return pCard;
}

// A frame of one or ten cards, foil (arg 1) or plain (arg 0): the foil card's cost is the difference.
void BM_FrameOfCards(benchmark::State& state)
{
    // One context for every case: the foil nodes' shared grid, made once, holds GL objects of it.
    static const bool bReady = UseBundleDirector(kViewWidth, kViewHeight) && CShaderMgr().Init();
    if (!bReady)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no GAME_BUNDLE_DIR");
        return;
    }
    const bool bFoil = state.range(1) != 0;
    if (bFoil &&
        SGShaderCache::sharedShaderCache()->programForKey(CShaderMgr::ProgramName(CShaderMgr::kFoil)) == nullptr)
    {
        state.SkipWithError("no foil program in the bundle");
        return;
    }
    SGNode* pScreen = SGNode::create();
    pScreen->retain();
    for (int i = 0; i < state.range(0); ++i)
        pScreen->addChild(Card(bFoil, i));
    SGPoolManager::sharedPoolManager()->pop();
    MeasureFrames(state, pScreen);
    pScreen->release();
    SGPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_FrameOfCards)
    ->ArgNames({"cards", "foil"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace
