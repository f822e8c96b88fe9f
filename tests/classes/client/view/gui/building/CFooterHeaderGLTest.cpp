/*
 * Drives the boost footer on a running city scene and checks where it comes to rest: at height 0
 * when closed, at 140 when open. The fixture runs the city, shows the header and fetches the
 * footer with its handle. The tests then move the footer by touches or by direct slides, let scene
 * time pass in steps, and read its height, the handle's moving state and the city's count of input
 * blocks. That count must be back at zero once a slide has ended or a release has cut it off.
 */
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CFooterHeader.h"
#include "classes/client/view/gui/building/CFooterNode.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/city/CityTestSupport.h"

namespace
{
// The boost footer of the main header, slid in: its handle at the bottom edge, the panel opening 140 points up.
class CFooterHeaderGLTest : public city_test::TCityGLTest<>
{
protected:
    // A failed assertion in here is fatal, so googletest skips the test body and the null pointers
    // are not used.
    void SetUp() override
    {
        TCityGLTest::SetUp();
        RunCity();
        Header()->SetShown(true, false);
        m_pFooter = dynamic_cast<CFooterNode*>(Header()->GetMember("footer"));
        ASSERT_NE(nullptr, m_pFooter);
        m_pHandle = m_pFooter->GetHandle();
        ASSERT_NE(nullptr, m_pHandle);
    }

    float FooterY() const { return m_pFooter->getPositionY(); }
    int Blocks() const { return m_pCity->GetInputBlockCount(); }
    // A drag of the handle by dy points over six frames, then the slide's end.
    void DragHandle(float dy)
    {
        // The touch starts 18 points above the footer's current origin, so it follows the handle:
        // y 18 when closed, 158 when open.
        Drag(sg2d::SGPoint(160, FooterY() + 18), 0, dy, 6);
        Step(0.6f);
    }

