/*
 * Checks the countdown to the next league match in the city header: when it is shown, how it
 * alternates with the name, and how its tints and frame blink change near kick-off. The fixture
 * builds the league world and finds today's opponent. Each test then places the match relative to
 * the server time with MatchIn, calls Tick on the header by hand and reads the outcome from its
 * getters and named layout members. Raising m_server.nTime before a Tick shortens the time left,
 * while Step lets running fades play on.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/GameUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/classes/client/view/gui/city/CityTestSupport.h"
#include "tests/classes/common/game/LeagueTestSupport.h"

namespace
{
// The two tints differ in every channel (green is 255 against 66), so the tests can tell them
// apart by comparing green alone.
const sg2d::sgColor3B kLongColour = {196, 255, 30};
const sg2d::sgColor3B kShortColour = {255, 66, 0};

// The header of a player in a four-club league whose match of today is at a time the test sets.
class CHeaderMatchClockGLTest : public city_test::TCityGLTest<LeagueTest::CLeagueEnvironment>
{
protected:
    void BuildGame() override
    {
        BuildWorld();
        ASSERT_TRUE(JoinFourClubLeague());
        // The schedule is read only after the join has filled the league. Row 0 stands for the
        // player here and in MatchIn.
        m_nRival = League().GetScheduleEntry(0, League().GetCurrentDay());
    }
    void DropGame() override { DropWorld(); }
    void SetUp() override
    {
        TCityGLTest::SetUp();
        RunCity();
        m_pHeader = Header();
        ASSERT_NE(nullptr, m_pHeader);
        // A failed assertion in BuildGame only leaves that function, with m_nRival still at -1.
        // This check then stops the test before MatchIn can use the index.
        ASSERT_GE(m_nRival, 0);
    }

    // Today's match in that many seconds from now.
    void MatchIn(int nSeconds) { League().SetMatchTime(0, m_nRival, m_server.nTime + nSeconds); }
    CShadowLabel* Label(const char* szName) const { return dynamic_cast<CShadowLabel*>(m_pHeader->GetMember(szName)); }
    bool ClockVisible() const { return m_pHeader->GetMember("frameClockM")->isVisible(); }

    CHeaderCompMain* m_pHeader = nullptr;
    int m_nRival = -1;
};

struct SWindowCase
{
    const char* name;
    int remaining;
    bool played;
    bool shown;
};

class CHeaderClockWindowGLTest : public CHeaderMatchClockGLTest, public ::testing::WithParamInterface<SWindowCase>
{
};

TEST_P(CHeaderClockWindowGLTest, TheClockShowsInTheLastFiveMinutesBeforeAnUnplayedMatch)
{
    const SWindowCase& window = GetParam();
    MatchIn(window.remaining);
    // The match time stays inside the window and only the flag changes, written through the const
    // reference into the league's own result so that the next Tick sees it.
    if (window.played)
        const_cast<CLeagueData::TLeagueResult&>(League().GetResult(0, m_nRival)).played = true;
    m_pHeader->Tick();
    EXPECT_EQ(window.shown, ClockVisible());
    EXPECT_EQ(window.shown, m_pHeader->IsClockShown());
    if (window.shown)
    {
        EXPECT_EQ(FormatSecondsDHMS(window.remaining), Text(Label("tiempoLiga")));
    }
}

// The window includes both 300 and 1; 301 and 0 lie just outside it. The played case uses 120,
// well inside, so only the played flag can hide the clock there.
const SWindowCase kWindowCases[] = {
    {"ThreeHundredAndOneSeconds", 301, false, false},
    {"ThreeHundredSeconds", 300, false, true},
    {"OneSecond", 1, false, true},
    {"Now", 0, false, false},
    {"Played", 120, true, false},
};
INSTANTIATE_TEST_SUITE_P(Window, CHeaderClockWindowGLTest, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CHeaderMatchClockGLTest, PhasesAlternateEveryTenSecondsThenEveryFiveInTheLastMinute)
{
    // Starting at 75 puts the switches at 75, 65 and 55 s, on both sides of the one-minute limit,
    // with one Tick for each second.
    MatchIn(75);
    m_pHeader->Tick();
    // The first tick switches to the clock with the long tint and a ten-second phase.
    EXPECT_TRUE(m_pHeader->IsClockPhase());
    EXPECT_EQ(10, m_pHeader->GetClockPhaseTicks());
    EXPECT_EQ("##IDS_NEXT_MATCH_LABEL_1##", Text(Label("partidoLiga")));
    EXPECT_EQ(kLongColour.r, Label("tiempoLiga")->getColor().r);
    EXPECT_EQ(kLongColour.g, Label("tiempoLiga")->getColor().g);
    EXPECT_EQ("clock", m_pHeader->GetCurrentTimeline());
    // Ten ticks later (65 s left) the name comes back; caption and tint change only at switches.
    for (int i = 0; i < 10; ++i)
    {
        m_server.nTime += 1;
        m_pHeader->Tick();
    }
    EXPECT_FALSE(m_pHeader->IsClockPhase());
    EXPECT_EQ("name", m_pHeader->GetCurrentTimeline());
    EXPECT_EQ(10, m_pHeader->GetClockPhaseTicks());
    // At 55 s left the switch to the clock is short: the second caption, the short tint, five-second phases.
    for (int i = 0; i < 10; ++i)
    {
        m_server.nTime += 1;
        m_pHeader->Tick();
    }
    EXPECT_TRUE(m_pHeader->IsClockPhase());
    EXPECT_EQ(5, m_pHeader->GetClockPhaseTicks());
    EXPECT_EQ("##IDS_NEXT_MATCH_LABEL_2##", Text(Label("partidoLiga")));
    EXPECT_EQ(kShortColour.g, Label("tiempoLiga")->getColor().g);
}

TEST_F(CHeaderMatchClockGLTest, TheFrameBlinksSlowlyAtSixtySecondsAndQuicklyFromFiftyNine)
{
    // At exactly 60 s the two limits disagree: the label's short tint includes 60, while the
    // frame's short mode begins at 59.
    MatchIn(60);
    m_pHeader->Tick();
    EXPECT_FALSE(m_pHeader->IsFrameShortMode());
    EXPECT_FLOAT_EQ(1.5f, m_pHeader->GetClockBlinkStep());
    // The label already has the short tint at 60 s.
    EXPECT_EQ(kShortColour.g, Label("tiempoLiga")->getColor().g);
    auto* pCorner = dynamic_cast<sg2d::SGRGBAProtocol*>(m_pHeader->GetMember("cornerSupIzq"));
    ASSERT_NE(nullptr, pCorner);
    EXPECT_EQ(kLongColour.g, pCorner->getColor().g);
    m_server.nTime += 1;
    m_pHeader->Tick();
    // The mode flips on the Tick itself, but the step length and the corner's tint follow only
    // when a new fade starts.
    EXPECT_TRUE(m_pHeader->IsFrameShortMode());
    // The running fade ends first; the next step is short and red.
    Step(3.1f);
    EXPECT_FLOAT_EQ(0.5f, m_pHeader->GetClockBlinkStep());
    EXPECT_EQ(kShortColour.g, pCorner->getColor().g);
}

// Every corner and side of the frame is bound and blinks in the clock's tint, not only the one the test above watches.
TEST_F(CHeaderMatchClockGLTest, EveryPieceOfTheFrameTakesTheTintOfTheBlink)
{
    const char* const kPieces[] = {"cornerSupIzq", "cornerSupDer", "cornerInfIzq", "cornerInfDer",
                                   "lineIzq",      "lineDer",      "lineSup",      "lineInf"};
    std::vector<sg2d::SGNode*> pieces;
    for (const char* szName : kPieces)
    {
        pieces.push_back(m_pHeader->GetMember(szName));
        ASSERT_NE(nullptr, pieces.back()) << szName;
        // The piece was just added, so a count of 1 means it is new; two names bound to one node
        // would give 2.
        EXPECT_EQ(1, std::count(pieces.begin(), pieces.end(), pieces.back())) << szName;
    }
    // With 30 s left the very first blink is already short, so the tint can be checked without
    // stepping through a slow fade.
    MatchIn(30);
    m_pHeader->Tick();
    ASSERT_TRUE(m_pHeader->IsFrameShortMode());
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        auto* pTinted = dynamic_cast<sg2d::SGRGBAProtocol*>(pieces[i]);
        ASSERT_NE(nullptr, pTinted) << kPieces[i];
        EXPECT_EQ(kShortColour.g, pTinted->getColor().g) << kPieces[i];
        // No action would mean a piece that does not blink, and two would mean blinks stacked on
        // the same piece.
        EXPECT_EQ(1u, pieces[i]->numberOfRunningActions()) << kPieces[i];
    }
}

TEST_F(CHeaderMatchClockGLTest, HidingTheClockEndsTheBlinkAfterTheRunningFade)
{
    MatchIn(100);
    m_pHeader->Tick();
    ASSERT_TRUE(ClockVisible());
    // Moving the match from 100 to 400 s away leaves the window while the blink started by the
    // first Tick is still running.
    MatchIn(400);
    m_pHeader->Tick();
    EXPECT_FALSE(ClockVisible());
    EXPECT_FALSE(m_pHeader->IsClockShown());
    EXPECT_EQ("name", m_pHeader->GetCurrentTimeline());
    // Four seconds outlast two slow steps of 1.5 s, so a fade that ends after the hiding must not
    // bring the clock back.
    Step(4.0f);
    EXPECT_FALSE(ClockVisible());
}

TEST_F(CHeaderMatchClockGLTest, ALeagueWithoutARowForTheUserKeepsTheClockHiddenAndSaysSoOnce)
{
    MatchIn(100);
    // The user changes after the city has started, so the next Tick finds no row for that name
    // although a match 100 s away would otherwise show the clock.
    m_server.strUser = "someone-else";
    CLogCapture log;
    m_pHeader->Tick();
    m_pHeader->Tick();
    EXPECT_FALSE(ClockVisible());
    // The whole log is compared, so a repeated warning from the second Tick, or any other line,
    // fails the test.
    EXPECT_EQ(std::vector<std::string>{"WARN: CHeaderCompMain::Tick(): the league has no row for the user: no "
                                       "next-match clock"},
              log.Lines());
}
} // namespace
