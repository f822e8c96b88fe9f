/*
 * Runs a squad place widget against a live GL scene and checks what it displays and how it reacts
 * to presses, swaps, pooling and renames. The fixture builds a place from a card, a position kind
 * and a bench index, then reads its parts back by layout name through Member. The cards belong to
 * the current player's squad, so a test sets a card's energy before building the place, or changes
 * it afterwards and lets Refresh, Tick or a few frames carry the change over. The bench tests put
 * their own function behind the static CTeamCardChooser, press the place and complete the answer
 * by hand. Frames must run before the outcome of an animation, an answer or a command is checked.
 */
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/CTeamCardChooser.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyCard.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "extensions/GUI/SGControl.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
class CFieldPlayerSlotGLTest : public cards_test::CCardGLTest
{
protected:
    void TearDown() override
    {
        // The chooser is static and the functions set by the tests capture a local SChooser by
        // reference, so it is cleared here before a later test could call into a dead stack
        // object.
        CTeamCardChooser::Set(nullptr);
        cards_test::CCardGLTest::TearDown();
    }
    // Gathers the three values into the init info and lets Hold build the place. Bench tests pass
    // a null card, kind -1 and a bench index; places on the pitch leave the index at -1. Callers
    // check the result for null before using it.
    CFieldPlayerSlot* Slot(CCard* pCard, int nKind, int nBench = -1)
    {
        CFieldPlayerSlot::TSlotInitInfo info;
        info.pCardInit = pCard;
        info.nPositionKind = nKind;
        info.nBenchIndex = nBench;
        return Hold<CFieldPlayerSlot>(info);
    }
    // Gives false both for a hidden part and for a name that has no node, so a false answer alone
    // does not prove that the part exists.
    static bool Shows(CFieldPlayerSlot* pSlot, const char* szName)
    {
        sg2d::SGNode* pNode = pSlot->Member(szName);
        return pNode != nullptr && pNode->isVisible();
    }
    // Reads either kind of label: a shadow label through its main label, a plain one directly. An
    // empty string can mean a shadow label without a main label, while "?" means that the member
    // is absent or is neither kind of label, which keeps the two apart in a failed comparison.
    static std::string Text(CFieldPlayerSlot* pSlot, const char* szName)
    {
        if (auto* pLabel = dynamic_cast<CShadowLabel*>(pSlot->Member(szName)))
            return pLabel->GetMainLabel() != nullptr ? pLabel->GetMainLabel()->getString() : "";
        if (auto* pLabel = dynamic_cast<sg2d::SGLabelTTF*>(pSlot->Member(szName)))
            return pLabel->getString();
        return "?";
    }
    // Asks the world for the player's team on every call and stores nothing, so it follows
    // whatever GetTeam returns at that moment.
    static CTeam* Squad() { return CGameWorld::GetPlayer()->GetTeam(); }
    // A line-up card of the player's squad.
    static CCard* LineupCard(int nSlot) { return Squad()->GetTeamPlayer(nSlot); }
};

// One row of the look table: how to set up the place, and which parts must then be visible or not.
struct LookCase
{
    const char* name;
    // In the rows below, 1 goes with PositionDF, 2 with PositionMF, 3 with PositionFW and -1 with
    // PositionNone.
    int nKind;
    bool bCard;
    float fEnergy; // < 0: injured
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    // Null skips the checks of both the percentage text and the bar's width.
    const char* szPercent;
};

// Joins the slot helpers with the parameter interface, so that a TEST_P body can call Slot, Shows
// and Text as well as GetParam.
class CFieldPlayerSlotLookGLTest : public CFieldPlayerSlotGLTest, public ::testing::WithParamInterface<LookCase>
{
};

