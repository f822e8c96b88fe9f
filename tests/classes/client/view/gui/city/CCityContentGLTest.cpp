/*
 * Checks the city map on a live GL scene: where plots stand, which picture, badge and crane they
 * show, how the view is centred, what a touch does, and how birds and clouds move. The CCityGLTest
 * fixture supplies the running city. A test typically changes the city's data or sends a finger,
 * lets some frames pass, then reads the plots, the log or the recorded sounds. Parameterised
 * suites cover centring, hit testing, fitting a building to a plot and crane size. Map points are
 * in the content of the map's container, so what the view shows of them depends on the container's
 * position at that moment.
 */
#include "classes/client/system/core/SWFNode.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/city/CCityContent.h"
#include "classes/client/view/gui/city/CCitySlot.h"
#include "classes/client/view/gui/city/CCloud.h"
#include "classes/client/view/gui/city/CFlockBirds.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/CLevelIcon.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/support/NodeBounds.h"

using city_test::CCityGLTest;

namespace
{

// A finger on the view at a point of the map (in the map's content), pressed for the given frames.
class CMapFinger
{
public:
    explicit CMapFinger(CCityContent* pMap) : m_pMap(pMap) {}
    // Goes from map content to world points, then to the view's pixels. World y grows upwards
    // while touch y grows downwards, so y is taken from the window's height before scaling. With a
    // height of 480 and a scale of 1, world y 100 becomes touch y 380.
    sg2d::SGPoint ToView(const sg2d::SGPoint& mapPoint) const
    {
        const sg2d::SGPoint world = m_pMap->getContainer()->convertToWorldSpace(mapPoint);
        sg2d::SGEGLViewProtocol* pView = sg2d::SGDirector::sharedDirector()->getOpenGLView();
        const float fHeight = sg2d::SGDirector::sharedDirector()->getWinSize().height;
        return sg2d::SGPoint(world.x * pView->getScaleX(), (fHeight - world.y) * pView->getScaleY());
    }
    // Converts the point once, at the press. Later moves start from this stored view position, not
    // from the map point, because the map itself slides under the finger during a drag.
    void Down(const sg2d::SGPoint& mapPoint)
    {
        m_at = ToView(mapPoint);
        Send(0);
    }
    // The distance is in the view's pixels, since it is added after the conversion. Down must come
    // first, or the move starts from a position that was never set by a press.
    void MoveBy(float dx)
    {
        m_at.x += dx;
        Send(1);
    }
    void Up() { Send(2); }

private:
    // Phase 0 begins the touch, 1 moves it and anything else ends it. The finger id is the same in
    // all three, so the view takes them as one touch; a changed id would leave the press without
    // its end.
    void Send(int nPhase)
    {
        int nId = 3;
        float x = m_at.x, y = m_at.y;
        sg2d::SGEGLViewProtocol* pView = sg2d::SGDirector::sharedDirector()->getOpenGLView();
        if (nPhase == 0)
            pView->handleTouchesBegin(1, &nId, &x, &y);
        else if (nPhase == 1)
            pView->handleTouchesMove(1, &nId, &x, &y);
        else
            pView->handleTouchesEnd(1, &nId, &x, &y);
    }
    CCityContent* m_pMap;
    // Last position in view pixels, written by Down and MoveBy; Up lifts the finger here.
    sg2d::SGPoint m_at;
};

// A point well inside the plot's footprint (its middle band), in the map's content.
sg2d::SGPoint InsidePlot(CCitySlot* pSlot)
{
    // The plot's position is the bottom middle of its footprint, so x needs no shift. Half the
    // height up is where the diamond is widest: on a 62 x 31 plot this is 15.5 above the anchor,
    // the point furthest from the slanted edges.
    return sg2d::SGPoint(pSlot->getPositionX(), pSlot->getPositionY() + pSlot->getContentSize().height * 0.5f);
}

// Takes the opacity of the first sprite under the badge's name node as that of the whole name,
// from 0 (hidden) to 255 (fully shown). Without a sprite it gives -1, which matches neither
// expected value, so a badge that lost its name sprite fails the test.
float NameOpacity(CLevelIcon* pIcon)
{
    for (unsigned int i = 0; i < pIcon->GetNameNode()->getChildrenCount(); ++i)
        if (auto* pSprite = dynamic_cast<sg2d::SGSprite*>(pIcon->GetNameNode()->getChildren()->objectAtIndex(i)))
            return pSprite->getOpacity();
    return -1;
}
} // namespace

