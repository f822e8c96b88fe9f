/*
 * Checks the team screen for the player's own squad and for an event's squad: the pitch, the strip
 * with its tactics and bench pages, the header settings and the way on to the event's stages.
 * Open() shows the screen and runs frames until it is on top; the tests then compare it with the
 * active team, which is shared state that formation changes alter. Other tests measure where
 * places are drawn and count draw calls, with drawing by passes switched on and off. The last
 * part, for GAME_DEVELOPER builds, covers the team editing panel.
 */
#include "classes/client/view/gui/challenge/CMainChallenge.h"
#include "classes/client/view/gui/challenge/ChallengeScreens.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CMiniFieldComp.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/CFieldButton.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/team/CStrategyFormationPopup.h"
#include "classes/client/view/gui/team/CTeamLayer.h"
#include "classes/client/view/gui/team/CTeamLayerFooter.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"

namespace
{
class CTeamLayerGLTest : public cards_test::CCardGLTest
{
protected:
    static CTeam* Squad() { return CGameWorld::GetPlayer()->GetActiveTeam(); }
    static CSceneLayer* Top() { return CCityScene::GetCurrent()->GetTopLayer(); }
    static std::string Text(const char* szKey) { return IGameLocalization::Get().Localize(szKey); }
    // Without an event the screen edits the player's own squad; with one it shows that event's
    // squad.
    CTeamLayer* Open(CEventData* pEvent = nullptr)
    {
        CTeamLayer* pLayer = CTeamLayer::Show(pEvent);
        Frames(40);
        EXPECT_EQ(Top(), pLayer);
        return pLayer;
    }
    // An event record of the shipped event, its squad registered or not.
    CEventData* Event(bool bTeamSaved)
    {
        CEventData::TEDInitInfo info;
        info.defID = 1800;
        info.key = "rivals";
        // The fixture owns the record and is destroyed after TearDown, so the screen's plain
        // pointer stays valid while the city exists. A second call would delete the first record.
        m_pEvent.reset(CGameObjectData::Create<CEventData>(info));
        if (bTeamSaved)
            m_pEvent->SetTeamSaved();
        return m_pEvent.get();
    }
    // Slot 0 is the tactics page and slot 1 the bench page. The result is null when the slot holds
    // something else.
    static CTeamLayerFooter* Page(CTeamLayer* pLayer, int nIndex)
    {
        return dynamic_cast<CTeamLayerFooter*>(pLayer->GetStrip()->GetList()->GetSlot(nIndex));
    }
    // A member that does not exist counts as hidden, so a false result alone does not prove that
    // the layout has it. Just the node's own flag is read, not those of its parents.
    static bool Shown(CTeamLayer* pLayer, const char* szMember)
    {
        sg2d::SGNode* pNode = pLayer->Member(szMember);
        return pNode != nullptr && pNode->isVisible();
    }

