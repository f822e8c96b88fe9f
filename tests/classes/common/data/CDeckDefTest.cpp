#include "classes/common/data/CDeckDef.h"
#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    EXPECT_EQ(SaveText(*Load<CDeckDef>(R"({"ID":2,"category":8})")),
              R"({"ID":2,"category":8,"iconColor":"255,255,255","shopGrafic":"","openGrafic":"","fixedCards":"","varCardGroups":""})");
}

TEST(CDeckDefTest, ADeckFromTheDesignFileGivesNoCards)
{
    CSeededRandomizer randomizer;
    auto pDeck = Load<CDeckDef>(R"({"ID":2,"fixedCards":"1,2","varCardGroups":"1:3,4"})");
    EXPECT_EQ(pDeck->GetCardCount(), 0);
    std::vector<int32_t> cards{99};
    pDeck->GenerateCards(cards);
    EXPECT_EQ(cards, (std::vector<int32_t>{99}));
}

TEST(CDeckDefTest, CheckReportsMissingPackGraphics)
{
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
    randomizer.Get().SetState(99);
    std::vector<int32_t> second;
    deck.GenerateCards(second);
    EXPECT_EQ(first, second);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int32_t>{10, 20, 30, 40}));
}

TEST(CDeckDefTest, AGroupNeverAsksMoreThanItsCandidates)
{
    CLogCapture log;
    CDeckDef deck;
    deck.SetID(3);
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
}
