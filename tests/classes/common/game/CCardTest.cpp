/*
 * Checks how a card's skills shrink in a match through booking, tiredness, injury and playing out
 * of position, and how energy and sanctions change. Cards are built over the player's own card
 * records, either alone or as the player of a team slot. A lone card scales each skill and the
 * total separately, while a team player also applies a position factor and sums the results, so
 * the two totals round differently.
 */
#include "classes/common/game/CCard.h"

#include "classes/common/data/CCardData.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"

#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
using GameTest::CGameEnvironment;

constexpr int32_t kGoalkeeper = 31000;
// A midfielder of skills 25, 25, 20.
constexpr int32_t kMidfielder = 31001;

// A team that counts its players becoming tired.
class CTiredCountingTeam : public CTeam
{
public:
    // Each call is kept, including repeated ones for the same player, so the tests can tell one
    // notice from several.
    void OnPlayerTired(CTeamPlayer* pPlayer) override { tired.push_back(pPlayer); }
    std::vector<CTeamPlayer*> tired;
};

// The environment is the base class and so is ready before the constructor calls NewGame for the
// player.
class CCardFixture : public CGameEnvironment
{
public:
    CCardFixture() : m_player(NewGame()) {}

    // A card object over the player's card of the definition, with the energy, injury and sanction given.
    std::unique_ptr<CCard> MakeCard(int32_t nDefID, float fEnergy = 100.0f, bool bInjured = false, int nSanction = 0)
    {
        CCardData* pData = m_player.AddCard(nDefID, false);
        // Energy and injury are set on the record before the card is created over it; the sanction
        // belongs to the card and is added afterwards.
        pData->SetEnergy(fEnergy);
        if (bInjured)
            (void)pData->Injure();
        CCard::TInitInfo info;
        info.data = pData;
        std::unique_ptr<CCard> pCard(CCard::Create(info));
        (void)pCard->AddSanction(nSanction);
        return pCard;
    }

    // A team of its own record (a 4-4-2) with the card at the line-up slot.
    std::unique_ptr<CTiredCountingTeam> MakeTeam(int32_t nDefID, int nSlot, float fEnergy = 100.0f)
    {
        CTeamData::TTeamInitInfo teamInfo;
        teamInfo.owner = &m_player;
        // The record belongs to the fixture and outlives the returned team. A second call in the
        // same test frees the record the earlier team was built on, so use one team at a time.
        m_pRecord.reset(CGameObjectData::Create<CTeamData>(teamInfo));
        CCardData* pData = m_player.AddCard(nDefID, false);
        pData->SetEnergy(fEnergy);
        // The card is put in its slot before Init, so the team finds it there when it is set up
        // from the record.
        m_pRecord->SetCardAtSlot(pData, nSlot);
        auto pTeam = std::make_unique<CTiredCountingTeam>();
        CTeam::TInitInfo info;
        info.data = m_pRecord.get();
        (void)pTeam->Init(info);
        return pTeam;
    }

    CGamePlayerData& m_player;
    std::unique_ptr<CTeamData> m_pRecord;
};

class CCardTest : public testing::Test, protected CCardFixture
{
};

struct SFactorCase
{
    const char* name;
    int nSanction;
    float fEnergy;
    bool bInjured;
    float fFactor;
    // Each skill is cut to a whole number by itself: 20 at 0.8 * 0.6 is 9.6 and becomes 9.
    std::array<int, 3> skills;
    // The total is scaled from the full 70 and cut once: 70 * 0.24 is 16.8 and becomes 16, though
    // here the skills add up to 16 too.
    int nTotal;
};

