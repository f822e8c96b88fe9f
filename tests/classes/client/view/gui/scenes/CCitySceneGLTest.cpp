#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/IAchievementPresenter.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CItemDef.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"

namespace
{
// Keeps each notification up until the test closes it.
class CRecordingPresenter : public IAchievementPresenter
{
public:
    bool Present(const CGameObjectDef* pDef) override
    {
        presented.push_back(pDef);
        return true;
    }
    std::vector<const CGameObjectDef*> presented;
};

class CCitySceneGLTest : public framework_test::FrameworkGLTest
{
protected:
    void SetUp() override
    {
        FrameworkGLTest::SetUp();
        m_pCity = CCityScene::create(CGameScene::TInitInfo());
        m_pDirector->RunWithScene(m_pCity);
        sg2d::SGDirector::sharedDirector()->mainLoop();
        Frame();
    }
    void TearDown() override
    {
        IAchievementPresenter::Register(nullptr);
        m_pDirector->ReplaceScene(CGameScene::create());
        sg2d::SGDirector::sharedDirector()->mainLoop();
        FrameworkGLTest::TearDown();
    }

    CCityScene* m_pCity = nullptr;
    CAchievementDef m_first;
    CAchievementDef m_second;
    CItemDef m_item;
};

TEST_F(CCitySceneGLTest, TheCityIsOnTopOnlyWithNothingOverIt)
{
    EXPECT_EQ(CCityScene::GetCurrent(), m_pCity);
    EXPECT_TRUE(CCityScene::IsCityOnTop());
    framework_test::CProbeLayer* pPopup = framework_test::CProbeLayer::Make(framework_test::Info(false, 1, 0));
    m_pCity->PushLayer(pPopup);
    Frames(0.5f);
    EXPECT_FALSE(CCityScene::IsCityOnTop());
    m_pCity->PopTopLayer();
    Frames(0.5f);
    EXPECT_TRUE(CCityScene::IsCityOnTop());
}

TEST_F(CCitySceneGLTest, NotificationsShowOneAtATimeAndOtherDefinitionsAreSkipped)
{
    CRecordingPresenter presenter;
    IAchievementPresenter::Register(&presenter);
    m_pCity->QueueNotify(&m_item);
    m_pCity->QueueNotify(&m_first);
    m_pCity->QueueNotify(&m_second);
    Frame();
    EXPECT_EQ(presenter.presented, std::vector<const CGameObjectDef*>{&m_first});
    EXPECT_TRUE(m_pCity->IsNotifyShowing());
    Frame();
    EXPECT_EQ(presenter.presented.size(), 1u);
    m_pCity->OnNotifyClosed();
    Frame();
    EXPECT_EQ(presenter.presented, (std::vector<const CGameObjectDef*>{&m_first, &m_second}));
    m_pCity->OnNotifyClosed();
    EXPECT_EQ(m_pCity->GetNotifyQueueSize(), 0u);
}

TEST_F(CCitySceneGLTest, WithoutAPresenterTheQueueMovesOn)
{
    m_pCity->QueueNotify(&m_first);
    m_pCity->QueueNotify(&m_second);
    Frame();
    Frame();
    EXPECT_EQ(m_pCity->GetNotifyQueueSize(), 0u);
    EXPECT_FALSE(m_pCity->IsNotifyShowing());
}
} // namespace
