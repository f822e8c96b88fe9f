/*
 * Checks what a CCardFlowCard shows, by reading its named member nodes, comparing rendered pixels
 * and counting draw calls. A test fills a TCFCInitInfo with either an owned card or a bare
 * definition, has the fixture make the card, then inspects it through TextOf, Visible or Drawn.
 * The draw-order tests take one picture of the card as laid out, rearrange its children with
 * DrawInOrder and take a second, expecting equal pixels and no saving in calls. The layout tests
 * build each look through ShowCase and compare the boxes of texts and pictures. Cards come from a
 * pool, so some tests give a card back and take it again to see that nothing is left over.
 */
#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardLevel.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "sg2d/SGLabelProtocol.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/support/NodeBounds.h"

using cards_test::CCardGLTest;

namespace
{
std::string TextOf(CCardFlowCard* pCard, const char* szLabel)
{
    CShadowLabel* pLabel = pCard->Label(szLabel);
    return pLabel != nullptr && pLabel->GetMainLabel() != nullptr ? std::string(pLabel->GetMainLabel()->getString())
                                                                  : std::string("<none>");
}

// A member that does not exist counts as hidden. A check for false therefore passes for an absent
// node as well as for a hidden one, while a check for true also proves that the node exists.
bool Visible(CCardFlowCard* pCard, const char* szMember)
{
    sg2d::SGNode* pNode = pCard->Member(szMember);
    return pNode != nullptr && pNode->isVisible();
}

// One row of the background test: the type and number go into the card's definition, and the frame
// name and flip are what the card must then show.
struct BackgroundCase
{
    const char* name;
    int nType;
    int nNumber;
    const char* szFrame;
    bool bFlipped;
};

// The rows pin down which rule wins. Type 0 takes bg4.png although its number 4 is even, and 9
// takes bg1.png although it is odd like 5, so being a multiple of three comes before odd or even.
// Only the even outfield row is flipped.
const BackgroundCase kBackgroundCases[] = {
    {"goalkeeper", 0, 4, "bg4.png", false},
    {"even_number_flipped", 1, 4, "bg2.png", true},
    {"odd_number_upright", 2, 5, "bg3.png", false},
    {"multiple_of_three", 3, 9, "bg1.png", false},
};

// Adds the row parameter to the shared card fixture. It needs a class of its own because the plain
// tests on CCardGLTest take no parameter.
class CCardBackgroundGLTest : public CCardGLTest, public ::testing::WithParamInterface<BackgroundCase>
{
};
} // namespace

TEST_P(CCardBackgroundGLTest, PicksTheFrameByPositionAndShirtNumber)
{
    const BackgroundCase& c = GetParam();
    CCardFlowCard::TCFCInitInfo info;
    info.pCardDef = DefWith({{"type", c.nType}, {"number", c.nNumber}});
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    sg2d::SGSprite* pBackground = pCard->GetBackgroundSprite();
    ASSERT_NE(nullptr, pBackground);
    // The expected frame is looked up in the shared cache under its name. Checking it for null
    // first tells a frame that is not loaded apart from a card that picked the wrong one.
    sg2d::SGSpriteFrame* pExpected = sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(c.szFrame);
    ASSERT_NE(nullptr, pExpected);
    EXPECT_TRUE(pBackground->isFrameDisplayed(pExpected));
    EXPECT_EQ(c.bFlipped, pBackground->isFlipX());
    // Exactly one child: the chosen background must be the only one in the container, with none
    // stacked under it.
    EXPECT_EQ(1u, pCard->Member("bgContainer")->getChildrenCount());
}

// The row's name becomes the last part of the test's name, so each name must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CCardBackgroundGLTest, ::testing::ValuesIn(kBackgroundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fills a card with as much state as it can, returns it to the pool and takes it again for a plain
// definition. Whatever the second look does not set must have been cleared.
TEST_F(CCardGLTest, APooledCardTakenAgainKeepsNothingOfTheFirst)
{
    CCard* pFirst = OwnedCard(0);
    ASSERT_NE(nullptr, pFirst);
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = pFirst;
    info.bHideCopiesMark = false;
    // The copies are set before the card is made, so the mark is already due when the card first
    // reads its data.
    pFirst->GetCardData()->SetCopies(3);
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    Frames(1);
    EXPECT_TRUE(Visible(pCard, "cardNewMark"));
    // The card has to go back before the next one is made, or the pool could not hand out the same
    // object.
    Give(pCard);

    CCardFlowCard::TCFCInitInfo second;
    second.pCardDef = DefWith({{"number", 7}});
    second.bHideShadow = true;
    CCardFlowCard* pAgain = MakeCard(second);
    // Stops the test if another object comes back: the checks below would then look at a card that
    // never showed the first one and would prove nothing.
    ASSERT_EQ(pCard, pAgain) << "the pool hands the same card back";
    Frames(1);
    EXPECT_EQ(nullptr, pAgain->GetCard());
    EXPECT_FALSE(Visible(pAgain, "cardNewMark"));
    EXPECT_EQ("", TextOf(pAgain, "cardNewLabel"));
    EXPECT_FALSE(Visible(pAgain, "shadow"));
    EXPECT_FALSE(Visible(pAgain, "cardLevelSGB"));
    // A background or flag added without removing the old one would make two children here.
    EXPECT_EQ(1u, pAgain->Member("bgContainer")->getChildrenCount());
    EXPECT_EQ(1u, pAgain->Member("flagNode")->getChildrenCount());
    // The face may be absent, so zero is accepted; a face left over beside a new one would give
    // two.
    EXPECT_LE(pAgain->Member("faceContainer")->getChildrenCount(), 1u);
    // Kept as text before the rename, to be compared with what the label says after the event.
    const std::string strName = TextOf(pAgain, "name");

    // Renaming the first card later leaves the component alone.
    pFirst->GetCardData()->SetName("Renamed");
    // The event is fired by hand for the first card's data. A component still tied to that card
    // would now take the new name, although it shows another definition.
    CPlayerDataEvents::Get().OnCardNameChanged.Fire(pFirst->GetCardData());
    EXPECT_EQ(strName, TextOf(pAgain, "name"));
}

// The counterpart of the pool test: here the renamed card is the one on show, so the same event
// must reach the labels.
TEST_F(CCardGLTest, ARenamedShownCardShowsItsNewName)
{
    CCard* pOwned = OwnedCard(1);
    ASSERT_NE(nullptr, pOwned);
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = pOwned;
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    // Both name parts are changed before the event is fired once, so the labels have to be rebuilt
    // from the data and not from anything the event carries beyond it.
    pOwned->GetCardData()->SetName("Nuevo");
    pOwned->GetCardData()->SetSurname("Nombre");
    CPlayerDataEvents::Get().OnCardNameChanged.Fire(pOwned->GetCardData());
    // The same two parts are joined differently: with a space on the face and with a line break in
    // the album.
    EXPECT_EQ("Nuevo Nombre", TextOf(pCard, "name"));
    EXPECT_EQ("Nuevo\nNombre", TextOf(pCard, "AlbumName"));
}