TEST_F(CCityGLTest, ANewPlayersCityShowsTheStadiumAndEveryOtherPlotEmpty)
{
    ASSERT_NE(nullptr, Map());
    const auto& slots = CGameContentMgr::GetInstance()->GetCitySlotDefs();
    ASSERT_EQ(slots.size(), Map()->GetPlots().size());
    for (const CCitySlotDef* pDef : slots)
    {
        SCOPED_TRACE(pDef->GetLabel());
        CCitySlot* pSlot = Map()->GetSlot(pDef);
        ASSERT_NE(nullptr, pSlot);
        // A plot stands 33 to the right of and 31 above the point in its definition. The centring
        // cases below rest on the same shift: X 327 puts a plot at 360.
        EXPECT_TRUE(sg2d::SGPoint(pDef->GetX() + 33, pDef->GetY() + 31).equals(pSlot->getPosition()));
        // The vertical offset is the footprint's height and the width is twice that, so an offset
        // of 31 means a plot of 62 x 31.
        EXPECT_FLOAT_EQ(2 * pDef->GetVerticalOffset(), pSlot->getContentSize().width);
        ASSERT_NE(nullptr, pSlot->GetPlotSprite());
        // The centre plot is the one that starts with a building, at level 1: it has a level
        // picture and a visible badge. The loop then goes on to the next definition, as the checks
        // below are for empty plots.
        if (pDef->GetID() == CCityContent::kCentreSlot)
        {
            ASSERT_NE(nullptr, pSlot->GetBuilding());
            const CBuildingDef* pBuilding = pSlot->GetBuilding()->GetBuildingDef();
            EXPECT_EQ(pBuilding->GetLevelVisualID(1), pSlot->GetPlotFrame());
            ASSERT_NE(nullptr, pSlot->GetLevelIcon());
            EXPECT_TRUE(pSlot->GetLevelIcon()->isVisible());
            EXPECT_STREQ("1", pSlot->GetLevelIcon()->GetLevelLabel()->GetMainLabel()->getString());
            EXPECT_FALSE(pSlot->GetCrane()->isVisible());
            continue;
        }
        EXPECT_EQ(nullptr, pSlot->GetBuilding());
        // An empty plot has no badge object at all, unlike a plot under construction, whose badge
        // exists but is hidden. The crane is the other way round: it exists on empty plots too and
        // is merely invisible.
        EXPECT_EQ(nullptr, pSlot->GetLevelIcon());
        const int nType = pDef->GetType();
        // The plot's type picks its empty picture: 0 the stadium's, 2 the sports hall's, and other
        // types the plain one.
        EXPECT_EQ(nType == 0 ? "emptyplotstadium.png" : (nType == 2 ? "emptyplotsportshall.png" : "emptyplot.png"),
                  pSlot->GetPlotFrame());
        EXPECT_FALSE(pSlot->GetCrane()->isVisible());
    }
}

TEST_F(CCityGLTest, TheMapStartsCentredOnTheStadiumWithBirdsAndACloudAboveThePlots)
{
    const CCitySlotDef* pStadium = CCityContent::GetSlotDef(CCityContent::kCentreSlot);
    const sg2d::SGPoint centre = Map()->ComputeCenterOffset(pStadium);
    // The map's container is placed on whole points, so the computed offset has to be rounded down
    // before comparing. Floor also rounds negative values down: -200.5 becomes -201.
    EXPECT_TRUE(sg2d::SGPoint(std::floor(centre.x), std::floor(centre.y)).equals(Map()->getContainer()->getPosition()));
    EXPECT_TRUE(Map()->GetBackground()->getContentSize().equals(Map()->getContentSize()));
    ASSERT_NE(nullptr, Map()->GetBirds());
    ASSERT_NE(nullptr, Map()->GetCloud());
    // The cloud's higher order draws it over the birds, and both lie above the plots. As a child
    // of the container the cloud scrolls with the map instead of staying fixed in the view.
    EXPECT_EQ(100, Map()->GetBirds()->getZOrder());
    EXPECT_EQ(101, Map()->GetCloud()->getZOrder());
    EXPECT_EQ(Map()->getContainer(), Map()->GetCloud()->getParent());
}

namespace
{
// One centring case: a plot definition, a view size and the container offset that should come out.
// The type matters because it decides the plot's height, which enters the vertical offset.
struct SCentreCase
{
    const char* name;
    float slotX, slotY;
    int type;
    float viewWidth, viewHeight;
    // For InTheMiddle, x is 320 / 2 - (327 + 33) = -200, and y is 480 / 2 - 108 - (369 + 31) =
    // -268, where 108 is the height of a type 0 plot. Both lie within the bounds, so nothing is
    // clamped.
    sg2d::SGPoint expected;
};

class CCentreGLTest : public CCityGLTest, public testing::WithParamInterface<SCentreCase>
{
};
} // namespace

