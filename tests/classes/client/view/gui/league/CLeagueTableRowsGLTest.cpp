/*
 * Checks the league's table, last-results panel, prize list and points bar by reading back the
 * labels, node visibility, colours and positions they end up with. The fixtures build on one
 * league screen fixture, and some override Division() so that the same slot is tried with another
 * number of clubs or another points range. Where a test needs results or points, it puts them into
 * the league or the player first, then builds the slot with MakeSlot and inspects it. The table
 * and the results panel are then stepped with PreviousDay and NextDay, and their rows are read
 * again for the new day. One test goes further and compares drawn pictures, because visibility
 * flags alone cannot tell whether one node covers another.
 */
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CLeagueBoardSlot.h"
#include "classes/client/view/gui/league/CLeagueBoardSlotRow.h"
#include "classes/client/view/gui/league/CLeagueDayResultSlot.h"
#include "classes/client/view/gui/league/CLeagueLastResultsSlot.h"
#include "classes/client/view/gui/league/CLeagueLastResultsSlotRow.h"
#include "classes/client/view/gui/league/CLeaguePointsSlot.h"
#include "classes/client/view/gui/league/CLeaguePrizesSlot.h"
#include "classes/client/view/gui/league/CLeaguePrizesSlotA.h"
#include "classes/client/view/gui/league/CLeaguePrizesSlotB.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGScale9Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/league/LeagueScreensTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
using league_test::CLeagueScreenGLTest;

// An exact match of the three channels with no tolerance, so a colour that is one step off in a
// single channel counts as different.
bool SameColour(const sg2d::sgColor3B& a, const sg2d::sgColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Whether the rows stand one below the other in their order on screen.
template <class TRow> bool ReadTopDown(const std::vector<TRow*>& rows)
{
    // Compares each row with the one before it. World y grows upwards, so the earlier row needs
    // the strictly larger y, and two rows at the same height fail. A null in any pair also fails.
    // A list of fewer than two rows passes without a look, so callers check the row count first.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i - 1] == nullptr || rows[i] == nullptr ||
            rows[i - 1]->convertToWorldSpace(sg2d::SGPointZero).y <= rows[i]->convertToWorldSpace(sg2d::SGPointZero).y)
            return false;
    return true;
}

// ---- The table ----

class CLeagueBoardGLTest : public CLeagueScreenGLTest
{
protected:
    bool Running() const override { return false; }
    CLeagueBoardSlot* MakeBoard()
    {
        return MakeSlot<CLeagueBoardSlot>(TLayoutClassName<CLeagueBoardSlot>::kName, CLeagueBoardSlot::TLSInitInfo());
    }
    // Reads the club's name as the row shows it, to be compared with NameOf().
    static std::string Club(CLeagueBoardSlotRow* pRow) { return Text(pRow->GetLabel("SGLabelEQUIPO")); }
    std::string NameOf(int nRow) const
    {
        // Takes the club's index in the league, not its place in the table. Index 0 is the player,
        // whose name comes from the profile; any other index reads the league's own list at the
        // same position. There is no range check, so the index must stay below the number of
        // clubs. The casts are there because this method is const while the fixture's accessors
        // are called on a non-const object.
        return nRow == 0 ? const_cast<CLeagueBoardGLTest*>(this)->Player().GetProfile().teamName
                         : const_cast<CLeagueBoardGLTest*>(this)->League().GetPlayers()[nRow].tN;
    }
};