TEST_F(CCardGLTest, TheGreyedLookDesaturates)
{
    CCardFlowCard::TCFCInitInfo info;
    // Category 3 gives the gold frame, whose strong colour makes the loss of colour measurable.
    info.pCardDef = DefWith({{"category", 3}});
    CCardFlowCard* pCard = MakeCardAtOrigin(info);
    ASSERT_NE(nullptr, pCard);
    // The sample is taken before the card is greyed, and the same point is read again afterwards,
    // so both values come from the same spot of the frame.
    const gui_test::Rgba colour = gui_test::CPicture(pCard, 100, 140).At(50, 22);
    pCard->SetGreyed(true);
    // Programs are shared through the cache, so comparing pointers is enough to tell that the
    // frame uses the desaturating one.
    EXPECT_EQ(pCard->Member("goldBase")->getShaderProgram(), sg2d::SGShaderCache::sharedShaderCache()->programForKey(
                                                                 CShaderMgr::ProgramName(CShaderMgr::kDesaturate)));
    const gui_test::Rgba grey = gui_test::CPicture(pCard, 100, 140).At(50, 22);
    // The gap between the strongest and weakest channel serves as the measure of colour. A pixel
    // of 200, 150, 50 has a spread of 150 and would have to fall below 75; a pure grey such as
    // 120, 120, 120 has a spread of 0.
    auto spread = [](const gui_test::Rgba& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); };
    // The coloured sample must have a clear spread to begin with, otherwise the halving below
    // would say little.
    EXPECT_GT(spread(colour), 30) << "the gold frame has colour";
    EXPECT_LT(spread(grey), spread(colour) / 2) << "the greyed card keeps under half its colour";
    EXPECT_TRUE(pCard->IsGreyed());
}

TEST_F(CCardGLTest, RaisingActsAtOnceForShortDurationsAndOnlyOnce)
{
    // Both durations must take effect without a frame passing: there is no Frames call between
    // ShowFront and the checks, so a raise run as an animation would still show the old position.
    for (float fDuration : {0.0f, 0.02f})
    {
        CCardFlowCard::TCFCInitInfo info;
        info.pCardDef = DefWith({});
        CCardFlowCard* pCard = MakeCard(info);
        ASSERT_NE(nullptr, pCard);
        sg2d::SGNode* pShadow = pCard->Member("shadow");
        // A copy of the resting position, taken before the raise moves the shadow, so the expected
        // shift of 2 right and 2 down is relative and does not depend on the layout.
        const sg2d::SGPoint lowered = pShadow->getPosition();
        pCard->ShowFront(fDuration);
        EXPECT_TRUE(pCard->IsRaised());
        EXPECT_FLOAT_EQ(lowered.x + 2, pShadow->getPositionX());
        EXPECT_FLOAT_EQ(lowered.y - 2, pShadow->getPositionY());
        EXPECT_FLOAT_EQ(1.02f, pShadow->getScale());
        // Moves the shadow to a place the card would not choose. If the second ShowFront ran the
        // raise again it would write the position anew, and x would no longer be 0.
        pShadow->setPosition(sg2d::SGPoint(0, 0));
        pCard->ShowFront(fDuration);
        EXPECT_FLOAT_EQ(0, pShadow->getPositionX()) << "a second raise changes nothing";
        // The card is lowered and given back inside the loop, so the next duration starts from a
        // card that is not raised.
        pCard->SendBack(0);
        EXPECT_FALSE(pCard->IsRaised());
        Give(pCard);
    }
}

// Walks the album look in three calls: on, on again with the other argument changed, and off. A
// repeat of the first argument must be ignored as a whole, and switching off must bring the hidden
// parts back.
TEST_F(CCardGLTest, TheAlbumLookHidesNumbersAndIgnoresARepeat)
{
    CCardFlowCard::TCFCInitInfo info;
    info.pCardDef = DefWith({{"category", 4}});
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    pCard->SetAlbumMode(true, true);
    EXPECT_TRUE(pCard->IsHideStats());
    // These are checked only for being hidden; the check of defValue after the album is switched
    // off shows that this label is there and comes back.
    for (const char* szName : {"defValue", "ctrlMaxValue", "atkLbl", "position", "potential", "corner_generic"})
        EXPECT_FALSE(Visible(pCard, szName)) << szName;
    // The album swaps the category 4 card's diamond frame for the silver one, and the swap is
    // undone below.
    EXPECT_TRUE(Visible(pCard, "silverBase"));
    EXPECT_FALSE(Visible(pCard, "diamondBase"));
    EXPECT_TRUE(Visible(pCard, "albumNode"));
    // Only the second argument differs from the call before. Since the album flag is the same, the
    // call must return without touching the statistics.
    pCard->SetAlbumMode(true, false);
    EXPECT_TRUE(pCard->IsHideStats()) << "the same album flag changes nothing";
    pCard->SetAlbumMode(false, true);
    EXPECT_FALSE(pCard->IsHideStats());
    EXPECT_TRUE(Visible(pCard, "diamondBase"));
    EXPECT_TRUE(Visible(pCard, "defValue"));
}

namespace
{
// One row of the kind test: the two modifiers and the perk go into the definition, the rest is
// expected. The kind also serves as an index into the frame names in the test, so it must stay
// between 0 and 2.
struct KindCase
{
    const char* name;
    int nModifier1;
    int nModifier2;
    int nPerk;
    int nKind;
    bool bNegative;
    bool bNeutral;
};

// A perk of -1 stands for no perk and a modifier of 0 for none. A single modifier is enough for
// kind 1, whichever of the two it is: alone in the first place it goes with the neutral picture,
// alone in the second with the negative one.
const KindCase kKindCases[] = {
    {"normal", 0, 0, -1, 0, false, false},
    {"only_first_modifier", 3001, 0, -1, 1, false, true},
    {"only_second_modifier", 0, 3002, -1, 1, true, false},
    {"perk", 0, 0, 1, 2, false, false},
};

class CCardKindGLTest : public CCardGLTest, public ::testing::WithParamInterface<KindCase>
{
};
} // namespace

