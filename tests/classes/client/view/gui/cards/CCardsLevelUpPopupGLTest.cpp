/*
 * Checks the popup that walks its carousel through a set of cards, one each second after a short
 * intro. A test hands over a map of owned cards, advances time by frames and compares the selected
 * card with the index of the next visit. Accepting early has to hide the carousel and drop the
 * visits still to come, and a script can open the popup too.
 */
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/cards/CCardsLevelUpPopup.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/scenes/CCityScene.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
// Frames at the test's step of a sixtieth of a second.
constexpr int kSecond = 60;

class CCardsLevelUpPopupGLTest : public cards_test::CCardGLTest
{
protected:
    CCardsLevelUpPopup* Open(size_t nCards)
    {
        m_cards.clear();
        // Keys run from 0 without gaps. The loop also ends when the player owns fewer cards than
        // asked for, so the map can be smaller than nCards.
        for (size_t i = 0; i < nCards && OwnedCard(i) != nullptr; ++i)
            m_cards[static_cast<int>(i)] = OwnedCard(i);
        // The popup receives the address of the fixture's map, so the map has to stay in place
        // while the popup is open.
        CCardsLevelUpPopup* pPopup = CCardsLevelUpPopup::Show(&m_cards);
        // An ASSERT cannot be used in a function that returns a value, so each caller checks for
        // null again.
        EXPECT_NE(pPopup, nullptr);
        return pPopup;
    }
    static CSceneLayer* Top() { return CCityScene::GetCurrent()->GetTopLayer(); }
    static int Selected(CCardsLevelUpPopup* pPopup) { return pPopup->GetCardFlow()->GetList().GetSelectedIndex(); }

    std::map<int, CCard*> m_cards;
};

struct VisitCase
{
    const char* name;
    size_t nCards;
};

class CCardsLevelUpVisitGLTest : public CCardsLevelUpPopupGLTest, public ::testing::WithParamInterface<VisitCase>
{
};

TEST_P(CCardsLevelUpVisitGLTest, TheCarouselVisitsOneCardASecondAfterTheIntro)
{
    const size_t nCards = GetParam().nCards;
    CCardsLevelUpPopup* pPopup = Open(nCards);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetCardCount(), static_cast<int>(nCards));
    EXPECT_EQ(pPopup->GetNextIndex(), 0);
    // "salir" lasts 0.3 s; then the first card counts up.
    Frames(kSecond / 2);
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CCardsLevelUpPopup"));
    EXPECT_EQ(pPopup->GetNextIndex(), 1);
    EXPECT_EQ(Selected(pPopup), 0);
    // Visits fall at about 0.3, 1.3 and 2.3 s and are read at 0.5, 1.5 and 2.5 s, which leaves
    // about 0.2 s of slack after each.
    for (size_t i = 1; i < nCards; ++i)
    {
        Frames(kSecond);
        EXPECT_EQ(Selected(pPopup), static_cast<int>(i)) << i;
        EXPECT_EQ(pPopup->GetNextIndex(), static_cast<int>(i + 1)) << i;
    }
    // A further second must not move past the end: with three cards the selection stays at 2 and
    // the next index at 3.
    Frames(kSecond);
    EXPECT_EQ(Selected(pPopup), static_cast<int>(nCards) - 1);
    EXPECT_EQ(pPopup->GetNextIndex(), static_cast<int>(nCards));
    EXPECT_TRUE(pPopup->GetButton()->isVisible());
}

const VisitCase kVisitCases[] = {{"OneCard", 1}, {"ThreeCards", 3}};
INSTANTIATE_TEST_SUITE_P(Cards, CCardsLevelUpVisitGLTest, ::testing::ValuesIn(kVisitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCardsLevelUpPopupGLTest, AcceptDuringTheVisitsHidesTheCarouselAndTheVisitsEndWithThePopup)
{
    CCardsLevelUpPopup* pPopup = Open(3);
    ASSERT_NE(pPopup, nullptr);
    // At 1.5 s the second card is selected and the third visit is still waiting, which is the
    // state the early accept needs.
    Frames(kSecond / 2 + kSecond);
    ASSERT_EQ(Selected(pPopup), 1);
    pPopup->OnAcceptPressed();
    EXPECT_FALSE(pPopup->GetCardFlow()->isVisible());
    Frames(kSecond);
    EXPECT_TRUE(m_log.Contains("INFO: screen: pop CCardsLevelUpPopup"));
    EXPECT_NE(Top(), pPopup);
    // The popup is gone (the sanitizer stops a visit that would still reach it); the visits left never run.
    Frames(3 * kSecond);
    EXPECT_EQ(Top(), City()->GetFirstLayer());
}

TEST_F(CCardsLevelUpPopupGLTest, AScriptOpensItOverTheFirstThreeCards)
{
    // An empty string means the script call worked; otherwise the returned text is the error.
    EXPECT_EQ(CCardsLevelUpPopup::OpenFromScript({}), "");
    Frames(5);
    auto* pPopup = dynamic_cast<CCardsLevelUpPopup*>(Top());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetCardCount(), 3);
    EXPECT_EQ(CCardsLevelUpPopup::OpenFromScript({"x"}), "CCardsLevelUpPopup takes no argument");
}
} // namespace
