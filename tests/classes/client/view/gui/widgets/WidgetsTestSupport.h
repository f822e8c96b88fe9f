#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/components/LanguageTestSupport.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

namespace widgets_test
{
// Counts the calls of a latent result's listener and keeps the states it saw.
struct CListener
{
    void OnResult(CKeloLatentResult* pResult)
    {
        states.push_back(pResult->GetState());
        errors.push_back(pResult->GetError());
    }
    void Listen(CKeloLatentResult* pResult) { pResult->AddListener(SDelegate(this, &CListener::OnResult)); }
    std::vector<int> states;
    std::vector<int> errors;
};

// A running game scene over the shipped bundle (layouts and sheets), texts shown as "[id]", and touches sent
// through the GL view and the engine's touch dispatcher in points from the bottom-left corner.
class WidgetsGLTest : public framework_test::FrameworkGLTest
{
protected:
    void SetUp() override
    {
        framework_test::FrameworkGLTest::SetUp();
        sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        m_view.setTouchDelegate(sg2d::SGDirector::sharedDirector()->getTouchDispatcher());
        m_pScene = RunScene();
    }

    void TearDown() override
    {
        m_view.setTouchDelegate(nullptr);
        sg2d::SGFileUtils::setBundlePath("");
        framework_test::FrameworkGLTest::TearDown();
    }

    void Touch(int nPhase, float x, float y)
    {
        int nId = 1;
        float fx = x, fy = 480.0f - y;
        if (nPhase == 0)
            m_view.handleTouchesBegin(1, &nId, &fx, &fy);
        else if (nPhase == 1)
            m_view.handleTouchesMove(1, &nId, &fx, &fy);
        else
            m_view.handleTouchesEnd(1, &nId, &fx, &fy);
    }
    void Begin(float x, float y) { Touch(0, x, y); }
    void Move(float x, float y) { Touch(1, x, y); }
    void End(float x, float y) { Touch(2, x, y); }
    void Tap(float x, float y)
    {
        Begin(x, y);
        End(x, y);
    }
    // A drag in steps of one frame each, from (x, y) by (dx, dy), released where it ends.
    void Drag(float x, float y, float dx, float dy, int nSteps, bool bRelease = true)
    {
        Begin(x, y);
        for (int i = 1; i <= nSteps; ++i)
        {
            Move(x + dx * i / nSteps, y + dy * i / nSteps);
            Frame();
        }
        if (bRelease)
            End(x + dx, y + dy);
    }

    gui_test::CLanguage m_language{gui_test::CLanguage::kEnglish};
    CGameScene* m_pScene = nullptr;
};
} // namespace widgets_test
