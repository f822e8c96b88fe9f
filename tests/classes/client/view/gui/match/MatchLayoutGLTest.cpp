/*
 * Measures the parts of the statistics, pre-match and finish screens and compares their rectangles
 * with the screen and with each other. Parts are mostly found by their layout member names, and
 * their corners are converted to world space so that nodes under different parents can be
 * compared. A test opens a screen, lets it come to rest and only then measures, since a moving
 * screen would give passing values. The base fixture holds the wait and the shared checks, and a
 * derived one prepares a 0-2 result for the finish screen.
 */
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/CFinishEventSlotTitle.h"
#include "classes/client/view/gui/match/CFinishEventSlot.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/client/view/gui/match/CMatchOpeners.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/common/data/CGamePlayerData.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/support/ScreenChecks.h"

// Where the match screens put their parts on a 320 by 480 screen: nothing runs off an edge, nothing lies over
// what it should sit beside.
namespace
{
// A rectangle with upright sides and y growing upwards, so fTop is the larger of the two heights.
struct SBox
{
    float fLeft = 0, fBottom = 0, fRight = 0, fTop = 0;

    bool Overlaps(const SBox& other) const
    {
        // The comparisons are strict, so boxes that merely share an edge do not overlap: from 0 to
        // 10 and from 10 to 20 are neighbours, as 10 < 10 is false. The boxes must also meet on
        // both axes, not just one.
        return fLeft < other.fRight && other.fLeft < fRight && fBottom < other.fTop && other.fBottom < fTop;
    }
    bool Inside(const SBox& other) const
    {
        // Half a point of slack on each side takes up rounding from scales and transforms. Against
        // a right edge of 320, a box ending at 320.4 is inside and one ending at 320.6 is not.
        return fLeft >= other.fLeft - 0.5f && fRight <= other.fRight + 0.5f && fBottom >= other.fBottom - 0.5f &&
               fTop <= other.fTop + 0.5f;
    }
};

// Lets a failed expectation print the edges of the boxes, which is what one needs to see how far a
// part is out of place.
std::ostream& operator<<(std::ostream& out, const SBox& box)
{
    return out << "[" << box.fLeft << ", " << box.fBottom << " .. " << box.fRight << ", " << box.fTop << "]";
}

// The node's content rectangle in screen points.
SBox Box(sg2d::SGNode* pNode)
{
    const sg2d::SGSize size = pNode->getContentSize();
    const sg2d::SGPoint a = pNode->convertToWorldSpace(sg2d::SGPoint(0, 0));
    const sg2d::SGPoint b = pNode->convertToWorldSpace(sg2d::SGPoint(size.width, size.height));
    // A negative scale on the node or a parent swaps the corners, so they are put in order again:
    // with x at 50 and 10 the box runs from 10 to 50. Only two opposite corners are converted, so
    // the result fits nodes that are not rotated.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

SBox Screen()
{
    const sg2d::SGSize size = sg2d::SGDirector::sharedDirector()->getWinSize();
    // The lower left corner is the origin of world space, so this box can be compared directly
    // with what Box returns.
    return {0, 0, size.width, size.height};
}

// Every node under the root, the root first.
template <class F> void Walk(sg2d::SGNode* pRoot, const F& visit)
{
    visit(pRoot);
    sg2d::SGArray* pChildren = pRoot->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        if (auto* pChild = dynamic_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)))
            Walk(pChild, visit);
}

sg2d::SGNode* Member(const CBaseSGBLayer* pLayer, const std::string& strName)
{
    return ScreenChecks::NamedMember(pLayer, strName);
}

