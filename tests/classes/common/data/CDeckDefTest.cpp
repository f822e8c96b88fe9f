/*
 * Checks a card deck definition: its texts and graphics, the cards parsed from those texts, and
 * the drawing of an opening. The fixedCards text is a comma-separated ID list; varCardGroups holds
 * groups split by semicolons, written as a count, a colon and the candidate IDs. GenerateCards()
 * appends the fixed cards and then the draws of the groups to the caller's vector, taking its
 * random numbers from the CSeededRandomizer in scope. Text that does not parse is left out with an
 * error line while the rest of the deck stays.
 */
#include "classes/common/data/CDeckDef.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CDeckDefTest, KeepsItsTextsAndGraphics)
{
    auto pDeck = Load<CDeckDef>(R"({"ID":2000,"category":8,"shopGrafic":"s.png","openGrafic":"o.png",
        "fixedCards":"1,2","varCardGroups":"2:3,4,5"})");
    EXPECT_EQ(pDeck->GetShopGrafic(), "s.png");
    EXPECT_EQ(pDeck->GetOpenGrafic(), "o.png");
    EXPECT_EQ(pDeck->GetFixedCardsText(), "1,2");
    EXPECT_EQ(pDeck->GetVarCardGroupsText(), "2:3,4,5");
    auto pReloaded = ReloadSaved(*pDeck);
    EXPECT_EQ(pReloaded->GetVarCardGroupsText(), "2:3,4,5");
    pDeck->SetShopGrafic("t.png");
    pDeck->SetOpenGrafic("p.png");
    EXPECT_EQ(pDeck->GetShopGrafic(), "t.png");
    EXPECT_EQ(pDeck->GetOpenGrafic(), "p.png");
}

TEST(CDeckDefTest, SaveAlwaysWritesTheFourKeys)
{
    EXPECT_EQ(
        SaveText(*Load<CDeckDef>(R"({"ID":2,"category":8})")),
        R"({"ID":2,"category":8,"iconColor":"255,255,255","shopGrafic":"","openGrafic":"","fixedCards":"","varCardGroups":""})");
}