TEST_P(CCentreGLTest, TheOffsetCentresThePlotWithinTheBounds)
{
    const SCentreCase& c = GetParam();
    CCitySlotDef def;
    // The definition goes through its normal JSON loading, so the type sets the vertical offset as
    // it does for real plots. to_string writes floats with decimals, such as 327.000000, which
    // JSON accepts.
    cJSON* pJson = cJSON_Parse(("{\"ID\":9000,\"type\":" + std::to_string(c.type) +
                                ",\"X\":" + std::to_string(c.slotX) + ",\"Y\":" + std::to_string(c.slotY) + "}")
                                   .c_str());
    ASSERT_TRUE(def.Load(pJson));
    cJSON_Delete(pJson);
    // The view size has to be set before the offset is asked for, because the far bound is the
    // view less the map. For the top right case that is 320 - 720 = -400 and 408 - 840 = -432, and
    // the plain centre of -573 and -666 is raised to them.
    Map()->setViewSize(sg2d::SGSize(c.viewWidth, c.viewHeight));
    const sg2d::SGPoint offset = Map()->ComputeCenterOffset(&def);
    // The near bounds are 0 for x and -52 for y, and they win over the far ones. With a view of
    // 1000 x 1000 the far bounds would be 280 and 160, yet the result is 0 and -52.
    EXPECT_FLOAT_EQ(c.expected.x, offset.x);
    EXPECT_FLOAT_EQ(c.expected.y, offset.y);
}

// The background is 720 x 840; the window 320 x 480; half the window less the plot's height is the centre.
const SCentreCase kCentreCases[] = {
    {"InTheMiddle", 327, 369, 0, 320, 408, sg2d::SGPoint(-200, -268)},
    {"NearTheBottomEdgeStopsAt52", 100, 10, 1, 320, 408, sg2d::SGPoint(0, -52)},
    {"NearTheTopRightStopsAtTheMapsEnd", 700, 820, 2, 320, 408, sg2d::SGPoint(-400, -432)},
    // A view larger than the map: the lower bounds hold.
    {"AViewLargerThanTheMap", 327, 369, 0, 1000, 1000, sg2d::SGPoint(0, -52)},
};

// The case's own name becomes part of the test's name. GoogleTest needs such names to be unique
// within the suite and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Plots, CCentreGLTest, testing::ValuesIn(kCentreCases),
                         [](const testing::TestParamInfo<SCentreCase>& info) { return info.param.name; });

TEST_F(CCityGLTest, ABuildingUnderConstructionShowsItsFirstPictureAndTheCraneUntilItsLevelUp)
{
    const CCitySlotDef* pSlot0 = CCityContent::GetSlotDef(600);
    ASSERT_NE(nullptr, pSlot0);
    // A research building on the first plot, its construction started.
    CBuildingData* pRecord = CityData()->AddBuilding(pSlot0->GetID(), 402, false);
    ASSERT_NE(nullptr, pRecord);
    // The plot takes up the new record while frames run, so its building and pictures are read
    // only after them.
    Frames(2);
    CCitySlot* pPlot = Map()->GetSlot(pSlot0);
    ASSERT_NE(nullptr, pPlot->GetBuilding());
    // Level 0 has a picture of its own, which is how a construction looks before its first level
    // up.
    EXPECT_EQ(pRecord->GetBuildingDef()->GetLevelVisualID(0), pPlot->GetPlotFrame());
    EXPECT_TRUE(pPlot->GetCrane()->isVisible());
    // A research building on a stadium plot is drawn at the plot's size, and so is its crane.
    EXPECT_EQ("size03", pPlot->GetCrane()->GetCurrentLabel().strName);
    // A level-0 building shows no badge.
    ASSERT_NE(nullptr, pPlot->GetLevelIcon());
    EXPECT_FALSE(pPlot->GetLevelIcon()->isVisible());
    // The state is changed before the level up, and the plot is read right after it with no frame
    // in between: crane, badge and picture must follow the record's change at once.
    pRecord->SetState(1);
    pRecord->LevelUp();
    EXPECT_FALSE(pPlot->GetCrane()->isVisible());
    EXPECT_TRUE(pPlot->GetLevelIcon()->isVisible());
    EXPECT_STREQ("1", pPlot->GetLevelIcon()->GetLevelLabel()->GetMainLabel()->getString());
    EXPECT_EQ(pRecord->GetBuildingDef()->GetLevelVisualID(1), pPlot->GetPlotFrame());
    // Fires the removal event by hand to show that the plot reacts to the event itself. It must
    // drop its building and badge and return to the empty picture of its own type, not to the
    // plain one.
    CCityData::ms_events.BuildingRemoved.Fire(pRecord);
    EXPECT_EQ(nullptr, pPlot->GetBuilding());
    EXPECT_EQ(nullptr, pPlot->GetLevelIcon());
    EXPECT_EQ("emptyplotstadium.png", pPlot->GetPlotFrame());
}