    std::unique_ptr<CEventData> m_pEvent;
};

TEST_F(CTeamLayerGLTest, TheOwnSquadShowsItsPlacesAndTwoPagesWithoutEventParts)
{
    CTeamLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CTeamLayer"));
    EXPECT_EQ(pLayer->GetTeam(), Squad());
    ASSERT_NE(pLayer->GetField(), nullptr);
    EXPECT_EQ(pLayer->GetField()->GetTeam(), Squad());
    EXPECT_EQ(pLayer->GetField()->GetButtons().size(), 11u);
    ASSERT_EQ(pLayer->GetStrip()->GetList()->GetSlotCount(), 2);
    ASSERT_NE(Page(pLayer, 0), nullptr);
    EXPECT_TRUE(Page(pLayer, 0)->IsTacticsPage());
    EXPECT_FALSE(Page(pLayer, 1)->IsTacticsPage());
    EXPECT_EQ(Page(pLayer, 0)->GetEventKey(), "");
    EXPECT_FALSE(Shown(pLayer, "eventoCompeticionNode"));
    EXPECT_FALSE(Shown(pLayer, "crearBtnNode"));
    EXPECT_FALSE(Shown(pLayer, "footer"));
    // The button offers the page that is not in view: the screen opens on tactics, so the bench
    // button shows and the tactics button is hidden.
    EXPECT_TRUE(Shown(pLayer, "benchBtn"));
    EXPECT_FALSE(Shown(pLayer, "tacticBtn"));
    const THeaderConfig config = pLayer->GetHeaderConfig();
    EXPECT_EQ(config.mode, 0);
    EXPECT_EQ(config.cityName, Text("##IDS_GEN_LABEL_EDITION##"));
    EXPECT_TRUE(config.boostFooterShown);
    EXPECT_FALSE(config.eventBadgeVisible);
}

// Opened as the squad building's tab opens it, the screen lies under the building screen's reduced header and
// reaches up to the header's bar, its button strip at its top: nothing uncovered between the two.
TEST_F(CTeamLayerGLTest, TheScreenFillsTheHeightUnderTheBuildingsHeader)
{
    // The reduced and the title header's bar, which the building screen and the card picker also leave free.
    constexpr float kHeaderBar = 44.0f;
    ASSERT_EQ(CTeamLayer::OpenFromScript({}), "");
    Frames(40);
    // The script entry does not hand back the screen, so it is taken from the top of the stack,
    // and the cast proves its type.
    auto* pLayer = dynamic_cast<CTeamLayer*>(Top());
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(CCityScene::GetCurrent()->GetHeader()->GetMode(), CHeaderCompMain::kModeReduced);
    const float fTop = pLayer->getContentSize().height;
    // The screen gets the window's height less the bar: a window 524 high leaves 480.
    EXPECT_FLOAT_EQ(fTop, sg2d::SGDirector::sharedDirector()->getWinSize().height - kHeaderBar);
    for (const char* szButton : {"benchBtn", "showCardsBtn"})
    {
        sg2d::SGNode* pButton = pLayer->Member(szButton);
        ASSERT_NE(pButton, nullptr) << szButton;
        // Centred on the back header's 40-high strip.
        EXPECT_FLOAT_EQ(pButton->getPositionY(), fTop - 20.0f) << szButton;
    }
}

// The highest point drawn by the node and what it holds, in the screen's points.
float TopDrawn(sg2d::SGNode* pNode)
{
    // Starts far below any real position, so a node that draws nothing never wins the maximum.
    float fTop = -1e9f;
    // A hidden node ends the descent, since its children are not drawn either.
    if (pNode == nullptr || !pNode->isVisible())
        return fTop;
    // Only sprites and text labels are measured. Plain nodes merely group others, and their boxes
    // may reach beyond anything visible.
    if (dynamic_cast<sg2d::SGSprite*>(pNode) != nullptr || dynamic_cast<sg2d::SGLabelTTF*>(pNode) != nullptr)
    {
        const sg2d::SGSize size = pNode->getContentSize();
        // Both opposite corners are converted because a flipped node can have its origin on top.
        for (const sg2d::SGPoint& corner : {sg2d::SGPoint(0, 0), sg2d::SGPoint(size.width, size.height)})
            fTop = std::max(fTop, pNode->convertToWorldSpace(corner).y);
    }
    // The child array may be null for a node without children. Children are visited even when the
    // node itself draws nothing.
    if (sg2d::SGArray* pChildren = pNode->getChildren())
        for (unsigned int i = 0; i < pChildren->count(); ++i)
            fTop = std::max(fTop, TopDrawn(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i))));
    return fTop;
}