// With no results all clubs are level on points, goal difference and goals, so the order falls
// back to the club index, and place p must show club p - 1.
TEST_F(CLeagueBoardGLTest, BeforeAnyResultEveryClubHasNothingInPlayerOrderAndNoMovement)
{
    CLeagueBoardSlot* pBoard = MakeBoard();
    ASSERT_NE(pBoard, nullptr);
    const int n = League().GetNumPlayers();
    // Row 0 holds the column titles, so place p is found at index p; a league of 4 clubs gives 5
    // rows.
    ASSERT_EQ(static_cast<int>(pBoard->GetRows().size()), n + 1);
    EXPECT_EQ(Text(pBoard->GetRows()[0]->GetLabel("SGLabelPTS")), L("##IDS_LIGA_CLAS_PTS##"));
    EXPECT_TRUE(ReadTopDown(pBoard->GetRows())) << "the column titles on top, then the first place down to the last";
    // The first pass checks the day the table opens on and the second the day before it.
    // PreviousDay also runs at the end of the second pass, so it has been called twice when the
    // loop is left.
    for (int nStep = 0; nStep < 2; ++nStep)
    {
        for (int p = 1; p <= n; ++p)
        {
            CLeagueBoardSlotRow* pRow = pBoard->GetRows()[static_cast<size_t>(p)];
            ASSERT_NE(pRow, nullptr);
            EXPECT_EQ(Text(pRow->GetLabel("SGLabelPOS")), std::to_string(p) + ".");
            EXPECT_EQ(Club(pRow), NameOf(p - 1));
            for (const char* szFigure :
                 {"SGLabelPJ", "SGLabelV", "SGLabelE", "SGLabelD", "SGLabelGF", "SGLabelGC", "SGLabelPTS"})
                EXPECT_EQ(Text(pRow->GetLabel(szFigure)), "0") << szFigure;
            EXPECT_TRUE(pRow->GetLabel("posIgual")->isVisible());
            EXPECT_FALSE(pRow->GetNode("posUp")->isVisible());
            EXPECT_FALSE(pRow->GetNode("posDown")->isVisible());
            // The last place has its own background node in place of the common one, and exactly
            // one of the two is visible. The column test below relies on this to pick the panel it
            // measures.
            EXPECT_EQ(pRow->GetNode("fondoEnd")->isVisible(), p == n);
            EXPECT_EQ(pRow->GetNode("fondo")->isVisible(), p != n);
            // Only the player's line is marked.
            EXPECT_EQ(pRow->GetNode("blueline")->isVisible(), p == 1);
        }
        // Day 0 reads the same.
        pBoard->PreviousDay();
    }
    EXPECT_EQ(pBoard->GetRows()[1]->GetDay(), 0);
    // One more step back from day 0 must stay at day 0 and not go negative.
    pBoard->PreviousDay();
    EXPECT_EQ(pBoard->GetRows()[1]->GetDay(), 0);
}

// Each figure stands on its own row panel, the points on theirs, no figure over its neighbour; the column titles
// stand over the same places.
TEST_F(CLeagueBoardGLTest, EveryFigureStandsInItsColumnOnItsPanel)
{
    CLeagueBoardSlot* pBoard = MakeBoard();
    ASSERT_NE(pBoard, nullptr);
    const char* const kFigures[] = {"SGLabelPJ", "SGLabelV", "SGLabelE", "SGLabelD", "SGLabelGF", "SGLabelGC"};
    // Measures the main label inside the widget rather than the widget itself, so the box follows
    // the text that is read.
    auto Box = [](CLeagueBoardSlotRow* pRow, const char* szName)
    { return NodeBounds::BoxOf(pRow->GetLabel(szName)->GetMainLabel()); };
    // The title row at index 0 goes through the same checks, which is how the titles are shown to
    // stand over the figures.
    for (CLeagueBoardSlotRow* pRow : pBoard->GetRows())
    {
        ASSERT_NE(pRow, nullptr);
        // Picks the visible pair of panels. Measuring the hidden pair would compare the figures
        // with a background that is not on screen.
        const bool bLast = pRow->GetNode("fondoEnd")->isVisible();
        const NodeBounds::SBox figures = NodeBounds::BoxOf(pRow->GetNode(bLast ? "fondoEnd" : "fondo"));
        const NodeBounds::SBox points = NodeBounds::BoxOf(pRow->GetNode(bLast ? "fondoPtsEnd" : "fondoPts"));
        // Starts with the club's name, so the first figure is checked against the name and each
        // later one against the figure to its left.
        NodeBounds::SBox before = Box(pRow, "SGLabelEQUIPO");
        for (const char* szFigure : kFigures)
        {
            const NodeBounds::SBox box = Box(pRow, szFigure);
            // Half a unit of slack at both edges absorbs rounding in the measured boxes.
            EXPECT_GE(box.fLeft, figures.fLeft - 0.5f) << szFigure << " " << box;
            EXPECT_LE(box.fRight, figures.fRight + 0.5f) << szFigure << " " << box << " past " << figures;
            EXPECT_FALSE(box.Overlaps(before)) << szFigure << " " << box << " over " << before;
            before = box;
        }
        const NodeBounds::SBox pts = Box(pRow, "SGLabelPTS");
        EXPECT_GE(pts.fLeft, points.fLeft - 0.5f) << pts << " on " << points;
        EXPECT_LE(pts.fRight, points.fRight + 0.5f) << pts << " on " << points;
    }
}