TEST_F(CCityGLTest, HoldingTheMapShowsTheNamesAndATapOpensThePlot)
{
    city_test::CRecordingSound sound;
    CCitySlot* pStadium = Plot(CCityContent::kCentreSlot);
    CLevelIcon* pIcon = pStadium->GetLevelIcon();
    ASSERT_NE(nullptr, pIcon);
    // The name sprite is present from the start with opacity 0, so showing names is a fade and not
    // the creation of a node.
    EXPECT_EQ(0, NameOpacity(pIcon));
    CMapFinger finger(Map());
    // A quick tap on the stadium: no names, the building screen's stand-in and the stadium's sound.
    m_log.Clear();
    finger.Down(InsidePlot(pStadium));
    // Two frames keep the press shorter than the 0.2 s that turn it into a hold, so the release
    // counts as a tap.
    Frames(2);
    finger.Up();
    Frames(20);
    EXPECT_EQ(0, NameOpacity(pIcon));
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CBuildingLayer"}, LinesWith("screen: push"));
    EXPECT_EQ(std::vector<std::string>{"FX_STADIUM"}, sound.played);
    // Closes the building screen so that the next press reaches the map again.
    City()->PopTopLayer();
    Frames(30);
    m_log.Clear();
    // Held for more than 0.2 s: the names fade in; lifting fades them out.
    finger.Down(InsidePlot(pStadium));
    // Thirty frames cover both the wait before the names appear and the fade itself, so the
    // opacity has reached its full 255.
    Frames(30);
    EXPECT_EQ(255, NameOpacity(pIcon));
    // A finger that moved the map opens nothing.
    m_log.Clear();
    // The drag starts while the names are still shown, so a single release is checked for two
    // things: the names fade out, and the tap that would open the stadium is dropped.
    finger.MoveBy(-60);
    Frames(2);
    finger.Up();
    Frames(30);
    EXPECT_EQ(0, NameOpacity(pIcon));
    EXPECT_TRUE(LinesWith("screen:").empty());
    // An empty plot: the entrance sound.
    sound.played.clear();
    Frames(60);
    CCitySlot* pEmpty = Plot(600);
    // The drag has shifted the container, so the view position is worked out anew from the plot's
    // map point. Reusing the earlier one would miss by the distance the map travelled.
    finger.Down(InsidePlot(pEmpty));
    finger.Up();
    Frames(2);
    // The log was last cleared before the drag, which was shown to log no screen, so the single
    // push here belongs to this tap.
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CBuildingLayer"}, LinesWith("screen: push"));
    EXPECT_EQ(std::vector<std::string>{"FX_IN"}, sound.played);
}

// Once its tutorial is done, a tap on the player market opens its screen on the cards it offers.
TEST_F(CCityGLTest, TheMarketOpensOnItsCardsWhileCardsAreOffered)
{
    int32_t nPlot = -1;
    // Writes the id of the plot it chose into nPlot; the centring and the tap below both depend on
    // it.
    CBuilding* pMarket = BuildOnFreePlot(404, 1, &nPlot);
    ASSERT_NE(nullptr, pMarket);
    CGameWorld::GetTutorialMgr()->GetTutorialMgrData()->SetActionDone(pMarket->GetBuildingDef()->GetTutoId());
    auto* pCard = new CCardData();
    (void)pCard->Init(CCardData::TCDInitInfo(20001, false, false));
    Player()->SetMarketCards({pCard}, nullptr);
    // The free plot may lie outside the current view, where a finger could not reach it, so the
    // map is first moved to centre on it.
    Map()->getContainer()->setPosition(Map()->ComputeCenterOffset(CCityContent::GetSlotDef(nPlot)));
    Frames(2);
    CMapFinger finger(Map());
    finger.Down(InsidePlot(Plot(nPlot)));
    finger.Up();
    Frames(30);
    // The market's page may put a popup of its own over the screen.
    CSceneLayer* pLayer = City()->GetTopLayer();
    // Walks down from the top layer until the building screen is found. If there is none, the
    // pointer ends as null, the cast below also gives null and the assertion reports it.
    while (pLayer != nullptr && dynamic_cast<CBuildingLayer*>(pLayer) == nullptr)
        pLayer = City()->GetLayerBelow(pLayer);
    auto* pScreen = dynamic_cast<CBuildingLayer*>(pLayer);
    ASSERT_NE(nullptr, pScreen);
    EXPECT_EQ(1, pScreen->GetTabsHeader()->GetSelectedTab());
    // The screens close before the offer is emptied, so no open market page is left showing the
    // cards when they go.
    City()->PopToFirstLayer();
    Frames(30);
    Player()->SetMarketCards({}, nullptr);
}

