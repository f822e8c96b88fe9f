/*
 * Checks card and envelope definitions: their defaults, the fault texts of their check, their
 * saved form, the prices and bonuses a card works out and the cards an envelope draws. Single
 * definitions are made straight from JSON text, while tests that need definitions to find each
 * other first fill a content manager. Drawing by category depends on the manager's cards and on
 * the randomizer, so the fixture sets up both before GenerateCards is called.
 */
#include "classes/common/data/CCardDef.h"

#include "classes/common/data/CEnvelopeDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CTaskDef.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/ContentFixture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CCardDefTest, DefaultsAndTheirCheck)
{
    CFakeFaceGenerator faces;
    auto pCard = Load<CCardDef>(R"({"ID":20000,"label":"c"})");
    EXPECT_EQ(pCard->GetType(), -1);
    EXPECT_EQ(pCard->GetNumber(), -1);
    EXPECT_EQ(pCard->GetRarity(), 1);
    EXPECT_EQ(pCard->GetCountry(), "ESP");
    // The check collects all faults in one text, a line for each, instead of stopping at the first
    // one.
    EXPECT_EQ(CheckText(*pCard), "Carta 20000: el tipo es incorrecto\nCarta 20000: la categoria es incorrecta\n"
                                 "Carta 20000: el precio premium no puede ser 0\n"
                                 "Carta 20000: Error en la id de la cara. no es incorrecta\n");
    // Keys without a value are left out of the saved text.
    EXPECT_EQ(SaveText(*pCard).find("modifier1"), std::string::npos);
    EXPECT_EQ(SaveText(*pCard).find("perkID"), std::string::npos);
    ReloadSaved(*pCard);
}

TEST(CCardDefTest, PerkModifiersAndTechnologyAreChecked)
{
    CFakeFaceGenerator faces;
    CGameContentMgr content;
    // The manager holds no modifier definitions, so both ids are reported, the second one as a
    // technology. The perk is reported because perkID is set while its points are 0.
    auto* pCard = AddDef<CCardDef>(content, R"({"ID":1,"type":0,"category":0,"premium":5,"perkID":2,"perkPoints":0,)"
                                            R"("modifier1":3,"modifier2":4,"visualID":"f"})");
    EXPECT_EQ(CheckText(*pCard),
              "Carta 1: el perk no puede tener valor 0\nCarta 1: la id de modificador no es incorrecta\n"
              "Carta 1: la id de tecnologia no es incorrecta\n");
    // With perkID -1 there is no perk, so the missing perkPoints are no fault.
    auto* pOk = AddDef<CCardDef>(content, R"({"ID":2,"type":0,"category":0,"premium":5,"perkID":-1,"visualID":"f"})");
    EXPECT_EQ(CheckText(*pOk), "");
}

TEST(CCardDefTest, StaticTexts)
{
    EXPECT_EQ(CCardDef::GetPositionCode(3), "FW");
    // An index past the last position gives an empty text, and the same goes for category 5 below.
    EXPECT_EQ(CCardDef::GetPositionCode(4), "");
    EXPECT_EQ(CCardDef::GetCategoryText(3, false), "##IDS_CATEGORY_GOLD##");
    EXPECT_EQ(CCardDef::GetCategoryText(5, false), "");
}

class CCardPricesTest : public CContentTest
{
};