// The injured row is the one where the kind does not decide the badge: it has kind 2, yet
// PositionMF must be hidden while PositionInjured and PositionNone are shown. Rows without a card
// leave fEnergy at 0, which the test does not read for them.
const LookCase kLooks[] = {
    {"empty bench place",
     -1,
     false,
     0,
     {"PositionNone"},
     {"nodeenergia", "nodeinjured", "barraverde", "barraroja", "PositionInjured", "PositionFW"},
     nullptr},
    {"empty forward place", 3, false, 0, {"PositionFW"}, {"PositionNone", "nodeenergia", "barraverde"}, nullptr},
    {"fit defender",
     1,
     true,
     57.9f,
     {"PositionDF", "nodeenergia", "barraverde"},
     {"PositionNone", "nodeinjured", "barraroja", "PositionInjured"},
     "57"},
    {"injured midfielder",
     2,
     true,
     -1,
     {"nodeinjured", "barraroja", "PositionInjured", "PositionNone"},
     {"nodeenergia", "barraverde", "PositionMF"},
     nullptr},
};

TEST_P(CFieldPlayerSlotLookGLTest, ShowsThePlaceAsItsCardStands)
{
    const LookCase& c = GetParam();
    // The card's state is set before the place is built, so the checks cover what the place shows
    // straight from its creation, with no Refresh in between.
    CCard* pCard = c.bCard ? LineupCard(1) : nullptr;
    if (c.bCard)
    {
        ASSERT_NE(pCard, nullptr);
        // A negative energy is only a marker in the table and is never passed to SetEnergy; it
        // selects Injure instead.
        if (c.fEnergy < 0)
            pCard->GetCardData()->Injure();
        else
            pCard->GetCardData()->SetEnergy(c.fEnergy);
    }
    CFieldPlayerSlot* pSlot = Slot(pCard, c.nKind);
    ASSERT_NE(pSlot, nullptr);
    for (const char* szName : c.shown)
        EXPECT_TRUE(Shows(pSlot, szName)) << szName;
    for (const char* szName : c.hidden)
        EXPECT_FALSE(Shows(pSlot, szName)) << szName;
    // An empty place shows the localized placeholder as its name and has no picture. The return is
    // needed because pCard is null here and the checks below dereference it.
    if (!c.bCard)
    {
        EXPECT_EQ(Text(pSlot, "playerApellido"), IGameLocalization::Get().Localize("##IDS_TEAM_EMPTYSLOT##"));
        EXPECT_EQ(pSlot->GetCardImage(), nullptr);
        return;
    }
    EXPECT_NE(pSlot->GetCardImage(), nullptr);
    EXPECT_EQ(Text(pSlot, "playerApellido"), pCard->GetCardData()->GetShortName());
    // The energy is cut down, not rounded: 57.9 gives the text "57" and a horizontal scale of
    // 0.57. The scale is written out for that single row, so another row with a percentage needs
    // its own expected scale.
    if (c.szPercent != nullptr)
    {
        EXPECT_EQ(Text(pSlot, "porcentaje"), c.szPercent);
        EXPECT_FLOAT_EQ(pSlot->Member("barraverde")->getScaleX(), 0.57f);
    }
    if (c.fEnergy < 0)
    {
        // Two units at most ("1d", or " 23h 59m" once a second has gone: a text without days starts with a space).
        const std::string strTime = Text(pSlot, "tiempoinjured");
        // An empty text holds no spaces and would pass the limit below, so it is ruled out first.
        ASSERT_FALSE(strTime.empty());
        // Drops the one leading space, so that only the spaces between units are counted: " 23h
        // 59m" becomes "23h 59m" with one, and "1d" has none.
        const std::string strUnits = strTime.substr(strTime[0] == ' ' ? 1 : 0);
        EXPECT_LE(std::count(strUnits.begin(), strUnits.end(), ' '), 1) << strTime;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CFieldPlayerSlotLookGLTest, ::testing::ValuesIn(kLooks),
                         [](const auto& info)
                         {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names and wants them unique, so "empty bench place"
                             // becomes "empty_bench_place".
                             std::string strName = info.param.name;
                             std::replace(strName.begin(), strName.end(), ' ', '_');
                             return strName;
                         });

// A fielded card's name, energy bar and share stand on a band drawn over the card's lower part, so the card's own
// small texts do not show through them; the card stays within its place's width.
TEST_F(CFieldPlayerSlotGLTest, TheNameAndEnergyStandOnABandOverTheCard)
{
    LineupCard(1)->GetCardData()->SetEnergy(57.9f);
    CFieldPlayerSlot* pSlot = Slot(LineupCard(1), 1);
    ASSERT_NE(pSlot, nullptr);
    ASSERT_NE(pSlot->GetCardImage(), nullptr);
    const NodeBounds::SBox card = NodeBounds::BoxOf(pSlot->GetCardImage());
    const NodeBounds::SBox place = NodeBounds::BoxOf(pSlot);
    // Only the left and right edges are compared, with half a point of tolerance for rounding.
    EXPECT_GE(card.fLeft, place.fLeft - 0.5f) << card << " in " << place;
    EXPECT_LE(card.fRight, place.fRight + 0.5f) << card << " in " << place;
    sg2d::SGLayerColor* pBand = nullptr;
    int nBandOrder = -1, nCardOrder = -1, nOrder = 0;
    sg2d::SGArray* pChildren = pSlot->getChildren();
    // The position in the children array stands for the draw order, a later child being drawn over
    // an earlier one. The first colour layer met is taken as the band, so another colour layer
    // placed before it would be measured instead.
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i, ++nOrder)
    {
        auto* pChild = static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i));
        if (pChild == pSlot->Member("cardContainer"))
            nCardOrder = nOrder;
        if (auto* pLayer = dynamic_cast<sg2d::SGLayerColor*>(pChild); pLayer != nullptr && pBand == nullptr)
        {
            pBand = pLayer;
            nBandOrder = nOrder;
        }
    }
    ASSERT_NE(pBand, nullptr);
    EXPECT_GT(nBandOrder, nCardOrder) << "the band is drawn over the card";
    EXPECT_GT(pBand->getOpacity(), 200);
    const NodeBounds::SBox band = NodeBounds::BoxOf(pBand);
    for (const char* szName : {"playerApellido", "barraverde", "porcentaje"})
    {
        const NodeBounds::SBox part = NodeBounds::DrawnBox(pSlot->Member(szName));
        // A part that draws nothing has no meaningful place on the band, so emptiness is checked
        // separately from containment.
        EXPECT_FALSE(part.IsEmpty()) << szName;
        EXPECT_TRUE(part.Inside(band)) << szName << " " << part << " off the band " << band;
    }
}

