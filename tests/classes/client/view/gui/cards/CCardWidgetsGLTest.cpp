/*
 * Drives the small card widgets and reads their nodes back: a level badge, two delayed tooltips, a
 * slide hint and a category slider. Each test makes its widget, through Hold or step by step when
 * the size has to be set before Init, then changes it with a call or a run of frames and checks
 * labels, visibility and positions. The tooltip and hint tests measure delays in frames, sixty to
 * the second, so a delay and the Frames calls after it have to change together. The badge and
 * slider tables hold their expected results beside their inputs.
 */
#include "classes/client/view/gui/cards/CCardSlideHint.h"
#include "classes/client/view/gui/cards/CCardSliderBar.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardLevel.h"
#include "classes/client/view/gui/kit/CLevelTooltip.h"
#include "classes/client/view/gui/kit/CPerkTooltip.h"
#include "classes/common/IGameLocalization.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

using cards_test::CCardGLTest;

namespace
{
struct LevelCase
{
    // Becomes the last part of the generated test's name, so it has to be unique within the table
    // and made of letters, digits and underscores.
    const char* name;
    int nXP;
    const char* szLevel;
    float fPercent;
    bool bFirstPip;
    bool bSecondPip;
};

// The rows sit on the edges of the XP scale. Level 1 spans 50 XP, so 49 gives 49 / 50 = 98 percent
// and 50 starts level 2 with an empty ring. Past the last level the label stays at 12 and the ring
// stays full instead of wrapping to 0.
const LevelCase kLevelCases[] = {
    {"start_of_the_first_level", 0, "1", 0.0f, false, false},
    {"one_below_the_next_level", 49, "1", 98.0f, false, false},
    {"exactly_at_a_level", 50, "2", 0.0f, false, false},
    {"two_pips_show_one", 1400, "8", 0.0f, true, false},
    {"beyond_the_last_level", 5000, "12", 100.0f, true, true},
};

class CCardLevelGLTest : public CCardGLTest, public ::testing::WithParamInterface<LevelCase>
{
};
} // namespace

TEST_P(CCardLevelGLTest, ShowsTheLevelPipsAndProgressOfTheXP)
{
    const LevelCase& c = GetParam();
    CCardLevel::TCLInitInfo info;
    info.nCategory = 3;
    CCardLevel* pBadge = Hold<CCardLevel>(info);
    ASSERT_NE(nullptr, pBadge);
    pBadge->SetXP(c.nXP);
    EXPECT_STREQ(c.szLevel, pBadge->GetLevelLabel()->getString());
    ASSERT_NE(nullptr, pBadge->GetRing());
    EXPECT_NEAR(c.fPercent, pBadge->GetRing()->getPercentage(), 0.01f);
    EXPECT_EQ(c.bFirstPip, pBadge->GetPip(0)->isVisible());
    EXPECT_EQ(c.bSecondPip, pBadge->GetPip(1)->isVisible());
    // Index 3 has to stay hidden in every row, even at level 12 where the first two pips are lit.
    EXPECT_FALSE(pBadge->GetPip(3)->isVisible());
    // One frame exists per category and exactly one may show: index 3, the category given in the
    // init info.
    for (int i = 0; i < CCardLevel::kCategoryCount; ++i)
        EXPECT_EQ(i == 3, pBadge->GetFrame(i)->isVisible()) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, CCardLevelGLTest, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCardGLTest, TheEarnedXPLineShowsOnlyWhenAsked)
{
    CCardLevel::TCLInitInfo info;
    info.bShowXPEarned = true;
    info.nXPEarned = 35;
    CCardLevel* pBadge = Hold<CCardLevel>(info);
    ASSERT_NE(nullptr, pBadge);
    EXPECT_TRUE(pBadge->GetXPLabel()->isVisible());
    // The expected text goes through the same localization call, so the check holds in whichever
    // language is loaded.
    EXPECT_EQ(IGameLocalization::Get().LocalizeParam("##IDS_CARD_XP_EARNED##", "35"),
              pBadge->GetXPLabel()->GetMainLabel()->getString());
}

TEST_F(CCardGLTest, ATooltipShowsItsLatestTextAfterTheDelay)
{
    CLevelTooltip* pTip = Hold<CLevelTooltip>(CBaseSGBLayer::TSGBInitInfo());
    ASSERT_NE(nullptr, pTip);
    sg2d::SGNode* pFirst = sg2d::SGNode::create();
    sg2d::SGNode* pSecond = sg2d::SGNode::create();
    pTip->ShowDelayed(pFirst, "first", 0.5f);
    // The second call comes while the tip is armed: it replaces the text but neither the target
    // nor the delay.
    pTip->ShowDelayed(pSecond, "second", 0.1f);
    // Ten frames are about 0.17 s, past the second delay of 0.1 s but short of the first of 0.5 s,
    // so a tip shown here would have taken the wrong delay. Thirty more reach about 0.67 s.
    Frames(10);
    EXPECT_FALSE(pTip->IsShown()) << "the first delay holds";
    Frames(30);
    EXPECT_TRUE(pTip->IsShown());
    EXPECT_EQ(pFirst, pTip->GetTarget());
    EXPECT_STREQ("second", pTip->GetLabel()->GetMainLabel()->getString());
    pTip->ShowDelayed(pSecond, "third", 0.1f);
    EXPECT_EQ("third", pTip->GetText());
    EXPECT_STREQ("second", pTip->GetLabel()->GetMainLabel()->getString()) << "shown: the label keeps its text";
    pTip->Hide();
    EXPECT_FALSE(pTip->IsArmed());
    EXPECT_EQ(nullptr, pTip->GetTarget());
}