// Two day-0 winners: the player at home against the day's rival, and the lowest other row at home against its
// rival; the table after day 0 orders them by points, goal difference, goals for, then row.
struct TieCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores, as gtest requires.
    const char* name;
    // Goals from the view of the two clubs under comparison, both at home. A 0-0 for the other
    // club is a draw, which makes that the one case decided on points.
    int ownFor, ownAgainst, otherFor, otherAgainst;
    // Whether the player's club is expected on top of the other one.
    bool ownFirst;
};

class CLeagueTieBreakGLTest : public CLeagueBoardGLTest, public testing::WithParamInterface<TieCase>
{
};

TEST_P(CLeagueTieBreakGLTest, OrdersLevelClubsAndShowsWhoClimbed)
{
    const TieCase& c = GetParam();
    const int nRival = Rival(0);
    // Finds the lowest index that is neither the player nor the rival: 1, or 2 when the rival is
    // 1. The lowest matters in the 0-0 case, where this club and its own opponent are level on
    // everything and only the smaller index puts it second, as the test expects.
    int nOther = 1;
    while (nOther == nRival)
        ++nOther;
    const int nOtherRival = League().GetScheduleEntry(nOther, 0);
    // Goals are given with the home side first, and the player (index 0) is at home here.
    ASSERT_TRUE(League().RecordResult(0, nRival, c.ownFor, c.ownAgainst, true, false));
    ASSERT_TRUE(League().RecordResult(nOther, nOtherRival, c.otherFor, c.otherAgainst, true, false));
    CLeagueBoardSlot* pBoard = MakeBoard();
    ASSERT_NE(pBoard, nullptr);
    // Goes back to the table as it stood after day 0, the only day with results.
    while (pBoard->GetRows()[1]->GetDay() > 0)
        pBoard->PreviousDay();
    CLeagueBoardSlotRow* pFirst = pBoard->GetRows()[1];
    CLeagueBoardSlotRow* pSecond = pBoard->GetRows()[2];
    EXPECT_EQ(Club(pFirst), NameOf(c.ownFirst ? 0 : nOther));
    EXPECT_EQ(Club(pSecond), NameOf(c.ownFirst ? nOther : 0));
    EXPECT_EQ(Text(pFirst->GetLabel("SGLabelPTS")), "3");
    // The other winner was below the player before any result: it climbed when it is now second or first.
    CLeagueBoardSlotRow* pOtherRow = c.ownFirst ? pSecond : pFirst;
    // Before any result a club's zero-based place equals its index. Behind the player its new
    // place is 1, so index 2 climbed and index 1 did not move; ahead of the player its new place
    // is 0, so it climbed from any index.
    EXPECT_EQ(pOtherRow->GetNode("posUp")->isVisible(), nOther > (c.ownFirst ? 1 : 0));
    // Own line: white, marked, the player's own name; others in the table's colour.
    CLeagueBoardSlotRow* pOwnRow = c.ownFirst ? pFirst : pSecond;
    EXPECT_TRUE(pOwnRow->GetNode("blueline")->isVisible());
    EXPECT_TRUE(SameColour(pOwnRow->GetLabel("SGLabelEQUIPO")->getColor(), CLeagueBoardSlotRow::kOwnColour));
    EXPECT_TRUE(SameColour(pOtherRow->GetLabel("SGLabelEQUIPO")->getColor(), CLeagueBoardSlotRow::kOtherColour));
    // Back to today and again to day 0: the same lines.
    pBoard->NextDay();
    pBoard->PreviousDay();
    EXPECT_EQ(Club(pBoard->GetRows()[1]), Club(pFirst));
}

