/*
 * Pins how a team manages its lineup, bench, formation, strategy and timed modifiers, and the
 * strength, quality and JSON text it derives from them. The fixture starts a new game and makes
 * one team with neither owner nor definition; tests then put cards into numbered slots and read
 * the results back. Strength and skill bonuses run as tables of cases, while modifier expiry is
 * driven by moving the fake server's clock. Card, powerup, formation and strategy ids refer to
 * loaded content, so changing those definitions changes the expected numbers here.
 */
#include "classes/common/data/CTeamData.h"

#include "classes/common/data/CCardData.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CStrategyDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
class CTeamDataTest : public CRecordTest
{
protected:
    // The game must exist before the team does: an empty init info makes the team pick its
    // formation and strategy from the loaded content.
    CTeamDataTest()
    {
        NewGame();
        m_team.reset(CGameObjectData::Create<CTeamData>(CTeamData::TTeamInitInfo()));
    }

    // Makes a card the fixture owns and returns a plain pointer to it. Each card has its own heap
    // allocation, so pointers handed out earlier stay valid when the vector grows. Two calls with
    // the same definition give two separate cards.
    CCardData* Card(int32_t nDefID)
    {
        m_cards.push_back(std::make_unique<CCardData>());
        (void)m_cards.back()->Init(CCardData::TCDInitInfo(nDefID, false, false));
        return m_cards.back().get();
    }
    // Dereferences the lookup at once, so the id has to exist in the content.
    const CPowerupDef& Powerup(int32_t nID) { return *m_content.GetDef<CPowerupDef>(nID); }

    // Declared before m_team so that it is destroyed after it: the team's slots hold plain
    // pointers into these cards.
    std::vector<std::unique_ptr<CCardData>> m_cards;
    std::unique_ptr<CTeamData> m_team;
};

TEST_F(CTeamDataTest, ATeamWithoutDefinitionTakesTheFirstFormationAndTheStrategyOfTypeZero)
{
    ASSERT_NE(m_team->GetFormation(), nullptr);
    EXPECT_EQ(m_team->GetFormation()->GetID(), 7200);
    ASSERT_NE(m_team->GetStrategy(), nullptr);
    EXPECT_EQ(m_team->GetStrategy()->GetID(), 7100);
    EXPECT_TRUE(m_team->GetLineup().empty());
}

TEST_F(CTeamDataTest, ABenchCardSwapsWithTheCardOfTheSlot)
{
    CCardData* pA = Card(31000);
    CCardData* pB = Card(31002);
    CCardData* pC = Card(31003);
    int nChanges = 0;
    // The listener needs an object and a member function, so this local type carries the counter
    // by pointer.
    struct SCounter
    {
        int* pCount;
        void On(CTeamData*) { ++*pCount; }
    } counter{&nChanges};
    TEventListener<CTeamData*> listener;
    listener.Connect(m_team->OnChanged, &counter, &SCounter::On);
    m_team->SetCardAtSlot(pA, 0);
    m_team->SetBenchCard(pB, 0);
    // pB is on the bench at this point, so the two cards trade places: pB goes to lineup slot 0
    // and pA takes bench slot 0.
    m_team->SetCardAtSlot(pB, 0);
    EXPECT_EQ(m_team->GetLineup().at(0), pB);
    EXPECT_EQ(m_team->GetBench().at(0), pA);
    // A card from neither list drops the card of the slot.
    m_team->SetCardAtSlot(pC, 0);
    EXPECT_EQ(m_team->GetLineup().at(0), pC);
    // The second argument widens the search to the bench: pA, now only a substitute, is found with
    // true and not with false.
    EXPECT_FALSE(m_team->ContainsCard(pB, true));
    EXPECT_TRUE(m_team->ContainsCard(pA, true));
    EXPECT_FALSE(m_team->ContainsCard(pA, false));
    // Clearing keeps the slot's entry and sets it to null, so code that walks the bench has to
    // expect null cards.
    m_team->ClearBenchSlot(0);
    EXPECT_EQ(m_team->GetBench().size(), 1u);
    EXPECT_EQ(m_team->GetBench().at(0), nullptr);
    // Five edits were made but the signal count is four. The test fixes only this total, not which
    // edit is silent.
    EXPECT_EQ(nChanges, 4);
}

