/*
 * Checks how CTeamPlayerIcon colours a player's face and shirt: the side's colour or another one
 * by card type, a dark look without card data, a timed change to full light on a reveal, and a
 * second Init on the same icon. The fixture builds icons from a side profile with a recognisable
 * shirt colour, and the tests walk the icon's node trees to read the colour and opacity of the
 * sprites found there. Frames have to be stepped between building and reading wherever an
 * animation may change the result.
 */
#include "classes/client/view/gui/match/CTeamPlayerIcon.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/game/CCard.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
// Every sprite under the node, depth first.
void CollectSprites(sg2d::SGNode* pNode, std::vector<sg2d::SGSprite*>& sprites)
{
    // A null node adds nothing, so the caller gets an empty list. A loop over that list would
    // check nothing, which is why the tests first assert that it holds sprites.
    if (pNode == nullptr)
        return;
    SGARRAY_FOREACH(pNode->getChildren(), pChild)
    {
        // A sprite is recorded before its own children. The walk goes on below it, because sprites
        // can hold further sprites, and it goes through plain nodes as well.
        if (auto* pSprite = dynamic_cast<sg2d::SGSprite*>(pChild))
            sprites.push_back(pSprite);
        CollectSprites(static_cast<sg2d::SGNode*>(pChild), sprites);
    }
}
std::vector<sg2d::SGSprite*> Sprites(sg2d::SGNode* pNode)
{
    std::vector<sg2d::SGSprite*> sprites;
    CollectSprites(pNode, sprites);
    return sprites;
}
bool HasColour(sg2d::SGNode* pNode, uint8_t r, uint8_t g, uint8_t b)
{
    // One sprite that matches on all three channels is enough; opacity and visibility are not
    // looked at.
    for (sg2d::SGSprite* pSprite : Sprites(pNode))
        if (pSprite->getColor().r == r && pSprite->getColor().g == g && pSprite->getColor().b == b)
            return true;
    return false;
}

class CTeamPlayerIconGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        // The director read its face sheet before the test's bundle was in place when this runs first.
        ASSERT_TRUE(m_pDirector->GetFaceGenerationMgr().Init());
    }
    // The side's kit: the first shipped shirt in a colour no card kit uses.
    static TTeamProfile Side()
    {
        TTeamProfile profile;
        profile.shirt.itemId = 960;
        // The tests search for exactly these three values, so a change here must also be made in
        // their HasColour calls.
        profile.shirt.baseColor = {11, 22, 33};
        return profile;
    }
    CTeamPlayerIcon* Icon(const CCardData* pCardData, bool bReveal)
    {
        CTeamPlayerIcon::TIconInitInfo info;
        info.teamProfile = Side();
        info.pCardData = pCardData;
        info.bReveal = bReveal;
        return Hold<CTeamPlayerIcon>(info);
    }
    // An owned card whose definition plays the position (0 goalkeeper).
    static const CCardData* OwnedOfType(int nType)
    {
        // The scan stops at the first null from OwnedCard, and cards without data or a definition
        // are passed over. Null as a result means that no owned card has the type, which the tests
        // treat as a failure.
        for (size_t i = 0; OwnedCard(i) != nullptr; ++i)
        {
            const CCardData* pData = OwnedCard(i)->GetCardData();
            if (pData != nullptr && pData->GetCardDef() != nullptr && pData->GetCardDef()->GetType() == nType)
                return pData;
        }
        return nullptr;
    }
};

TEST_F(CTeamPlayerIconGLTest, AGoalkeeperWearsHisOwnKitAndAFieldPlayerHisSides)
{
    struct Case
    {
        const char* name;
        int nType;
        bool bSideKit;
    };
    // The last column says whether the side's colour must appear in the shirt. It is compared for
    // equality, so the goalkeeper fails if the colour turns up in even one sprite of his shirt.
    const Case cases[] = {{"goalkeeper", 0, false}, {"defender", 1, true}, {"forward", 3, true}};
    for (const Case& c : cases)
    {
        const CCardData* pData = OwnedOfType(c.nType);
        ASSERT_NE(pData, nullptr) << c.name;
        CTeamPlayerIcon* pIcon = Icon(pData, false);
        ASSERT_NE(pIcon, nullptr) << c.name;
        // Without these two checks an empty shirt would pass as a goalkeeper without his side's
        // colour, and an empty face would skip the opacity loop.
        EXPECT_FALSE(Sprites(pIcon->GetPlayerImage()).empty()) << c.name;
        EXPECT_FALSE(Sprites(pIcon->GetShirtContainer()).empty()) << c.name;
        EXPECT_EQ(HasColour(pIcon->GetShirtContainer(), 11, 22, 33), c.bSideKit) << c.name;
        for (sg2d::SGSprite* pSprite : Sprites(pIcon->GetPlayerImage()))
            EXPECT_EQ(pSprite->getOpacity(), 255) << c.name;
    }
}