TEST_P(CCardKindGLTest, ShowsTheFaceOfItsKind)
{
    const KindCase& c = GetParam();
    CCardFlowCard::TCFCInitInfo info;
    info.pCardDef = DefWith({{"modifier1", c.nModifier1}, {"modifier2", c.nModifier2}, {"perkID", c.nPerk}});
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    EXPECT_EQ(c.nKind, pCard->GetKind());
    EXPECT_EQ(c.nKind == 1, Visible(pCard, "specialCardNode"));
    EXPECT_EQ(c.nKind == 2, Visible(pCard, "perkCardNode"));
    // Indexed by the expected kind: 0 gives standardBase, 1 standardBaseSp and 2 standardBasePerk.
    // Taking the index from the row and not from the card keeps it in range even if GetKind
    // returns -1.
    const char* const kFrames[] = {"standardBase", "standardBaseSp", "standardBasePerk"};
    EXPECT_TRUE(Visible(pCard, kFrames[c.nKind]));
    // The negative and neutral pictures are checked only for kind 1, the one kind that shows
    // specialCardNode.
    if (c.nKind == 1)
    {
        EXPECT_EQ(c.bNegative, Visible(pCard, "SGSpritePowerupNegative"));
        EXPECT_EQ(c.bNegative, Visible(pCard, "powerupNegative"));
        EXPECT_EQ(c.bNeutral, Visible(pCard, "SGSpritePowerupNeutral"));
        EXPECT_EQ(c.nModifier1 != 0, Visible(pCard, "iconPowerTeamPosit")) << "modifier 3001 works on the team";
        if (c.bNegative)
        {
            EXPECT_EQ("8", TextOf(pCard, "powerupNegative")) << "the second value keeps its own sign";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CCardKindGLTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With neither pointer set the card must still be made and must not fail. It reports kind -1,
// writes empty texts and has no background sprite, yet keeps a frame so that it remains a visible
// card.
TEST_F(CCardGLTest, NoCardAndNoDefinitionShowsTheBareStandardFrame)
{
    CCardFlowCard::TCFCInitInfo info;
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    EXPECT_EQ(-1, pCard->GetKind());
    EXPECT_TRUE(Visible(pCard, "standardBase"));
    EXPECT_EQ("", TextOf(pCard, "name"));
    EXPECT_EQ("", TextOf(pCard, "defValue"));
    EXPECT_EQ(nullptr, pCard->GetBackgroundSprite());
    EXPECT_FALSE(Visible(pCard, "cardLevelSGB"));
}

TEST_F(CCardGLTest, AnUnreadableCountryDrawsNoFlagAndIsLogged)
{
    const CCardDef* pFirst = CGameContentMgr::GetInstance()->GetCardDefs().front();
    // A real definition is saved to JSON and loaded again, so that only the country differs from
    // content the game accepts.
    cJSON* pJson = pFirst->Save();
    // The old entry is removed first because cJSON appends on add: with two entries of the same
    // name, a lookup would find the first and the good country would win.
    cJSON_DeleteItemFromObject(pJson, "country");
    cJSON_AddStringToObject(pJson, "country", "../x");
    auto pDef = std::make_unique<CCardDef>();
    ASSERT_TRUE(pDef->Load(pJson));
    // The tree belongs to the caller once it is saved, and the definition has been loaded from it
    // by now.
    cJSON_Delete(pJson);
    CCardFlowCard::TCFCInitInfo info;
    info.pCardDef = pDef.get();
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    EXPECT_EQ(nullptr, pCard->GetFlagSprite());
    // Exactly one line is expected: none would mean the failure went unnoticed, and two that the
    // same card was reported twice. The definition's ID is part of the text searched for.
    EXPECT_EQ(1u,
              LinesWith("CCardFlowCard::RefreshFlag(): card " + std::to_string(pDef->GetID()) + " has no country code")
                  .size());
    // The definition lives only as long as this test's pointer, so the card made from it goes back
    // to the pool before the definition is destroyed.
    Give(pCard);
}

// Checks both ends of the count. It begins at the skill less the training gain and ends at the
// skill itself: with a skill of 50 and a gain of 3, the label reads 47 at once and 50 when the
// count is over.
TEST_F(CCardGLTest, TheLevelUpCountsToTheCurrentValues)
{
    CCard* pOwned = OwnedCard(2);
    ASSERT_NE(nullptr, pOwned);
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = pOwned;
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    const CCardData* pData = pOwned->GetCardData();
    const auto* pEntry = pData->GetLevelEntry();
    // Without a level entry the gain is 0, and the count then starts and ends on the same number.
    const int nTrain = pEntry != nullptr ? pEntry->nTrainInc : 0;
    pCard->AnimateLevelUp(1.0f);
    // Read before any frame has run, so this is the starting value and not a step of the count.
    EXPECT_EQ(std::to_string(pData->GetSkills()[0] - nTrain), TextOf(pCard, "defValue"));
    // The forty frames have to outlast the one-second count, which takes steps of at least 1/40 s,
    // or 0.025 s, each.
    Frames(40);
    EXPECT_FALSE(pCard->IsCounting());
    // Skill index 0 is the defence and index 2 the attack; a maximum is written with a slash in
    // front, as in "/99".
    EXPECT_EQ(std::to_string(pData->GetSkills()[0]), TextOf(pCard, "defValue"));
    EXPECT_EQ("/" + std::to_string(pData->GetMaxSkills()[2]), TextOf(pCard, "atkMaxValue"));
}

namespace
{
// The node's children drawn in the order given (those not named keep theirs, after them).
void DrawInOrder(sg2d::SGNode* pParent, const std::vector<sg2d::SGNode*>& first)
{
    // Starts from the wanted order and appends the children it does not name. With children a, b,
    // c and only c named, the result is c, a, b. Each named node must be a child of pParent and be
    // listed once, since each is removed from it and added again.
    std::vector<sg2d::SGNode*> order = first;
    sg2d::SGArray* pChildren = pParent->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        if (auto* pChild = static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i));
            std::find(order.begin(), order.end(), pChild) == order.end())
            order.push_back(pChild);
    // The nodes are all taken out before the first goes back in, so that the order of adding
    // decides the order among equals. Each is retained because the parent drops its own reference
    // on removal, which could destroy the node; passing false leaves its running actions in place.
    for (sg2d::SGNode* pChild : order)
    {
        pChild->retain();
        pParent->removeChild(pChild, false);
    }
    for (sg2d::SGNode* pChild : order)
    {
        // Each child keeps its z order, so the new order only counts between children of the same
        // z order; a lower one is still drawn first. The release balances the retain above, now
        // that the parent holds the node again.
        pParent->addChild(pChild, pChild->getZOrder());
        pChild->release();
    }
}

// The picture's pixels and the draw calls it took.
std::pair<std::vector<gui_test::Rgba>, unsigned int> Drawn(sg2d::SGNode* pNode)
{
    // The counter runs on for the whole program, so only the difference across this one rendering
    // tells what the node cost. Nothing else may draw between the two readings.
    const unsigned int uBefore = sg2d::g_uNumberOfDraws;
    const gui_test::CPicture picture(pNode, 100, 140);
    const unsigned int uDraws = sg2d::g_uNumberOfDraws - uBefore;
    std::vector<gui_test::Rgba> pixels;
    // Row by row, so the pixel at x, y has index y * 100 + x. Two results can thus be compared
    // index by index; x 5, y 2 is entry 205 in both.
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 100; ++x)
            pixels.push_back(picture.At(x, y));
    return {pixels, uDraws};
}
} // namespace