// Booking 0.8, tiredness (energy 20 or less) 0.6, injury 0.3 over skills 25, 25, 20.
const SFactorCase kFactorCases[] = {
    {"fit", 0, 100.0f, false, 1.0f, {25, 25, 20}, 70},
    {"booked", 1, 100.0f, false, 0.8f, {20, 20, 16}, 56},
    {"sentOff", 2, 100.0f, false, 0.0f, {0, 0, 0}, 0},
    {"tired", 0, 20.0f, false, 0.6f, {15, 15, 12}, 42},
    {"notYetTired", 0, 20.5f, false, 1.0f, {25, 25, 20}, 70},
    // Each skill is truncated on its own: 7 + 7 + 6 against a total of 21.
    {"injured", 0, 100.0f, true, 0.3f, {7, 7, 6}, 21},
    {"bookedAndTired", 1, 10.0f, false, 0.8f * 0.6f, {12, 12, 9}, 33},
    {"bookedAndInjured", 1, 100.0f, true, 0.8f * 0.3f, {6, 6, 4}, 16},
};

class CCardFactorTest : public testing::TestWithParam<SFactorCase>, protected CCardFixture
{
};

TEST_P(CCardFactorTest, FactorsApplyToEachSkillAndToTheTotal)
{
    const SFactorCase& c = GetParam();
    std::unique_ptr<CCard> pCard = MakeCard(kMidfielder, c.fEnergy, c.bInjured, c.nSanction);
    EXPECT_FLOAT_EQ(pCard->GetPerformanceFactor(), c.fFactor);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pCard->GetSkill(i, true), c.skills[i]) << "skill " << i;
        EXPECT_EQ(pCard->GetSkill(i, false), pCard->GetCardData()->GetSkills()[i]);
    }
    EXPECT_EQ(pCard->GetTotalSkill(true), c.nTotal);
    EXPECT_EQ(pCard->GetTotalSkill(false), 70);
    // An index outside 0 to 2 gives 0 on either side, with or without the factors.
    EXPECT_EQ(pCard->GetSkill(3, false), 0);
    EXPECT_EQ(pCard->GetSkill(-1, true), 0);
    // Only injury and energy decide this. A card that was sent off has a factor of 0 but still
    // counts as able to play here.
    EXPECT_EQ(pCard->CanPlay(), !c.bInjured && c.fEnergy > 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CCardFactorTest, testing::ValuesIn(kFactorCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SPositionCase
{
    const char* name;
    int nSlot;
    int nSanction;
    // 0 is the goalkeeper, 1 a defender and 2 a midfielder; in the 4-4-2 these cases use slots 0,
    // 1 and 6.
    int nPosition;
    std::array<int, 3> skills;
};

// The midfielder as a defender plays at 0.7: each skill is floored after the card's own truncation.
const SPositionCase kPositionCases[] = {
    {"ownPosition", 6, 0, 2, {25, 25, 20}},
    {"asDefender", 1, 0, 1, {17, 17, 14}},
    {"asDefenderBooked", 1, 1, 1, {14, 14, 11}},
    {"asGoalkeeper", 0, 0, 0, {2, 2, 2}},
};

class CTeamPlayerPositionTest : public testing::TestWithParam<SPositionCase>, protected CCardFixture
{
};

TEST_P(CTeamPlayerPositionTest, PositionFactorIsFlooredPerSkill)
{
    const SPositionCase& c = GetParam();
    auto pTeam = MakeTeam(kMidfielder, c.nSlot);
    CTeamPlayer* pPlayer = pTeam->GetTeamPlayer(c.nSlot);
    ASSERT_NE(pPlayer, nullptr);
    (void)pPlayer->AddSanction(c.nSanction);
    EXPECT_EQ(pPlayer->GetSlotPosition(), c.nPosition);
    int nSum = 0;
    for (int i = 0; i < 3; ++i)
    {
        // Rounding happens twice. Booked as a defender, 20 becomes 16 at 0.8, then 11.2 at 0.7,
        // which is floored to 11.
        EXPECT_EQ(pPlayer->GetSkill(i, true), c.skills[i]) << "skill " << i;
        nSum += c.skills[i];
    }
    // The total is the sum of the floored skills, 17 + 17 + 14 = 48 for the defender, and not 70 *
    // 0.7 = 49.
    EXPECT_EQ(pPlayer->GetTotalSkill(true), nSum);
}

INSTANTIATE_TEST_SUITE_P(Cases, CTeamPlayerPositionTest, testing::ValuesIn(kPositionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The level stays between 0 and 2, and AddSanction returns the new level, not the change. A
// goalkeeper stays at 0 whatever is added.
TEST_F(CCardTest, SanctionsSaturateAndSpareGoalkeepers)
{
    std::unique_ptr<CCard> pKeeper = MakeCard(kGoalkeeper);
    EXPECT_EQ(pKeeper->AddSanction(1), 0);
    EXPECT_EQ(pKeeper->AddSanction(2), 0);
    EXPECT_EQ(pKeeper->GetSanction(), 0);

    std::unique_ptr<CCard> pCard = MakeCard(kMidfielder);
    EXPECT_EQ(pCard->AddSanction(1), 1);
    EXPECT_EQ(pCard->AddSanction(1), 2);
    EXPECT_EQ(pCard->AddSanction(1), 2);
    EXPECT_EQ(pCard->AddSanction(-1), 1);
    EXPECT_EQ(pCard->AddSanction(-5), 0);
}

TEST_F(CCardTest, SpentEnergyStopsAtZeroAndTellsTheTeamOnceWhenTired)
{
    auto pTeam = MakeTeam(kMidfielder, 6, 50.0f);
    CTeamPlayer* pPlayer = pTeam->GetTeamPlayer(6);
    ASSERT_NE(pPlayer, nullptr);
    pPlayer->SpendEnergy(25.0f);
    EXPECT_FLOAT_EQ(pPlayer->GetEnergy(), 25.0f);
    EXPECT_TRUE(pTeam->tired.empty());
    // 25 - 5 reaches exactly 20, which already counts as tired, so the team is told here.
    pPlayer->SpendEnergy(5.0f);
    EXPECT_EQ(pTeam->tired, std::vector<CTeamPlayer*>{pPlayer});
    pPlayer->SpendEnergy(500.0f);
    EXPECT_EQ(pPlayer->GetEnergy(), 0.0f);
    // Further spending while already tired does not tell the team again.
    EXPECT_EQ(pTeam->tired.size(), 1u);
    // The record keeps its energy; only the match spends it.
    EXPECT_FLOAT_EQ(pPlayer->GetCardData()->GetEnergy(), 50.0f);
    // The qualified call reaches the CCard version, which still gives the 50 of the record and not
    // the energy spent in the match.
    EXPECT_FLOAT_EQ(pPlayer->CCard::GetEnergy(), 50.0f);
}

TEST_F(CCardTest, BenchPlayersPlayAtFullFactorAndPreviewOtherSlots)
{
    auto pTeam = MakeTeam(kMidfielder, 6);
    CTeamPlayer* pPlayer = pTeam->GetTeamPlayer(6);
    ASSERT_NE(pPlayer, nullptr);
    // The preview works out position 1 without moving the player, as the unchanged slot position
    // on the next line shows.
    EXPECT_EQ(pPlayer->GetTotalSkillAtPosition(1), 48);
    EXPECT_EQ(pPlayer->GetSlotPosition(), 2);
    // A position of -1 takes the player out of the line-up, so no position factor lowers the
    // skills and the total is the full 70.
    pPlayer->SetLineupPosition(-1);
    EXPECT_EQ(pPlayer->GetPositionFactor(), 1.0f);
    EXPECT_EQ(pPlayer->GetTotalSkill(true), 70);
}

// Each Init accepts only its own kind of information record. Both the plain base and the record of
// another class end in an exception instead of a failed return value.
TEST_F(CCardTest, WrongInitInfoIsABadCast)
{
    CCard card;
    EXPECT_THROW((void)card.Init(CGameObject::TInitInfoBase()), std::bad_cast);
    CTeam team;
    CCard::TInitInfo cardInfo;
    EXPECT_THROW((void)team.Init(cardInfo), std::bad_cast);
}
} // namespace