// Each case levels the criteria that come before the one it tries. 1-0 against 3-1 is level on
// points but +1 against +2 in difference, so the other club leads. 3-2 against 2-1 is +1 for both,
// and 3 goals beat 2. With 2-1 for both nothing separates them, and the player's index 0 comes
// first.
INSTANTIATE_TEST_SUITE_P(TieBreaks, CLeagueTieBreakGLTest,
                         testing::Values(TieCase{"MorePointsFirst", 1, 0, 0, 0, true},
                                         TieCase{"GoalDifference", 1, 0, 3, 1, false},
                                         TieCase{"GoalsFor", 3, 2, 2, 1, true},
                                         TieCase{"GoalsForTheOther", 2, 1, 3, 2, false},
                                         TieCase{"LevelOnAllByRow", 2, 1, 2, 1, true}),
                         [](const testing::TestParamInfo<TieCase>& info) { return std::string(info.param.name); });

// ---- The player's results ----

struct WidthCase
{
    const char* name;
    int32_t division;
    // Number of columns expected to be filled; the columns after it must be empty.
    int matchdays;
    // Name of the home line's highlight node; the away line uses the same name with "B" added.
    const char* highlight;
};

class CLeagueLastResultsGLTest : public CLeagueScreenGLTest, public testing::WithParamInterface<WidthCase>
{
protected:
    bool Running() const override { return false; }
    // Takes the division from the test case, so each body runs once for every table width.
    int32_t Division() const override { return GetParam().division; }
};

TEST_P(CLeagueLastResultsGLTest, FillsOneColumnPerMatchdayColouredByOutcome)
{
    const WidthCase& c = GetParam();
    const int nRival = Rival(0);
    ASSERT_TRUE(League().RecordResult(0, nRival, 2, 1, true, false));
    // The return match, with the player as the away side. It belongs to the same matchday column
    // as the first one, but to the away line.
    ASSERT_TRUE(League().RecordResult(nRival, 0, 3, 1, true, false));
    auto* pPanel = MakeSlot<CLeagueLastResultsSlot>(TLayoutClassName<CLeagueLastResultsSlot>::kName,
                                                    CLeagueLastResultsSlot::TLSInitInfo());
    ASSERT_NE(pPanel, nullptr);
    ASSERT_NE(pPanel->GetHeader(), nullptr);
    // Columns count from 1 and all seven exist whatever the division. With 3 matchdays, columns 1
    // to 3 carry a title and 4 to 7 read as empty text.
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(Text(pPanel->GetHeader()->GetColumn(k)),
                  k <= c.matchdays
                      ? IGameLocalization::Get().LocalizeParam("##IDS_LEAGUE_MATCHDAYS##", std::to_string(k))
                      : std::string())
            << k;
    CLeagueLastResultsSlotRow* pHome = pPanel->GetHome();
    CLeagueLastResultsSlotRow* pAway = pPanel->GetAway();
    EXPECT_EQ(Text(pHome->GetColumn(1)), "2-1");
    EXPECT_TRUE(SameColour(pHome->GetColumn(1)->getColor(), CLeagueLastResultsSlotRow::kWonColour));
    // The score keeps the home side first, so "3-1" on the away line means the player lost, hence
    // the lost colour.
    EXPECT_EQ(Text(pAway->GetColumn(1)), "3-1");
    EXPECT_TRUE(SameColour(pAway->GetColumn(1)->getColor(), CLeagueLastResultsSlotRow::kLostColour));
    // A match not yet played shows a dash, which differs from the empty text of a column the
    // division does not use.
    for (int k = 2; k <= c.matchdays; ++k)
    {
        EXPECT_EQ(Text(pHome->GetColumn(k)), "-");
        EXPECT_EQ(Text(pAway->GetColumn(k)), "-");
    }
    // The last column: the away line takes the "B" highlight, the home line the plain one.
    for (int i = 0; i < c.matchdays; ++i)
        pPanel->NextDay();
    // The loop steps once per matchday, which is more than enough from any starting day, so this
    // also checks that NextDay stops at the last one. With 3 matchdays, starting at day 0 gives 1,
    // 2 and then 2 again.
    EXPECT_EQ(pAway->GetDay(), c.matchdays - 1);
    // Compares nodes, not looks: the highlight in use must be the very one found under the
    // expected name.
    EXPECT_EQ(pAway->GetHighlight(), pAway->GetHighlight((std::string(c.highlight) + "B").c_str()));
    EXPECT_EQ(pHome->GetHighlight(), pHome->GetHighlight(c.highlight));
    EXPECT_TRUE(pAway->GetHighlight()->isVisible());
}

