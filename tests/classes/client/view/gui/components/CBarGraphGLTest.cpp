/*
 * Checks a graph of three bars and a total, built by hand the way a layout loader would build it.
 * The fixture makes plain coloured sprites and labels, assigns them to the graph by name and then
 * names the graph, after which a test calls Init and changes the values. Results are read from the
 * bars' percentages and the labels, and in one test from the drawn pixels. The last tests cover a
 * layout with a bar missing and values taken from a team.
 */
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/common/game/CTeam.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"

using namespace sg2d;
using gui_test::CPicture;

namespace
{
// One opaque block of 8 x 40 pixels in a single shade of green, which lets a drawn picture tell
// front bars (255) from back bars (80). The anchor is the bottom-left corner, so x is the bar's
// left edge.
SGSprite* Bar(uint8_t uGreen, float x)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 8 * 40; ++i)
        pixels.insert(pixels.end(), {0, uGreen, 0, 255});
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, 8, 40, SGSize(8, 40));
    pTexture->autorelease();
    SGSprite* pSprite = SGSprite::createWithTexture(pTexture);
    pSprite->setAnchorPoint(SGPoint(0, 0));
    pSprite->setPosition(SGPoint(x, 0));
    return pSprite;
}

class CBarGraphGLTest : public sg2d_test::SGWindowGLTest
{
protected:
    // A graph as its layout gives it: three bars 8 x 40 at x = 0, 20 and 40, their back bars, two total labels
    // and no effect nodes; then named by the loader.
    CBarGraph* Graph(bool bWithAttack = true)
    {
        CBarGraph* pGraph = new CBarGraph();
        pGraph->autorelease();
        // These spellings, with "Bck" added for a back bar, are the names the graph accepts; the
        // assignments below fail with others.
        const char* const names[] = {"defense", "control", "atack"};
        for (int i = 0; i < 3; ++i)
        {
            if (i == 2 && !bWithAttack)
                continue;
            // The back bar is added first so that the front bar is drawn over it.
            for (const bool bBack : {true, false})
            {
                const std::string strName = std::string(names[i]) + (bBack ? "Bck" : "");
                SGSprite* pSprite = Bar(bBack ? 80 : 255, 20.0f * i);
                pGraph->addChild(pSprite);
                EXPECT_TRUE(pGraph->onAssignSGBMemberVariable(pGraph, SGString::create(strName.c_str()), pSprite));
            }
        }
        for (const char* szLabel : {"maxValueLeft", "maxValue"})
        {
            CCustomBMFontLabel* pLabel = new CCustomBMFontLabel();
            pLabel->autorelease();
            pGraph->addChild(pLabel);
            EXPECT_TRUE(pGraph->onAssignSGBMemberVariable(pGraph, SGString::create(szLabel), pLabel));
        }
        // A name the graph does not know, with no node, must do no harm; the result is left
        // unchecked.
        pGraph->onAssignSGBMemberVariable(pGraph, SGString::create("unknown"), nullptr);
        // Has to come after the assignments: this is the call that looks for the sprites and logs
        // a bar whose sprite is missing.
        pGraph->SetSGBName("bargraph");
        return pGraph;
    }
    static CBarGraph::BGInitInfo Info(int nSide, bool bSideGiven, int d, int c, int a, int nMax)
    {
        CBarGraph::BGInitInfo info;
        info.nSide = nSide;
        info.bSideGiven = bSideGiven;
        info.nDefense = d;
        info.nControl = c;
        info.nAttack = a;
        info.nMaxValue = nMax;
        return info;
    }
    // The height of the bar drawn at x, in points.
    static int HeightAt(const CPicture& picture, int x)
    {
        // Counts rows upwards from the bottom while the green is full, so a back bar or the
        // background ends the count. The limit of 64 is the height of the picture the test draws.
        int nHeight = 0;
        while (nHeight < 64 && picture.At(x, nHeight)[1] == 255)
            ++nHeight;
        return nHeight;
    }
};