// The card's layout draws the position plate beside the frame and the three skill icons together, so sprites of one
// sheet go out in one call; the card looks as it did with each drawn beside its neighbours in the picture.
TEST_F(CCardGLTest, TheCardDrawsTheSamePixelsInFewerCalls)
{
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = OwnedCard(0);
    CCardFlowCard* pCard = MakeCardAtOrigin(info);
    ASSERT_NE(nullptr, pCard);
    // Taken before anything is moved, because DrawInOrder changes the card itself and does not put
    // the old order back.
    const auto [laidOut, uLaidOutDraws] = Drawn(pCard);

    sg2d::SGNode* pRoot = pCard->Member("rootNode");
    sg2d::SGNode* pStats = pCard->Member("statsNode");
    ASSERT_NE(nullptr, pRoot);
    ASSERT_NE(nullptr, pStats);
    // The nodes on which the rearranging depends must exist; a null among them would be passed on
    // to DrawInOrder and used there.
    for (const char* szName : {"fondoPos", "name", "DefIcon", "deflbl", "ctrlIcon"})
        ASSERT_NE(nullptr, pCard->Member(szName)) << szName;
    auto member = [pCard](const char* szName) { return pCard->Member(szName); };
    // Each piece drawn next to its neighbour in the picture: the plate under its text and each skill's icon before
    // its texts.
    std::vector<sg2d::SGNode*> upper;
    sg2d::SGArray* pRootChildren = pRoot->getChildren();
    for (unsigned int i = 0; i < pRootChildren->count(); ++i)
    {
        auto* pChild = static_cast<sg2d::SGNode*>(pRootChildren->objectAtIndex(i));
        // The plate is skipped where it stands and put in right after the name. A root of
        // fondoPos, a frame and name thus becomes frame, name, fondoPos.
        if (pChild == member("fondoPos"))
            continue;
        upper.push_back(pChild);
        if (pChild == member("name"))
            upper.push_back(member("fondoPos"));
    }
    DrawInOrder(pRoot, upper);
    std::vector<sg2d::SGNode*> stats;
    // Icon, then its texts, three times over: the icons' sheet and the texts' own textures now
    // alternate, which breaks up the icons' shared call.
    for (const char* szName : {"DefIcon", "deflbl", "defValue", "defMaxValue", "ctrlIcon", "ctrlLbl", "ctrlValue",
                               "ctrlMaxValue", "atkIcon", "atkLbl", "atkValue", "atkMaxValue"})
        stats.push_back(member(szName));
    DrawInOrder(pStats, stats);
    const auto [apart, uApartDraws] = Drawn(pCard);

    EXPECT_EQ(apart.size(), laidOut.size());
    size_t nDiffering = 0;
    // The size check above does not stop the test, so the loop is bounded by both lengths and
    // stays inside the shorter one.
    for (size_t i = 0; i < laidOut.size() && i < apart.size(); ++i)
        nDiffering += laidOut[i] != apart[i] ? 1 : 0;
    EXPECT_EQ(0u, nDiffering) << "pixels that differ";
    // The layout must save at least three calls: if it takes 20, the rearranged card has to take
    // 23 or more.
    EXPECT_LE(uLaidOutDraws + 3, uApartDraws);
}

// Name, position and total come after the skills, which they do not overlap: the card's texts follow one another and
// its frame sprites too; the level badge's number comes after its pips, so the badge's sprites go out together.
// Drawn with the texts before the skills and the number before the pips, the card looks the same in more calls.
TEST_F(CCardGLTest, TheCardsTextsFollowTheSkillsInFewerCalls)
{
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = OwnedCard(0);
    CCardFlowCard* pCard = MakeCardAtOrigin(info);
    ASSERT_NE(nullptr, pCard);
    CCardLevel* pBadge = pCard->GetLevelBadge();
    ASSERT_NE(nullptr, pBadge);
    // A hidden badge would draw nothing, and moving its number before the pips would then make no
    // difference to the calls.
    ASSERT_TRUE(pBadge->isVisible());
    sg2d::SGNode* pLevel = pBadge->GetLevelLabel();
    ASSERT_NE(nullptr, pLevel);
    // The pips are all switched on, whatever the card's level, so that both pictures hold the same
    // sprites and the badge has a full run of them to join.
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(nullptr, pBadge->GetPip(i)) << i;
        pBadge->GetPip(i)->setVisible(true);
    }
    const auto [laidOut, uLaidOutDraws] = Drawn(pCard);

    sg2d::SGNode* pRoot = pCard->Member("rootNode");
    ASSERT_NE(nullptr, pRoot);
    const std::vector<std::string> texts = {"name", "position", "potential", "potencialBig"};
    std::vector<sg2d::SGNode*> before;
    sg2d::SGArray* pRootChildren = pRoot->getChildren();
    for (unsigned int i = 0; i < pRootChildren->count(); ++i)
    {
        auto* pChild = static_cast<sg2d::SGNode*>(pRootChildren->objectAtIndex(i));
        auto isText = [&](const std::string& strName) { return pCard->Member(strName.c_str()) == pChild; };
        // The texts are left out at their own places and come back together just before statsNode.
        // This works whether a text stood before or after that node.
        if (std::any_of(texts.begin(), texts.end(), isText))
            continue;
        if (pChild == pCard->Member("statsNode"))
            for (const std::string& strText : texts)
            {
                ASSERT_NE(nullptr, pCard->Member(strText.c_str())) << strText;
                before.push_back(pCard->Member(strText.c_str()));
            }
        before.push_back(pChild);
    }
    DrawInOrder(pRoot, before);
    sg2d::SGNode* pBadgeRoot = pLevel->getParent();
    std::vector<sg2d::SGNode*> levelFirst;
    sg2d::SGArray* pBadgeChildren = pBadgeRoot->getChildren();
    for (unsigned int i = 0; i < pBadgeChildren->count(); ++i)
    {
        auto* pChild = static_cast<sg2d::SGNode*>(pBadgeChildren->objectAtIndex(i));
        // The number is put before the first pip and dropped from its own place, so it appears
        // once. This relies on the pips being children of the same parent as the number.
        if (pChild == pBadge->GetPip(0))
            levelFirst.push_back(pLevel);
        if (pChild != pLevel)
            levelFirst.push_back(pChild);
    }
    DrawInOrder(pBadgeRoot, levelFirst);
    // Entering again, the badge shows the card's own pips: all four shown again, as in the first picture.
    for (int i = 0; i < 4; ++i)
        pBadge->GetPip(i)->setVisible(true);
    const auto [textsFirst, uTextsFirstDraws] = Drawn(pCard);

    // This stops the test on a mismatch, so the loop below needs only one of the two sizes as its
    // bound.
    ASSERT_EQ(textsFirst.size(), laidOut.size());
    size_t nDiffering = 0;
    for (size_t i = 0; i < laidOut.size(); ++i)
        nDiffering += laidOut[i] != textsFirst[i] ? 1 : 0;
    EXPECT_EQ(0u, nDiffering) << "pixels that differ";
    EXPECT_LE(uLaidOutDraws + 3, uTextsFirstDraws);
}