TEST_F(CTeamPlayerIconGLTest, AnAnonymousPlayerIsADarkSilhouetteEvenWhenRevealed)
{
    // With no card there is nobody to reveal, so both values of the flag must end in the same dark
    // state.
    for (const bool bReveal : {false, true})
    {
        CTeamPlayerIcon* pIcon = Icon(nullptr, bReveal);
        ASSERT_NE(pIcon, nullptr);
        // The frames give an animation time to act, so the values below are the settled ones and
        // not just those set at the start.
        Frames(40);
        const auto face = Sprites(pIcon->GetPlayerImage());
        const auto kit = Sprites(pIcon->GetShirtContainer());
        ASSERT_FALSE(face.empty());
        ASSERT_FALSE(kit.empty());
        for (const auto* pGroup : {&face, &kit})
            for (sg2d::SGSprite* pSprite : *pGroup)
            {
                EXPECT_EQ(pSprite->getColor().r, 0) << bReveal;
                EXPECT_EQ(pSprite->getOpacity(), 200) << bReveal;
            }
    }
}

TEST_F(CTeamPlayerIconGLTest, ARevealBringsThePlayerOutOfTheDarkInHalfASecond)
{
    const CCardData* pData = OwnedOfType(1);
    ASSERT_NE(pData, nullptr);
    CTeamPlayerIcon* pIcon = Icon(pData, true);
    ASSERT_NE(pIcon, nullptr);
    const auto face = Sprites(pIcon->GetPlayerImage());
    ASSERT_FALSE(face.empty());
    // The face must already be dark before the first frame, or the player would show for a moment
    // ahead of his reveal.
    EXPECT_EQ(face.front()->getColor().r, 0);
    EXPECT_EQ(face.front()->getOpacity(), 200);
    // The count guards objectAtIndex(1) further down: the second child is read there as the dark
    // overlay on the kit.
    ASSERT_EQ(pIcon->GetShirtContainer()->getChildrenCount(), 2u);
    Frames(60);
    // The list taken before the frames is used again, which relies on the icon keeping the same
    // face sprites through the reveal.
    for (sg2d::SGSprite* pSprite : face)
    {
        EXPECT_EQ(pSprite->getColor().r, 255);
        EXPECT_EQ(pSprite->getOpacity(), 255);
    }
    sg2d::SGNode* pOverlay = static_cast<sg2d::SGNode*>(pIcon->GetShirtContainer()->getChildren()->objectAtIndex(1));
    // The overlay ends differently from the face: it stays black and fades to opacity 0, so the
    // kit below it shows without the overlay ever being lit.
    for (sg2d::SGSprite* pSprite : Sprites(pOverlay))
    {
        EXPECT_EQ(pSprite->getColor().r, 0);
        EXPECT_EQ(pSprite->getOpacity(), 0);
    }
}

// An icon taken again for a known player keeps nothing of the dark anonymous one it was: his face in full light and
// one kit.
TEST_F(CTeamPlayerIconGLTest, AnIconTakenAgainKeepsNothingOfItsLastPlayer)
{
    CTeamPlayerIcon* pIcon = Icon(nullptr, true);
    ASSERT_NE(pIcon, nullptr);
    Frames(5);
    const CCardData* pData = OwnedOfType(1);
    ASSERT_NE(pData, nullptr);
    CTeamPlayerIcon::TIconInitInfo info;
    info.teamProfile = Side();
    info.pCardData = pData;
    // Init runs on the icon already in use instead of a new one from Hold, so it has to undo the
    // darkness and the kit nodes left by the first player itself.
    ASSERT_TRUE(pIcon->Init(info));
    Frames(40);
    const auto face = Sprites(pIcon->GetPlayerImage());
    ASSERT_FALSE(face.empty());
    for (sg2d::SGSprite* pSprite : face)
    {
        EXPECT_EQ(pSprite->getColor().r, 255);
        EXPECT_EQ(pSprite->getOpacity(), 255);
    }
    // A single child shows that neither the former kit nor a dark overlay was left in the
    // container; an icon with a reveal under way has two.
    EXPECT_EQ(pIcon->GetShirtContainer()->getChildrenCount(), 1u);
    for (sg2d::SGSprite* pSprite : Sprites(pIcon->GetShirtContainer()))
        EXPECT_EQ(pSprite->getOpacity(), 255);
    EXPECT_TRUE(HasColour(pIcon->GetShirtContainer(), 11, 22, 33));
}
} // namespace