// Against a maximum of 10, the values 10, 5 and 2 are 100, 50 and 20 per cent, the first held at
// 99.9. On a bar 40 high that is 39.96, which still fills the top row, so the drawn heights are
// 40, 20 and 8. The columns read, 4, 24 and 44, are the middles of the bars.
TEST_F(CBarGraphGLTest, BarsShowTheirShareOfTheMaximumNeverQuiteFull)
{
    CBarGraph* pGraph = Graph();
    ASSERT_TRUE(pGraph->Init(Info(1, true, 10, 5, 2, 10)));
    EXPECT_FLOAT_EQ(99.9f, pGraph->GetBar(CBarGraph::kDefense)->getPercentage());
    EXPECT_FLOAT_EQ(50.0f, pGraph->GetBar(CBarGraph::kControl)->getPercentage());
    EXPECT_FLOAT_EQ(20.0f, pGraph->GetBar(CBarGraph::kAttack)->getPercentage());
    EXPECT_FALSE(pGraph->GetBackBar(CBarGraph::kDefense)->isVisible());
    CPicture picture(pGraph, 64, 64);
    EXPECT_EQ(40, HeightAt(picture, 4));
    EXPECT_EQ(20, HeightAt(picture, 24));
    EXPECT_EQ(8, HeightAt(picture, 44));
}

// The 12 replaces the maximum of 10 and the other bars are measured against it too: 5 of 12 is
// 41.67 per cent, 3 of 12 is 25. The label shows the sum, 12 + 5 + 3 = 20.
TEST_F(CBarGraphGLTest, AValueAboveTheMaximumRaisesIt)
{
    CBarGraph* pGraph = Graph();
    ASSERT_TRUE(pGraph->Init(Info(1, true, 1, 1, 1, 10)));
    pGraph->SetValues(12, 5, 3, false, false);
    EXPECT_EQ(12, pGraph->GetMaxValue());
    EXPECT_FLOAT_EQ(99.9f, pGraph->GetBar(CBarGraph::kDefense)->getPercentage());
    EXPECT_NEAR(41.67f, pGraph->GetBar(CBarGraph::kControl)->getPercentage(), 0.01f);
    EXPECT_FLOAT_EQ(25.0f, pGraph->GetBar(CBarGraph::kAttack)->getPercentage());
    EXPECT_EQ("20", pGraph->GetLeftTotalLabel()->GetText());
}

struct MaxCase
{
    const char* name;
    int nMax;
    int nExpected;
};

class MaxValueTest : public CBarGraphGLTest, public ::testing::WithParamInterface<MaxCase>
{
};

// The maximum is what the values are divided by, so it must not be zero. Both ways in, Init and
// SetMaxValue, have to keep this rule.
TEST_P(MaxValueTest, AMaximumOfZeroOrLessCountsAsOne)
{
    CBarGraph* pGraph = Graph();
    ASSERT_TRUE(pGraph->Init(Info(0, false, 0, 0, 0, GetParam().nMax)));
    EXPECT_EQ(GetParam().nExpected, pGraph->GetMaxValue());
    pGraph->SetMaxValue(GetParam().nMax, false);
    EXPECT_EQ(GetParam().nExpected, pGraph->GetMaxValue());
    EXPECT_FLOAT_EQ(0.0f, pGraph->GetBar(CBarGraph::kDefense)->getPercentage());
}