// The pixels of the row's column box that change when the node is hidden: what the node adds there as drawn.
int PixelsAddedBy(CLeagueLastResultsSlotRow* pRow, sg2d::SGNode* pNode, const sg2d::SGRect& box)
{
    // The pictures are only as large as the row, so the row is moved to the origin to line its own
    // coordinates up with the pixels. The old position is put back before returning.
    const sg2d::SGPoint position = pRow->getPosition();
    pRow->setPosition(sg2d::SGPoint(0, 0));
    const sg2d::SGSize size = pRow->getContentSize();
    const int nWidth = static_cast<int>(size.width), nHeight = static_cast<int>(size.height);
    const gui_test::CPicture shown(pRow, nWidth, nHeight);
    // The node must be visible on entry. A hidden one would give two equal pictures and a count of
    // 0, and it would be left visible afterwards.
    pNode->setVisible(false);
    const gui_test::CPicture hidden(pRow, nWidth, nHeight);
    pNode->setVisible(true);
    pRow->setPosition(position);
    int nChanged = 0;
    // The casts drop fractions and the upper edge is left out, so a box from 10.6 to 20.4 covers
    // pixels 10 to 19.
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x)
        {
            const gui_test::Rgba a = shown.At(x, y), b = hidden.At(x, y);
            // Adds up the differences in the three colour channels and ignores alpha. A change of
            // 20 in each gives 60 and does not count, while 21, 20 and 20 give 61 and do, so faint
            // changes are filtered out.
            nChanged += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60 ? 1 : 0;
        }
    return nChanged;
}

// The day's highlight lies under its column in both lines: the result it marks reads through it, and it still
// marks the column.
TEST_P(CLeagueLastResultsGLTest, TheMarkedDaysResultsReadThroughTheHighlight)
{
    // Only the home match is recorded. The away line has no score, so the label tested there is as
    // small as a dash.
    ASSERT_TRUE(League().RecordResult(0, Rival(0), 2, 1, true, false));
    auto* pPanel = MakeSlot<CLeagueLastResultsSlot>(TLayoutClassName<CLeagueLastResultsSlot>::kName,
                                                    CLeagueLastResultsSlot::TLSInitInfo());
    ASSERT_NE(pPanel, nullptr);
    Frames(10);
    for (CLeagueLastResultsSlotRow* pRow : {pPanel->GetHome(), pPanel->GetAway()})
    {
        sg2d::extension::SGScale9Sprite* pHighlight = pRow->GetHighlight();
        ASSERT_NE(pHighlight, nullptr);
        ASSERT_TRUE(pHighlight->isVisible());
        // Days count from 0 and columns from 1, so day 0 is marked in column 1.
        CShadowLabel* pColumn = pRow->GetColumn(pRow->GetDay() + 1);
        ASSERT_NE(pColumn, nullptr);
        ASSERT_FALSE(Text(pColumn).empty());
        const sg2d::SGRect box = pHighlight->boundingBox();
        // The two checks need each other. An opaque highlight above the label would make hiding
        // the label change no pixels, and a highlight that draws nothing would pass that check but
        // fail the next. The label's limit is low because a dash covers few pixels.
        EXPECT_GE(PixelsAddedBy(pRow, pColumn, box), 4) << "\"" << Text(pColumn) << "\" hidden under its highlight";
        EXPECT_GE(PixelsAddedBy(pRow, pHighlight, box), 40) << "the highlight does not show";
    }
}