namespace
{
// One point to test against a plot's outline and whether it should count as a hit.
struct SHitCase
{
    const char* name;
    float dx, dy; // from the plot's anchor, in points
    bool inside;
};

class CHitGLTest : public CCityGLTest, public testing::WithParamInterface<SHitCase>
{
};
} // namespace

TEST_P(CHitGLTest, ThePlotsOutlineIsAnIsometricBuilding)
{
    // An empty plot of kind 1 (62 x 31, its picture as high as the plot).
    CCitySlot* pPlot = Plot(601);
    // HitTestPoint takes points in the same space as the plot's position, the map's content, so
    // the case's distances are added to the anchor.
    const sg2d::SGPoint anchor = pPlot->getPosition();
    EXPECT_EQ(GetParam().inside,
              pPlot->HitTestPoint(sg2d::SGPoint(anchor.x + GetParam().dx, anchor.y + GetParam().dy)));
}

// The cases fit a diamond whose bottom corner is the anchor and whose half width at height y is 2y
// up to 15.5, then 2(31 - y). At height 8 it is 16, so 10 is inside; at 3 it is 6, so 28 is
// outside. At height 25 it is 12, so -10 is inside; at 29 it is 4, so -28 is outside.
const SHitCase kHitCases[] = {
    {"TheAnchor", 0, 0, true},
    {"BelowTheAnchor", 0, -1, false},
    {"LowerDiamondInside", 10, 8, true},
    {"LowerDiamondOutsideAtTheCorner", 28, 3, false},
    {"MiddleOfTheFootprint", 30, 15.5f, true},
    {"UpperDiamondInside", -10, 25, true},
    {"UpperDiamondOutsideAtTheCorner", -28, 29, false},
    {"PastTheSide", 32, 15, false},
    {"AboveThePicture", 0, 32, false},
};

INSTANTIATE_TEST_SUITE_P(Points, CHitGLTest, testing::ValuesIn(kHitCases),
                         [](const testing::TestParamInfo<SHitCase>& info) { return info.param.name; });

namespace
{
// Pairs a building with a plot that is often of another size than the one its picture was drawn
// for.
struct SFitCase
{
    const char* name;
    int32_t nBuilding;
    int32_t nPlot;
};

class CFitGLTest : public CCityGLTest, public testing::WithParamInterface<SFitCase>
{
};

// Buildings drawn for small (62 x 31), sports-hall (110 x 55) and large (216 x 108) plots, on plots of each kind.
const SFitCase kFitCases[] = {
    {"ASmallBuildingOnALargePlot", 402, 600},      {"ASportsHallBuildingOnASmallPlot", 403, 601},
    {"ALargeBuildingOnASportsHallPlot", 401, 602}, {"ASmallBuildingOnASportsHallPlot", 406, 605},
    {"ASmallBuildingOnItsOwnKind", 402, 604},
};
} // namespace

// A building stands on its plot's footprint whatever plot it was drawn for, and the plot takes a tap on what is drawn.
TEST_P(CFitGLTest, ABuildingFillsThePlotItStandsOn)
{
    // The plot's id comes first in the call, while the case lists the building first.
    ASSERT_NE(nullptr, CityData()->AddBuilding(GetParam().nPlot, GetParam().nBuilding, false));
    Frames(2);
    CCitySlot* pPlot = Plot(GetParam().nPlot);
    ASSERT_NE(nullptr, pPlot->GetBuilding());
    ASSERT_NE(nullptr, pPlot->GetPlotSprite());
    const NodeBounds::SBox footprint = NodeBounds::BoxOf(pPlot);
    const NodeBounds::SBox picture = NodeBounds::BoxOf(pPlot->GetPlotSprite());
    // The picture has to be scaled to the footprint in both directions and rest on its bottom
    // edge. Half a point is allowed for rounding in the scaling.
    EXPECT_NEAR(footprint.fRight - footprint.fLeft, picture.fRight - picture.fLeft, 0.5f)
        << picture << " " << footprint;
    EXPECT_NEAR(footprint.fTop - footprint.fBottom, picture.fTop - picture.fBottom, 0.5f)
        << picture << " " << footprint;
    EXPECT_NEAR(footprint.fBottom, picture.fBottom, 0.5f) << picture << " " << footprint;
    const sg2d::SGPoint anchor = pPlot->getPosition();
    const float h = pPlot->getContentSize().height;
    // One point below and one above the top edge pin the outline to the drawn height. On a plot 31
    // high these are heights 30 and 32 over the anchor.
    EXPECT_TRUE(pPlot->HitTestPoint(sg2d::SGPoint(anchor.x, anchor.y + h - 1))) << "the top of the roof";
    EXPECT_FALSE(pPlot->HitTestPoint(sg2d::SGPoint(anchor.x, anchor.y + h + 1))) << "above the roof";
}

