#pragma once

#include "KeloFramework/classes/notifications/CKeloNotificationsMgr.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CCity.h"

#include "tests/classes/common/data/RecordTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"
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
// The player's modifiers as a test sets them: a timed task-kind modifier, a global one and permanent sums.
class CFakeModifiers : public IPlayerModifiers
{
public:
    CFakeModifiers() { Register(this); }
    ~CFakeModifiers() override { Register(nullptr); }
    bool FindActiveModifierOfAmbit(int nAmbit, SActiveModifier& out) override
    {
        if (!bTimed || nAmbit != nTimedAmbit)
            return false;
        out = timed;
        return true;
    }
    bool FindActiveGlobalTimeModifier(SActiveModifier& out) override
    {
        if (!bGlobal)
            return false;
        out = global;
        return true;
    }
    void GetPermanentModifier(int, int32_t& nAmount, int32_t& nPercent) override
    {
        nAmount = 0;
        nPercent = nPermanentPercent;
    }

    bool bTimed = false;
    int nTimedAmbit = 3;
    SActiveModifier timed;
    bool bGlobal = false;
    SActiveModifier global;
    int32_t nPermanentPercent = 0;
};

// Local notifications kept as (text, fire time).
class CRecordingNotifications : public CKeloNotificationsMgr
{
public:
    void ScheduleNotification(const std::string& strText, int64_t nFireTime) override
    {
        scheduled.emplace_back(strText, nFireTime);
    }
    void CancelAllNotifications() override
    {
        scheduled.clear();
        ++nCancels;
    }

    std::vector<std::pair<std::string, int64_t>> scheduled;
    int nCancels = 0;
};

// The city test with the game service stand-ins, a running command manager and the live world.
class CCityGameTest : public CCityTest
{
protected:
    CCityGameTest()
    {
        (void)m_cmdMgr.Init();
        m_cmdMgr.Start();
        m_service.pCmdMgr = &m_cmdMgr;
        CBulletinMgr::SetNotificationsMgr(&m_notifications);
    }
    ~CCityGameTest() override
    {
        DeleteWorld();
        CBulletinMgr::SetNotificationsMgr(nullptr);
        m_cmdMgr.Shutdown();
        m_service.pCmdMgr = nullptr;
    }

    CGameWorld& MakeWorld()
    {
        DeleteWorld();
        m_pWorld = std::make_unique<GameTest::CTestWorld>();
        m_service.pWorld = m_pWorld.get();
        (void)m_pWorld->Init(CGameObject::TInitInfoBase(nullptr, m_data.GetWorldData()));
        return *m_pWorld;
    }
    void DeleteWorld()
    {
        m_pWorld.reset();
        m_service.pWorld = nullptr;
    }
    // Seconds of server time and of the time manager's ticks together, one second at a time, then a frame.
    void Run(int32_t nSeconds)
    {
        for (int32_t i = 0; i < nSeconds; ++i)
        {
            Advance(1);
            m_service.Advance(1.0f);
        }
        m_cmdMgr.Update();
    }
    CCity& CityObject() { return *CGameWorld::GetCity(); }

    GameTest::CFakeService m_service;
    GameTest::CFakeContentSettings m_settings;
    CGameCmdMgr m_cmdMgr;
    CRecordingNotifications m_notifications;
    std::unique_ptr<GameTest::CTestWorld> m_pWorld;
};
} // namespace CityTest