// Each line of places is drawn over the line ahead of it: its badges and marks stay below the fitness figures of
// the line ahead, which stay readable.
TEST_F(CTeamLayerGLTest, ALinesBadgesStayBelowTheFitnessFiguresOfTheLineAhead)
{
    CTeamLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    const std::vector<CFieldButton*>& buttons = pLayer->GetField()->GetButtons();
    for (CFieldButton* pAhead : buttons)
        for (CFieldButton* pBehind : buttons)
        {
            // Keeps pairs from neighbouring lines whose centres are at most 52 apart: 100 and 150
            // are compared, 100 and 160 are not. A place is never paired with itself, as its kind
            // cannot be one more than itself.
            if (pAhead->GetPositionKind() != pBehind->GetPositionKind() + 1 ||
                std::abs(pAhead->getPositionX() - pBehind->getPositionX()) > 52.0f)
                continue;
            auto* pFigure = dynamic_cast<CShadowLabel*>(pAhead->GetSlot()->Member("porcentaje"));
            ASSERT_NE(pFigure, nullptr);
            sg2d::SGNode* pText = pFigure->GetMainLabel();
            // The local origin is the text's lower left corner, so its world height is the lowest
            // edge of the figure.
            const float fFigureBottom = pText->convertToWorldSpace(sg2d::SGPoint(0, 0)).y;
            // Half a point of tolerance absorbs rounding: with the figure's bottom at 200, a badge
            // may reach 200.5.
            EXPECT_LE(TopDrawn(pBehind->GetSlot()), fFigureBottom + 0.5f)
                << "place " << pBehind->GetIndex() << " under place " << pAhead->GetIndex();
        }
}

struct EventCase
{
    const char* name;
    // Whether the squad was registered before the screen opened; the registration button and the
    // boost footer depend on it in opposite ways.
    bool bTeamSaved;
};

class CTeamLayerEventGLTest : public CTeamLayerGLTest, public ::testing::WithParamInterface<EventCase>
{
};

TEST_P(CTeamLayerEventGLTest, AnEventSquadShowsItsMarkAndOffersRegistrationUntilSaved)
{
    const EventCase& c = GetParam();
    CTeamLayer* pLayer = Open(Event(c.bTeamSaved));
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(Shown(pLayer, "eventoCompeticionNode"));
    // Registration is offered just while the squad is unsaved, so the button's visibility is the
    // inverse of the flag.
    EXPECT_EQ(Shown(pLayer, "crearBtnNode"), !c.bTeamSaved);
    EXPECT_EQ(pLayer->IsTeamSaved(), c.bTeamSaved);
    EXPECT_EQ(Page(pLayer, 0)->GetEventKey(), "rivals");
    EXPECT_EQ(Page(pLayer, 1)->GetEventKey(), "rivals");
    const THeaderConfig config = pLayer->GetHeaderConfig();
    // The event header uses mode 3, where the player's own squad has mode 0.
    EXPECT_EQ(config.mode, 3);
    EXPECT_EQ(config.title, Text("##IDS_EV_TAB##"));
    EXPECT_EQ(config.cityName, Text("##IDS_EV_TEAM_HEADER##"));
    EXPECT_TRUE(config.eventBadgeVisible);
    // The boost footer belongs to a squad that can already play: hidden until registration, shown
    // after it.
    EXPECT_EQ(config.boostFooterShown, c.bTeamSaved);
}