TEST_F(CFieldPlayerSlotGLTest, ATiredPlayersBarTurnsOrange)
{
    CCard* pCard = LineupCard(2);
    ASSERT_NE(pCard, nullptr);
    // An energy of 3 must give the orange bar and 80 the green one; the limit between them is not
    // pinned here.
    pCard->GetCardData()->SetEnergy(3.0f);
    CFieldPlayerSlot* pSlot = Slot(pCard, 2);
    ASSERT_NE(pSlot, nullptr);
    auto* pBar = dynamic_cast<sg2d::SGSprite*>(pSlot->Member("barraverde"));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->getColor().r, GameUtils::ColorOrange().r);
    EXPECT_EQ(pBar->getColor().g, GameUtils::ColorOrange().g);
    pCard->GetCardData()->SetEnergy(80.0f);
    // The same bar node is recoloured by a plain Refresh, so the pointer taken before the change
    // is still the one to look at.
    pSlot->Refresh(false);
    EXPECT_EQ(pBar->getColor().g, GameUtils::ColorGreen().g);
}

// The energy bar is the sheet's white frame tinted: drawn, it shows the plain colour over the energy's share of its
// width and nothing of it beyond.
TEST_F(CFieldPlayerSlotGLTest, TheEnergyBarShowsItsPlainColourOverTheEnergysShare)
{
    struct Case
    {
        const char* szName;
        float fEnergy;
        sg2d::sgColor3B colour;
    };
    const Case kCases[] = {{"fit", 50.0f, GameUtils::ColorGreen()}, {"tired", 3.0f, GameUtils::ColorOrange()}};
    for (const Case& c : kCases)
    {
        CCard* pCard = LineupCard(2);
        ASSERT_NE(pCard, nullptr);
        pCard->GetCardData()->SetEnergy(c.fEnergy);
        CFieldPlayerSlot* pSlot = Slot(pCard, 2);
        ASSERT_NE(pSlot, nullptr);
        // At the origin the picture's pixel coordinates match the place's own, which lets the bar
        // be sampled at fixed points.
        pSlot->setPosition(sg2d::SGPoint(0, 0));
        const gui_test::CPicture picture(pSlot, 52, 84);
        // The bar lies from (4, 16), 44 x 3 points, at its full width.
        const int nEnd = 4 + static_cast<int>(44.0f * std::floor(c.fEnergy) / 100.0f);
        const std::array<int, 4> plain = {c.colour.r, c.colour.g, c.colour.b, 255};
        // Samples the first and last filled columns on the lowest and highest of the bar's three
        // rows. For the tired case nEnd - 1 is 4, so both columns are the same one.
        for (int x : {4, nEnd - 1})
            for (int y : {16, 18})
                EXPECT_EQ(plain, picture.At(x, y)) << c.szName << " at " << x << "," << y;
        // Column nEnd itself is left out because the bar may cover it in part: at energy 3 the
        // fill ends at 5.32, inside column 5. One column further must be free of the bar's colour.
        EXPECT_NE(plain, picture.At(nEnd + 1, 17)) << c.szName << " past the share";
        EXPECT_NE(plain, picture.At(4, 20)) << c.szName << " above the bar";
    }
}

