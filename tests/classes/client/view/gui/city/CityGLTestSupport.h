#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/view/gui/city/CCityContent.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/city/CCitySlot.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"
#include "classes/common/CEngineGameGraphics.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/IGameSound.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"

namespace city_test
{
// Notes the sound effects played.
class CRecordingSound : public IGameSound
{
public:
    CRecordingSound() { IGameSound::Register(this); }
    ~CRecordingSound() override { IGameSound::Register(nullptr); }
    int PlayEffect(const std::string& strName, bool) override
    {
        played.push_back(strName);
        return -1;
    }
    void StopEffect(int) override {}
    std::vector<std::string> played;
};

// A fresh offline game run through the start-up chain to its city, whose first run the launch option's test
// function skipped (unless a test asks otherwise); the log is captured from the start.
// Notes the last command the game added while it lives.
struct CCommandCatcher
{
    CCommandCatcher() { listener.Connect(CGameCmdMgr::OnCommandAdded, this, &CCommandCatcher::OnAdded); }
    ~CCommandCatcher() { listener.Disconnect(); }
    void OnAdded(CGameCommand* pAdded) { pCommand = pAdded; }
    CGameCommand* pCommand = nullptr;
    TEventListener<CGameCommand*> listener;
};

class CCityGLTest : public CStartupSceneGLTest
{
protected:
    void SetUp() override
    {
        CStartupSceneGLTest::SetUp();
        if (HasFatalFailure())
            return;
        // The resolution folder of the effects, and the engine's pictures for the game library, as the system
        // manager sets them.
        CResourceMgr::Get().SetEffectsFolder("common/effects/sd/");
        IGameGraphics::Register(&m_graphics);
        CStartupScene::SetSkipFirstRun(SkipsFirstRun());
        CStartupScene* pScene = RunStartup();
        ASSERT_TRUE(RunUntil([] { return IsCityIdle(); })) << "stopped at " << pScene->GetStep();
    }
    void TearDown() override
    {
        CStartupScene::SetSkipFirstRun(false);
        CStartupSceneGLTest::TearDown();
        IGameGraphics::Register(nullptr);
    }
    virtual bool SkipsFirstRun() const { return true; }

    static bool IsCityIdle()
    {
        CCityScene* pCity = CCityScene::GetCurrent();
        return pCity != nullptr && pCity->isRunning() && dynamic_cast<CCityLayer*>(pCity->GetTopLayer()) &&
               !pCity->HasPendingRequests() && !pCity->IsTransitionRunning();
    }
    static CCityScene* City() { return CCityScene::GetCurrent(); }
    static CCityLayer* Layer()
    {
        return City() != nullptr ? dynamic_cast<CCityLayer*>(City()->GetFirstLayer()) : nullptr;
    }
    static CCityContent* Map() { return Layer() != nullptr ? Layer()->GetCityContent() : nullptr; }
    static CGameWorldData* World() { return CGameDataMgr::GetInstance()->GetWorldData(); }
    static CCityData* CityData() { return World()->GetCityData(); }
    static CGamePlayerData* Player() { return World()->GetPlayerData(); }
    static CMainData* Main() { return CGameDataMgr::GetInstance()->GetMainData(); }
    static CCitySlot* Plot(int32_t nId) { return Map()->GetSlot(CCityContent::GetSlotDef(nId)); }
    // A building of the definition put up on the first free plot, built and raised to the level; the plot's id goes
    // to pPlot. Null when no plot is free or the record cannot be made.
    static CBuilding* BuildOnFreePlot(int32_t nDefId, int nLevel, int32_t* pPlot = nullptr)
    {
        std::set<int32_t> taken;
        for (const auto& [nId, pBuilding] : CityData()->GetBuildings())
            taken.insert(pBuilding->GetSlot());
        for (const CCitySlotDef* pSlot : CGameContentMgr::GetInstance()->GetCitySlotDefs())
        {
            if (taken.count(pSlot->GetID()) != 0)
                continue;
            CBuildingData* pRecord = CityData()->AddBuilding(pSlot->GetID(), nDefId, false);
            if (pRecord == nullptr)
                return nullptr;
            pRecord->SetState(1);
            for (int i = 0; i < nLevel; ++i)
                pRecord->LevelUp();
            if (pPlot != nullptr)
                *pPlot = pSlot->GetID();
            return CGameWorld::GetCity()->GetBuildingByDataId(pRecord->GetDataID());
        }
        return nullptr;
    }

    // Frames with the game service's update.
    void Frames(int nFrames)
    {
        int n = 0;
        (void)RunUntil([&n, nFrames] { return n++ >= nFrames; }, nFrames + 1);
    }
    // The log lines since the start that begin with the text.
    std::vector<std::string> LinesWith(const std::string& strStart) const { return m_log.LinesContaining(strStart); }

    CLogCapture m_log;
    CEngineGameGraphics m_graphics;
};
} // namespace city_test