TEST_F(CCardPricesTest, OfferPriceRecoveryAndModifierBonuses)
{
    // The discount and the recovery cost come from the player definition and the bonuses from the
    // modifier definitions, so these files are loaded before the card is asked for them.
    LoadFiles({{"PlayerDefs.json",
                R"([{"ID":5000,"cardOfferDiscount":25,"recoveryCostGold":8,"aforoReward":{"qualityDiffFactors":[]},)"
                R"("duelParams":{},"cardsXpParams":{},"injuryRanges":[],"fussionRanges":[],"fussionPrices":[]}])"},
               {"ModifierDefs.json", R"([{"ID":3,"prop":16,"val":5,"type":0},{"ID":4,"prop":17,"val":5,"type":1},)"
                                     R"({"ID":5,"prop":20,"val":9,"type":0}])"}});
    auto pCard = Load<CCardDef>(R"({"ID":1,"category":3,"premium":30,"modifier1":3,"modifier2":4})");
    // 25 percent off 30 leaves 22.5, and the fraction is dropped.
    EXPECT_EQ(pCard->GetOfferPrice(), 22);
    EXPECT_EQ(pCard->GetRecoveryCost(), 8);
    SCardSkillBonus bonus;
    pCard->AddModifierBonuses(bonus);
    // Modifier 3 has type 0 and adds its 5 as an absolute value, here to skills 0 and 2. Modifier
    // 4 has type 1 and adds its 5 as a percentage, to skill 0 but not to skill 1.
    EXPECT_EQ(bonus.nAbsolute[0], 5);
    EXPECT_EQ(bonus.nAbsolute[2], 5);
    EXPECT_EQ(bonus.fPercent[0], 5.0f);
    EXPECT_EQ(bonus.fPercent[1], 0.0f);
    // Modifier 5 exists, but its property 20 adds nothing to the skill checked here, and category
    // 9 has no recovery cost.
    auto pOther = Load<CCardDef>(R"({"ID":2,"category":9,"premium":30,"modifier1":5})");
    SCardSkillBonus none;
    pOther->AddModifierBonuses(none);
    EXPECT_EQ(none.nAbsolute[1], 0);
    EXPECT_EQ(pOther->GetRecoveryCost(), 0);
}

// Envelopes draw from the manager's cards: five of each category with rarities 1 to 5.
class CEnvelopeDrawTest : public CContentTest
{
protected:
    void SetUp() override
    {
        std::string strCards = "[";
        // The id carries the category: category 2 with i = 4 gives id 304 and rarity 5. CategoryOf
        // relies on this formula, so change both together.
        for (int nCategory = 0; nCategory < 5; ++nCategory)
            for (int i = 0; i < 5; ++i)
                strCards += (strCards.size() > 1 ? "," : "") + std::string(R"({"ID":)") +
                            std::to_string(100 * (nCategory + 1) + i) + R"(,"category":)" + std::to_string(nCategory) +
                            R"(,"rarity":)" + std::to_string(i + 1) + "}";
        LoadFiles({{"CardDefs.json", strCards + "]"}});
    }
    // Undoes the id formula of SetUp: 304 / 100 - 1 = 2.
    static int CategoryOf(int32_t nId) { return nId / 100 - 1; }

    CSeededRandomizer m_randomizer;
};

struct SDrawCase
{
    const char* name;
    const char* szJson;
    // Cards the envelope adds, without the one already in the list.
    size_t nCount;
    int nCategory; // every card of it; -1 any
};

class CEnvelopeDrawCaseTest : public CEnvelopeDrawTest, public testing::WithParamInterface<SDrawCase>
{
};

TEST_P(CEnvelopeDrawCaseTest, DrawsDistinctCardsOfTheRightCategory)
{
    auto pEnvelope = Load<CEnvelopeDef>(GetParam().szJson);
    // The list is not empty at the start, which shows that GenerateCards appends and keeps what is
    // there. Id 7 belongs to none of the fixture's cards.
    std::vector<int32_t> cards{7};
    pEnvelope->GenerateCards(cards);
    ASSERT_EQ(cards.size(), GetParam().nCount + 1);
    EXPECT_EQ(cards[0], 7);
    std::vector<int32_t> drawn(cards.begin() + 1, cards.end());
    for (int32_t nId : drawn)
    {
        if (GetParam().nCategory >= 0)
        {
            EXPECT_EQ(CategoryOf(nId), GetParam().nCategory) << nId;
        }
    }
    // Sorting puts equal ids next to each other, so finding no equal neighbours means that no card
    // was drawn twice.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end());
}