TEST_F(CFieldPlayerSlotGLTest, TheCardImageIsRenewedOnlyWhenTheTotalChanges)
{
    CCard* pCard = LineupCard(3);
    ASSERT_NE(pCard, nullptr);
    CFieldPlayerSlot* pSlot = Slot(pCard, 2);
    ASSERT_NE(pSlot, nullptr);
    sg2d::SGSprite* pFirst = pSlot->GetCardImage();
    ASSERT_NE(pFirst, nullptr);
    // With nothing changed, neither Tick nor an unforced Refresh may replace the sprite; comparing
    // pointers shows whether a new one was made.
    pSlot->Tick();
    pSlot->Refresh(false);
    EXPECT_EQ(pSlot->GetCardImage(), pFirst);
    CCardData* pData = pCard->GetCardData();
    CCardData::TSkills skills = pData->GetSkills();
    // Raises one current skill by a point and hands the maximum skills back as they were. Tick
    // alone must then notice the change, without a Refresh.
    skills[0] += 1;
    pData->SetSkills(pData->GetMaxSkills(), skills);
    pSlot->Tick();
    EXPECT_NE(pSlot->GetCardImage(), pFirst);
    sg2d::SGSprite* pSecond = pSlot->GetCardImage();
    // Passing true rebuilds the picture even though the card has not changed since the last one.
    pSlot->Refresh(true);
    EXPECT_NE(pSlot->GetCardImage(), pSecond);
}

TEST_F(CFieldPlayerSlotGLTest, APooledSlotKeepsNothingOfItsLastCard)
{
    // Taken straight from GetOrCreate and not through Slot, since this test returns the place to
    // the pool itself halfway through.
    CFieldPlayerSlot* pSlot = CFieldPlayerSlot::GetOrCreate(m_pDirector, nullptr);
    ASSERT_NE(pSlot, nullptr);
    CFieldPlayerSlot::TSlotInitInfo first;
    first.pCardInit = LineupCard(4);
    first.nPositionKind = 2;
    ASSERT_TRUE(pSlot->Init(first));
    City()->GetOverlayNode()->addChild(pSlot);
    // The place goes back to the pool in the middle of a bob, so there is a running animation and
    // a second card to leave behind.
    pSlot->ShowPending(LineupCard(5));
    ASSERT_TRUE(pSlot->IsBobbing());
    // The place is detached from the overlay before it is returned, as its next user adds it to a
    // parent again.
    pSlot->removeFromParentAndCleanup(true);
    CBaseSGBLayer::ReturnToPool(pSlot);

    CFieldPlayerSlot* pAgain = CFieldPlayerSlot::GetOrCreate(m_pDirector, nullptr);
    // Everything below depends on getting the very same object back; a newly made place would pass
    // without proving that anything was reset.
    ASSERT_EQ(pAgain, pSlot);
    m_taken.push_back(pAgain);
    City()->GetOverlayNode()->addChild(pAgain);
    // Only the bench index is set. The card and the kind keep their defaults, which must lead to
    // an empty place with PositionNone, although the first use had a card and kind 2.
    CFieldPlayerSlot::TSlotInitInfo bench;
    bench.nBenchIndex = 0;
    ASSERT_TRUE(pAgain->Init(bench));
    EXPECT_EQ(pAgain->GetCard(), nullptr);
    EXPECT_EQ(pAgain->GetCardImage(), nullptr);
    EXPECT_EQ(pAgain->GetOutgoingImage(), nullptr);
    EXPECT_FALSE(pAgain->IsBobbing());
    EXPECT_FALSE(Shows(pAgain, "cambioJugador"));
    EXPECT_TRUE(Shows(pAgain, "PositionNone"));
    EXPECT_FALSE(Shows(pAgain, "PositionMF"));
    // The bob moves this container, so its height shows whether the previous use left it
    // displaced.
    EXPECT_FLOAT_EQ(pAgain->Member("cardContainer")->getPosition().y, pAgain->GetRestY());
    EXPECT_EQ(Text(pAgain, "playerApellido"), IGameLocalization::Get().Localize("##IDS_TEAM_EMPTYSLOT##"));
}

