#pragma once

#include "classes/client/system/core/SWFLoader.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"
#include "sg2d/SGDirector.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <map>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"

// The city hub's tests: the small game with a few buildings and tasks, its live world, and the engine's headless
// view over the built bundle, stepped by hand (the engine's frames and the game's clock together).
namespace city_test
{
// Buildings: 0 the new city's first (a team building), 1 a research centre with three tasks, 2 a stadium, 3 a
// unique shop. Tasks: the constructions of 1 to 3 (type 0), the research tasks 4101 to 4103 (the second needs
// level 5) and a shop task.
inline std::map<std::string, std::string> DesignFiles()
{
    const std::string strLevels = R"("levels":[{"name":"##IDS_BLD##"},{},{},{},{}])";
    auto level = [](int nPlayerLevel)
    {
        return R"({"level":0,"duration":60,"requisites":{"playerLevelReq":)" + std::to_string(nPlayerLevel) +
               R"(,"taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},"costs":{"coins":10,"items":[]},)"
               R"("rewards":{"XP":5,"items":[]}})";
    };
    auto task = [&](int nId, int nType, int nBuilding, int nCat, int nOrder, int nPlayerLevel)
    {
        return R"({"ID":)" + std::to_string(nId) + R"(,"type":)" + std::to_string(nType) + R"(,"buildingID":)" +
               std::to_string(nBuilding) + R"(,"taskCat":)" + std::to_string(nCat) + R"(,"order":)" +
               std::to_string(nOrder) + R"(,"title":"##IDS_TASK##","upgrades":[)" + level(nPlayerLevel) + "," +
               level(nPlayerLevel) + "]}";
    };
    // The premium briefcase key beside the small game's items.
    std::string strItems = RecordTest::DesignFiles().at("ItemDefs.json");
    strItems.insert(strItems.rfind(']'), R"(,{"ID":128,"category":3})");
    return {
        {"ItemDefs.json", strItems},
        {"BuildingDefs.json", R"([{"ID":0,"type":1,"unique":true,)" + strLevels + R"(},
             {"ID":1,"type":2,"unique":false,)" +
                                  strLevels + R"(},
             {"ID":2,"type":0,"unique":true,)" +
                                  strLevels + R"(},
             {"ID":3,"type":6,"unique":true,)" +
                                  strLevels + "}]"},
        {"TaskDefs.json", "[" + task(4001, 0, 1, 0, 1, 1) + "," + task(4002, 0, 2, 0, 2, 1) + "," +
                              task(4003, 0, 3, 0, 3, 1) + "," + task(4101, 4, 1, 1, 1, 1) + "," +
                              task(4102, 4, 1, 1, 2, 5) + "," + task(4103, 4, 1, 1, 3, 1) + "," +
                              task(4201, 5, 3, 1, 1, 1) + "]"},
    };
}

class CCityEnvironment : public GameTest::CGameEnvironment
{
public:
    explicit CCityEnvironment(const std::map<std::string, std::string>& extraFiles = DesignFiles())
        : CGameEnvironment(extraFiles)
    {
    }
};

// The GL side and a new game with its world; the test runs a city scene when it needs the header and the rest.
template <class TEnvironment = CCityEnvironment>
class TCityGLTest : public framework_test::BundleFrameworkGLTest, protected TEnvironment
{
protected:
    void SetUp() override
    {
        BundleFrameworkGLTest::SetUp();
        m_view.setTouchDelegate(sg2d::SGDirector::sharedDirector()->getTouchDispatcher());
        BuildGame();
    }
    void TearDown() override
    {
        m_pDirector->ReplaceScene(CGameScene::create());
        sg2d::SGDirector::sharedDirector()->mainLoop();
        Step(0.1f);
        DropGame();
        // The city's preloaded effects stay loaded until the services shut down.
        SWFLoader::PurgeAll();
        m_view.setTouchDelegate(nullptr);
        BundleFrameworkGLTest::TearDown();
    }

    virtual void BuildGame()
    {
        (void)this->NewGame();
        (void)this->MakeWorld();
    }
    virtual void DropGame() { this->DeleteWorld(); }

    CCityScene* RunCity()
    {
        m_pCity = CCityScene::create(CGameScene::TInitInfo());
        m_pDirector->RunWithScene(m_pCity);
        sg2d::SGDirector::sharedDirector()->mainLoop();
        Step(1.0f / 60);
        return m_pCity;
    }

    // Frames of 1/60 s: the engine's timers and actions, then the game's clock (ticks each whole second, which the
    // server clock follows) and its commands.
    void Step(float fSeconds)
    {
        const int nFrames = static_cast<int>(fSeconds * 60.0f + 0.5f);
        for (int i = 0; i < std::max(nFrames, 1); ++i)
        {
            FrameworkGLTest::Frame();
            m_fGameClock += 1.0f / 60;
            while (m_fGameClock >= 1.0f)
            {
                m_fGameClock -= 1.0f;
                ++this->m_server.nTime;
                this->m_service.Advance(1.0f);
            }
            this->m_cmdMgr.Update();
        }
    }

    CHeaderCompMain* Header() const { return m_pCity ? m_pCity->GetHeader() : nullptr; }
    CGamePlayerData& Player() { return *this->m_data.GetWorldData()->GetPlayerData(); }
    CCityData& City() { return *this->m_data.GetWorldData()->GetCityData(); }

    // A touch at a point of the screen, in points from the bottom-left corner, through the GL view.
    void Touch(int nPhase, const sg2d::SGPoint& point)
    {
        int nId = 1;
        float fx = point.x;
        float fy = 480.0f - point.y;
        if (nPhase == 0)
            m_view.handleTouchesBegin(1, &nId, &fx, &fy);
        else if (nPhase == 1)
            m_view.handleTouchesMove(1, &nId, &fx, &fy);
        else
            m_view.handleTouchesEnd(1, &nId, &fx, &fy);
    }
    // A drag from the point by (dx, dy), one move a frame, released where it ends.
    void Drag(const sg2d::SGPoint& from, float dx, float dy, int nSteps)
    {
        Touch(0, from);
        for (int i = 1; i <= nSteps; ++i)
        {
            Touch(1, sg2d::SGPoint(from.x + dx * i / nSteps, from.y + dy * i / nSteps));
            Step(1.0f / 60);
        }
        Touch(2, sg2d::SGPoint(from.x + dx, from.y + dy));
    }
    static sg2d::SGPoint Centre(sg2d::SGNode* pNode)
    {
        return pNode->convertToWorldSpace(
            sg2d::SGPoint(pNode->getContentSize().width / 2, pNode->getContentSize().height / 2));
    }
    // A tap at the centre of a node.
    void Tap(sg2d::SGNode* pNode)
    {
        ASSERT_NE(nullptr, pNode);
        const sg2d::SGPoint centre = Centre(pNode);
        Touch(0, centre);
        Touch(2, centre);
        Step(1.0f / 60);
    }

    static std::string Text(CShadowLabel* pLabel) { return pLabel ? pLabel->GetMainLabel()->getString() : "<none>"; }

    CCityScene* m_pCity = nullptr;
    float m_fGameClock = 0.0f;
};
} // namespace city_test
