#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/shell/CFrameworkLoaders.h"
#include "extensions/SGBReader/SGBEncoder.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/platform/SGFileUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/sg2d/SGBenchDirector.h"
#include "bench/support/BenchSupport.h"
#include "tools/sgbc/SGBTextParser.h"

using namespace sg2d;

namespace
{
class CBenchSlot : public CBaseSGBLayer
{
};

const char* const kSlot = "benchSlot";
const char* const kSlotPath = "common/resources/layout/bench/benchSlot.sgbi";

// A slot of 149 nodes: its root and 37 groups of a node with a coloured panel, a layer and an inner node.
std::string SlotText()
{
    std::string strText = "sequence 0 \"in\" 0.3\nnode benchSlot {\n    Size contentSize 300 60 absolute\n";
    for (int i = 0; i < 37; ++i)
    {
        const std::string strX = std::to_string(i * 8 % 300);
        strText += "    node SGNode {\n        Position position " + strX +
                   " 30 bottomLeft\n"
                   "        node SGLayerColor {\n            Size contentSize 6 6 absolute\n"
                   "            Color3 color 10 20 30\n        }\n"
                   "        node SGLayer {\n            Size contentSize 6 6 absolute\n        }\n"
                   "        node SGNode {\n            Position position 1 1 bottomLeft\n        }\n    }\n";
    }
    return strText + "}\n";
}

// A bundle of its own holding the slot's layout, the view director over a headless context, and the slot's
// class registered with a pool; torn down with the object.
class CSlotBench
{
public:
    bool SetUp()
    {
        if (!sg2d_bench::UseBundleDirector(320, 480))
            return false;
        m_bundle = std::filesystem::temp_directory_path() / ("gui_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories((m_bundle / kSlotPath).parent_path());
        extension::SGBDocument document;
        std::string strError;
        if (!sgbc::SGBTextParser::parse(SlotText(), "benchSlot.sgbt", document, strError))
            return false;
        const std::vector<uint8_t> bytes = extension::SGBEncoder::encode(document);
        std::ofstream(m_bundle / kSlotPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        CSpriteMgr::SetInstance(&m_sprites);
        CResourceMgr::SetInstance(&m_resources);
        m_sprites.Init();
        m_resources.Init();
        CFrameworkLoaders::Register();
        m_pDirector = new CGameViewDirector();
        CGameViewDirector::SetInstance(m_pDirector);
        if (!m_pDirector->Init())
            return false;
        // The face sheet came from the game's bundle; the slot's layout comes from this one.
        SGFileUtils::setBundlePath(m_bundle.string());
        m_pDirector->GetLoaderLibrary()->registerSGNodeLoader(kSlot, CGenericLoader<CBenchSlot>::loader(kSlot));
        m_pDirector->RegisterPool(kSlot, 4);
        m_pList = SGNode::create();
        m_pList->retain();
        return true;
    }

    ~CSlotBench()
    {
        if (m_pList != nullptr)
            m_pList->release();
        if (m_pDirector != nullptr)
        {
            m_pDirector->ClearPools();
            m_pDirector->Shutdown();
            CGameViewDirector::SetInstance(nullptr);
            m_pDirector->release();
        }
        SGPoolManager::sharedPoolManager()->pop();
        m_resources.Shutdown();
        CResourceMgr::SetInstance(nullptr);
        CSpriteMgr::SetInstance(nullptr);
        SGDirector::sharedDirector()->purgeDirector();
        std::error_code error;
        std::filesystem::remove_all(m_bundle, error);
    }

    CGameViewDirector* m_pDirector = nullptr;
    SGNode* m_pList = nullptr;

private:
    std::filesystem::path m_bundle;
    CSpriteMgr m_sprites;
    CResourceMgr m_resources;
};

// Uses a slot as a list does: added, initialised, then given back (parked in its pool, or destroyed without one).
// True when the slot was initialised.
bool UseAndGiveBack(SGNode* pList, CBaseSGBLayer* pSlot)
{
    pList->addChild(pSlot);
    const bool bInitialised = pSlot->Init(CSceneLayer::TInitInfo());
    CBaseSGBLayer::ReturnToPool(pSlot);
    SGPoolManager::sharedPoolManager()->pop();
    return bInitialised;
}

// The slot read from its layout each time (the layout's bytes cached by the resource manager).
void BM_SlotOf149NodesFromItsLayout(benchmark::State& state)
{
    CSlotBench bench;
    if (!bench.SetUp())
    {
        state.SkipWithError("needs GAME_BUNDLE_DIR and a headless GL context");
        return;
    }
    double fSlots = 0.0;
    for (auto _ : state)
    {
        CBaseSGBLayer* pSlot = bench.m_pDirector->LoadSGB(kSlotPath, nullptr);
        if (pSlot == nullptr)
        {
            state.SkipWithError("the slot's layout was not read");
            return;
        }
        pSlot->SetSGBName("");
        fSlots += UseAndGiveBack(bench.m_pList, pSlot) ? 1.0 : 0.0;
    }
    BenchSupport::ReportWork(state, "slots", fSlots);
}
BENCHMARK(BM_SlotOf149NodesFromItsLayout)->Unit(benchmark::kMicrosecond);

// The same slot handed out by its pool and parked again.
void BM_SlotOf149NodesFromItsPool(benchmark::State& state)
{
    CSlotBench bench;
    if (!bench.SetUp())
    {
        state.SkipWithError("needs GAME_BUNDLE_DIR and a headless GL context");
        return;
    }
    CBaseSGBLayer* pFirst = bench.m_pDirector->LoadSGB(kSlotPath, nullptr);
    if (pFirst == nullptr || !bench.m_pDirector->ReturnToPool(pFirst, kSlot))
    {
        state.SkipWithError("the slot's layout was not read");
        return;
    }
    double fSlots = 0.0;
    for (auto _ : state)
        fSlots += UseAndGiveBack(bench.m_pList, bench.m_pDirector->GetOrCreateNode(kSlot, nullptr)) ? 1.0 : 0.0;
    BenchSupport::ReportWork(state, "slots", fSlots);
}
BENCHMARK(BM_SlotOf149NodesFromItsPool)->Unit(benchmark::kMicrosecond);
} // namespace