TEST_F(CFieldPlayerSlotGLTest, AChangeOfPlayerSwapsTheImagesAndTheSamePlayerDoesNot)
{
    CFieldPlayerSlot* pSlot = Slot(LineupCard(6), 2);
    ASSERT_NE(pSlot, nullptr);
    // Setting the card that is already there must start no swap: there is no outgoing picture and
    // no action on the container.
    pSlot->SetPlayer(LineupCard(6), true, false, true);
    EXPECT_EQ(pSlot->GetOutgoingImage(), nullptr);
    EXPECT_EQ(pSlot->Member("cardContainer")->numberOfRunningActions(), 0u);
    // Kept before the swap, because GetCardImage answers with the new picture afterwards.
    sg2d::SGSprite* pOld = pSlot->GetCardImage();
    pSlot->SetPlayer(LineupCard(7), true, true, false);
    EXPECT_EQ(pSlot->GetOutgoingImage(), pOld);
    // The old sprite is moved to the back container, not recreated, so both pictures are present
    // during the swap.
    EXPECT_EQ(pOld->getParent(), pSlot->Member("backCardContainer"));
    EXPECT_NE(pSlot->GetCardImage(), pOld);
    EXPECT_TRUE(Shows(pSlot, "warningIcon"));
    // Gives the swap time to finish; the container must then be exactly at its rest height, with
    // no drift left over.
    Frames(80);
    EXPECT_FLOAT_EQ(pSlot->Member("cardContainer")->getPosition().y, pSlot->GetRestY());
}

TEST_F(CFieldPlayerSlotGLTest, APendingSubstituteBobsUntilShownSubstituted)
{
    CFieldPlayerSlot* pSlot = Slot(LineupCard(8), 2);
    ASSERT_NE(pSlot, nullptr);
    pSlot->ShowPending(LineupCard(9));
    Frames(40);
    const float fY = pSlot->Member("cardContainer")->getPosition().y;
    // The bob hangs below the rest height. The check takes a range, from 9 to 17.5 points down,
    // because the height depends on how far the swing has come after 40 frames.
    EXPECT_LE(fY, pSlot->GetRestY() - 9.0f);
    EXPECT_GE(fY, pSlot->GetRestY() - 17.5f);
    pSlot->ShowSubstituted(LineupCard(9));
    // The bobbing flag drops at once, while the container needs the following frames to settle
    // back at rest.
    EXPECT_FALSE(pSlot->IsBobbing());
    EXPECT_TRUE(Shows(pSlot, "cambioJugador"));
    Frames(60);
    EXPECT_FLOAT_EQ(pSlot->Member("cardContainer")->getPosition().y, pSlot->GetRestY());
}

// The chooser stands in for the card picker: it keeps what it was asked and the result it handed out.
struct SChooser
{
    CTeamCardChooser::TRequest request;
    // The place receives a pointer to this member and the test completes it only after the press,
    // so the SChooser has to live until the frames that deliver the answer have run.
    CTeamCardChooser::TResult result;
    int nCalls = 0;
};