const EventCase kEventCases[] = {{"NotRegistered", false}, {"Registered", true}};
INSTANTIATE_TEST_SUITE_P(Events, CTeamLayerEventGLTest, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CTeamLayerGLTest, RegisteringTheEventSquadSavesItAndGoesOnToTheChallenge)
{
    // A plain pointer for later comparisons; the fixture keeps ownership.
    CEventData* pEvent = Event(false);
    CTeamLayer* pLayer = Open(pEvent);
    ASSERT_NE(pLayer, nullptr);
    pLayer->OnCreateEventTeamPressed();
    Frames(40);
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CMainChallenge"));
    // Saving and changing screens must give back every input block they took.
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
    // The event's stages: a title and a challenge row each, the progress out of the top reward step.
    auto* pStages = dynamic_cast<CMainChallenge*>(City()->GetTopLayer());
    ASSERT_NE(pStages, nullptr);
    EXPECT_EQ(pStages->GetMode(), CMainChallenge::kEvent);
    EXPECT_EQ(pStages->GetShownEvent(), pEvent);
    // Each rival team is one stage with two rows, so three rivals make six slots.
    const size_t nStages = pEvent->GetEventDef()->GetRivalTeams().size();
    EXPECT_EQ(static_cast<size_t>(pStages->GetList()->GetList()->GetSlotCount()), 2 * nStages);
    EXPECT_TRUE(pStages->GetEventGroup()->isVisible());
    EXPECT_FALSE(pStages->GetStarGroup()->isVisible());
    // The label reads "amount/top step": an amount of 0 with a top step of 30 would be "0/30".
    EXPECT_EQ(pStages->GetEventProgress()->GetMainLabel()->getString(),
              std::to_string(pEvent->GetAmount()) + "/" + std::to_string(ChallengeScreens::TopRewardStep(pEvent)));
    EXPECT_EQ(pStages->GetHeaderConfig().mode, 3);
}

TEST_F(CTeamLayerGLTest, ThePageButtonsSwapAsTheStripMoves)
{
    CTeamLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    pLayer->OnTogglePagePressed();
    // The strip has to finish moving before the current slot and the two buttons are read.
    Frames(30);
    EXPECT_TRUE(Shown(pLayer, "tacticBtn"));
    EXPECT_FALSE(Shown(pLayer, "benchBtn"));
    EXPECT_EQ(pLayer->GetStrip()->GetList()->GetCurrentSlot(), Page(pLayer, 1));
    // The same handler goes both ways, so a second press must bring back the first page and its
    // button.
    pLayer->OnTogglePagePressed();
    Frames(30);
    EXPECT_FALSE(Shown(pLayer, "tacticBtn"));
    EXPECT_TRUE(Shown(pLayer, "benchBtn"));
    EXPECT_EQ(pLayer->GetStrip()->GetList()->GetCurrentSlot(), Page(pLayer, 0));
}

TEST_F(CTeamLayerGLTest, TheCardsByPlaceListLineUpThenBenchAndLeaveEmptyPlacesOut)
{
    // Line-up cards are keyed by their place and bench cards by kLineupPlaces plus their bench
    // index, so the two ranges cannot collide.
    const std::map<int, CCard*> places = CTeamLayer::CardsByPlace(*Squad());
    // Counts the occupied places, so that the size check at the end can catch surplus keys.
    size_t nExpected = 0;
    for (int i = 0; i < CTeamLayer::kLineupPlaces; ++i)
        if (CTeamPlayer* pPlayer = Squad()->GetTeamPlayer(i))
        {
            ++nExpected;
            // Must stop the test when the key is absent, because at() throws for a missing key.
            ASSERT_EQ(places.count(i), 1u) << i;
            EXPECT_EQ(places.at(i), pPlayer);
        }
        else
            EXPECT_EQ(places.count(i), 0u) << i;
    for (const auto& [nIndex, pPlayer] : Squad()->GetBench())
    {
        ++nExpected;
        ASSERT_EQ(places.count(CTeamLayer::kLineupPlaces + nIndex), 1u) << nIndex;
        EXPECT_EQ(places.at(CTeamLayer::kLineupPlaces + nIndex), pPlayer);
    }
    EXPECT_EQ(places.size(), nExpected);
    // With an empty bench the loop above would pass without checking anything.
    EXPECT_FALSE(Squad()->GetBench().empty());
}

