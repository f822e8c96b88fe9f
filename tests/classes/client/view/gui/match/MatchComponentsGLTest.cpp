/*
 * Checks the small components that show records and players on the match screens: the streak of
 * results, the chart of wins, ties and losses, and the left and right line-up rows. The tests fill
 * an init struct, build the component and compare its labels, colours and visible badges with
 * tables of expected values. The row tests make new cards from shipped definitions, and their
 * fixture owns those cards while the rows are given plain pointers to them.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/match/CHistoricChart.h"
#include "classes/client/view/gui/match/CPlayerSlotL.h"
#include "classes/client/view/gui/match/CPlayerSlotR.h"
#include "classes/client/view/gui/match/CStreakIndicator.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
std::string Localized(const char* szKey)
{
    // Expected letters are looked up instead of written out, so the cases hold in whatever
    // language the tests run.
    return IGameLocalization::Get().Localize(szKey);
}
std::string TextOf(CShadowLabel* pLabel)
{
    return pLabel != nullptr ? std::string(pLabel->GetMainLabel()->getString()) : std::string("<none>");
}
bool SameColour(const sg2d::sgColor3B& a, const sg2d::sgColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

using MatchComponentsGLTest = cards_test::CCardGLTest;

// Streak lists as the statistics screen passes them, other players' included.
TEST_F(MatchComponentsGLTest, StreakSlotsShowEachResultAndKeepTheLayoutForOthers)
{
    CStreakIndicator::TSIInitInfo info;
    // In these lists 2 is a win, 1 a draw and 0 a loss. The code -1 means no match, while 7 and -2
    // lie outside the codes and must leave their slots untouched.
    info.firstTeam = {2, 1, 0};
    info.secondTeam = {-1, 7, -2, 2, 0, 2, 1};
    CStreakIndicator* pStreak = Hold<CStreakIndicator>(info);
    ASSERT_NE(pStreak, nullptr);
    // White is what a background has before a result colours it, so a case that expects it shows
    // that the slot was left alone.
    const sg2d::sgColor3B laidOut = {255, 255, 255};
    struct Case
    {
        const char* name;
        bool bFirst;
        int nSlot;
        std::string strLetter;
        sg2d::sgColor3B colour;
    };
    // The flag picks the list and the number picks the slot. For false and 4 the entry is the
    // fifth of {-1, 7, -2, 2, 0, 2, 1}, which is 0, so the letter and colour of a loss are
    // expected.
    const Case cases[] = {
        {"won", true, 0, Localized("##IDS_PREVIOPARTIDO_W##"), {103, 193, 37}},
        {"drawn", true, 1, Localized("##IDS_PREVIOPARTIDO_D##"), {235, 146, 19}},
        {"lost", true, 2, Localized("##IDS_PREVIOPARTIDO_L##"), {196, 48, 1}},
        {"beyond a short list", true, 3, "", laidOut},
        {"no match blanks and greys", false, 0, "", {60, 60, 60}},
        {"a value above the codes", false, 1, "", laidOut},
        {"a value below the codes", false, 2, "", laidOut},
        {"fifth of a long list", false, 4, Localized("##IDS_PREVIOPARTIDO_L##"), {196, 48, 1}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.strLetter, TextOf(pStreak->GetLetter(c.bFirst, c.nSlot))) << c.name;
        ASSERT_NE(pStreak->GetBackground(c.bFirst, c.nSlot), nullptr) << c.name;
        EXPECT_TRUE(SameColour(pStreak->GetBackground(c.bFirst, c.nSlot)->getColor(), c.colour)) << c.name;
    }
    // The second list does hold an entry at index 5, but the indicator has no label there: a
    // longer list is cut after five results.
    EXPECT_EQ(pStreak->GetLetter(false, 5), nullptr);
}

TEST_F(MatchComponentsGLTest, HistoricChartPrintsEachCountAsGiven)
{
    struct Case
    {
        const char* name;
        std::vector<int> player;
        std::vector<int> rival;
        std::vector<std::string> shown; // player won, tied, lost, rival won, tied, lost
    };
    // The expected texts are the player's three counts followed by the rival's. With {5} and an
    // empty vector only the first count is given, and the other five must read 0 without the
    // vectors being read past their ends.
    const Case cases[] = {
        {"first meeting", {0, 0, 0}, {0, 0, 0}, {"0", "0", "0", "0", "0", "0"}},
        {"the rival row is the second vector", {3, 1, 2}, {2, 1, 3}, {"3", "1", "2", "2", "1", "3"}},
        {"short vectors print 0", {5}, {}, {"5", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases)
    {
        CHistoricChart::THCInitInfo info;
        // The chart is given the addresses of the vectors, which stay valid because the table of
        // cases outlives the loop.
        info.pPlayer = &c.player;
        info.pRival = &c.rival;
        CHistoricChart* pChart = Hold<CHistoricChart>(info);
        ASSERT_NE(pChart, nullptr) << c.name;
        // The index is split into row and column: 4 gives row 4 / 3 = 1 and column 4 % 3 = 1, the
        // rival's ties.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.shown[static_cast<size_t>(i)], TextOf(pChart->GetCount(i / 3, i % 3))) << c.name << " " << i;
    }
}

TEST_F(MatchComponentsGLTest, RowNameKeepsTwentyBytesAndDataTextPadsSmallTotals)
{
    // The first full name has 10 + 1 + 9 = 20 bytes and is kept. The second has 21, so the short
    // name takes its place whole instead of the full one being cut.
    EXPECT_EQ("Abcdefghij Klmnopqrs", CPlayerSlotL::RowName("Abcdefghij Klmnopqrs", "A. Klmnopqrs"));
    EXPECT_EQ("A. Klmnopqrst", CPlayerSlotL::RowName("Abcdefghij Klmnopqrst", "A. Klmnopqrst"));
    struct Case
    {
        const char* name;
        int nPosition;
        int nTotal;
        const char* szText;
    };
    // Padding depends on the total being below ten: 7 gets a second space, 10 does not. An unknown
    // position has no letters, so -1 with a total of 3 leaves two spaces and the digit.
    const Case cases[] = {
        {"small total gets two spaces", 2, 7, "MF  7"},
        {"large total one space", 2, 123, "MF 123"},
        {"ten is not small", 0, 10, "GK 10"},
        {"unknown position starts with the separator", 9, 45, " 45"},
        {"negative position", -1, 3, "  3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.szText, CPlayerSlotL::DataText(c.nPosition, c.nTotal)) << c.name;
}

class PlayerSlotGLTest : public cards_test::CCardGLTest
{
protected:
    // A new card of the first shipped definition of the type and category.
    CCardData* NewCard(int nType, int nCategory)
    {
        // Null means that no definition has this type and category; a caller either skips the case
        // or fails on it.
        for (const CCardDef* pDef : CGameContentMgr::GetInstance()->GetCardDefs())
            if (pDef->GetType() == nType && pDef->GetCategory() == nCategory)
            {
                auto pCard = std::make_unique<CCardData>();
                // A fatal ASSERT would not compile here, because gtest allows it only in functions
                // that return void.
                EXPECT_TRUE(pCard->Init(CCardData::TCDInitInfo(pDef->GetID(), true, false)));
                m_cards.push_back(std::move(pCard));
                // The pointer stays good when more cards are added: a growing vector moves the
                // unique_ptr, not the card it owns.
                return m_cards.back().get();
            }
        return nullptr;
    }
    template <class TSlot> TSlot* Row(const CCardData* pCard)
    {
        typename TSlot::TPSInitInfo info;
        info.pCard = pCard;
        return Hold<TSlot>(info);
    }
    std::vector<std::unique_ptr<CCardData>> m_cards;
};

TEST_F(PlayerSlotGLTest, BothRowsShowBadgeNameAndDataColouredByPosition)
{
    struct Case
    {
        const char* name;
        int nType;
        int nCategory;
        sg2d::sgColor3B colour;
    };
    const Case cases[] = {{"goalkeeper", 0, 0, {217, 221, 221}},
                          {"defender", 1, 1, {103, 193, 37}},
                          {"midfielder", 2, 2, {235, 146, 19}},
                          {"forward", 3, 3, {196, 48, 1}}};
    int nShown = 0;
    for (const Case& c : cases)
    {
        CCardData* pCard = NewCard(c.nType, c.nCategory);
        if (pCard == nullptr)
            continue;
        ++nShown;
        pCard->SetName("Ana");
        pCard->SetSurname("Ruiz");
        // Both rows go through the same checks as CPlayerSlotL pointers. The cast is needed
        // because the elements of the braced list must share one type.
        for (CPlayerSlotL* pRow : {Row<CPlayerSlotL>(pCard), static_cast<CPlayerSlotL*>(Row<CPlayerSlotR>(pCard))})
        {
            ASSERT_NE(pRow, nullptr) << c.name;
            EXPECT_EQ("Ana Ruiz", TextOf(pRow->GetNameLabel())) << c.name;
            // The format of the text has its own test above, so DataText can supply the expected
            // value here.
            EXPECT_EQ(CPlayerSlotL::DataText(c.nType, pCard->GetTotalSkill()), TextOf(pRow->GetDataLabel())) << c.name;
            EXPECT_TRUE(SameColour(pRow->GetDataLabel()->getColor(), c.colour)) << c.name;
            // Only the badge whose index equals the category may show: for category 2, badge 2 is
            // visible and the others are hidden.
            for (int i = 0; i < CPlayerSlotL::kCategories; ++i)
                EXPECT_EQ(i == c.nCategory, pRow->GetBadge(i)->isVisible()) << c.name << " badge " << i;
        }
    }
    // Cases without a matching definition were skipped, so this lower bound keeps the test from
    // passing with little or nothing checked.
    EXPECT_GE(nShown, 2);
}

TEST_F(PlayerSlotGLTest, ALongNameGivesWayToTheShortOneWithoutCuttingACharacter)
{
    CCardData* pCard = NewCard(3, 0);
    ASSERT_NE(pCard, nullptr);
    // The full name has 22 characters, and more bytes in UTF-8 because of its accented letters, so
    // it is over the limit of 20 by either count.
    pCard->SetName("Ñandú");
    pCard->SetSurname("Fernández-Ortega");
    CPlayerSlotL* pRow = Row<CPlayerSlotL>(pCard);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pCard->GetShortName(), TextOf(pRow->GetNameLabel()));
    // The first letter takes two bytes in UTF-8. Finding the whole letter, the dot and the space
    // at position 0 shows that the initial was not cut after its first byte.
    EXPECT_EQ(0u, TextOf(pRow->GetNameLabel()).find("Ñ. "));
}
} // namespace