// One division for each table width; every width has a highlight node of its own.
INSTANTIATE_TEST_SUITE_P(Widths, CLeagueLastResultsGLTest,
                         testing::Values(WidthCase{"Three", LeagueTest::kDivision, 3, "blueSelect3"},
                                         WidthCase{"Five", league_test::kSixClubs, 5, "blueSelect5"},
                                         WidthCase{"Seven", league_test::kTopDivision, 7, "blueSelect7"}),
                         [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// ---- The prizes ----

class CLeaguePrizesGLTest : public CLeagueScreenGLTest
{
};

TEST_F(CLeaguePrizesGLTest, ShowsTheDrawnPrizeAndThePointsOfEachPlace)
{
    CLogCapture log;
    auto* pPrizes =
        MakeSlot<CLeaguePrizesSlot>(TLayoutClassName<CLeaguePrizesSlot>::kName, CLeaguePrizesSlot::TLSInitInfo());
    ASSERT_NE(pPrizes, nullptr);
    ASSERT_EQ(pPrizes->GetLines().size(), 4u);
    EXPECT_TRUE(ReadTopDown(pPrizes->GetLines())) << "the first place's prize on top";
    // The first two places and the fourth use different row classes. A cast to the wrong class
    // gives null, so the asserts below check the class of each line as well.
    auto* pFirst = dynamic_cast<CLeaguePrizesSlotA*>(pPrizes->GetLines()[0]);
    auto* pSecond = dynamic_cast<CLeaguePrizesSlotA*>(pPrizes->GetLines()[1]);
    auto* pFourth = dynamic_cast<CLeaguePrizesSlotB*>(pPrizes->GetLines()[3]);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pFourth, nullptr);
    // First and second place share one row class that holds a node for each, and only the node of
    // its own place may show.
    EXPECT_TRUE(pFirst->GetNode("nodePrimero")->isVisible());
    EXPECT_FALSE(pFirst->GetNode("nodeSegundo")->isVisible());
    EXPECT_EQ(Text(pFirst->GetLabel("position1Lbl")), L("##IDS_LIGA_POS_1##"));
    EXPECT_EQ(pFirst->GetNode("nodeIcon")->getChildrenCount(), 1u);
    EXPECT_EQ(Text(pFirst->GetLabel("premio1Lbl")), "10 " + L("##IDS_RES_PUNTOLIGA##"));
    // The drawn prize: 50 of the item with a picture.
    EXPECT_EQ(Text(pFirst->GetLabel("premio2Lbl")), "x50 " + L("##IDS_RES_PUNTOLIGA##"));
    // An item without a picture still names its prize, with no picture beside it.
    EXPECT_EQ(Text(pSecond->GetLabel("premio2Lbl")), PrizeWithoutPicture(1));
    EXPECT_EQ(pSecond->GetNode("premio2Node")->getChildrenCount(), 0u);
    EXPECT_EQ(Text(pSecond->GetLabel("position2Lbl")), L("##IDS_LIGA_POS_2##"));
    EXPECT_EQ(Text(pSecond->GetLabel("position2ThLbl")), L("##IDS_LIGA_ORD_2##"));
    // The fourth place loses 3 points.
    EXPECT_EQ(Text(pFourth->GetLabel("premioLbl")), "-3 " + L("##IDS_RES_PUNTOLIGA##"));
    EXPECT_TRUE(pFourth->GetRed()->isVisible());
    EXPECT_FALSE(pFourth->GetGrey()->isVisible());
}

class CLeagueSixClubPrizesGLTest : public CLeagueScreenGLTest
{
protected:
    bool Running() const override { return false; }
    int32_t Division() const override { return league_test::kSixClubs; }
};

// Uses the six-club division, where the lower half holds both a place worth nothing and places
// that lose points.
TEST_F(CLeagueSixClubPrizesGLTest, APlaceWithoutPointsReadsADashOnGreyAndALossIsRed)
{
    auto* pPrizes =
        MakeSlot<CLeaguePrizesSlot>(TLayoutClassName<CLeaguePrizesSlot>::kName, CLeaguePrizesSlot::TLSInitInfo());
    ASSERT_NE(pPrizes, nullptr);
    ASSERT_EQ(pPrizes->GetLines().size(), 6u);
    struct Line
    {
        // Index into the lines, one less than the place shown: index 3 must carry the title of
        // place 4.
        size_t place;
        const char* points;
        bool red;
    };
    for (const Line& line : {Line{3, "-", false}, Line{4, "-10", true}, Line{5, "-20", true}})
    {
        auto* pLine = dynamic_cast<CLeaguePrizesSlotB*>(pPrizes->GetLines()[line.place]);
        ASSERT_NE(pLine, nullptr);
        // The dash stands alone, while a number is followed by the localized word for points.
        const std::string strPoints =
            std::string(line.points) == "-" ? "-" : std::string(line.points) + " " + L("##IDS_RES_PUNTOLIGA##");
        EXPECT_EQ(Text(pLine->GetLabel("premioLbl")), strPoints) << line.place;
        EXPECT_EQ(pLine->GetRed()->isVisible(), line.red);
        EXPECT_EQ(pLine->GetGrey()->isVisible(), !line.red);
        EXPECT_EQ(Text(pLine->GetLabel("positionLbl")),
                  L(("##IDS_LIGA_POS_" + std::to_string(line.place + 1) + "##").c_str()));
    }
    // No prize was drawn for this division: nothing shows.
    auto* pFirst = dynamic_cast<CLeaguePrizesSlotA*>(pPrizes->GetLines()[0]);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Text(pFirst->GetLabel("premio2Lbl")), "");
}