TEST_F(CFieldPlayerSlotGLTest, ABenchPlaceSavesTheChosenCardOnThatPlace)
{
    SChooser chooser;
    // Stores a copy of the request, so that its fields can be checked after the call, and returns
    // a result that is still open.
    CTeamCardChooser::Set(
        [&chooser](const CTeamCardChooser::TRequest& request)
        {
            chooser.request = request;
            ++chooser.nCalls;
            return &chooser.result;
        });
    CFieldPlayerSlot* pSlot = Slot(nullptr, -1, 4);
    ASSERT_NE(pSlot, nullptr);
    struct STaps
    {
        int n = 0;
        void On(CFieldPlayerSlot*) { ++n; }
    } taps;
    TEventListener<CFieldPlayerSlot*> tapped;
    tapped.Connect(pSlot->GetTappedEvent(), &taps, &STaps::On);
    // Calls the press handler directly with a null sender. The tapped event and the chooser must
    // each fire exactly once for it.
    pSlot->OnSlotPressed(nullptr, sg2d::extension::SGControlEventTouchUpInside);
    ASSERT_EQ(chooser.nCalls, 1);
    EXPECT_EQ(taps.n, 1);
    EXPECT_EQ(chooser.request.nPreselectedDef, -1);
    EXPECT_EQ(chooser.request.nPositionFilter, 0);
    EXPECT_EQ(chooser.request.nCardFilter, 2);
    EXPECT_FALSE(chooser.request.bEventSquad);
    // A card of the player's not in the squad.
    CCard* pFree = nullptr;
    // Walks the owned cards until one is free or the list ends with null. GetCardSlot answers -2
    // for a card outside the squad.
    for (size_t i = 0; OwnedCard(i) != nullptr && pFree == nullptr; ++i)
        if (Squad()->GetCardSlot(*OwnedCard(i)) == -2)
            pFree = OwnedCard(i);
    ASSERT_NE(pFree, nullptr);
    chooser.result.Complete(true, pFree, 0);
    Frames(3);
    // Checked before the at() calls below, which need an entry for place 4.
    ASSERT_EQ(Squad()->GetBench().count(4), 1u);
    // Compared by card data because the bench entry may be another card object over the same data.
    // The place itself must then show the bench entry, so that comparison is by pointer.
    EXPECT_EQ(Squad()->GetBench().at(4)->GetCardData(), pFree->GetCardData());
    EXPECT_EQ(pSlot->GetCard(), Squad()->GetBench().at(4));
}

TEST_F(CFieldPlayerSlotGLTest, ABenchPlaceLeftWithoutAChoiceStaysAsItWas)
{
    SChooser chooser;
    CTeamCardChooser::Set(
        [&chooser](const CTeamCardChooser::TRequest&)
        {
            ++chooser.nCalls;
            return &chooser.result;
        });
    // The auto without a reference makes a copy, so a later change to the bench would show up in
    // the comparison.
    const auto benchBefore = Squad()->GetBench();
    CFieldPlayerSlot* pSlot = Slot(nullptr, -1, 3);
    ASSERT_NE(pSlot, nullptr);
    pSlot->OnSlotPressed(nullptr, sg2d::extension::SGControlEventTouchUpInside);
    // Completes the request as not chosen, without a card; the place must then stay empty and the
    // bench unchanged.
    chooser.result.Complete(false, -1);
    Frames(3);
    EXPECT_EQ(Squad()->GetBench(), benchBefore);
    EXPECT_EQ(pSlot->GetCard(), nullptr);
}

