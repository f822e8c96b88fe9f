#pragma once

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
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"

#include <algorithm>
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

    // Frames with the game service's update.
    void Frames(int nFrames)
    {
        int n = 0;
        (void)RunUntil([&n, nFrames] { return n++ >= nFrames; }, nFrames + 1);
    }
    // The log lines since the start that begin with the text.
    std::vector<std::string> LinesWith(const std::string& strStart) const
    {
        std::vector<std::string> lines;
        for (const std::string& strLine : m_log.Lines())
            if (strLine.find(strStart) != std::string::npos)
                lines.push_back(strLine);
        return lines;
    }

    CLogCapture m_log;
    CEngineGameGraphics m_graphics;
};
} // namespace city_test