TEST(CDeckDefTest, ADeckFromTheDesignFileGivesItsCards)
{
    CSeededRandomizer randomizer;
    auto pDeck = Load<CDeckDef>(R"({"ID":2,"fixedCards":"1,2","varCardGroups":"1:3,4;2:5,6,7"})");
    EXPECT_EQ(pDeck->GetFixedCards(), (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(pDeck->GetCardGroups().size(), 2u);
    // Group 1 comes from "2:5,6,7"; SCardGroup holds the candidates first and the count second.
    // The card count is 2 fixed + 1 + 2 = 5.
    EXPECT_EQ(pDeck->GetCardGroups()[1], (CDeckDef::SCardGroup{{5, 6, 7}, 2}));
    EXPECT_EQ(pDeck->GetCardCount(), 5);
    // The 99 shows that existing entries survive, so there are 1 + 5 = 6 cards. Only the first
    // three are compared, since the others depend on the draw.
    std::vector<int32_t> cards{99};
    pDeck->GenerateCards(cards);
    ASSERT_EQ(cards.size(), 6u);
    EXPECT_EQ(std::vector<int32_t>(cards.begin(), cards.begin() + 3), (std::vector<int32_t>{99, 1, 2}));
}

struct BadTextCase
{
    const char* name;
    const char* szJson;
    int nCardCount;
    const char* szLog;
};

// One unreadable entry drops the whole fixed list, but a bad group drops only itself. In the first
// case "1,x" gives no fixed card and 1:3 still gives one; in the third, the fixed card and 1:5
// make two.
const BadTextCase kBadTextCases[] = {
    {"fixed_not_numbers", R"({"ID":7,"fixedCards":"1,x","varCardGroups":"1:3"})", 1,
     "ERROR: CDeckDef::Load(): deck 7: fixed cards \"1,x\" are not card IDs"},
    {"fixed_trailing_comma", R"({"ID":7,"fixedCards":"1,","varCardGroups":""})", 0,
     "ERROR: CDeckDef::Load(): deck 7: fixed cards \"1,\" are not card IDs"},
    {"group_without_count", R"({"ID":7,"fixedCards":"1","varCardGroups":"3,4;1:5"})", 2,
     "ERROR: CDeckDef::Load(): deck 7: card group \"3,4\" does not read"},
    {"group_without_candidates", R"({"ID":7,"fixedCards":"","varCardGroups":"2:"})", 0,
     "ERROR: CDeckDef::Load(): deck 7: card group \"2:\" does not read"},
    {"group_count_too_large", R"({"ID":7,"fixedCards":"","varCardGroups":"99999999999:1"})", 0,
     "ERROR: CDeckDef::Load(): deck 7: card group \"99999999999:1\" does not read"},
};

class CDeckDefBadTextTest : public testing::TestWithParam<BadTextCase>
{
};

TEST_P(CDeckDefBadTextTest, IsLeftOutWithALogLine)
{
    CLogCapture log;
    auto pDeck = Load<CDeckDef>(GetParam().szJson);
    EXPECT_EQ(pDeck->GetCardCount(), GetParam().nCardCount);
    EXPECT_TRUE(log.Contains(GetParam().szLog));
}

INSTANTIATE_TEST_SUITE_P(Cases, CDeckDefBadTextTest, testing::ValuesIn(kBadTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CDeckDefTest, CheckReportsMissingPackGraphics)
{
    // Only s.png exists here. An empty pack graphic is reported, which leaves two spaces in the
    // message, whereas deck 4 has no grafic key and gets no item error for it.
    CFakeGraphics graphics({"s.png"});
    EXPECT_EQ(CheckText(*Load<CDeckDef>(R"({"ID":4,"category":8,"shopGrafic":"s.png"})")),
              "CardPack 4: El grafico  no existe\n");
    EXPECT_EQ(CheckText(*Load<CDeckDef>(R"({"ID":5,"grafic":"x.png","openGrafic":"o.png"})")),
              "Item 5: El grafico x.png no existe\n"
              "Item 5: La categoria no  es valida\n"
              "CardPack 5: El grafico  no existe\n"
              "CardPack 5: El grafico o.png no existe\n");
}

TEST(CDeckDefTest, AnOpeningGivesTheFixedCardsThenDistinctGroupDraws)
{
    CDeckDef deck;
    deck.SetFixedCards({5, 6});
    deck.AddCardGroup({7, 8, 9}, 2);
    EXPECT_EQ(deck.GetCardCount(), 4);
    for (uint32_t uSeed : {1u, 2u, 3u, 77u, 4242u})
    {
        CSeededRandomizer randomizer(uSeed);
        std::vector<int32_t> cards{1};
        deck.GenerateCards(cards);
        ASSERT_EQ(cards.size(), 5u);
        EXPECT_EQ(cards[0], 1);
        EXPECT_EQ(cards[1], 5);
        EXPECT_EQ(cards[2], 6);
        // A group draws without replacement, so the two cards must differ for the seeds tried.
        EXPECT_NE(cards[3], cards[4]);
        for (size_t i = 3; i < 5; ++i)
            EXPECT_TRUE(cards[i] >= 7 && cards[i] <= 9) << cards[i];
    }
}

TEST(CDeckDefTest, AnOpeningFollowsTheRandomizer)
{
    CDeckDef deck;
    deck.AddCardGroup({10, 20, 30, 40}, 4);
    CSeededRandomizer randomizer(99);
    std::vector<int32_t> first;
    deck.GenerateCards(first);
    // Putting the state back to the constructor's seed replays the same draws.
    randomizer.Get().SetState(99);
    std::vector<int32_t> second;
    deck.GenerateCards(second);
    EXPECT_EQ(first, second);
    // Sorting comes after the comparison because it destroys the drawn order. Drawing four out of
    // four candidates must give a permutation of them.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int32_t>{10, 20, 30, 40}));
}

TEST(CDeckDefTest, AGroupNeverAsksMoreThanItsCandidates)
{
    CLogCapture log;
    CDeckDef deck;
    deck.SetID(3);
    // A count is clamped to the range from 0 to the number of candidates: 5 becomes 2 and -2
    // becomes 0. The deck ID is set beforehand so that the error line can name it.
    deck.AddCardGroup({1, 2}, 5);
    deck.AddCardGroup({3}, -2);
    EXPECT_EQ(deck.GetCardGroups()[0].nCount, 2);
    EXPECT_EQ(deck.GetCardGroups()[1].nCount, 0);
    EXPECT_EQ(deck.GetCardCount(), 2);
    EXPECT_TRUE(log.Contains("ERROR: CDeckDef::AddCardGroup(): count 5 does not fit 2 candidates in deck 3"));
    CSeededRandomizer randomizer;
    std::vector<int32_t> cards;
    deck.GenerateCards(cards);
    EXPECT_EQ(cards.size(), 2u);
}
} // namespace