// The flag lies on the icons' sheet with the shirt and is drawn just before the character, clear of the hair: it goes
// out in the shirt's call (hiding it saves none), and the card looks as it did with the flag drawn after the face.
TEST_F(CCardGLTest, TheFlagGoesOutWithTheShirtAndLooksTheSameAsAfterTheFace)
{
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = OwnedCard(0);
    CCardFlowCard* pCard = MakeCardAtOrigin(info);
    ASSERT_NE(nullptr, pCard);
    ASSERT_NE(nullptr, pCard->GetFlagSprite());
    const auto [flagFirst, uFlagFirstDraws] = Drawn(pCard);

    sg2d::SGNode* pRoot = pCard->Member("rootNode");
    sg2d::SGNode* pCharacter = pCard->Member("characterNode");
    sg2d::SGNode* pFlag = pCard->Member("flagNode");
    ASSERT_NE(nullptr, pRoot);
    ASSERT_NE(nullptr, pCharacter);
    ASSERT_NE(nullptr, pFlag);
    pFlag->setVisible(false);
    // If the flag shares the shirt's call, taking it away leaves the number of calls unchanged; a
    // lower count would mean the flag had a call to itself.
    EXPECT_EQ(uFlagFirstDraws, Drawn(pCard).second) << "the flag costs a call of its own";
    // Shown again before the second picture, which has to contain the flag to be compared with the
    // first.
    pFlag->setVisible(true);
    std::vector<sg2d::SGNode*> flagAfterFace;
    sg2d::SGArray* pChildren = pRoot->getChildren();
    for (unsigned int i = 0; i < pChildren->count(); ++i)
    {
        auto* pChild = static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i));
        // The flag leaves its place and follows characterNode, so it is now drawn over whatever
        // the two share. Equal pixels then show that the flag and the character do not overlap.
        if (pChild == pFlag)
            continue;
        flagAfterFace.push_back(pChild);
        if (pChild == pCharacter)
            flagAfterFace.push_back(pFlag);
    }
    DrawInOrder(pRoot, flagAfterFace);
    const auto [flagLast, uFlagLastDraws] = Drawn(pCard);

    ASSERT_EQ(flagLast.size(), flagFirst.size());
    size_t nDiffering = 0;
    for (size_t i = 0; i < flagFirst.size(); ++i)
        nDiffering += flagFirst[i] != flagLast[i] ? 1 : 0;
    EXPECT_EQ(0u, nDiffering) << "pixels that differ";
    // Equal counts are accepted: what is asserted is that the early flag is never the dearer
    // order.
    EXPECT_LE(uFlagFirstDraws, uFlagLastDraws);
}

// The shadow lies on the backgrounds' sheet and is drawn just before the background: shown, it costs no draw.
TEST_F(CCardGLTest, TheShadowJoinsTheBackgroundsDraw)
{
    // Entry 0 is the card with its shadow hidden and entry 1 the card with it shown.
    unsigned int uDraws[2] = {0, 0};
    for (bool bHide : {true, false})
    {
        CCardFlowCard::TCFCInitInfo info;
        info.pCard = OwnedCard(0);
        info.bHideShadow = bHide;
        CCardFlowCard* pCard = MakeCard(info);
        ASSERT_NE(nullptr, pCard);
        Frames(1);
        // Drawn reads a picture that starts at the origin, so the card is moved there first.
        pCard->setPosition(sg2d::SGPoint(0, 0));
        ASSERT_NE(nullptr, pCard->Member("shadow"));
        EXPECT_EQ(!bHide, pCard->Member("shadow")->isVisible());
        uDraws[bHide ? 0 : 1] = Drawn(pCard).second;
    }
    EXPECT_EQ(uDraws[0], uDraws[1]);
}

// The shadow, the background, the flag and the shirt lie on the icons' sheet and are drawn one after another: together
// they cost at most one draw, the first of the card (none when what the card draws next is on that sheet too).
TEST_F(CCardGLTest, ShadowBackgroundFlagAndShirtGoOutInOneDraw)
{
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = OwnedCard(0);
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    Frames(1);
    pCard->setPosition(sg2d::SGPoint(0, 0));
    const unsigned int uAll = Drawn(pCard).second;
    // The nodes are hidden one after another and stay hidden, so the last picture lacks all four.
    // Each must be visible beforehand, or hiding it would change nothing and the comparison would
    // be empty.
    for (const char* szName : {"shadow", "bgContainer", "flagNode", "shirtContainer"})
    {
        sg2d::SGNode* pNode = pCard->Member(szName);
        ASSERT_NE(nullptr, pNode) << szName;
        EXPECT_TRUE(pNode->isVisible()) << szName;
        // The other three are containers, which draw something only through their children; the
        // shadow is left out of this check.
        if (pNode != pCard->Member("shadow"))
        {
            EXPECT_GT(pNode->getChildrenCount(), 0u) << szName;
        }
        pNode->setVisible(false);
    }
    // With all four shown the card may cost one call more than without them: if 12 remain after
    // hiding, at most 13 are allowed before.
    EXPECT_LE(uAll, Drawn(pCard).second + 1);
}

namespace
{
// One look of a card that is covered by its overlay: either greyed, or sent back after being
// raised.
struct BadgeLookCase
{
    const char* name;
    bool bGreyed; // else lowered
};

const BadgeLookCase kBadgeLookCases[] = {{"lowered", false}, {"greyed", true}};

class CCardBadgeLookGLTest : public CCardGLTest, public ::testing::WithParamInterface<BadgeLookCase>
{
};

// The nodes under the root in the order they are drawn (children by z order, then as added).
void DrawOrder(sg2d::SGNode* pNode, std::vector<sg2d::SGNode*>& order)
{
    // Works on a copy of the child list, so sorting does not disturb the node's own children.
    std::vector<sg2d::SGNode*> children;
    sg2d::SGArray* pChildren = pNode->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        children.push_back(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)));
    // The sort must be stable: children of equal z order keep the order in which they were added,
    // and that order is what the layout sets.
    std::stable_sort(children.begin(), children.end(),
                     [](sg2d::SGNode* pA, sg2d::SGNode* pB) { return pA->getZOrder() < pB->getZOrder(); });
    size_t i = 0;
    // Children with a negative z order are drawn behind their parent, the rest in front of it. For
    // a node N with children at 1, -1 and 0, the result is -1, N, 0, 1. Hidden nodes are listed
    // too, so overlays can be ranked while they are not shown.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        DrawOrder(children[i], order);
    order.push_back(pNode);
    for (; i < children.size(); ++i)
        DrawOrder(children[i], order);
}
} // namespace