// minc cards come from category cat and the rest up to maxc by the weights. The first case has no
// rest. In the second, gold has the only weight, and five draws use up all five gold cards. The
// third mixes one fixed card with three weighted ones, so no single category can be expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, CEnvelopeDrawCaseTest,
    testing::Values(SDrawCase{"AllGuaranteed", R"({"ID":1,"cat":2,"minc":3,"maxc":3})", 3, 2},
                    SDrawCase{"OnlyGold", R"({"ID":1,"cat":0,"minc":0,"maxc":5,"gw":1})", 5, 3},
                    SDrawCase{"Mixed", R"({"ID":1,"cat":1,"minc":1,"maxc":4,"nw":1,"bw":2,"sw":3})", 4, -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(CEnvelopeDrawTest, TheSameSeedGivesTheSameCards)
{
    auto pEnvelope = Load<CEnvelopeDef>(R"({"ID":1,"cat":1,"minc":1,"maxc":4,"nw":1,"bw":2,"sw":3})");
    std::vector<int32_t> first;
    pEnvelope->GenerateCards(first);
    // The second draw has to start from the same state as the first, so this number must match the
    // seed the fixture's randomizer begins with.
    m_randomizer.Get().SetState(12345u);
    std::vector<int32_t> second;
    pEnvelope->GenerateCards(second);
    EXPECT_EQ(first, second);
}

TEST_F(CEnvelopeDrawTest, GroupsAndFaultyDrawsNeverReadPastTheirLists)
{
    CLogCapture log;
    // A group is a count followed by its ids. The first group takes both of its cards in either
    // order. The second asks for 3 but has 1, so it gives that one and logs an error, which makes
    // three cards in total.
    auto pGroups = Load<CEnvelopeDef>(R"({"ID":9,"maxc":9,"groupIds":[[2,[7,8]],[3,[5]]]})");
    std::vector<int32_t> cards;
    pGroups->GenerateCards(cards);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE((cards[0] == 7 && cards[1] == 8) || (cards[0] == 8 && cards[1] == 7));
    EXPECT_EQ(cards[2], 5);
    EXPECT_TRUE(log.Contains("ERROR: CEnvelopeDef::GenerateCards(): a group of envelope 9 asks 3 of 1 cards"));

    // Category 7 has no cards and the odds pick only categories the manager has no cards of.
    CGameContentMgr empty;
    // The fixture's manager does have gold cards, so the message about category 3 shows that the
    // draw looks in the manager made just above.
    auto pNoCards = Load<CEnvelopeDef>(R"({"ID":10,"cat":7,"minc":2,"maxc":4,"gw":1})");
    std::vector<int32_t> none;
    pNoCards->GenerateCards(none);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(log.Contains("ERROR: CEnvelopeDef::GenerateCards(): envelope 10 draws from category 3 without cards"));
}

TEST(CEnvelopeDefTest, SaveLoadAndCheck)
{
    CGameContentMgr content;
    // Card 7 has to exist so that 99 is the one id reported in the group below.
    AddDef<CCardDef>(content, R"({"ID":7})");
    auto pPlain =
        Load<CEnvelopeDef>(R"({"ID":3,"category":8,"grafic":"g","shopGrafic":"s","openGrafic":"o","maxc":5})");
    EXPECT_EQ(SaveText(*pPlain).find("groupIds"), std::string::npos);
    ReloadSaved(*pPlain);
    // Each fault reported below has its own value here: cat is -1, the group gives 0 cards, id 99
    // is unknown and minc 4 is above maxc 3.
    auto pBad = Load<CEnvelopeDef>(R"({"ID":4,"category":8,"shopGrafic":"s","openGrafic":"o","cat":-1,"minc":4,)"
                                   R"("maxc":3,"groupIds":[[0,[7,99]]]})");
    EXPECT_EQ(CheckText(*pBad),
              "Sobre 4: categoria incorrecta\nSobre 4: ningun grupo de ids variables puede tener 0 cartas\n"
              "Sobre 4: encontrada id de carta incorrecta 99\n"
              "Sobre 4: el numero minimo de cartas no puede ser mayor que el total\n");
    // Loading does not repair the faulty group; it comes through a save and a reload unchanged.
    EXPECT_NE(SaveText(*ReloadSaved(*pBad)).find(R"("groupIds":[[0,[7,99]]])"), std::string::npos);
}

TEST_F(CContentTest, CardsByTypeAreSortedByTotalSkill)
{
    // Each of the three cards has its points in a different skill, so the order 7, 10, 12 appears
    // only if the skills are added up.
    LoadFiles({{"CardDefs.json", R"([{"ID":1,"type":2,"skill_1":10},{"ID":2,"type":2,"skill_2":7},)"
                                 R"({"ID":3,"type":2,"skill_3":12},{"ID":4,"type":1,"category":4}])"}});
    std::vector<int32_t> ids;
    for (const CCardDef* pCard : m_content.GetCardDefsByType().at(2))
        ids.push_back(pCard->GetID());
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 1, 3}));
    // A type without cards still has an entry with an empty list; at() would throw if it were
    // missing.
    EXPECT_TRUE(m_content.GetCardDefsByType().at(0).empty());
    EXPECT_EQ(m_content.GetCardDefsByCategory(4).size(), 1u);
}
} // namespace