TEST_F(CTeamDataTest, AFormationWithFewerDefendersDropsTheDefendersNowInMidfield)
{
    // Slots 1 to 4 are the defence of the 4-4-2 and slot 5 is its first midfield slot.
    for (int nSlot = 1; nSlot <= 4; ++nSlot)
        m_team->SetCardAtSlot(Card(31003), nSlot);
    CCardData* pMidfielder = Card(31001);
    m_team->SetCardAtSlot(pMidfielder, 5);
    const CFormationDef* p442 = m_team->GetFormation();
    const CFormationDef* p352 = m_content.GetDef<CFormationDef>(7202);
    // Setting the same formation again drops nobody, and a null strategy is accepted and stored as
    // none.
    m_team->SetFormation(p442, nullptr);
    EXPECT_EQ(m_team->GetLineup().size(), 5u);
    EXPECT_EQ(m_team->GetStrategy(), nullptr);
    // With three defenders, slot 4 becomes midfield. The defender standing there is removed, not
    // moved, which takes the lineup from 5 cards to 4; the midfielder in slot 5 still fits.
    m_team->SetFormation(p352, m_content.GetStrategyDef(0));
    EXPECT_EQ(m_team->GetLineup().size(), 4u);
    EXPECT_EQ(m_team->GetLineup().count(4), 0u);
    EXPECT_TRUE(m_team->IsCardInRightPosition(pMidfielder));
    EXPECT_FALSE(m_team->HasFullLineup());
}

// One row of the strength table: how the team is set up, which flags ComputeStrength gets, and the
// three line values expected.
struct SStrengthCase
{
    const char* name;
    // 31000 without modifiers, 31010 with +5 on every skill, 31011 with +10 % defence too.
    int32_t nKeeperDef;
    // Adds powerup 300 to the team; whether it counts still depends on bIgnoreTeam, which leaves
    // team modifiers out of the sum.
    bool bTeamBoost;
    bool bIgnoreTeam;
    // Lets ComputeStrength consider the bench, where the keeper of 80 then counts instead of the
    // 60 in goal.
    bool bBench;
    // The energy the keeper should end up with. The test passes the difference from 100, the
    // energy a new card starts with, so 20 becomes AddEnergy(-80).
    float fKeeperEnergy;
    // Defence, control and attack in that order, already rounded to whole numbers.
    CTeamData::TLines lines;
};

class CTeamStrengthTest : public CTeamDataTest, public testing::WithParamInterface<SStrengthCase>
{
};