TEST_F(CTeamLayerGLTest, TheBenchPageShowsFivePlacesLastPlaceFirst)
{
    CTeamLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    CTeamLayerFooter* pBench = Page(pLayer, 1);
    ASSERT_NE(pBench, nullptr);
    CScrollList* pList = pBench->GetBenchList()->GetList();
    ASSERT_EQ(pList->GetSlotCount(), CTeamLayerFooter::kBenchPlaces);
    // Slots run against the bench order: with five places slot 0 shows place 4 and slot 4 shows
    // place 0.
    for (int p = 0; p < CTeamLayerFooter::kBenchPlaces; ++p)
    {
        auto* pPlace = dynamic_cast<CFieldPlayerSlot*>(pList->GetSlot(p));
        ASSERT_NE(pPlace, nullptr) << p;
        const int nPlace = CTeamLayerFooter::kBenchPlaces - 1 - p;
        EXPECT_EQ(pPlace->GetBenchIndex(), nPlace);
        // The tag carries the place's number and not the slot's, so a lookup by tag is unaffected
        // by the reversed order.
        EXPECT_EQ(pPlace->getTag(), CTeamLayerFooter::kBenchTag + nPlace);
        // The bench map has no entry for an empty place, so find() is used, and such a slot is
        // expected to hold a null card.
        const auto it = Squad()->GetBench().find(nPlace);
        EXPECT_EQ(pPlace->GetCard(), it != Squad()->GetBench().end() ? it->second : nullptr) << p;
    }
    // Both pages are of one class that contains both contents, so the bench page must hide its
    // tactics half.
    EXPECT_FALSE(pBench->GetTacticsNode()->isVisible());
    EXPECT_TRUE(pBench->GetBenchNode()->isVisible());
}

// The card pictures of the pitch and of the bench page are cells of one shared texture, so a line's pictures go out
// in one call.
TEST_F(CTeamLayerGLTest, ThePlacesCardPicturesShareOneTexture)
{
    CTeamLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    ASSERT_NE(pLayer->GetField(), nullptr);
    CTeamLayerFooter* pBench = Page(pLayer, 1);
    ASSERT_NE(pBench, nullptr);
    std::vector<CFieldPlayerSlot*> places;
    for (CFieldButton* pButton : pLayer->GetField()->GetButtons())
        places.push_back(pButton->GetSlot());
    CScrollList* pList = pBench->GetBenchList()->GetList();
    for (int p = 0; p < pList->GetSlotCount(); ++p)
        places.push_back(dynamic_cast<CFieldPlayerSlot*>(pList->GetSlot(p)));
    // Collects textures by address, so pictures from a shared one leave a single entry.
    std::set<const sg2d::SGTexture2D*> textures;
    int nPictures = 0;
    // Skips slots of another type and places without a picture, as an empty place may have none.
    for (CFieldPlayerSlot* pPlace : places)
        if (pPlace != nullptr && pPlace->GetCardImage() != nullptr)
        {
            ++nPictures;
            textures.insert(pPlace->GetCardImage()->getTexture());
        }
    // A single picture would share its texture trivially, so at least two are needed for the next
    // check to mean anything.
    EXPECT_GE(nPictures, 2);
    EXPECT_EQ(1u, textures.size());
}