TEST_F(CFieldPlayerSlotGLTest, AnEventSquadsBenchIsNeverSavedToThePlayersOwn)
{
    SChooser chooser;
    CTeamCardChooser::Set(
        [&chooser](const CTeamCardChooser::TRequest& request)
        {
            chooser.request = request;
            return &chooser.result;
        });
    // An event's own squad is the active one while no event is being edited.
    CTeamData eventRecord;
    CTeamData::TTeamInitInfo record;
    record.isEvent = true;
    record.owner = CGameWorld::GetPlayer()->GetPlayerData();
    ASSERT_TRUE(eventRecord.Init(record));
    CTeam::TInitInfo teamInfo;
    teamInfo.data = &eventRecord;
    std::unique_ptr<CTeam> pEventSquad(CTeam::Create(teamInfo));
    ASSERT_NE(pEventSquad, nullptr);
    // The player gets a plain pointer while the unique_ptr keeps ownership, so the override is
    // taken off again before the team is destroyed at the end of the test.
    CGameWorld::GetPlayer()->SetOverrideTeam(pEventSquad.get());
    const auto benchBefore = Squad()->GetBench();
    CFieldPlayerSlot* pSlot = Slot(nullptr, -1, 2);
    ASSERT_NE(pSlot, nullptr);
    pSlot->OnSlotPressed(nullptr, sg2d::extension::SGControlEventTouchUpInside);
    EXPECT_TRUE(chooser.request.bEventSquad);
    EXPECT_TRUE(chooser.request.categories.empty());
    // The answer is a successful choice with a real card, so the missing save comes from the
    // place's own handling and not from a cancelled request.
    chooser.result.Complete(true, OwnedCard(0), 0);
    Frames(3);
    CGameWorld::GetPlayer()->SetOverrideTeam(nullptr);
    EXPECT_EQ(Squad()->GetBench(), benchBefore);
    EXPECT_TRUE(pEventSquad->GetBench().empty());
    // Comparing the whole list requires exactly one such log line, naming bench place 2.
    EXPECT_EQ(LinesWith("CFieldPlayerSlot::OnBenchCardChosen()"),
              std::vector<std::string>{
                  "WARN: CFieldPlayerSlot::OnBenchCardChosen(): no edited event: bench place 2 not saved"});
}

TEST_F(CFieldPlayerSlotGLTest, ABenchPlaceOpensTheCardPickerAndLeavingItChangesNothing)
{
    const auto benchBefore = Squad()->GetBench();
    CFieldPlayerSlot* pSlot = Slot(nullptr, -1, 1);
    ASSERT_NE(pSlot, nullptr);
    // No chooser is set in this test, so the press opens the real picker screen.
    pSlot->OnSlotPressed(nullptr, sg2d::extension::SGControlEventTouchUpInside);
    Frames(40);
    // The cast checks that the screen on top after the transition is the card picker and not some
    // other layer.
    auto* pPicker = dynamic_cast<CPlayerCardsLayer*>(CCityScene::GetCurrent()->GetTopLayer());
    ASSERT_NE(pPicker, nullptr);
    EXPECT_EQ(LinesWith("screen: push CPlayerCardsLayer").size(), 1u);
    EXPECT_FALSE(pPicker->IsComparing());
    pPicker->OnBackPressed();
    Frames(40);
    EXPECT_EQ(LinesWith("screen: pop CPlayerCardsLayer").size(), 1u);
    EXPECT_EQ(Squad()->GetBench(), benchBefore);
    EXPECT_EQ(pSlot->GetCard(), nullptr);
}