class CMatchLayoutGLTest : public match_test::CMatchGLTest
{
protected:
    // Null when the top layer is of another class or there is none of the wanted type yet, which
    // the wait in Settled relies on.
    template <class T> T* Top() const { return dynamic_cast<T*>(City()->GetTopLayer()); }
    // Waits until the screen is on top, no request is pending and no transition is running, then
    // steps two more frames. The outcome of the wait is dropped on purpose: the top layer is
    // looked up again at the end, and the tests assert that it is not null.
    template <class T> T* Settled()
    {
        (void)RunUntil(
            [this] { return Top<T>() != nullptr && !City()->HasPendingRequests() && !City()->IsTransitionRunning(); });
        Frames(2);
        return Top<T>();
    }
    // A graph's shown total and its three bars.
    static void ExpectTotalBesideBars(CBarGraph* pGraph, const char* szName)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so a test that
        // goes on to use the graphs has to check the pointers again.
        ASSERT_NE(pGraph, nullptr) << szName;
        // A graph has a total label on either side of it and its side tells which one counts: the
        // left label for side 1, the right one for anything else.
        CCustomBMFontLabel* pTotal =
            pGraph->GetSide() == 1 ? pGraph->GetLeftTotalLabel() : pGraph->GetRightTotalLabel();
        ASSERT_NE(pTotal, nullptr) << szName;
        for (int i = 0; i < CBarGraph::kLineCount; ++i)
            EXPECT_FALSE(Box(pTotal).Overlaps(Box(pGraph->GetBar(i))))
                << szName << " total " << Box(pTotal) << " over bar " << i << " " << Box(pGraph->GetBar(i));
    }
    static CCustomBMFontLabel* ShownTotal(const CBarGraph* pGraph)
    {
        // This must make the same choice as ExpectTotalBesideBars, or the tests would compare the
        // wrong label. The graph must not be null.
        return pGraph->GetSide() == 1 ? pGraph->GetLeftTotalLabel() : pGraph->GetRightTotalLabel();
    }
    static void ExpectOnScreen(const CBaseSGBLayer* pLayer, const std::vector<std::string>& names)
    {
        // A missing member ends the check at that name, while a part that is off the screen is
        // reported and the rest are still measured. Names are looked up in the given layer, so the
        // parts of a nested layer need a call with that layer.
        for (const std::string& strName : names)
        {
            sg2d::SGNode* pNode = Member(pLayer, strName);
            ASSERT_NE(pNode, nullptr) << strName;
            EXPECT_TRUE(Box(pNode).Inside(Screen())) << strName << " " << Box(pNode);
        }
    }
};

TEST_F(CMatchLayoutGLTest, StatisticsKeepsGraphsOnScreenWithTheirTotalsBesideTheBars)
{
    ASSERT_NE(CMatchStatistics::Show(m_pChallenge), nullptr);
    // The pointer for the measurements is taken here, once the screen is on top and at rest, and
    // not from the result of Show.
    CMatchStatistics* pScreen = Settled<CMatchStatistics>();
    ASSERT_NE(pScreen, nullptr);
    ExpectOnScreen(pScreen, {"barGraph", "rivalBarGraph", "teamName", "rivalName", "premiumNode"});
    auto* pLocal = dynamic_cast<CBarGraph*>(Member(pScreen, "barGraph"));
    auto* pRival = dynamic_cast<CBarGraph*>(Member(pScreen, "rivalBarGraph"));
    ExpectTotalBesideBars(pLocal, "local");
    ExpectTotalBesideBars(pRival, "rival");
    // The helpers above cannot stop the test on a null graph, so both casts are checked before the
    // boxes are taken.
    ASSERT_TRUE(pLocal != nullptr && pRival != nullptr);
    // The totals are compared apart from the graphs, because a label may reach outside the content
    // rectangle of the node that holds it.
    EXPECT_FALSE(Box(ShownTotal(pLocal)).Overlaps(Box(ShownTotal(pRival))));
    EXPECT_FALSE(Box(pLocal).Overlaps(Box(pRival))) << Box(pLocal) << " " << Box(pRival);
}