INSTANTIATE_TEST_SUITE_P(Plots, CFitGLTest, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<SFitCase>& info) { return info.param.name; });

namespace
{
// The building stays the same in these cases and the plot alone changes, so a label that followed
// the building would fail two of them.
struct SCraneCase
{
    const char* name;
    int32_t nPlot;
    const char* szLabel;
};

class CCraneGLTest : public CCityGLTest, public testing::WithParamInterface<SCraneCase>
{
};

// The management building (drawn for a large plot) raised on a plot of each kind.
const SCraneCase kCraneCases[] = {
    {"OnALargePlot", 600, "size03"},
    {"OnASportsHallPlot", 602, "size02"},
    {"OnASmallPlot", 601, "size01"},
};
} // namespace

// The crane is as large as the plot the building is drawn on, and stands in the middle of its picture.
TEST_P(CCraneGLTest, TheCraneFollowsThePlotAndStandsOnItsPicture)
{
    ASSERT_NE(nullptr, CityData()->AddBuilding(GetParam().nPlot, 401, false));
    Frames(2);
    CCitySlot* pPlot = Plot(GetParam().nPlot);
    ASSERT_NE(nullptr, pPlot->GetPlotSprite());
    ASSERT_TRUE(pPlot->GetCrane()->isVisible());
    EXPECT_EQ(GetParam().szLabel, pPlot->GetCrane()->GetCurrentLabel().strName);
    const NodeBounds::SBox picture = NodeBounds::BoxOf(pPlot->GetPlotSprite());
    // The crane's own origin is brought to world space to be compared with the picture's box:
    // middle of its width, bottom of its height.
    const sg2d::SGPoint crane = pPlot->GetCrane()->convertToWorldSpace(sg2d::SGPointZero);
    EXPECT_NEAR((picture.fLeft + picture.fRight) / 2, crane.x, 0.5f) << picture;
    EXPECT_NEAR(picture.fBottom, crane.y, 0.5f) << picture;
    // The plot's own box is its footprint under the picture, where a tap finds it.
    const NodeBounds::SBox footprint = NodeBounds::BoxOf(pPlot);
    EXPECT_NEAR(picture.fLeft, footprint.fLeft, 0.5f) << picture << " " << footprint;
}

INSTANTIATE_TEST_SUITE_P(Plots, CCraneGLTest, testing::ValuesIn(kCraneCases),
                         [](const testing::TestParamInfo<SCraneCase>& info) { return info.param.name; });

TEST_F(CCityGLTest, EachFlightLastsFifteenSecondsFromTheLeftOrTheBottomEdge)
{
    CFlockBirds* pFlock = CFlockBirds::Create();
    ASSERT_NE(nullptr, pFlock);
    // The flock is not put into the scene, so the test holds a reference of its own until the last
    // line. Release ends the flock's own work, and the lower-case release then gives up that
    // reference, in this order.
    pFlock->retain();
    // The first update starts the first flight; before it there is no flight to read a start or a
    // velocity from.
    pFlock->update(1.0f / 60);
    ASSERT_EQ(1, pFlock->GetFlights());
    EXPECT_EQ(15.0f, pFlock->GetFlightDuration());
    const sg2d::SGPoint start = pFlock->GetBirds()->getPosition();
    EXPECT_TRUE(start.x == 0 || start.y == 0);
    // The horizontal speed lies between about 57.06 and 66.57 points a second and is positive, so
    // the birds cross to the right from whichever edge they start.
    EXPECT_GE(pFlock->GetVelocity().x, 60 * 0.95106f);
    EXPECT_LE(pFlock->GetVelocity().x, 70 * 0.95106f + 0.001f);
    // 899 steps of 1/60 s make about 14.98 s, just short of the flight's end, so the first flight
    // is still running. The double step after it passes 15 s with room for rounding and starts the
    // second.
    for (int i = 0; i < 15 * 60 - 1; ++i)
        pFlock->update(1.0f / 60);
    EXPECT_EQ(1, pFlock->GetFlights());
    EXPECT_GT(pFlock->GetBirds()->getPositionX(), start.x);
    pFlock->update(2.0f / 60);
    EXPECT_EQ(2, pFlock->GetFlights());
    pFlock->Release();
    pFlock->release();
}

