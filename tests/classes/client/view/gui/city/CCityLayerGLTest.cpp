#include "classes/client/system/CGameService.h"
#include "classes/client/system/core/SWFLoader.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/scenes/CCityScene.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"

namespace
{
class CCityLayerGLTest : public framework_test::BundleFrameworkGLTest
{
protected:
    void SetUp() override
    {
        BundleFrameworkGLTest::SetUp();
        m_pCity = CCityScene::create(CGameScene::TInitInfo());
        m_pDirector->RunWithScene(m_pCity);
        sg2d::SGDirector::sharedDirector()->mainLoop();
        Frame();
    }
    void TearDown() override
    {
        m_pDirector->ReplaceScene(CGameScene::create());
        sg2d::SGDirector::sharedDirector()->mainLoop();
        SWFLoader::PurgeAll();
        BundleFrameworkGLTest::TearDown();
    }

    CGameService m_service;
    CCityScene* m_pCity = nullptr;
};

TEST_F(CCityLayerGLTest, TheCitySceneMakesItsFirstLayerByTheRegisteredName)
{
    auto* pLayer = dynamic_cast<CCityLayer*>(m_pCity->GetTopLayer());
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(1u, m_pCity->GetStackSize());
    EXPECT_TRUE(pLayer->IsInitialised());
    ASSERT_NE(nullptr, m_pCity->GetHeader());
    EXPECT_FLOAT_EQ(480.0f - m_pCity->GetHeader()->GetHeaderHeight(), pLayer->getContentSize().height);
    EXPECT_EQ(1, pLayer->GetHeaderConfig().mode);
}
} // namespace