TEST_F(CCardGLTest, ATooltipHiddenBeforeItsDelayNeverShows)
{
    CPerkTooltip* pTip = Hold<CPerkTooltip>(CBaseSGBLayer::TSGBInitInfo());
    ASSERT_NE(nullptr, pTip);
    pTip->ShowDelayed(pTip, "perk", 0.2f);
    pTip->Hide();
    // Half a second is well past the 0.2 s delay, so a Hide that failed to cancel the arming would
    // show up here.
    Frames(30);
    EXPECT_FALSE(pTip->IsShown());
    EXPECT_TRUE(pTip->GetCurrentTimeline().empty());
}

TEST_F(CCardGLTest, TheSlideHintIgnoresASecondArmingAndAnEarlyHide)
{
    CCardSlideHint* pHint = Hold<CCardSlideHint>(CBaseSGBLayer::TSGBInitInfo());
    ASSERT_NE(nullptr, pHint);
    sg2d::SGNode* pTarget = sg2d::SGNode::create();
    pHint->ShowDelayed(pTarget, 0.1f);
    // A null target and a five second delay make a wrongly accepted second arming visible: the
    // hint would not be up after 20 frames, about 0.33 s, and its target would be lost.
    pHint->ShowDelayed(nullptr, 5.0f);
    Frames(20);
    EXPECT_TRUE(pHint->IsShown());
    EXPECT_EQ(pTarget, pHint->GetTarget());
    EXPECT_EQ("anim", pHint->GetCurrentTimeline());
    pHint->Hide();
    EXPECT_FALSE(pHint->IsArmed());
    // Hide has disarmed the hint, so it can be armed again; hiding it before the 0.2 s are over
    // cancels that showing.
    pHint->ShowDelayed(pTarget, 0.2f);
    pHint->Hide();
    Frames(30);
    EXPECT_FALSE(pHint->IsShown());
}

namespace
{
struct SliderCase
{
    const char* name;
    // Five category counts followed by their total, which is what the shares are taken from: 10 +
    // 0 + 10 + 10 + 10 = 40.
    int counts[6];
    bool visible[5];
    // Where the third segment starts, which is the width of the two before it. With 10 of 40 cards
    // in the first category and none in the second, that is 280 * 10 / 40 + 0 = 70.
    float fSilverX;
};

// Segments in order diamond, gold, silver, bronze, standard over a 280-point bar.
const SliderCase kSliderCases[] = {
    {"no_gold_cards", {10, 0, 10, 10, 10, 40}, {true, false, true, true, true}, 70.0f},
    {"only_standard_cards", {0, 0, 0, 0, 5, 5}, {false, false, false, false, true}, 0.0f},
    {"no_cards_at_all", {0, 0, 0, 0, 0, 0}, {false, false, false, false, false}, 0.0f},
};

class CCardSliderGLTest : public CCardGLTest, public ::testing::WithParamInterface<SliderCase>
{
};
} // namespace

TEST_P(CCardSliderGLTest, LaysTheSegmentsOutByCategoryShare)
{
    const SliderCase& c = GetParam();
    CCardSliderBar::TSliderInitInfo info;
    info.pCategoryCounts = c.counts;
    info.fRange = 1000;
    CCardSliderBar* pBar = Hold<CCardSliderBar>(info);
    ASSERT_NE(nullptr, pBar);
    for (int i = 0; i < CCardSliderBar::kSegmentCount; ++i)
        EXPECT_EQ(c.visible[i], pBar->GetSegment(i)->isVisible()) << i;
    // Divider i - 1 belongs to segment i and shares its visibility, so the first segment has none.
    // With only standard cards the last divider still shows, although no visible segment stands
    // before it.
    for (int i = 1; i < CCardSliderBar::kSegmentCount; ++i)
        EXPECT_EQ(c.visible[i], pBar->GetDivider(i - 1)->isVisible()) << "divider before " << i;
    EXPECT_FLOAT_EQ(c.fSilverX, pBar->GetSegment(2)->getPositionX());
}

