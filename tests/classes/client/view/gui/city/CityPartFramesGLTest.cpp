#include "classes/client/system/core/SWFNode.h"
#include "classes/client/view/gui/city/CCityContent.h"
#include "classes/client/view/gui/city/CFlockBirds.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGStageChanges.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/client/view/gui/city/PartFramesTestSupport.h"

namespace
{
struct SPartFramesCase
{
    const char* name;
    // What else moves on its own over the flying birds, started on the first frame.
    std::function<void()> start;
};

const SPartFramesCase kPartFramesCases[] = {
    {"BirdsOverTheMap", [] {}},
    {"APopupOpens",
     []
     {
         CAttentionPopup::TBPInitInfo info;
         info.title = "Hola";
         (void)CAttentionPopup::Show(info);
     }},
};

// The city as a player finds it after the first run, in a window whose drawable keeps its pixels.
class CCityPartFramesGLTest : public city_test::CCityGLTest, public testing::WithParamInterface<SPartFramesCase>
{
protected:
    // The birds at the left edge of the screen, halfway up, early in a flight long enough to cross it.
    static void SendTheBirdsAcross()
    {
        CFlockBirds* pFlock = Map()->GetBirds();
        ASSERT_NE(nullptr, pFlock);
        ASSERT_NE(nullptr, pFlock->GetBirds());
        while (pFlock->GetFlights() == 0 || pFlock->GetFlightDuration() - pFlock->GetFlightTime() < 8.0f)
            pFlock->update(1.0f / 60);
        const sg2d::SGSize screen = sg2d::SGDirector::sharedDirector()->getWinSize();
        pFlock->GetBirds()->setPosition(pFlock->convertToNodeSpace(sg2d::SGPoint(-20.0f, screen.height / 2)));
    }
    // One frame of the window loop: the game's step, then the frame drawn.
    void Step(part_frames_test::CPartFrames& frames)
    {
        m_service.Update(1.0f / 60);
        Frame();
        frames.Draw();
    }
};

TEST_P(CCityPartFramesGLTest, FramesDrawnInPartShowWhatWholeFramesShow)
{
    SendTheBirdsAcross();
    if (HasFatalFailure())
        return;
    sg2d::SGNode* pBirds = Map()->GetBirds()->GetBirds();
    part_frames_test::CPartFrames frames(framework_test::FrameworkGLTest::m_view);
    GetParam().start();
    unsigned int uOnTheScreen = 0;
    for (int i = 0; i < 360; ++i)
    {
        Step(frames);
        if (sg2d::SGStageChanges::touchesScreen(pBirds))
            ++uOnTheScreen;
    }
    EXPECT_GT(uOnTheScreen, 200u) << "the birds did not cross the screen";
    EXPECT_TRUE(frames.SamePixels());
    // The flapping birds change a small part of the screen: most frames are drawn in part.
    EXPECT_GT(frames.uPart, 2 * frames.uWhole) << frames.uPart << " frames in part, " << frames.uWhole << " whole";
}

INSTANTIATE_TEST_SUITE_P(Screens, CCityPartFramesGLTest, ::testing::ValuesIn(kPartFramesCases),
                         [](const testing::TestParamInfo<SPartFramesCase>& info) { return info.param.name; });
} // namespace
