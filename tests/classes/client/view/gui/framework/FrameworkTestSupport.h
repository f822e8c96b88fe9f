#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGFileUtils.h"

#include <string>
#include <vector>

#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"
#include "tests/support/TestSupport.h"

namespace framework_test
{
// A layout-bound layer that records the hooks the scene calls and counts its releases.
class CProbeLayer : public CBaseSGBLayer
{
public:
    static CProbeLayer* Make(CSceneLayer::TLayerInfo info = CSceneLayer::TLayerInfo(), bool bInit = true)
    {
        CProbeLayer* pLayer = new CProbeLayer();
        pLayer->autorelease();
        pLayer->m_info = info;
        if (bInit)
            (void)pLayer->Init(CSceneLayer::TInitInfo(true, false));
        return pLayer;
    }
    ~CProbeLayer() override { CProbeLayer::Release(); }
    void Release() override
    {
        if (m_bInitialised)
            ++m_nReleases;
        CBaseSGBLayer::Release();
    }
    TLayerInfo GetLayerInfo() override { return m_info; }
    void OnPushBegin() override { m_hooks.push_back("pushBegin"); }
    void OnPushEnd() override { m_hooks.push_back("pushEnd"); }
    void OnPopBegin() override { m_hooks.push_back("popBegin"); }
    void OnPopEnd() override { m_hooks.push_back("popEnd"); }
    void OnCoverBegin() override { m_hooks.push_back("coverBegin"); }
    void OnUncoverBegin() override { m_hooks.push_back("uncoverBegin"); }

    TLayerInfo m_info;
    int m_nReleases = 0;
    std::vector<std::string> m_hooks;
};

inline CSceneLayer::TLayerInfo Info(bool bHides, int nKind, int nTransition, bool bBoth = false)
{
    CSceneLayer::TLayerInfo info;
    info.hidesPrevious = bHides;
    info.kind = nKind;
    info.transition = nTransition;
    info.slideBoth = bBoth;
    return info;
}

// A view director registered and initialised over the shared headless context, and a game scene running on it;
// frames are stepped by hand.
class FrameworkGLTest : public sg2d_test::SGGLTest
{
protected:
    void SetUp() override
    {
        sg2d_test::SGGLTest::SetUp();
        // A 320 x 480 frame: the sd folder at scale 1, laid out at 320 x 480 points.
        m_view.setFrameSize(320, 480);
        sg2d::SGDirector::sharedDirector()->setOpenGLView(&m_view);
        m_pDirector = new CGameViewDirector();
        CGameViewDirector::SetInstance(m_pDirector);
        ASSERT_TRUE(m_pDirector->Init());
    }

    void TearDown() override
    {
        m_pDirector->Shutdown();
        m_pDirector->release();
        CGameViewDirector::SetInstance(nullptr);
        drainPool();
        sg2d::SGFileUtils::sharedFileUtils()->setResourceDirectory("");
        sg2d_test::SGGLTest::TearDown();
    }

    // Runs a new game scene and lets it enter (its first layer is pushed on the first frame).
    CGameScene* RunScene()
    {
        CGameScene* pScene = CGameScene::create();
        m_pDirector->RunWithScene(pScene);
        sg2d::SGDirector::sharedDirector()->mainLoop();
        Frame();
        return pScene;
    }

    // One frame: timers and actions by dt, then the end-of-frame drain.
    void Frame(float fDt = 1.0f / 60)
    {
        scheduler()->update(fDt);
        drainPool();
    }

    void Frames(float fSeconds)
    {
        for (float t = 0; t < fSeconds; t += 1.0f / 60)
            Frame();
    }

    sg2d_test::NoSurfaceView m_view;
    CGameViewDirector* m_pDirector = nullptr;
};
// The same over the shipped bundle: layouts, sheets and fonts as the game reads them.
class BundleFrameworkGLTest : public FrameworkGLTest
{
protected:
    void SetUp() override
    {
        FrameworkGLTest::SetUp();
        sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    }
    void TearDown() override
    {
        sg2d::SGFileUtils::setBundlePath("");
        FrameworkGLTest::TearDown();
    }
};
} // namespace framework_test