// ---- The points bar ----

struct BarCase
{
    const char* name;
    int32_t division;
    int32_t points;
    // Where the marker stands along the bar, from 0 at the start to 1 at the end.
    float ratio;
    // Part of the bar's length taken by the red zone; 0 means there is none.
    float redShare;
    int32_t minimum;
    int32_t maximum;
};

class CLeaguePointsGLTest : public CLeagueScreenGLTest, public testing::WithParamInterface<BarCase>
{
protected:
    bool Running() const override { return false; }
    int32_t Division() const override { return GetParam().division; }
};

TEST_P(CLeaguePointsGLTest, PlacesTheMarkerAndTheRedZone)
{
    const BarCase& c = GetParam();
    // The call adds to the total, so the difference from the current points is passed to land on
    // the exact figure whatever the player started with.
    Player().AddLeaguePoints(c.points - Player().GetLeaguePoints());
    CLogCapture log;
    auto* pBar =
        MakeSlot<CLeaguePointsSlot>(TLayoutClassName<CLeaguePointsSlot>::kName, CLeaguePointsSlot::TSlotInitInfo());
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetMinimum(), c.minimum);
    EXPECT_EQ(pBar->GetMaximum(), c.maximum);
    // The ratio is the points' share of the range, held between 0 and 1: 700 in 400 to 1000 is 300
    // / 600 = 0.5, while 100 gives 0 and 5000 gives 1. When minimum and maximum are equal, as in
    // 100 to 100, there is no span to divide by and the marker is expected at the end.
    EXPECT_FLOAT_EQ(pBar->GetRatio(), c.ratio);
    EXPECT_FLOAT_EQ(pBar->GetRedShare(), c.redShare);
    EXPECT_FLOAT_EQ(pBar->GetNode("SGSpriteMarcador")->getPositionX(),
                    pBar->GetBarStart() + pBar->GetBarWidth() * c.ratio);
    EXPECT_EQ(pBar->GetNode("SGSpriteRedScale")->isVisible(), c.redShare > 0.0f || c.division != LeagueTest::kDivision);
    // The label keeps the true points even where the marker is held at an end, so 5000 reads
    // "5000" on a bar that stops at 1000.
    EXPECT_EQ(Text(pBar->GetLabel("SGLabelPuntos")), std::to_string(c.points));
    EXPECT_EQ(Text(pBar->GetLabel("SGLabelPuntosMin")), std::to_string(c.minimum));
}

// The four-club division is the lowest (no red zone) and has no division above, nor does the top one: both end
// at the ranking, which this game lacks, so the bar ends at the player's points.
INSTANTIATE_TEST_SUITE_P(
    Bars, CLeaguePointsGLTest,
    testing::Values(BarCase{"MiddleOfTheRange", league_test::kSixClubs, 700, 0.5f, 1.0f / 6.0f, 400, 1000},
                    BarCase{"BelowTheRange", league_test::kSixClubs, 100, 0.0f, 1.0f / 6.0f, 400, 1000},
                    BarCase{"AboveTheRange", league_test::kSixClubs, 5000, 1.0f, 1.0f / 6.0f, 400, 1000},
                    BarCase{"TopWithoutRankingAtTheMinimum", league_test::kTopDivision, 100, 1.0f, 0.3f, 100, 100},
                    BarCase{"TopWithoutRankingAbove", league_test::kTopDivision, 400, 1.0f, 0.3f, 100, 400},
                    BarCase{"LowestWithoutRanking", LeagueTest::kDivision, 0, 1.0f, 0.0f, 0, 0}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });
} // namespace