// The pitch and the bench page draw their places by passes: backgrounds, pictures, name bands, sprites and texts each
// go out together, with the same pixels as each place drawn whole in turn. So a group of places (a line of the pitch,
// the bench page) costs five calls whatever its number of places, and the pitch one more for its markings.
TEST_F(CTeamLayerGLTest, ThePlacesDrawTheSamePixelsInFewerCallsByPasses)
{
    CTeamLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    CTeamLayerFooter* pBench = Page(pLayer, 1);
    ASSERT_NE(pBench, nullptr);
    ASSERT_NE(pLayer->GetField(), nullptr);
    // The list's inner container is the node that collects the passes, so it is measured instead
    // of the list around it.
    sg2d::SGNode* pBenchPlaces = pBench->GetBenchList()->GetList()->getContainer();
    // Each distinct position kind is one line, and so one group. Four lines on the pitch would
    // allow 5 * 4 + 1 = 21 calls; the bench page, one group with no markings, allows 5.
    std::set<int> lines;
    for (CFieldButton* pButton : pLayer->GetField()->GetButtons())
        lines.insert(pButton->GetPositionKind());
    constexpr unsigned int kCallsPerGroup = 5;
    const struct
    {
        const char* szName;
        sg2d::SGNode* pHolder;
        unsigned int uGroups;
        unsigned int uOwnCalls;
    } cases[] = {{"pitch", pLayer->GetField(), static_cast<unsigned int>(lines.size()), 1},
                 {"bench", pBenchPlaces, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Collecting must already be on as the screen builds it; the loop below switches it itself
        // and would hide a wrong default.
        ASSERT_TRUE(c.pHolder->collectsDrawPasses());
        const sg2d::SGPoint position = c.pHolder->getPosition();
        // A margin round the holder's box takes in the parts of places that reach beyond it.
        constexpr int kMargin = 40;
        // Moved so that the box starts one margin in from the picture's corner, leaving room on
        // the left and below; the old position is put back afterwards.
        c.pHolder->setPosition(sg2d::SGPoint(kMargin, kMargin));
        const sg2d::SGSize size = c.pHolder->getContentSize();
        // The margin is added on both sides, so a width of 320 gives 400. The lower bound of 1
        // covers a holder whose own size is zero.
        const int nWidth = std::max(1, static_cast<int>(size.width)) + 2 * kMargin;
        const int nHeight = std::max(1, static_cast<int>(size.height)) + 2 * kMargin;
        // In both arrays index 0 is drawing by passes and index 1 is drawing each place whole.
        unsigned int uDraws[2] = {0, 0};
        std::vector<std::array<int, 4>> pixels[2];
        for (bool bPasses : {true, false})
        {
            c.pHolder->setCollectsDrawPasses(bPasses);
            // The counter is global and keeps running, so the cost of one picture is the
            // difference around its construction.
            const unsigned int uBefore = sg2d::g_uNumberOfDraws;
            const gui_test::CPicture picture(c.pHolder, nWidth, nHeight);
            uDraws[bPasses ? 0 : 1] = sg2d::g_uNumberOfDraws - uBefore;
            // Samples every second pixel in both directions, a quarter of the picture. Both runs
            // visit the same points in the same order, so equal indices can be compared.
            for (int y = 0; y < nHeight; y += 2)
                for (int x = 0; x < nWidth; x += 2)
                    pixels[bPasses ? 0 : 1].push_back(picture.At(x, y));
        }
        // Puts the holder back as the screen made it before any check.
        c.pHolder->setCollectsDrawPasses(true);
        c.pHolder->setPosition(position);
        size_t nDiffering = 0;
        for (size_t i = 0; i < pixels[0].size(); ++i)
            nDiffering += pixels[0][i] != pixels[1][i] ? 1 : 0;
        EXPECT_EQ(0u, nDiffering) << "pixels that differ";
        EXPECT_LE(uDraws[0], kCallsPerGroup * c.uGroups + c.uOwnCalls);
        // Drawn whole in turn, every place costs calls of its own.
        EXPECT_GE(uDraws[1], 2 * uDraws[0]);
    }
}

TEST_F(CTeamLayerGLTest, TheTacticsPageNamesAndScalesTheSquadAndFollowsAFormationChange)
{
    CTeamLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    CTeamLayerFooter* pTactics = Page(pLayer, 0);
    ASSERT_NE(pTactics, nullptr);
    CTeamData* pRecord = Squad()->GetTeamData();
    EXPECT_EQ(std::string(pTactics->GetFormationLabel()->getString()),
              Text(pRecord->GetFormation()->GetName().c_str()));
    EXPECT_EQ(std::string(pTactics->GetStrategyLabel()->getString()), Text(pRecord->GetStrategy()->GetName().c_str()));
    // The scale covers both the squad's highest stat and its quality, so neither value can exceed
    // the graph.
    EXPECT_EQ(pTactics->GetGraph()->GetMaxValue(),
              std::max(CBarGraph::MaxOfStats(*Squad()), pRecord->GetTeamQuality()));
    // Opened with the page's own event key, so the change reaches the squad this page shows.
    CStrategyFormationPopup* pPopup = CStrategyFormationPopup::ShowFormations(pTactics->GetEventKey());
    ASSERT_NE(pPopup, nullptr);
    Frames(30);
    const CFormationDef* pOther = CGameContentMgr::GetInstance()->GetFormationDefs()[2];
    // If the third formation were already in use, the tap would change nothing and the checks
    // below would prove nothing.
    ASSERT_NE(pOther, pRecord->GetFormation());
    CScrollList* pRows = pPopup->GetList()->GetList();
    // Rows are held bottom up, so the third from the top is the last slot minus 2: slot 3 of 6.
    pRows->GetSlot(pRows->GetSlotCount() - 1 - 2)->OnTapped();
    Frames(40);
    EXPECT_EQ(pRecord->GetFormation(), pOther);
    // The label, the small field and the pitch must all follow the change on the screen that
    // stayed open beneath the popup.
    EXPECT_EQ(std::string(pTactics->GetFormationLabel()->getString()), Text(pOther->GetName().c_str()));
    EXPECT_EQ(pTactics->GetMiniField()->GetFormation(), pOther);
    EXPECT_EQ(pLayer->GetField()->GetFormation(), pOther);
    EXPECT_EQ(Top(), pLayer);
}

TEST_F(CTeamLayerGLTest, ReleasingTheScreenLeavesNoListenerOnTheSquad)
{
    CTeamLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    // Taken off the stack directly; the frames after it let the screen be released before the
    // squad fires its event.
    ASSERT_TRUE(City()->RemoveLayer(pLayer));
    Frames(40);
    EXPECT_TRUE(m_log.Contains("INFO: screen: pop CTeamLayer"));
    // A change after the screen went reaches nothing of it.
    Squad()->GetEvents()->OnChanged.Fire(Squad());
    Frames(2);
}
} // namespace

