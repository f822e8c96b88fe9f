/*
 * Builds the popup that closes a league for a given finishing place and checks what it displays. A
 * parameterised test runs the place, its points, captions, colours and outcome timeline through
 * one set of checks, taking the division and the running state of the fixture league from each
 * case. A second fixture keeps the inherited defaults and looks at the drawn prize, with and
 * without a picture. In both, the place travels in the init info, so it has to be set before the
 * slot is made.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CFinishLeaguePopup.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/league/LeagueScreensTestSupport.h"

namespace
{
using league_test::CLeagueScreenGLTest;

// The six-club division gives 30, 20, 10, 0, -10 and -20 points by place; the four-club one draws prizes.
struct EndCase
{
    const char* name;
    int32_t division;
    // Zero-based place: 0 is the winner and is shown as "1". The value -1 stands for a player
    // without a row and is shown as "-".
    int position;
    const char* place;
    const char* congratulation;
    const char* caption;
    std::string points;
    const char* timeline;
    sg2d::sgColor3B tint;
    // True for the penalty look: the place text takes the penalty colour and the node for the last
    // places is visible.
    bool red;
};

class CFinishLeaguePopupGLTest : public CLeagueScreenGLTest, public testing::WithParamInterface<EndCase>
{
protected:
    // The fixture asks this through a virtual call, so each case decides whether its league runs;
    // cases in another division than kDivision get a league that is not running.
    bool Running() const override { return GetParam().division == LeagueTest::kDivision; }
    int32_t Division() const override { return GetParam().division; }
};

TEST_P(CFinishLeaguePopupGLTest, ShowsThePlaceItsPointsAndItsLook)
{
    const EndCase& c = GetParam();
    CLogCapture log;
    CFinishLeaguePopup::TLPInitInfo info;
    info.position = c.position;
    auto* pPopup = MakeSlot<CFinishLeaguePopup>(TLayoutClassName<CFinishLeaguePopup>::kName, info);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabelPuesto")), c.place);
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabelEnhorabuena")), L(c.congratulation));
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabelRecompensa")), L(c.caption));
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabelRecompensa1")), c.points + " " + L("##IDS_RES_PUNTOLIGA##"));
    EXPECT_STREQ(pPopup->GetOutcomeTimeline(), c.timeline);
    const sg2d::sgColor3B tint = static_cast<sg2d::SGSprite*>(pPopup->GetNode("shinePosit"))->getColor();
    EXPECT_TRUE(tint.r == c.tint.r && tint.g == c.tint.g && tint.b == c.tint.b);
    const sg2d::sgColor3B text = pPopup->GetLabel("SGLabelPuesto")->getColor();
    // Red and green are enough to recognise the penalty colour; the comparison with c.red also
    // proves that the other places do not use it.
    EXPECT_EQ(text.r == CFinishLeaguePopup::kPenaltyTextColour.r && text.g == CFinishLeaguePopup::kPenaltyTextColour.g,
              c.red);
    EXPECT_EQ(pPopup->GetNode("SGNodeUltimos")->isVisible(), c.red);
    // The lower bound matters for the case without a row: -1 is below 3 but must not get the look
    // of the top three.
    EXPECT_EQ(pPopup->GetNode("SGNodePrimeros")->isVisible(), c.position >= 0 && c.position < 3);
    EXPECT_EQ(pPopup->GetNode("nodeTop")->getChildrenCount(), 1u);
}

// The six-club table is covered at a winner (30 points), a place worth nothing (fourth, 0), a
// penalty (sixth, -20) and a missing row. The missing row must look like a middle place with 0
// points, not like a penalty.
INSTANTIATE_TEST_SUITE_P(
    Places, CFinishLeaguePopupGLTest,
    testing::Values(EndCase{"First", league_test::kSixClubs, 0, "1", "##IDS_LIG_CHAMPIONS_LABEL##", "##IDS_LIG_REW##",
                            "30", "primeros", CFinishLeaguePopup::kTopColour, false},
                    EndCase{"FourthWithNothing", league_test::kSixClubs, 3, "4", "##IDS_LIG_MID_LABEL##",
                            "##IDS_LIG_REW##", "0", "medios", CFinishLeaguePopup::kMiddleColour, false},
                    EndCase{"Penalty", league_test::kSixClubs, 5, "6", "##IDS_LIG_LOSER_LABEL##", "##IDS_LIG_PEN##",
                            "-20", "ultimo", CFinishLeaguePopup::kPenaltyColour, true},
                    EndCase{"NoRow", league_test::kSixClubs, -1, "-", "##IDS_LIG_MID_LABEL##", "##IDS_LIG_REW##", "0",
                            "medios", CFinishLeaguePopup::kMiddleColour, false}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

class CFinishLeaguePrizeGLTest : public CLeagueScreenGLTest
{
};

TEST_F(CFinishLeaguePrizeGLTest, TheTopThreeNameTheDrawnPrizeEvenWithoutAPicture)
{
    CFinishLeaguePopup::TLPInitInfo info;
    info.position = 0;
    auto* pFirst = MakeSlot<CFinishLeaguePopup>(TLayoutClassName<CFinishLeaguePopup>::kName, info);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->GetLabel("SGLabelRecompensa2")->isVisible());
    EXPECT_EQ(Text(pFirst->GetLabel("SGLabelRecompensa2")), "x50 " + L("##IDS_RES_PUNTOLIGA##"));
    // The second place's prize item has no picture: the prize is named, with no picture.
    info.position = 1;
    // The same info object is reused with only the position changed, so the difference between the
    // two popups comes from the place alone.
    auto* pSecond = MakeSlot<CFinishLeaguePopup>(TLayoutClassName<CFinishLeaguePopup>::kName, info);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(pSecond->GetLabel("SGLabelRecompensa2")->isVisible());
    EXPECT_EQ(Text(pSecond->GetLabel("SGLabelRecompensa2")), PrizeWithoutPicture(1));
    // An empty icon node beside a visible label shows that the missing picture does not suppress
    // the prize text.
    EXPECT_EQ(pSecond->GetNode("SGNodeIconReco2")->getChildrenCount(), 0u);
}
} // namespace
