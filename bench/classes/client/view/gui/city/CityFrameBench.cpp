#include "classes/client/view/gui/city/CBulletinTicker.h"
#include "classes/client/view/gui/city/CCityTaskList.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/cocoa/SGArray.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::RunFrame;

template <class T> T* FindBelow(sg2d::SGNode* pNode)
{
    if (auto* pFound = dynamic_cast<T*>(pNode))
        return pFound;
    sg2d::SGArray* pChildren = pNode->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        if (T* pFound = FindBelow<T>(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i))))
            return pFound;
    return nullptr;
}

// Every free plot gets a building under construction: each unique kind once, shops on the rest.
void BuildEveryPlot()
{
    CCityData* pCity = CityLookup::City();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pCity == nullptr || pContent == nullptr)
        return;
    std::set<int32_t> taken;
    for (const auto& [nId, pBuilding] : pCity->GetBuildings())
        taken.insert(pBuilding->GetSlot());
    const int32_t kinds[] = {401, 402, 403, 404, 405, 407, 409, 410, 411, 412};
    size_t uNext = 0;
    for (const CCitySlotDef* pSlot : pContent->GetCitySlotDefs())
    {
        if (taken.count(pSlot->GetID()) != 0)
            continue;
        const int32_t nDef = uNext < std::size(kinds) ? kinds[uNext++] : 406;
        (void)pCity->AddBuilding(pSlot->GetID(), nDef, false);
    }
}

// A frame of the city: every plot built and its crane running, the task drawer open on the city's five or more
// constructions, and the ticker scrolling a new note every four seconds. CPU is the main thread's.
void BM_CityFrame(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "city_bench_home";
    CCityScene* pCity = city_screens_bench::StartCity(state, "CITY_BENCH_LOG", home);
    if (pCity == nullptr)
        return;
    BuildEveryPlot();
    if (auto* pTasks = FindBelow<CCityTaskList>(pCity))
        pTasks->Open(CCityTaskList::kTabCity);
    else
        state.SetLabel("no task bar");
    for (int i = 0; i < 120; ++i)
        RunFrame();
    int nFrame = 0;
    double fDraws = 0.0;
    for (auto _ : state)
    {
        if (nFrame++ % 240 == 0)
            if (CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr())
                (void)pBulletin->AddNote(0, "A construction is under way", 1);
        city_start_bench::RunCountedFrame(fDraws);
    }
    BenchSupport::ReportWork(state, "draws", fDraws);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
} // namespace