// The level badge belongs to the card's face: it is drawn over the face, the frame and the skill icons, before every
// text of the card and under the shine and the overlays that cover a lowered, greyed or injured card.
TEST_F(CCardGLTest, TheLevelBadgeLiesUnderTheOverlaysAndBeforeTheTexts)
{
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = OwnedCard(0);
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    sg2d::SGNode* pBadge = pCard->Member("cardLevelSGB");
    ASSERT_NE(nullptr, pBadge);
    std::vector<sg2d::SGNode*> order;
    DrawOrder(pCard, order);
    // A node's rank is its place in the drawing order, a smaller one being drawn earlier and so
    // lying lower. A node outside the card's tree would get the list's size.
    auto rank = [&order](sg2d::SGNode* pNode) { return std::find(order.begin(), order.end(), pNode) - order.begin(); };
    const auto nBadge = rank(pBadge);
    for (const char* szBelow : {"bgContainer", "faceContainer", "standardBase", "fondoPos", "DefIcon", "atkIcon"})
    {
        ASSERT_NE(nullptr, pCard->Member(szBelow)) << szBelow;
        EXPECT_LT(rank(pCard->Member(szBelow)), nBadge) << szBelow;
    }
    for (const char* szAbove : {"deflbl", "defValue", "atkMaxValue", "name", "position", "potential", "potencialBig",
                                "shineScissor", "injuredEffect", "unSelectionEffect"})
    {
        ASSERT_NE(nullptr, pCard->Member(szAbove)) << szAbove;
        EXPECT_LT(nBadge, rank(pCard->Member(szAbove))) << szAbove;
    }
}

// A lowered or greyed card is covered whole by its overlay, its level badge included: the badge's pixels change with
// the look instead of standing out unchanged from a covered card.
TEST_P(CCardBadgeLookGLTest, TheOverlayCoversTheLevelBadge)
{
    const BadgeLookCase& c = GetParam();
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = OwnedCard(0);
    CCardFlowCard* pCard = MakeCardAtOrigin(info);
    ASSERT_NE(nullptr, pCard);
    sg2d::SGNode* pBadge = pCard->Member("cardLevelSGB");
    ASSERT_NE(nullptr, pBadge);
    ASSERT_TRUE(pBadge->isVisible());
    // Raised first, so that the first two pictures show the card without the overlay of a lowered
    // one.
    pCard->ShowFront(0);
    const auto shown = Drawn(pCard).first;
    // The only difference between the first two pictures is the badge, which is how the badge's
    // own pixels are found further down.
    pBadge->setVisible(false);
    const auto bare = Drawn(pCard).first;
    pBadge->setVisible(true);
    if (c.bGreyed)
        pCard->SetGreyed(true);
    else
        pCard->SendBack(0);
    // The look without its overlay (the greyed card keeps its desaturation).
    pCard->Member("unSelectionEffect")->setVisible(false);
    const auto plain = Drawn(pCard).first;
    pCard->Member("unSelectionEffect")->setVisible(true);
    // Differs from the picture before it only in the overlay, so a pixel that changes between
    // these two is one the overlay reaches.
    const auto covered = Drawn(pCard).first;
    ASSERT_EQ(shown.size(), bare.size());
    ASSERT_EQ(shown.size(), covered.size());
    ASSERT_EQ(shown.size(), plain.size());

    // The badge's own pixels: those the badge changes on the raised card.
    auto brightness = [](const gui_test::Rgba& p) { return p[0] + p[1] + p[2]; };
    size_t nBadgePixels = 0;
    size_t nCovered = 0;
    size_t nDarker = 0;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        // Pixels the badge does not alter are left out; without this, a covered background could
        // make up for a badge that stands out.
        if (shown[i] == bare[i])
            continue;
        ++nBadgePixels;
        nCovered += covered[i] != plain[i] ? 1 : 0;
        nDarker += brightness(covered[i]) < brightness(plain[i]) ? 1 : 0;
    }
    // There must be enough badge pixels for a share of them to mean something.
    ASSERT_GT(nBadgePixels, 50u) << "the badge draws on the card";
    // Three quarters, in whole numbers: with 101 badge pixels the bound is 303 / 4 = 75, so at
    // least 76 must change. The rest allows for pixels on which the overlay makes no difference.
    EXPECT_GT(nCovered, nBadgePixels * 3 / 4) << "badge pixels the overlay covers";
    // Only the greyed overlay has to darken the badge; for a lowered card it is enough that the
    // pixels change.
    if (c.bGreyed)
    {
        EXPECT_GT(nDarker, nBadgePixels * 3 / 4) << "badge pixels the greyed overlay darkens";
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CCardBadgeLookGLTest, ::testing::ValuesIn(kBadgeLookCases),
                         [](const auto& param) { return std::string(param.param.name); });