INSTANTIATE_TEST_SUITE_P(Cases, CCardSliderGLTest, ::testing::ValuesIn(kSliderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCardGLTest, TheSliderHandleFollowsTheScrollAndStaysInTheBar)
{
    const int counts[6] = {1, 1, 1, 1, 1, 5};
    CCardSliderBar::TSliderInitInfo info;
    info.pCategoryCounts = counts;
    info.fRange = 268;
    CCardSliderBar* pBar = Hold<CCardSliderBar>(info);
    ASSERT_NE(nullptr, pBar);
    // Handle 24 wide: min 12, max 268; an offset maps through (range - min).
    pBar->SetScrollPosition(0);
    EXPECT_FLOAT_EQ(12, pBar->GetHandle()->getPositionX());
    EXPECT_FLOAT_EQ(0, pBar->GetPosition());
    // An offset far beyond the range is clamped, both in the handle's place and in the reported
    // position.
    pBar->SetScrollPosition(10000);
    EXPECT_FLOAT_EQ(268, pBar->GetHandle()->getPositionX());
    EXPECT_FLOAT_EQ(268, pBar->GetPosition());
    // Setting the position from code also leaves the bar in its dragging state, with no touch
    // involved.
    EXPECT_TRUE(pBar->IsDragging());
}

TEST_F(CCardGLTest, ASliderNoWiderThanItsHandleRestsAtMin)
{
    const int counts[6] = {0, 0, 0, 0, 1, 1};
    CCardSliderBar::TSliderInitInfo info;
    info.pCategoryCounts = counts;
    info.fRange = 12;
    // The bar is put together by hand because its width has to be 20 before Init runs.
    CCardSliderBar* pBar = GetOrCreateLayer<CCardSliderBar>(m_pDirector, nullptr);
    ASSERT_NE(nullptr, pBar);
    pBar->retain();
    m_held.push_back(pBar);
    City()->GetOverlayNode()->addChild(pBar);
    pBar->setContentSize(sg2d::SGSize(20, 16));
    ASSERT_TRUE(pBar->Init(info));
    // Half of the 24 wide handle is 12, while the bar would end its travel at 20 - 12 = 8. With
    // the maximum below the minimum, the minimum wins whatever the offset.
    pBar->SetScrollPosition(50);
    EXPECT_FLOAT_EQ(12, pBar->GetHandle()->getPositionX());
    EXPECT_FLOAT_EQ(0, pBar->GetPosition());
}

TEST_F(CCardGLTest, TheSliderTakesTheCategoryColourOfTheShownCard)
{
    const int counts[6] = {0, 0, 0, 0, 1, 1};
    CCardSliderBar::TSliderInitInfo info;
    info.pCategoryCounts = counts;
    CCardSliderBar* pBar = Hold<CCardSliderBar>(info);
    ASSERT_NE(nullptr, pBar);
    CCardFlowCard::TCFCInitInfo cardInfo;
    cardInfo.pCardDef = DefWith({{"category", 3}});
    CCardFlowCard* pCard = MakeCard(cardInfo);
    // A null card has to be accepted without stopping the next call from setting the colour.
    pBar->SetCategoryColor(nullptr);
    pBar->SetCategoryColor(pCard);
    const sg2d::sgColor3B colour = pBar->GetBaseColor()->getColor();
    EXPECT_EQ(219, colour.r);
    EXPECT_EQ(171, colour.g);
    EXPECT_EQ(75, colour.b);
}

namespace
{
struct SliderRangeCase
{
    const char* name;
    float range;
    float offset;
};

class CCardSliderRangeTest : public cards_test::CCardGLTest, public testing::WithParamInterface<SliderRangeCase>
{
};

// With a minimum of 12, a range of 0 leaves a span of 0 - 12 = -12 and a range of -30 leaves -42.
// Neither may move the handle, whichever sign the offset has.
const SliderRangeCase kSliderRanges[] = {
    {"NoRange", 0, 50},
    {"NegativeRange", -30, 50},
    {"NegativeOffsetOnNoRange", 0, -50},
};
} // namespace

// A scroll range no longer than the handle's half maps nothing: the handle rests at min.
TEST_P(CCardSliderRangeTest, AScrollRangeWithNoSpanRestsTheHandleAtMin)
{
    const SliderRangeCase& c = GetParam();
    const int counts[6] = {0, 0, 0, 0, 1, 1};
    CCardSliderBar::TSliderInitInfo info;
    info.pCategoryCounts = counts;
    info.fRange = c.range;
    CCardSliderBar* pBar = GetOrCreateLayer<CCardSliderBar>(m_pDirector, nullptr);
    ASSERT_NE(nullptr, pBar);
    pBar->retain();
    m_held.push_back(pBar);
    City()->GetOverlayNode()->addChild(pBar);
    // At 200 wide the handle has room to travel, so the range alone is what keeps it at the
    // minimum.
    pBar->setContentSize(sg2d::SGSize(200, 16));
    ASSERT_TRUE(pBar->Init(info));
    pBar->SetScrollPosition(c.offset);
    const float fMin = pBar->GetHandle()->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(fMin, pBar->GetHandle()->getPositionX());
    EXPECT_FLOAT_EQ(0, pBar->GetPosition());
}

INSTANTIATE_TEST_SUITE_P(Cases, CCardSliderRangeTest, testing::ValuesIn(kSliderRanges),
                         [](const testing::TestParamInfo<SliderRangeCase>& info) { return info.param.name; });