// Each member of the place's layout is bound to a node of its own and answered by its name; other names, and none,
// answer nothing. A node of another class than its member's is left out with a log line, a member offered for
// another target is not taken, and the place still refreshes without the missing part.
TEST_F(CFieldPlayerSlotGLTest, AnswersEachLayoutMemberByNameAndLeavesOutANodeOfAnotherClass)
{
    CFieldPlayerSlot* pSlot = Slot(LineupCard(1), 1);
    ASSERT_NE(pSlot, nullptr);
    const char* const kMembers[] = {
        "slotButton",  "cardContainer", "backCardContainer", "playerApellido", "barraroja",     "barraverde",
        "PositionGK",  "PositionDF",    "PositionMF",        "PositionFW",     "PositionNone",  "PositionInjured",
        "porcentaje",  "tiempoinjured", "yellowcard",        "redcard",        "cambioJugador", "status",
        "nodeenergia", "nodeinjured",   "warningIcon"};
    // A set drops duplicates, so two names bound to one node would make it smaller than the list
    // of names.
    std::set<sg2d::SGNode*> distinct;
    for (const char* szName : kMembers)
    {
        EXPECT_NE(pSlot->Member(szName), nullptr) << szName;
        distinct.insert(pSlot->Member(szName));
    }
    EXPECT_EQ(distinct.size(), std::size(kMembers));
    EXPECT_EQ(pSlot->Member("PositionGoalkeeper"), nullptr);
    EXPECT_EQ(pSlot->Member(nullptr), nullptr);

    sg2d::SGNode* pContainer = pSlot->Member("cardContainer");
    // Kept because the failed binding below clears the member; this pointer is needed to bind the
    // bar again.
    sg2d::SGNode* pBar = pSlot->Member("barraverde");
    sg2d::SGNode* pPlain = sg2d::SGNode::create();
    (void)pSlot->onAssignSGBMemberVariable(pPlain, sg2d::SGString::create("cardContainer"), pPlain);
    // The offer named pPlain as its target, so the container must be untouched. The return value
    // is discarded above, as only this effect matters.
    EXPECT_EQ(pSlot->Member("cardContainer"), pContainer);
    {
        // The inner block limits the capture to this one binding, so lines logged later do not mix
        // in.
        CLogCapture log;
        // The call answers true even though the node is refused, and the member becomes null
        // instead of keeping the earlier bar.
        EXPECT_TRUE(pSlot->onAssignSGBMemberVariable(pSlot, sg2d::SGString::create("barraverde"), pPlain));
        EXPECT_EQ(log.Lines(), std::vector<std::string>{
                                   "WARN: WidgetBinding::Bind(): member \"barraverde\" is not of its class: left out"});
    }
    EXPECT_EQ(pSlot->Member("barraverde"), nullptr);
    pSlot->Refresh(true);
    // This test never sets the card's energy, so the expected text is worked out from its current
    // value, floored as the place does it.
    EXPECT_EQ(Text(pSlot, "porcentaje"), std::to_string(static_cast<int>(std::floor(LineupCard(1)->GetEnergy()))));
    EXPECT_TRUE(pSlot->onAssignSGBMemberVariable(pSlot, sg2d::SGString::create("barraverde"), pBar));
    EXPECT_EQ(pSlot->Member("barraverde"), pBar);
}
} // namespace

// A card renamed while its place shows it (from the squad's card list over the pitch) shows the new name under the
// place and a new picture; another place keeps its own.
TEST_F(CFieldPlayerSlotGLTest, ARenamedCardShowsItsNewNameAndPicture)
{
    CFieldPlayerSlot* pRenamed = Slot(LineupCard(3), 1);
    CFieldPlayerSlot* pOther = Slot(LineupCard(4), 1);
    ASSERT_NE(pRenamed, nullptr);
    ASSERT_NE(pOther, nullptr);
    // The pictures and the other place's name are recorded before the rename, to tell a replaced
    // picture from one left alone.
    const sg2d::SGSprite* pOldPicture = pRenamed->GetCardImage();
    const sg2d::SGSprite* pOtherPicture = pOther->GetCardImage();
    const std::string strOtherName = Text(pOther, "playerApellido");
    ASSERT_NE(pOldPicture, nullptr);
    CCardData* pData = LineupCard(3)->GetCardData();
    CGameCmdModifyCard::TGCMCInitInfo rename;
    // The command finds its card by data id, and the rename goes through the command manager
    // instead of writing to the card data directly.
    rename.cardDataID = pData->GetDataID();
    rename.name = "Zacarias";
    rename.surname = "Quintero";
    ASSERT_NE(CGameCmdMgr::GetInstance()->AddCommand<CGameCmdModifyCard>(rename), nullptr);
    Frames(3);
    // Makes sure that the command has taken effect before the display is judged. No Refresh is
    // called, so the place has to pick up the new name by itself during the frames.
    ASSERT_EQ(pData->GetSurname(), "Quintero");
    EXPECT_EQ(Text(pRenamed, "playerApellido"), pData->GetShortName());
    EXPECT_NE(pRenamed->GetCardImage(), pOldPicture);
    EXPECT_EQ(Text(pOther, "playerApellido"), strOtherName);
    EXPECT_EQ(pOther->GetCardImage(), pOtherPicture);
}