#if GAME_DEVELOPER
#include "classes/client/view/gui/team/CDebugTeamEdition.h"
#include "classes/common/game/CDebugTeamEditorMgr.h"

namespace
{
TEST_F(CTeamLayerGLTest, TheDeveloperPanelShowsOnlyOnceATeamIsLoadedThroughItsManager)
{
    CTeamLayer* pPlain = Open();
    ASSERT_NE(pPlain, nullptr);
    // No team has been loaded through the manager yet, so the screen must come without the panel
    // even in a developer build.
    EXPECT_EQ(pPlain->GetDebugEditor(), nullptr);
    // The first screen is removed so that the next Open() builds a new one, which can take the
    // loaded team into account.
    ASSERT_TRUE(City()->RemoveLayer(pPlain));
    Frames(40);
    CDebugTeamEditorMgr* pEditor = CGameWorld::GetInstance()->GetDebugTeamEditorMgr();
    ASSERT_NE(pEditor, nullptr);
    ASSERT_FALSE(pEditor->GetTeams().empty());
    // Any listed ID would do; the first key is taken after the check that the list is not empty.
    ASSERT_NE(pEditor->LoadTeam(pEditor->GetTeams().begin()->first), nullptr);
    Frames(10);
    ASSERT_TRUE(pEditor->IsTeamLoaded());
    CTeamLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    ASSERT_NE(dynamic_cast<CDebugTeamEdition*>(pLayer->GetDebugEditor()), nullptr);
    EXPECT_EQ(pLayer->GetDebugEditor()->getParent(), pLayer);
    // A replaced team record rebuilds the pitch and both pages for the new squad.
    CGameWorld::GetPlayer()->OnTeamChanged.Fire(CGameWorld::GetPlayer());
    Frames(2);
    EXPECT_EQ(pLayer->GetTeam(), Squad());
    // Two pages again, not four: the rebuild must remove the old pages before adding new ones.
    EXPECT_EQ(pLayer->GetStrip()->GetList()->GetSlotCount(), 2);
}
} // namespace
#endif