// Keeper (60) in goal and a midfielder (70) playing defence at 0.7; a keeper of 80 on the bench. With the 4-4-2 and
// the balanced strategy: goalkeeper 60 (80 with the bench), defence 49; lines 0.6 x 60 + 0.8 x 49 = 75.2, or
// 0.6 x 80 + 0.8 x 49 = 87.2, and 0.3 x 49 = 14.7.
TEST_P(CTeamStrengthTest, LinesFollowPenaltiesStrategyAndBonuses)
{
    CCardData* pKeeper = Card(GetParam().nKeeperDef);
    pKeeper->AddEnergy(GetParam().fKeeperEnergy - 100.0f);
    m_team->SetCardAtSlot(pKeeper, 0);
    // The midfielder is put in a defence slot on purpose, so that the out-of-position factor
    // applies: 70 x 0.7 = 49.
    m_team->SetCardAtSlot(Card(31001), 1);
    m_team->SetBenchCard(Card(31002), 0);
    if (GetParam().bTeamBoost)
        m_team->AddModifier(Powerup(300));
    // Values round to the nearest whole number, as 14.7 gives 15. Absolute bonuses are added to
    // each line first: with the bench, 87.2 + 5 = 92.2 gives 92, 14.7 + 5 = 19.7 gives 20, and the
    // empty attack gives 5.
    EXPECT_EQ(m_team->ComputeStrength(GetParam().bIgnoreTeam, GetParam().bBench), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, CTeamStrengthTest,
                         testing::Values(SStrengthCase{"Plain", 31000, false, true, false, 100.0f, {75, 15, 0}},
                                         SStrengthCase{"WithBench", 31000, false, true, true, 100.0f, {87, 15, 0}},
                                         // The tired keeper counts 0.6 x 60 = 36: 0.6 x 36 + 39.2 = 60.8.
                                         SStrengthCase{"TiredKeeper", 31000, false, true, false, 20.0f, {61, 15, 0}},
                                         SStrengthCase{"CardAbsolute", 31010, false, true, true, 100.0f, {92, 20, 5}},
                                         // 92 x 1.1 = 101.2.
                                         SStrengthCase{"CardPercent", 31011, false, true, true, 100.0f, {101, 20, 5}},
                                         SStrengthCase{
                                             "TeamBoostIgnored", 31000, true, true, true, 100.0f, {87, 15, 0}},
                                         SStrengthCase{"TeamBoost", 31000, true, false, true, 100.0f, {92, 20, 5}}),
                         [](const auto& info) { return info.param.name; });

// The bench keeper can only stand in for a keeper already in goal. With slot 0 empty, allowing the
// bench must leave the lines exactly as they were.
TEST_F(CTeamDataTest, ABenchKeeperAddsNothingWithoutAKeeperInTheLineup)
{
    m_team->SetCardAtSlot(Card(31001), 5);
    const CTeamData::TLines without = m_team->ComputeStrength(true, false);
    m_team->SetBenchCard(Card(31002), 0);
    EXPECT_EQ(m_team->ComputeStrength(true, true), without);
}

TEST_F(CTeamDataTest, AnEmptyLineupHasOnlyItsBonusesAndNoQuality)
{
    EXPECT_EQ(m_team->ComputeStrength(true, true), (CTeamData::TLines{0, 0, 0}));
    EXPECT_EQ(m_team->GetTeamQuality(), 0);
    m_team->AddModifier(Powerup(300));
    // Absolute bonuses do not depend on cards: an empty team with the boost still gets 5 on each
    // line.
    EXPECT_EQ(m_team->ComputeStrength(false, true), (CTeamData::TLines{5, 5, 5}));
}

// Skills 10+25, 20+25, 30+20: best 50, mean 130 / 3; 130 x 0.45 x 50 / 43.333 = 67.4999 in single precision.
TEST_F(CTeamDataTest, QualityFollowsTheStrongestSkillInSinglePrecision)
{
    m_team->SetCardAtSlot(Card(31000), 0);
    m_team->SetCardAtSlot(Card(31001), 6);
    // Exact arithmetic gives 67.5, right on the rounding edge, while single precision falls just
    // below it. Switching to double or reordering the factors can therefore turn 67 into 68.
    EXPECT_EQ(m_team->GetTeamQuality(), 67);
    // +5 absolute and +10 % from the keeper's modifiers: 5 + 130 x 0.45 x 1.1538 x 1.1 = 79.25.
    m_team->SetCardAtSlot(Card(31011), 0);
    EXPECT_EQ(m_team->GetTeamQuality(), 79);
}

// One property and type with the bonuses they should produce. The expected value holds the
// absolute amounts first and the percentages second, each as defence, control, attack.
struct SBonusCase
{
    const char* name;
    int32_t nProp;
    int32_t nType;
    SSkillBonuses expected;
};

class CSkillBonusTest : public testing::TestWithParam<SBonusCase>
{
};

TEST_P(CSkillBonusTest, APropertyAddsToItsSkills)
{
    SSkillBonuses bonuses;
    bonuses.AddModifier(GetParam().nProp, 5, GetParam().nType);
    EXPECT_EQ(bonuses, GetParam().expected);
}

// Type 0 adds to the absolute amounts, types 1 and 2 to the percentages. Property 16 reaches all
// three skills, 17 to 19 one each, and 20 none.
INSTANTIATE_TEST_SUITE_P(Cases, CSkillBonusTest,
                         testing::Values(SBonusCase{"AllAbsolute", 16, 0, {{5, 5, 5}, {0, 0, 0}}},
                                         SBonusCase{"AllPercent", 16, 2, {{0, 0, 0}, {5, 5, 5}}},
                                         SBonusCase{"Defence", 17, 0, {{5, 0, 0}, {0, 0, 0}}},
                                         SBonusCase{"Control", 18, 1, {{0, 0, 0}, {0, 5, 0}}},
                                         SBonusCase{"Attack", 19, 0, {{0, 0, 5}, {0, 0, 0}}},
                                         SBonusCase{"Other", 20, 0, {{0, 0, 0}, {0, 0, 0}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CTeamDataTest, APowerUpExtendsAnActiveModifierAndRestartsAnExpiredOne)
{
    m_team->AddModifier(Powerup(300));
    // The first 600 seconds are still running, so the second powerup lengthens the same entry: the
    // start stays and the duration becomes 1200.
    m_server.nTime = kNow + 100;
    m_team->AddModifier(Powerup(300));
    ASSERT_EQ(m_team->GetModifiers().size(), 1u);
    EXPECT_EQ(m_team->GetModifiers()[0].nStart, kNow);
    EXPECT_EQ(m_team->GetModifiers()[0].nDuration, 1200);
    // One second past the end at kNow + 1200. The modifier gives no bonus even though nothing has
    // purged it yet.
    m_server.nTime = kNow + 1201;
    EXPECT_EQ(m_team->GetTeamModifierBonuses(), SSkillBonuses());
    m_team->AddModifier(Powerup(300));
    EXPECT_EQ(m_team->GetModifiers()[0].nStart, kNow + 1201);
    EXPECT_EQ(m_team->GetModifiers()[0].nDuration, 600);
    // This one adds modifier 3000, which has run out by kNow + 1400; the restarted 3001 lasts
    // until kNow + 1801 and survives the purge.
    m_team->AddModifier(Powerup(301));
    m_server.nTime = kNow + 1400;
    m_team->PurgeExpiredModifiers();
    ASSERT_EQ(m_team->GetModifiers().size(), 1u);
    EXPECT_TRUE(m_team->HasModifier(3001));
    EXPECT_FALSE(m_team->HasModifier(3000));
    EXPECT_EQ(m_team->FindModifier(m_content.GetModifierDef(3001)), &m_team->GetModifiers()[0]);
}

TEST_F(CTeamDataTest, TeamsOfAnOwnerShareTheirModifiers)
{
    CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
    CTeamData::TTeamInitInfo info;
    info.owner = &player;
    std::unique_ptr<CTeamData> pFirst(CGameObjectData::Create<CTeamData>(info));
    std::unique_ptr<CTeamData> pSecond(CGameObjectData::Create<CTeamData>(info));
    // Adding to one team reaches the owner's other teams too, which is why pFirst later holds both
    // this modifier and the one added through the selected team.
    pFirst->AddModifier(Powerup(300));
    EXPECT_EQ(pSecond->GetModifiers(), pFirst->GetModifiers());
    // A team made later copies the selected team's modifiers.
    player.GetTeam()->AddModifier(Powerup(301));
    std::unique_ptr<CTeamData> pThird(CGameObjectData::Create<CTeamData>(info));
    EXPECT_EQ(pThird->GetModifiers(), player.GetTeam()->GetModifiers());
    EXPECT_EQ(pFirst->GetModifiers().size(), 2u);
}

TEST_F(CTeamDataTest, TheStoredFormResolvesCardsInTheLoadingUniverse)
{
    CCardData* pKeeper = Card(31000);
    CCardData* pMid = Card(31001);
    m_team->SetName("Reds");
    m_team->SetCardAtSlot(pKeeper, 0);
    m_team->SetCardAtSlot(pMid, 6);
    // The same card also stays in lineup slot 6: SetBenchCard does not take it out, so its id
    // appears in both saved lists.
    m_team->SetBenchCard(pMid, 2);
    m_team->AddModifier(Powerup(300));
    const std::string strSaved = SaveText(*m_team);
    const std::string strKeeper = std::to_string(pKeeper->GetDataID());
    const std::string strMid = std::to_string(pMid->GetDataID());
    EXPECT_EQ(strSaved, R"({"dataID":)" + std::to_string(m_team->GetDataID()) +
                            R"(,"name":"Reds","isLocal":false,"isEvent":false,"userID":0,"teamCards":[[0,)" +
                            strKeeper + "],[6," + strMid + R"(]],"benchCards":[[2,)" + strMid +
                            R"(]],"formation":7200,"strategy":7100,"activeModifiers":[{"modifierID":3001,)"
                            R"("duration":600,"startTimeStamp":)" +
                            std::to_string(kNow) + "}]}");

    CTeamData loaded;
    // Stored slots name cards only by data id, so the universe to look them up in has to be set
    // before loading.
    m_data.SetLoadingUniverse(kUser);
    std::string strWithUnknown = strSaved;
    // Puts a bench entry with an id no card has ahead of the real one. Loading still succeeds, and
    // slot 3 exists with a null card.
    strWithUnknown.replace(strWithUnknown.find("[[2,"), 4, "[[3,99999],[2,");
    EXPECT_TRUE(LoadText(loaded, strWithUnknown));
    EXPECT_EQ(loaded.GetLineup().at(0), pKeeper);
    EXPECT_EQ(loaded.GetBench().at(3), nullptr);
    EXPECT_EQ(loaded.GetBench().at(2), pMid);
    EXPECT_EQ(loaded.GetModifiers().size(), 1u);
}

TEST_F(CTeamDataTest, UnknownFormationAndStrategyLoadAsNone)
{
    CTeamData loaded;
    m_data.SetLoadingUniverse(kUser);
    // Unlike a team made through Create, a loaded one gets no default formation or strategy.
    // Saving then leaves out both keys, and the empty modifier list as well.
    EXPECT_TRUE(LoadText(loaded, R"({"dataID":900,"formation":1,"strategy":2})"));
    EXPECT_EQ(loaded.GetFormation(), nullptr);
    EXPECT_EQ(loaded.GetStrategy(), nullptr);
    EXPECT_EQ(SaveText(loaded), R"({"dataID":900,"name":"","isLocal":false,"isEvent":false,"userID":0,)"
                                R"("teamCards":[],"benchCards":[]})");
}

TEST_F(CTeamDataTest, TeamWideOperationsVisitLineupAndBench)
{
    CCardData* pKeeper = Card(31000);
    CCardData* pBench = Card(31002);
    m_team->SetCardAtSlot(pKeeper, 0);
    m_team->SetBenchCard(pBench, 0);
    // Energy maps are keyed by a card's data id, while AddXPByCardDef below is keyed by definition
    // id.
    m_team->SpendEnergies({{pKeeper->GetDataID(), 30.0f}, {pBench->GetDataID(), 5.0f}});
    std::map<int32_t, float> energies;
    m_team->GetEnergies(energies);
    const std::map<int32_t, float> expected = {{pKeeper->GetDataID(), 70.0f}, {pBench->GetDataID(), 95.0f}};
    EXPECT_EQ(energies, expected);
    m_team->SetEnergies({{pBench->GetDataID(), 12.0f}});
    EXPECT_EQ(pBench->GetEnergy(), 12.0f);
    m_team->AddXPByCardDef({{31002, 60}});
    EXPECT_EQ(pBench->GetLevel(), 2);
    EXPECT_EQ(pKeeper->GetLevel(), 1);
    m_team->AddXPToAll(100);
    EXPECT_EQ(pKeeper->GetLevel(), 3);
    // A factor of -1 brings back the definition's own skills, although the keeper has reached
    // level 3 by now.
    m_team->ScaleCardSkills(-1);
    EXPECT_EQ(pKeeper->GetSkills(), (CCardData::TSkills{10, 20, 30}));
}
} // namespace
