#pragma once

#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"

#include "tests/classes/common/data/RecordTestSupport.h"
#include "tests/support/TestSupport.h"

namespace CityTest
{
// Building definitions and plots of the shipped content the tests use.
constexpr int32_t kStadium = 0;
constexpr int32_t kResearch = 402;
constexpr int32_t kTraining = 403;
constexpr int32_t kPlayerBase = 404;
constexpr int32_t kFanClub = 405;
constexpr int32_t kShops = 406;
constexpr int32_t kPlot = 600;

// A new game on the shipped content, with a seeded randomizer and a server clock the test moves by hand.
class CCityTest : public testing::Test
{
protected:
    CCityTest()
    {
        m_content.SetBundleDir(TestSupport::BundleDir());
        {
            CLogCapture quiet;
            m_content.LoadAll();
        }
        m_random.SetState(777u);
        CGameRandomizer::SetInstance(&m_random);
        EXPECT_TRUE(m_data.Init());
        m_data.CreateMainData(CGameDataMgr::kDefaultGameWorld);
    }
    ~CCityTest() override { CGameRandomizer::SetInstance(nullptr); }

    CGamePlayerData& Player() { return *m_data.GetWorldData()->GetPlayerData(); }
    CCityData& City() { return *m_data.GetWorldData()->GetCityData(); }
    CTaskMgrData& Tasks() { return *City().GetTaskMgrData(); }
    void Advance(int32_t nSeconds) { m_server.nTime += nSeconds; }

    // Plenty of everything and the level every shipped requisite asks.
    void MakeRich()
    {
        Player().AddCoins(1000000);
        Player().AddPremium(10000);
        Player().AddPrestige(10000);
        Player().AddXP(10000000);
    }

    // What the task manager's tick does: every filed task that is due finishes.
    void FinishDueTasks()
    {
        std::vector<CTaskData*> due;
        for (const auto& [nArea, area] : Tasks().GetAreas())
            for (CTaskData* pTask : area.activeTasks)
                if (pTask->GetProgress() >= 1.0f)
                    due.push_back(pTask);
        for (CTaskData* pTask : due)
            Tasks().FinishTask(pTask);
    }

    // A building of the definition, built and finished.
    CBuildingData* Build(int32_t nDefID, int32_t nSlot = kPlot)
    {
        CBuildingData* pBuilding = City().AddBuilding(nSlot, nDefID, false);
        Advance(pBuilding->FindTaskOfType(0)->GetTimeLeft());
        FinishDueTasks();
        return pBuilding;
    }

    RecordTest::CFakeServerInfo m_server;
    RecordTest::CFakeMetrics m_metrics;
    CGameContentMgr m_content;
    CGameRandomizer m_random;
    CGameDataMgr m_data;
};
} // namespace CityTest