TEST_F(CMatchLayoutGLTest, StatisticsLeaguePartsStayOnScreenClearOfTheGraphsAndThePlayGroup)
{
    ASSERT_NE(CMatchStatistics::Show(m_pChallenge), nullptr);
    CMatchStatistics* pScreen = Settled<CMatchStatistics>();
    ASSERT_NE(pScreen, nullptr);
    // The league's streaks and record, laid out whatever the competition shown.
    const std::vector<std::string> league = {"rachas", "historico"};
    // Box does not look at visibility, so these parts are measured on a challenge's screen too,
    // whether or not they are shown there.
    ExpectOnScreen(pScreen, league);
    // Both league parts are held against each of the listed graphs and play controls; the line
    // after the loops compares the two with each other.
    for (const std::string& strPart : league)
        for (const char* szOther : {"barGraph", "rivalBarGraph", "cantidad_v2", "playButton", "editBtn"})
            EXPECT_FALSE(Box(Member(pScreen, strPart)).Overlaps(Box(Member(pScreen, szOther))))
                << strPart << " " << Box(Member(pScreen, strPart)) << " over " << szOther << " "
                << Box(Member(pScreen, szOther));
    EXPECT_FALSE(Box(Member(pScreen, "rachas")).Overlaps(Box(Member(pScreen, "historico"))));
}

TEST_F(CMatchLayoutGLTest, StatisticsDrawsTheRevealCaptionAndPriceOverTheButton)
{
    ASSERT_NE(CMatchStatistics::Show(m_pChallenge), nullptr);
    CMatchStatistics* pScreen = Settled<CMatchStatistics>();
    ASSERT_NE(pScreen, nullptr);
    sg2d::SGNode* pButton = Member(pScreen, "btn_mejoraInmediata");
    ASSERT_NE(pButton, nullptr);
    // Siblings are drawn in the order of their parent's child array, so the indexes only mean
    // something if the labels and the button share a parent. With the button at index 4, a label
    // at 5 is drawn over it and one at 3 is hidden under it.
    sg2d::SGNode* pGroup = pButton->getParent();
    for (const char* szLabel : {"lbl_premiumBtn", "lbl_precio"})
    {
        sg2d::SGNode* pLabel = Member(pScreen, szLabel);
        ASSERT_NE(pLabel, nullptr) << szLabel;
        ASSERT_EQ(pLabel->getParent(), pGroup) << szLabel;
        EXPECT_GT(pGroup->getChildren()->indexOfObject(pLabel), pGroup->getChildren()->indexOfObject(pButton))
            << szLabel << " is drawn under the button";
    }
}

TEST_F(CMatchLayoutGLTest, PreMatchKeepsLineUpsPitchesAndGraphsApartAndOnScreen)
{
    CMatchOpeners::OpenPreMatch(m_pChallenge, nullptr);
    CMatchPreviousInfo* pScreen = Settled<CMatchPreviousInfo>();
    ASSERT_NE(pScreen, nullptr);
    std::vector<std::string> slots;
    for (int i = 1; i <= CMatchPreviousInfo::kLineupSlots; ++i)
    {
        // Slot names carry two digits: 1 becomes "01" and gives slotPlayer01, while 10 is used as
        // it is.
        const std::string strNumber = (i < 10 ? "0" : "") + std::to_string(i);
        slots.push_back("slotPlayer" + strNumber);
        slots.push_back("slotOpponent" + strNumber);
    }
    ExpectOnScreen(pScreen, slots);
    const std::vector<std::string> parts = {"fieldPlayerComp", "fieldOpponentComp", "barGraph", "rivalBarGraph"};
    ExpectOnScreen(pScreen, parts);
    // The pitches and graphs are checked against the slots of both line-ups, so a part that slides
    // over either column is reported together with the slot it covers.
    for (const std::string& strPart : parts)
        for (const std::string& strSlot : slots)
            EXPECT_FALSE(Box(Member(pScreen, strPart)).Overlaps(Box(Member(pScreen, strSlot))))
                << strPart << " over " << strSlot;
    // Starting j after i compares each pair once and leaves out a part with itself: four parts
    // give 3 + 2 + 1 = 6 comparisons.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Box(Member(pScreen, parts[i])).Overlaps(Box(Member(pScreen, parts[j]))))
                << parts[i] << " " << Box(Member(pScreen, parts[i])) << " over " << parts[j] << " "
                << Box(Member(pScreen, parts[j]));
    auto* pLocal = dynamic_cast<CBarGraph*>(Member(pScreen, "barGraph"));
    auto* pRival = dynamic_cast<CBarGraph*>(Member(pScreen, "rivalBarGraph"));
    ExpectTotalBesideBars(pLocal, "local");
    ExpectTotalBesideBars(pRival, "rival");
    ASSERT_TRUE(pLocal != nullptr && pRival != nullptr);
    EXPECT_FALSE(Box(ShownTotal(pLocal)).Overlaps(Box(ShownTotal(pRival))))
        << Box(ShownTotal(pLocal)) << " " << Box(ShownTotal(pRival));
}