namespace
{
// The texts a card face writes, each with the pictures it is meant to stand on.
struct FaceText
{
    // The member is a name understood by CCardFlowCard::Member. With an empty list of holders, the
    // text is measured against each of kFacePictures.
    const char* szMember;
    std::vector<const char*> holders;
};

// The level badge stands here as its own holder, because it is one member with both the number and
// the pictures behind it. The negative value has two holders, as a special card shows it on a
// different picture depending on its modifiers.
const FaceText kFaceTexts[] = {
    {"name", {}},
    {"position", {"fondoPos"}},
    {"potential", {}},
    {"potencialBig", {}},
    {"deflbl", {}},
    {"ctrlLbl", {}},
    {"atkLbl", {}},
    {"defValue", {}},
    {"ctrlValue", {}},
    {"atkValue", {}},
    {"defMaxValue", {}},
    {"ctrlMaxValue", {}},
    {"atkMaxValue", {}},
    {"AlbumName", {}},
    {"powerupPositive", {}},
    {"powerupNegative", {"SGSpritePowerupNegative", "SGSpritePowerupNeutral"}},
    {"numPerk", {}},
    {"cardNewLabel", {"markImage"}},
    {"textNewCard", {"newCard"}},
    {"cardLevelSGB", {"cardLevelSGB"}},
};

// The small pictures of a face; the background, face, shirt and category frame lie under every text.
const char* const kFacePictures[] = {"DefIcon",
                                     "ctrlIcon",
                                     "atkIcon",
                                     "fondoPos",
                                     "corner_generic",
                                     "flagNode",
                                     "markImage",
                                     "newCard",
                                     "SGSpritePowerupNegative",
                                     "SGSpritePowerupNeutral",
                                     "iconPowerTeamPosit",
                                     "iconPowerDefensivePosit",
                                     "iconPowerMiddlePosit",
                                     "iconPowerAttackPosit",
                                     "iconPowerTeamNegat",
                                     "iconPowerDefensiveNegat",
                                     "iconPowerMiddleNegat",
                                     "iconPowerAttackNegat",
                                     "containerIconPerk",
                                     "cardLevelSGB"};

// The box of the pictures drawn at or under the node, texts left out; empty when it draws none.
NodeBounds::SBox PictureBox(sg2d::SGNode* pNode)
{
    NodeBounds::SBox box{0, 0, 0, 0};
    NodeBounds::ForEachNode(pNode,
                            [&box](sg2d::SGNode* pChild)
                            {
                                // Labels are sprites too in this library, since they draw their
                                // text as a textured quad, so the type test for sprites alone
                                // would let them in; the label protocol tells them apart.
                                const bool bPicture = dynamic_cast<sg2d::SGSprite*>(pChild) != nullptr ||
                                                      dynamic_cast<sg2d::SGProgressTimer*>(pChild) != nullptr;
                                if (bPicture && dynamic_cast<sg2d::SGLabelProtocol*>(pChild) == nullptr &&
                                    pChild->isVisible(true))
                                    box = box.United(NodeBounds::BoxOf(pChild));
                            });
    return box;
}

// The box of the texts at or under the node, each by its own label (a shadowed text's shadow, one point aside, is
// left out); empty when it shows none.
NodeBounds::SBox MainTextBox(sg2d::SGNode* pNode)
{
    NodeBounds::SBox box{0, 0, 0, 0};
    NodeBounds::ForEachShownText(pNode,
                                 [&box](sg2d::SGNode* pLabel)
                                 {
                                     // A label whose parent is a CShadowLabel counts only if it is
                                     // the main one. A label with any other parent is a plain text
                                     // and counts by itself.
                                     auto* pOwner = dynamic_cast<CShadowLabel*>(pLabel->getParent());
                                     if (pOwner == nullptr || pOwner->GetMainLabel() == pLabel)
                                         box = box.United(NodeBounds::BoxOf(pLabel));
                                 });
    return box;
}

// The defaults describe a plain owned card with no modifiers, perk, marks or album look, so a row
// names only what sets it apart.
struct FaceCase
{
    const char* name;
    int nModifier1 = 0;
    int nModifier2 = 0;
    int nPerk = -1;
    // An owned card (its level badge shown); otherwise a definition of the kind above.
    bool bOwned = true;
    // A definition shown with a level badge, as an owned card of its kind shows it.
    bool bBadge = false;
    bool bLongSkills = false;
    bool bCopies = false;
    bool bNew = false;
    bool bBigTotal = false;
    bool bHideMaxSkills = false;
    bool bAlbum = false;
    // The pooled card showed the skills without maxima first (a match's line-up before a card picker).
    bool bAfterHiddenMaxima = false;
};

// The named fields must follow the order in which FaceCase declares them, as C++20 requires of
// designated initialisers. A new field with a default leaves the existing rows as they are.
const FaceCase kFaceCases[] = {
    {.name = "owned"},
    {.name = "three_digit_skills", .bLongSkills = true},
    {.name = "copies_mark", .bCopies = true},
    {.name = "new_mark", .bNew = true},
    {.name = "special_two_modifiers", .nModifier1 = 3001, .nModifier2 = 3002, .bOwned = false, .bBadge = true},
    {.name = "special_one_modifier", .nModifier1 = 3001, .bOwned = false, .bBadge = true},
    {.name = "perk", .nPerk = 1, .bOwned = false, .bBadge = true},
    {.name = "big_total", .bLongSkills = true, .bBigTotal = true},
    {.name = "without_maxima", .bLongSkills = true, .bHideMaxSkills = true},
    {.name = "album", .bAlbum = true},
    {.name = "with_maxima_after_a_look_without", .bLongSkills = true, .bAfterHiddenMaxima = true},
};

class CCardFaceGLTest : public CCardGLTest, public ::testing::WithParamInterface<FaceCase>
{
protected:
    // The card of the case at the origin, drawn once; null when it could not be made.
    CCardFlowCard* ShowCase(const FaceCase& c)
    {
        CCardFlowCard::TCFCInitInfo info;
        CCard* pOwned = OwnedCard(0);
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer, so the failure is recorded here and null is returned by hand.
        EXPECT_NE(nullptr, pOwned);
        if (pOwned == nullptr)
            return nullptr;
        if (c.bOwned)
            info.pCard = pOwned;
        else
            info.pCardDef = DefWith({{"modifier1", c.nModifier1}, {"modifier2", c.nModifier2}, {"perkID", c.nPerk}});
        // Three digits in each number give the skill labels their widest texts. The values go into
        // the owned card, so they have no effect on a row that shows a definition.
        if (c.bLongSkills)
            pOwned->GetCardData()->SetSkills({123, 123, 123}, {109, 118, 123});
        // Copies and the new flag are written for either value, so the look does not depend on
        // what the owned card held before.
        pOwned->GetCardData()->SetCopies(c.bCopies ? 3 : 1);
        pOwned->SetNew(c.bNew);
        info.bHideCopiesMark = !c.bCopies;
        info.bBigTotal = c.bBigTotal;
        info.bHideMaxSkills = c.bHideMaxSkills;
        info.bAlbum = c.bAlbum;
        // A first card is made without maxima, drawn for a frame and given back, so that the card
        // made below can be the same pooled object. Labels moved for the first look must then have
        // returned to their places.
        if (c.bAfterHiddenMaxima)
        {
            CCardFlowCard::TCFCInitInfo first = info;
            first.bHideMaxSkills = true;
            CCardFlowCard* pFirst = MakeCard(first);
            EXPECT_NE(nullptr, pFirst);
            if (pFirst == nullptr)
                return nullptr;
            Frames(1);
            Give(pFirst);
        }
        CCardFlowCard* pCard = MakeCardAtOrigin(info);
        if (pCard == nullptr)
            return nullptr;
        // A definition does not bring its own level badge, so it is switched on after the card is
        // made.
        if (c.bBadge)
            pCard->SetShowLevelBadge(true);
        // The card is raised for the new badge, and a duration of 0 makes that happen before the
        // frame below.
        if (c.bNew)
            pCard->ShowFront(0);
        Frames(1);
        return pCard;
    }
};
} // namespace