const MaxCase kMaxCases[] = {{"Zero", 0, 1}, {"Negative", -5, 1}, {"Positive", 7, 7}};
INSTANTIATE_TEST_SUITE_P(CBarGraph, MaxValueTest, ::testing::ValuesIn(kMaxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CBarGraphGLTest, AnAnimatedTotalCountsToItsValueInHalfASecondAndStopsThere)
{
    CBarGraph* pGraph = Graph();
    ASSERT_TRUE(pGraph->Init(Info(0, true, 10, 5, 5, 20)));
    EXPECT_FLOAT_EQ(20.0f, pGraph->GetShownTotal());
    pGraph->SetValues(10, 10, 10, true, false);
    pGraph->update(0.25f);
    EXPECT_FLOAT_EQ(25.0f, pGraph->GetShownTotal());
    EXPECT_EQ("25", pGraph->GetRightTotalLabel()->GetText());
    pGraph->SetValues(10, 10, 20, true, false); // from 25 to 40 in another half second
    pGraph->update(0.25f);
    EXPECT_FLOAT_EQ(32.5f, pGraph->GetShownTotal());
    EXPECT_EQ("32", pGraph->GetRightTotalLabel()->GetText());
    pGraph->update(0.4f);
    EXPECT_FLOAT_EQ(40.0f, pGraph->GetShownTotal()) << "never past the total";
    pGraph->update(0.4f);
    EXPECT_FLOAT_EQ(40.0f, pGraph->GetShownTotal());
}

struct SideCase
{
    const char* name;
    int nSide;
    bool bGiven;
    bool bLeftShown;
    bool bRightShown;
};

class SideTest : public CBarGraphGLTest, public ::testing::WithParamInterface<SideCase>
{
};

// Both labels are made visible first, so a hidden one was hidden by Init. Side 1 keeps the left
// label and side 0 the right; with no side given, both stay as they were, whatever the number
// says.
TEST_P(SideTest, TheSideDecidesWhichLabelShowsTheTotal)
{
    CBarGraph* pGraph = Graph();
    pGraph->GetLeftTotalLabel()->setVisible(true);
    pGraph->GetRightTotalLabel()->setVisible(true);
    ASSERT_TRUE(pGraph->Init(Info(GetParam().nSide, GetParam().bGiven, 1, 2, 3, 10)));
    EXPECT_EQ(GetParam().bLeftShown, pGraph->GetLeftTotalLabel()->isVisible());
    EXPECT_EQ(GetParam().bRightShown, pGraph->GetRightTotalLabel()->isVisible());
}

const SideCase kSideCases[] = {
    {"LeftSide", 1, true, true, false},
    {"RightSide", 0, true, false, true},
    {"SideNotGiven", 1, false, true, true},
};
INSTANTIATE_TEST_SUITE_P(CBarGraph, SideTest, ::testing::ValuesIn(kSideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CBarGraphGLTest, ABarMissingFromTheLayoutIsLoggedAndLeftOut)
{
    // The capture has to exist before the graph is built, because the message is logged while the
    // graph is being named.
    CLogCapture log;
    CBarGraph* pGraph = Graph(false);
    EXPECT_TRUE(
        log.Contains("ERROR: CBarGraph::SetSGBName(): the layout has no sprite \"atack\": its bar is left out"));
    EXPECT_EQ(nullptr, pGraph->GetBar(CBarGraph::kAttack));
    ASSERT_TRUE(pGraph->Init(Info(1, true, 1, 2, 3, 10)));
    pGraph->SetValues(4, 5, 6, true, true);
    // The attack still counts towards the total, 4 + 5 + 6 = 15, although it has no bar to show
    // it.
    EXPECT_EQ(15, pGraph->GetTotal());
}

// A team whose line strengths and boost a test sets.
class CFixedTeam : public CTeam
{
public:
    CFixedTeam(const TStrength& strength, bool bBoost) : m_fixed(strength), m_bBoost(bBoost) {}
    // Ignores the players and returns the fixed strengths through the reference; the return value
    // is the boost. This lets the test choose exact numbers without building a line-up.
    bool ComputeStrength(const TPlayers&, TStrength& strength) override
    {
        strength = m_fixed;
        return m_bBoost;
    }

private:
    TStrength m_fixed;
    bool m_bBoost;
};

class CBarGraphTeamGLTest : public CBarGraphGLTest, protected GameTest::CGameEnvironment
{
};

// The strengths 30, 45 and 20 have 45 as their largest, which lifts the maximum of 10 set by Init
// and is returned. Control holds that 45, so its bar stands at 99.9, and the total is 95.
TEST_F(CBarGraphTeamGLTest, StatsComeFromTheTeamAndTheMaximumIsReturned)
{
    CTeamData& record = *NewGame().GetTeam();
    CFixedTeam team({30, 45, 20}, true);
    CTeam::TInitInfo info;
    info.data = &record;
    ASSERT_TRUE(team.Init(info));
    EXPECT_EQ(45, CBarGraph::MaxOfStats(team));
    CBarGraph* pGraph = Graph();
    ASSERT_TRUE(pGraph->Init(Info(1, true, 0, 0, 0, 10)));
    CLogCapture log;
    EXPECT_EQ(45, pGraph->SetStats(team, false));
    EXPECT_EQ(95, pGraph->GetTotal());
    EXPECT_FLOAT_EQ(99.9f, pGraph->GetBar(CBarGraph::kControl)->getPercentage());
    // The boost asks for the sparkle, which this graph has no node for.
    EXPECT_TRUE(log.Contains("WARN: CBarGraph::SetValues(): the layout has no \"qualityLeftFx\": no spark shown"));
    EXPECT_EQ(nullptr, pGraph->GetSpark());
    // Undoes Init while the game's record handed to the team still exists; the environment that
    // holds it goes after the test body.
    team.Release();
}
} // namespace