TEST_F(CMatchLayoutGLTest, PreMatchPremiumButtonBetweenSkipAndPlayCarriesAMark)
{
    CMatchOpeners::OpenPreMatch(m_pChallenge, nullptr);
    CMatchPreviousInfo* pScreen = Settled<CMatchPreviousInfo>();
    ASSERT_NE(pScreen, nullptr);
    const SBox skip = Box(pScreen->GetSkipButton());
    const SBox play = Box(pScreen->GetPlayButton());
    // The third button, between skip and play, and a shown sprite drawn after it over its middle.
    sg2d::SGNode* pRoot = pScreen->GetSkipButton()->getParent();
    sg2d::SGArray* pChildren = pRoot->getChildren();
    sg2d::SGNode* pPremium = nullptr;
    sg2d::SGNode* pMark = nullptr;
    // The button is found by its type and place, not by name. The loop follows the drawing order,
    // so a sprite counts as the mark only if it comes after the button; one that came earlier
    // would be painted over by it.
    for (unsigned int i = 0; i < pChildren->count(); ++i)
    {
        // A child that is not a node gives null here, and both casts below turn null into null
        // again, so neither branch goes on to measure it.
        auto* pNode = dynamic_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i));
        // The button must lie wholly in the gap between skip and play, though it may touch either
        // of them. The first operand is tested first, so only buttons are measured at this point.
        if (dynamic_cast<sg2d::extension::SGControlButton*>(pNode) != nullptr && Box(pNode).fLeft >= skip.fRight &&
            Box(pNode).fRight <= play.fLeft)
            pPremium = pNode;
        else if (pPremium != nullptr && dynamic_cast<sg2d::SGSprite*>(pNode) != nullptr && pNode->isVisible() &&
                 Box(pNode).Inside(Box(pPremium)))
            pMark = pNode;
    }
    // The button is asserted first because the message of the next check measures it.
    ASSERT_NE(pPremium, nullptr) << "no button between " << skip << " and " << play;
    EXPECT_NE(pMark, nullptr) << "nothing drawn over the premium button " << Box(pPremium);
}

class CMatchFinishLayoutGLTest : public CMatchLayoutGLTest
{
protected:
    // A 0-2 challenge: two away goals and nothing else.
    CMatchFinish* OpenNilTwo()
    {
        // The incidents and goals already in the match are cleared before the two goals are added;
        // otherwise their lines would join the report and change the row numbers the tests rely
        // on.
        m_pMatch->GetStats().incidents.clear();
        m_pMatch->GetStats().homeGoals = m_pMatch->GetStats().awayGoals = 0;
        // The flag false picks the away side. The indexes 9 and 10 need at least eleven players in
        // it.
        const std::vector<CTeamPlayer*> away = Players(false);
        AddIncident(0, false, away[9], 1, 12);
        AddIncident(0, false, away[10], 2, 41);
        // The screen is pushed after the match has been filled in, so that it opens on the
        // finished 0-2 result.
        auto* pScreen = dynamic_cast<CMatchFinish*>(CMatchFinish::Push());
        Frames(2);
        return pScreen;
    }
};