// Every text on a card face stands clear of the others and of the pictures not meant to hold it, whole, in each look
// the screens give it.
TEST_P(CCardFaceGLTest, EveryTextStandsClearOfTheOthersAndOfThePictures)
{
    CCardFlowCard* pCard = ShowCase(GetParam());
    ASSERT_NE(nullptr, pCard);

    // Only texts that are showing are kept, each with its table entry so that a failure can name
    // it. Members that a look hides give an empty box and drop out.
    std::vector<std::pair<const FaceText*, NodeBounds::SBox>> texts;
    for (const FaceText& text : kFaceTexts)
    {
        sg2d::SGNode* pMember = pCard->Member(text.szMember);
        ASSERT_NE(nullptr, pMember) << text.szMember;
        const NodeBounds::SBox box = MainTextBox(pMember);
        if (!box.IsEmpty())
            texts.emplace_back(&text, box);
    }
    // A card that showed almost nothing would pass the overlap checks without proving anything, so
    // at least four texts must be up.
    ASSERT_GE(texts.size(), 4u);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        // The new badge rides the card's top edge.
        if (std::string(texts[i].first->szMember) != "textNewCard")
        {
            EXPECT_TRUE(texts[i].second.Inside(NodeBounds::BoxOf(pCard)))
                << texts[i].first->szMember << " " << texts[i].second;
        }
        // Starting at i + 1 compares each pair once and no text with itself; four texts make six
        // pairs.
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].second.Overlaps(texts[j].second))
                << texts[i].first->szMember << " " << texts[i].second << " and " << texts[j].first->szMember << " "
                << texts[j].second;
        for (const char* szPicture : kFacePictures)
        {
            const std::vector<const char*>& holders = texts[i].first->holders;
            if (std::any_of(holders.begin(), holders.end(), [szPicture](const char* s) { return s == szPicture; }))
                continue;
            const NodeBounds::SBox picture = PictureBox(pCard->Member(szPicture));
            // A picture that is hidden in this look has an empty box and cannot be in the way.
            EXPECT_FALSE(!picture.IsEmpty() && texts[i].second.Overlaps(picture))
                << texts[i].first->szMember << " " << texts[i].second << " over " << szPicture << " " << picture;
        }
    }
    // The position code and the mark's text stand inside what holds them.
    for (const auto& [szText, szHolder] : {std::pair{"position", "fondoPos"}, std::pair{"cardNewLabel", "markImage"},
                                           std::pair{"textNewCard", "newCard"}})
    {
        const NodeBounds::SBox text = MainTextBox(pCard->Member(szText));
        const NodeBounds::SBox holder = PictureBox(pCard->Member(szHolder));
        // In a look without the mark or badge its text is not shown, and there is nothing to hold.
        // When the text does show, its holder must show as well.
        if (!text.IsEmpty())
        {
            EXPECT_TRUE(!holder.IsEmpty() && text.Inside(holder)) << szText << " " << text << " in " << holder;
        }
    }
    for (const char* szWhole : {"defValue", "ctrlValue", "atkValue", "defMaxValue", "ctrlMaxValue", "atkMaxValue",
                                "position", "potential", "potencialBig"})
    {
        CShadowLabel* pLabel = pCard->Label(szWhole);
        ASSERT_NE(nullptr, pLabel) << szWhole;
        // Labels hidden in the current look are passed over; the two totals, for one, belong to
        // different settings of bBigTotal.
        if (pLabel->isVisible(true))
        {
            EXPECT_TRUE(NodeBounds::ShowsWholeText(pLabel->GetMainLabel())) << szWhole;
        }
    }
}

// A new card's badge reads in the player's language: its word is the language table's, shown on the badge (the badge
// picture itself holds no word).
TEST_F(CCardGLTest, TheNewBadgeReadsInThePlayersLanguage)
{
    CCard* pOwned = OwnedCard(0);
    ASSERT_NE(nullptr, pOwned);
    // Set before the card is made, so the card reads the flag when it is filled.
    pOwned->SetNew(true);
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = pOwned;
    CCardFlowCard* pCard = MakeCardAtOrigin(info);
    ASSERT_NE(nullptr, pCard);
    pCard->ShowFront(0);
    Frames(1);
    ASSERT_TRUE(Visible(pCard, "newCard"));
    ASSERT_TRUE(Visible(pCard, "textNewCard"));
    // The expected word comes from the same table the game uses, so the test holds in whichever
    // language is active.
    const std::string strWord = IGameLocalization::Get().Localize("##IDS_CARD_NEW##");
    std::vector<std::string> shown;
    // Collects main labels only, since the shadow repeats the same word.
    NodeBounds::ForEachShownText(pCard->Member("textNewCard"),
                                 [&shown](sg2d::SGNode* pLabel)
                                 {
                                     auto* pOwner = dynamic_cast<CShadowLabel*>(pLabel->getParent());
                                     if (pOwner != nullptr && pOwner->GetMainLabel() == pLabel)
                                         shown.push_back(pOwner->GetMainLabel()->getString());
                                 });
    // Comparing whole lists also fails when the badge shows a second text beside the word, or
    // none.
    EXPECT_EQ(std::vector<std::string>{strWord}, shown);
}

// The drawn face stands clear of the card's total, name and position and of the pictures round it (flag, corner,
// level badge, marks, perk icon), in each look the screens give the card; the album look draws no face.
TEST_P(CCardFaceGLTest, TheFaceStandsClearOfTheTotalAndTheMarksRoundIt)
{
    const FaceCase& c = GetParam();
    CCardFlowCard* pCard = ShowCase(c);
    ASSERT_NE(nullptr, pCard);
    const NodeBounds::SBox face = PictureBox(pCard->Member("faceContainer"));
    // The album look passes only if no face is drawn, and there is then nothing left to measure.
    if (c.bAlbum)
    {
        EXPECT_TRUE(face.IsEmpty()) << face;
        return;
    }
    ASSERT_FALSE(face.IsEmpty()) << "the card's definition draws a face";
    const char* const szTotal = c.bBigTotal ? "potencialBig" : "potential";
    // The total for this look must really be on show, or the checks for overlap with it would pass
    // on an empty box.
    ASSERT_FALSE(MainTextBox(pCard->Member(szTotal)).IsEmpty()) << szTotal;
    for (const char* szText : {"potential", "potencialBig", "name", "position"})
    {
        const NodeBounds::SBox text = MainTextBox(pCard->Member(szText));
        EXPECT_FALSE(face.Overlaps(text)) << "the face " << face << " over " << szText << " " << text;
    }
    for (const char* szPicture :
         {"flagNode", "fondoPos", "corner_generic", "cardLevelSGB", "markImage", "newCard", "containerIconPerk"})
    {
        const NodeBounds::SBox picture = PictureBox(pCard->Member(szPicture));
        EXPECT_FALSE(!picture.IsEmpty() && face.Overlaps(picture))
            << "the face " << face << " over " << szPicture << " " << picture;
    }
}

// The eleven looks run through both tests written for this fixture, which makes 22 tests; a row
// added to the table is checked by both.
INSTANTIATE_TEST_SUITE_P(Looks, CCardFaceGLTest, ::testing::ValuesIn(kFaceCases),
                         [](const auto& param) { return std::string(param.param.name); });
