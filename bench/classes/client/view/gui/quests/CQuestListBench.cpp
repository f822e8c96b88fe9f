/*
 * Measures the missions page of the quest screen in two ways: building its rows again, and drawing
 * it while it scrolls. Both benchmarks make a CQuestScreen, which starts the city, registers and
 * activates generated quests, and only then opens the screen on them. A set-up failure is reported
 * through the benchmark state and leaves the list pointer null, which the benchmarks test before
 * timing. The running city is a member of that object, so the list may be used only while the
 * object is in scope.
 */
#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/quests/CQuestEventTab.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/quest/CQuestMgrData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::RunFrame;
using city_start_bench::ThreadSeconds;

// Nine groups of eight give 72 generated missions, on top of those the quest book already has.
constexpr int kGroups = 9;
constexpr int kPerGroup = 8;

// The city started offline with eight more missions in each of the nine groups, and the quest screen open on them.
class CQuestScreen
{
public:
    // A constructor cannot return a failure, so each early return below leaves m_pList null for
    // the caller to find.
    CQuestScreen(benchmark::State& state, const char* szHome) : m_city(state, "QUEST_BENCH_LOG", szHome)
    {
        if (!m_city.IsRunning())
            return;
        CQuestMgrData* pBook = QuestScreens::Book();
        CGameContentMgr* pContent = CGameContentMgr::GetInstance();
        if (pBook == nullptr || pContent == nullptr)
        {
            state.SkipWithError("no quest book");
            return;
        }
        for (int nGroup = 1; nGroup <= kGroups; ++nGroup)
            for (int i = 0; i < kPerGroup; ++i)
            {
                // Group 1 starts at 70100 and group 9 ends at 70907. The step of 100 keeps the ids
                // distinct as long as kPerGroup is not above 100.
                const int nId = 70000 + nGroup * 100 + i;
                const std::string strJson = "{\"ID\":" + std::to_string(nId) +
                                            ",\"type\":10,\"fType\":0,\"catId\":" + std::to_string(nGroup) +
                                            ",\"priority\":" + std::to_string(100 + i) +
                                            ",\"name\":\"##IDS_QUEST_15##\",\"desc\":\"##IDS_QUEST_15_DESC##\","
                                            "\"title\":\"##IDS_QUEST_15_TITLE##\",\"requisites\":{\"quantity\":5,"
                                            "\"screenId\":99}}";
                CJson::Ptr json = CJson::Parse(strJson);
                auto* pDef = new CQuestDef();
                // The tests run in this order: a text that did not parse is never loaded, and a
                // definition that did not load is never registered. Until registration succeeds
                // the definition belongs to this loop, which deletes it; afterwards it must not be
                // deleted here.
                if (json == nullptr || !pDef->Load(json.get()) || !pContent->RegisterDef(pDef))
                {
                    delete pDef;
                    state.SkipWithError("a quest definition was refused");
                    return;
                }
                (void)pBook->ActivateQuest(pDef);
            }
        auto* pScreen = CityScreens::Push<CQuestEventTab>(CBaseSGBLayer::TSGBInitInfo());
        // The frames run by Settle come before the list is asked for, so a list that appears only
        // while the screen opens is still found.
        if (pScreen == nullptr || !city_screens_bench::Settle() || pScreen->GetQuestList() == nullptr)
        {
            state.SkipWithError("the quest screen did not open");
            return;
        }
        // Borrowed from the screen, not owned.
        m_pList = pScreen->GetQuestList();
    }
    CQuestList* GetList() const { return m_pList; }

private:
    city_screens_bench::CRunningCity m_city;
    CQuestList* m_pList = nullptr;
};

// The missions page built again, its rows taken from the pool.
void BM_QuestListRebuild(benchmark::State& state)
{
    CQuestScreen screen(state, "quest_rebuild_bench_home");
    CQuestList* pList = screen.GetList();
    if (pList == nullptr)
        return;
    double fRows = 0.0;
    for (auto _ : state)
    {
        // Only Rebuild lies between the two clock readings; the row count and the frame after it
        // are left out of the reported time.
        const double fStart = ThreadSeconds();
        pList->Rebuild();
        state.SetIterationTime(ThreadSeconds() - fStart);
        state.PauseTiming();
        // Added up over the iterations, so the work reported is the rows built in the whole run,
        // not the length of one list.
        fRows += pList->GetList() != nullptr ? pList->GetList()->GetList()->GetSlotCount() : 0;
        RunFrame();
        state.ResumeTiming();
    }
    BenchSupport::ReportWork(state, "rows", fRows);
}
BENCHMARK(BM_QuestListRebuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// A frame of the missions page gliding over those groups (main-thread CPU time), and its draw calls: the rows move
// six points a frame, turning at either end of the list.
void BM_QuestListFrame(benchmark::State& state)
{
    CQuestScreen screen(state, "quest_frame_bench_home");
    // The calls lead from the quest list through its inner list to the scroll list, and a null at
    // either of the first two steps gives null here.
    CScrollList* pScroll = screen.GetList() != nullptr && screen.GetList()->GetList() != nullptr
                               ? screen.GetList()->GetList()->GetList()
                               : nullptr;
    if (pScroll == nullptr)
    {
        // The screen's own failures are reported already; a screen without its list would time an empty frame.
        if (!state.error_occurred())
            state.SkipWithError("the quest screen shows no list");
        return;
    }
    sg2d::SGNode* pRows = pScroll->getContainer();
    const sg2d::SGPoint start = pRows->getPosition();
    // Content shorter than the view would give a negative range, so it is held at zero.
    const float fRange = std::max(0.0f, pScroll->GetContentLength() - pScroll->getViewSize().height);
    float fOffset = 0.0f;
    float fStep = 6.0f;
    city_start_bench::TimeFrames(state,
                                 [&]
                                 {
                                     // The turn is decided before the move, so the offset does not
                                     // pass the end. With a range of 100 it climbs to 96, finds
                                     // that 102 is too far and goes back to 90; at 0 it turns
                                     // upwards again.
                                     if (fOffset + fStep > fRange || fOffset + fStep < 0.0f)
                                         fStep = -fStep;
                                     fOffset += fStep;
                                     // Placed from the saved start rather than from the current
                                     // position, so fOffset alone decides where the rows are.
                                     pRows->setPosition(sg2d::SGPoint(start.x, start.y + fOffset));
                                     RunFrame();
                                 });
    // The label tells how far the rows could travel, because results from lists of different
    // length are not directly comparable.
    state.SetLabel(std::to_string(static_cast<int>(fRange)) + " points of rows");
}
BENCHMARK(BM_QuestListFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
} // namespace