TEST_F(CMatchFinishLayoutGLTest, BestAndWorstCardsStayAboveTheReport)
{
    CMatchFinish* pScreen = OpenNilTwo();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_NE(pScreen->GetList(), nullptr);
    const SBox list = Box(pScreen->GetList());
    // Each avatar and badge is checked twice: it has to stay within the node that groups the best
    // and worst player, and it has to keep clear of the list.
    for (const char* szPart : {"avatar1", "avatar2", "escudoElMejor", "escudoElPeor"})
    {
        sg2d::SGNode* pNode = Member(pScreen, szPart);
        ASSERT_NE(pNode, nullptr) << szPart;
        EXPECT_TRUE(Box(pNode).Inside(Box(Member(pScreen, "nodeMejorPeorJugador")))) << szPart << " " << Box(pNode);
        EXPECT_FALSE(Box(pNode).Overlaps(list)) << szPart << " " << Box(pNode) << " over the report " << list;
    }
}

TEST_F(CMatchFinishLayoutGLTest, NamesCaptionsAndTitleStayOnScreen)
{
    CMatchFinish* pScreen = OpenNilTwo();
    ASSERT_NE(pScreen, nullptr);
    ExpectOnScreen(pScreen,
                   {"headerRed", "teamName", "rivalName", "mejorPartido_lbl", "peorPartido_lbl", "xpTituloLbl"});
    // The title is a member of the header's own layout and not of the screen's, so the header is
    // taken as a layer and searched in its turn.
    auto* pHeader = dynamic_cast<CBaseSGBLayer*>(Member(pScreen, "headerRed"));
    ASSERT_NE(pHeader, nullptr);
    ExpectOnScreen(pHeader, {"titulo"});
    for (const char* szName : {"teamName", "rivalName"})
        EXPECT_FALSE(Box(Member(pScreen, szName)).Overlaps(Box(Member(pHeader, "titulo")))) << szName;
}

TEST_F(CMatchFinishLayoutGLTest, GoalLinesOfANilTwoStandUnderGoalsWithTheirScorersOnScreen)
{
    CMatchFinish* pScreen = OpenNilTwo();
    ASSERT_NE(pScreen, nullptr);
    const std::vector<CBaseSGBSlot*> rows = Rows(pScreen->GetList());
    // The rows are picked by number below, so their count comes first: the caption of the goals is
    // row 2 and the two goals are rows 3 and 4.
    ASSERT_EQ(rows.size(), 5u);
    auto* pGoals = dynamic_cast<CFinishEventSlotTitle*>(rows[2]);
    ASSERT_NE(pGoals, nullptr);
    EXPECT_EQ(Text(pGoals->GetTitle()), L("##IDS_PARTIDO_GOLES##"));
    const SBox list = Box(pScreen->GetList());
    for (CBaseSGBSlot* pRow : rows)
    {
        for (const auto& [strName, pNode] : pRow->GetNamedMembers())
        {
            // Members that are hidden or are no shadow label pass without being measured. Only a
            // visible label that leaves the list makes the expectation false.
            const bool bShownLabel = dynamic_cast<CShadowLabel*>(pNode) != nullptr && pNode->isVisible();
            EXPECT_TRUE(!bShownLabel || Box(pNode).Inside(list)) << strName << " " << Box(pNode) << " outside " << list;
        }
    }
    for (size_t i = 3; i < 5; ++i)
    {
        auto* pLine = dynamic_cast<CFinishEventSlot*>(rows[i]);
        ASSERT_NE(pLine, nullptr);
        // Rows follow each other downwards while y grows upwards, so a goal line must have its top
        // at or below the bottom of the caption, give or take half a point.
        EXPECT_LT(Box(pLine).fTop, Box(pGoals).fBottom + 0.5f) << "goal line " << i << " above its caption";
        // Both goals were scored by the away side, which has the right half of a line, so the left
        // half must be hidden.
        EXPECT_FALSE(pLine->GetLeft()->isVisible());
        EXPECT_TRUE(pLine->GetRight()->isVisible());
        EXPECT_TRUE(Box(pLine->GetRightLabel()).Inside(Screen())) << Box(pLine->GetRightLabel());
    }
}
} // namespace