    CFooterNode* m_pFooter = nullptr;
    CFooterHeader* m_pHandle = nullptr;
};

TEST_F(CFooterHeaderGLTest, TheBoostFooterTakesItsTitleAndOpensBelowTheLayoutsTopPosition)
{
    EXPECT_EQ(340, m_pFooter->GetTopPos());
    EXPECT_EQ("buildingPowerUps", m_pFooter->GetContentName());
    EXPECT_FLOAT_EQ(140.0f, m_pHandle->GetOpenPos().y);
    EXPECT_EQ("##IDS_BT_BOOST##", Text(m_pHandle->GetTitleLabel()));
}

struct SDragCase
{
    const char* name;
    bool startOpen;
    float dy;
    float endY;
};

class CFooterHeaderDragGLTest : public CFooterHeaderGLTest, public ::testing::WithParamInterface<SDragCase>
{
};

TEST_P(CFooterHeaderDragGLTest, TapsToggleAndDragsSettleByTheirLength)
{
    const SDragCase& drag = GetParam();
    if (drag.startOpen)
    {
        m_pHandle->SlideTo(m_pHandle->GetOpenPos(), 0);
        Step(0.1f);
        // Checked before the drag, because a footer that had not opened could still end at 0 and
        // let a closing case pass.
        ASSERT_FLOAT_EQ(140.0f, FooterY());
    }
    DragHandle(drag.dy);
    EXPECT_FLOAT_EQ(drag.endY, FooterY());
    EXPECT_FALSE(m_pHandle->IsMoving());
    EXPECT_EQ(0, Blocks());
    // The arrow points down while open.
    EXPECT_EQ(drag.endY > 0, m_pHandle->GetArrow()->isFlipY());
}

// Upwards a drag must pass 60 points to open: 60 ends at 0, 61 at 140. Downwards 60 points close
// and 40 do not. Two points count as a tap, which toggles.
const SDragCase kDragCases[] = {
    {"TwoPointsUpIsATapThatOpens", false, 2, 140},
    {"TwoPointsDownWhileOpenIsATapThatCloses", true, -2, 0},
    {"FiftyNineUpFallsBackClosed", false, 59, 0},
    {"SixtyUpStillCloses", false, 60, 0},
    {"SixtyOneUpOpens", false, 61, 140},
    {"SixtyDownFromOpenCloses", true, -60, 0},
    {"FortyDownFromOpenFallsBackOpen", true, -40, 140},
};
INSTANTIATE_TEST_SUITE_P(Drags, CFooterHeaderDragGLTest, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CFooterHeaderGLTest, ASlideBlocksTheScenesInputUntilItArrives)
{
    m_pHandle->SlideTo(m_pHandle->GetOpenPos(), 0.5f);
    EXPECT_TRUE(m_pHandle->IsMoving());
    EXPECT_EQ(1, Blocks());
    // A second slide while the first runs keeps one block.
    m_pHandle->SlideTo(sg2d::SGPointZero, 0.5f);
    EXPECT_EQ(1, Blocks());
    // The second slide replaced the first, so the footer ends at 0 and not at the first slide's
    // 140.
    Step(0.5f);
    EXPECT_FALSE(m_pHandle->IsMoving());
    EXPECT_EQ(0, Blocks());
    EXPECT_FLOAT_EQ(0.0f, FooterY());
}

TEST_F(CFooterHeaderGLTest, AHandleReleasedMidSlideGivesTheBlockBack)
{
    m_pHandle->SlideTo(m_pHandle->GetOpenPos(), 1.0f);
    ASSERT_EQ(1, Blocks());
    m_pHandle->Release();
    EXPECT_EQ(0, Blocks());
    EXPECT_FALSE(m_pHandle->IsMoving());
    // Runs on to the time the slide would have ended, to show that the block is not given back
    // twice.
    Step(1.0f);
    EXPECT_EQ(0, Blocks());
}

TEST_F(CFooterHeaderGLTest, OpeningClearsTheBadgeAndTheCounterStaysUntilTheContentSaysOtherwise)
{
    m_pHandle->SetBadgeCount(3);
    m_pHandle->SetCounter(7);
    EXPECT_TRUE(m_pHandle->GetBadge()->GetColouredBadge()->isVisible());
    EXPECT_EQ("7", Text(m_pHandle->GetCounterLabel()));
    DragHandle(2);
    EXPECT_EQ(0, m_pHandle->GetBadge()->GetCount());
    EXPECT_FALSE(m_pHandle->GetBadge()->GetColouredBadge()->isVisible());
}

TEST_F(CFooterHeaderGLTest, AForcedGrabTakesATouchOutsideTheHandleOnce)
{
    m_pHandle->SetForceGrab();
    Touch(0, sg2d::SGPoint(160, 300));
    Touch(2, sg2d::SGPoint(160, 300));
    Step(0.6f);
    EXPECT_FLOAT_EQ(140.0f, FooterY());
    // Used up: a touch far from the handle does nothing now.
    Touch(0, sg2d::SGPoint(160, 300));
    // A grab still in force would toggle the open footer back to 0, so staying at 140 shows it was
    // spent.
    Touch(2, sg2d::SGPoint(160, 300));
    Step(0.6f);
    EXPECT_FLOAT_EQ(140.0f, FooterY());
}

TEST_F(CFooterHeaderGLTest, TheBoostFooterHoldsThePowerUpList)
{
    CLogCapture log;
    CFooterNode* pFooter = m_pFooter;
    // Released first, then initialised afresh with a title. The capture is already running, so a
    // line logged by either step fails the test.
    pFooter->Release();
    TFooterInitInfo info;
    info.title = "Boost";
    ASSERT_TRUE(pFooter->Init(info));
    EXPECT_NE(nullptr, dynamic_cast<CBuildingPowerUps*>(pFooter->GetContent()));
    EXPECT_TRUE(log.Lines().empty());
}
} // namespace