TEST_F(CCityGLTest, TheSameSeedGivesTheSameCloudAndFlights)
{
    struct SDraw
    {
        int side;
        bool small;
        sg2d::SGPoint position, velocity, flight;
    };
    const auto draw = []()
    {
        // Both draws start from the same randomizer state and create the cloud before the flock.
        // The order matters as well as the seed, since each object takes its numbers from the one
        // shared sequence.
        CGameRandomizer::GetInstance()->SetState(1);
        CCloud* pCloud = CCloud::Create(sg2d::SGSize(720, 840));
        CFlockBirds* pFlock = CFlockBirds::Create();
        // An update of zero time starts the first flight without moving the birds, so their
        // position is the drawn starting point.
        pFlock->update(0.0f);
        SDraw d{pCloud->GetSide(), pCloud->IsSmall(), pCloud->getPosition(), pCloud->GetVelocity(),
                pFlock->GetBirds()->getPosition()};
        pFlock->Release();
        return d;
    };
    const SDraw first = draw();
    const SDraw second = draw();
    EXPECT_EQ(first.side, second.side);
    EXPECT_EQ(first.small, second.small);
    EXPECT_TRUE(first.position.equals(second.position));
    EXPECT_TRUE(first.velocity.equals(second.velocity));
    EXPECT_TRUE(first.flight.equals(second.flight));
}

TEST_F(CCityGLTest, ACloudPastTheMapComesBackFromAnEdge)
{
    CCloud* pCloud = CCloud::Create(sg2d::SGSize(720, 840));
    ASSERT_NE(nullptr, pCloud);
    // Squared so that a cloud drifting either way passes; it must move at least one point a second
    // sideways.
    EXPECT_GE(pCloud->GetVelocity().x * pCloud->GetVelocity().x, 1.0f);
    pCloud->setPosition(sg2d::SGPoint(pCloud->GetMaxPos().x + 1, 100));
    // With zero time the cloud cannot drift, so a changed position can come only from its return
    // to the map. It may come back on any of the four borders, which is why one exact match is
    // enough.
    pCloud->update(0.0f);
    const sg2d::SGPoint p = pCloud->getPosition();
    const bool bOnEdge = p.x == pCloud->GetMinPos().x || p.x == pCloud->GetMaxPos().x || p.y == pCloud->GetMinPos().y ||
                         p.y == pCloud->GetMaxPos().y;
    EXPECT_TRUE(bOnEdge) << p.x << "," << p.y;
}

// The shipped map: a background twice the view each way, no two footprints overlapping, every plot on the
// background, and the first plot in the first view beside the stadium.
TEST_F(CCityGLTest, TheShippedPlotsLieApartOnABackgroundTwiceTheView)
{
    const sg2d::SGSize map = Map()->getContentSize();
    // The largest view the map gets: the whole layer, no footer.
    const sg2d::SGSize view = Layer()->getContentSize();
    EXPECT_GE(map.width, 2 * view.width);
    EXPECT_GE(map.height, 2 * view.height);
    std::vector<sg2d::SGRect> footprints;
    for (const CCitySlotDef* pDef : CGameContentMgr::GetInstance()->GetCitySlotDefs())
    {
        // Rebuilds the footprint from the anchor at its bottom middle: offset 108 gives a box 216
        // wide and 108 high, starting 108 to the left of the position.
        const float v = pDef->GetVerticalOffset();
        const sg2d::SGPoint p = CCityContent::GetSlotPosition(pDef);
        const sg2d::SGRect rect(p.x - v, p.y, 2 * v, v);
        EXPECT_TRUE(rect.getMinX() >= 0 && rect.getMinY() >= 0 && rect.getMaxX() <= map.width &&
                    rect.getMaxY() <= map.height)
            << pDef->GetLabel();
        // Footprints that merely share an edge are allowed, so equal borders are excluded from the
        // overlap. Each box is stored after its own check, so it is never compared with itself and
        // each pair is tested once.
        for (const sg2d::SGRect& other : footprints)
            EXPECT_FALSE(rect.intersectsRect(other) && rect.getMaxX() != other.getMinX() &&
                         rect.getMinX() != other.getMaxX() && rect.getMaxY() != other.getMinY() &&
                         rect.getMinY() != other.getMaxY())
                << pDef->GetLabel();
        footprints.push_back(rect);
    }
    // slot0's centre shows in the first view, whose bottom is the map's at the container's offset.
    const CCitySlotDef* pSlot0 = CCityContent::GetSlotDef(600);
    ASSERT_EQ("slot0", pSlot0->GetLabel());
    const sg2d::SGPoint container = Map()->getContainer()->getPosition();
    const sg2d::SGPoint p0 = CCityContent::GetSlotPosition(pSlot0);
    // Adding the container's position turns a map point into a view point. Half the vertical
    // offset lifts the anchor to the footprint's centre, which must also stay 100 points below the
    // top of the view.
    const sg2d::SGPoint centre(p0.x + container.x, p0.y + pSlot0->GetVerticalOffset() / 2 + container.y);
    EXPECT_TRUE(centre.x > 0 && centre.x < view.width && centre.y > 0 && centre.y < view.height - 100)
        << centre.x << "," << centre.y;
}

namespace
{
// The map drawn as the view shows it, one pixel a point.
// (-1, -1, -1, -1) outside the view.
gui_test::Rgba PixelOnMap(CCityContent* pMap, const gui_test::CPicture& picture, const sg2d::SGPoint& mapPoint)
{
    // With the container at (-200, -268), the map point (360, 440) is read at pixel (160, 172).
    // The -1 returned outside the view cannot be mistaken for a real channel value.
    const sg2d::SGPoint container = pMap->getContainer()->getPosition();
    const int x = static_cast<int>(mapPoint.x + container.x);
    const int y = static_cast<int>(mapPoint.y + container.y);
    const sg2d::SGSize view = pMap->getViewSize();
    if (x < 0 || y < 0 || x >= static_cast<int>(view.width) || y >= static_cast<int>(view.height))
        return {-1, -1, -1, -1};
    return picture.At(x, y);
}
} // namespace

TEST_F(CCityGLTest, ThePlotsPicturesAreDrawnWhereTheyStandAndTheCraneOverThem)
{
    const sg2d::SGSize view = Map()->getViewSize();
    const int nWidth = static_cast<int>(view.width);
    const int nHeight = static_cast<int>(view.height);
    CCitySlot* pStadium = Plot(CCityContent::kCentreSlot);
    CCitySlot* pSlot0 = Plot(600);
    // Bare background: a point of the map no plot covers, inside the view.
    const sg2d::SGPoint bare(pStadium->getPositionX() + 140, pStadium->getPositionY() + 150);
    const sg2d::SGPoint stadium(pStadium->getPositionX(), pStadium->getPositionY() + 40);
    const sg2d::SGPoint empty(pSlot0->getPositionX(), pSlot0->getPositionY() + 54);
    // The cloud and the birds drift over the plots and could cover a sampled point, so they are
    // hidden before the picture is taken.
    Map()->GetCloud()->setVisible(false);
    Map()->GetBirds()->setVisible(false);
    const gui_test::CPicture before(Map(), nWidth, nHeight);
    const gui_test::Rgba background = PixelOnMap(Map(), before, bare);
    // Full opacity shows that the bare point lies within the view and that the background was
    // drawn there, so the comparisons below have a real colour to differ from.
    EXPECT_EQ(255, background[3]);
    EXPECT_NE(background, PixelOnMap(Map(), before, stadium));
    EXPECT_NE(background, PixelOnMap(Map(), before, empty));
    EXPECT_NE(PixelOnMap(Map(), before, stadium), PixelOnMap(Map(), before, empty));
    // A construction on the empty plot: its crane stands at the plot's anchor, above the picture, and draws its
    // pieces each frame.
    CBuildingData* pRecord = CityData()->AddBuilding(pSlot0->GetSlotDef()->GetID(), 402, false);
    ASSERT_NE(nullptr, pRecord);
    Frames(3);
    ASSERT_TRUE(pSlot0->GetCrane()->isVisible());
    // Inside the plot, x is measured from its left edge, so the anchor at the bottom middle is at
    // half the width: 108 on a plot 216 wide.
    EXPECT_FLOAT_EQ(pSlot0->getContentSize().width / 2, pSlot0->GetCrane()->getPositionX());
    EXPECT_FLOAT_EQ(0.0f, pSlot0->GetCrane()->getPositionY());
    EXPECT_GT(pSlot0->GetCrane()->getZOrder(), pSlot0->GetPlotSprite()->getZOrder());
    EXPECT_GT(pSlot0->GetCrane()->GetContainer()->getChildrenCount(), 0u);
}
