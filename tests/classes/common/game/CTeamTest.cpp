/*
 * Checks how a live team follows its data record: which events it fires, when, and what it
 * recomputes. The fixture creates a CTeam over the new game's team record; a test then edits the
 * record or a card and calls Frame(), which advances the time manager the team is registered with.
 * Edits fire nothing until that call, so checks of their effect must come after a Frame().
 */
#include "classes/common/game/CTeam.h"

#include "classes/common/data/CCardData.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/game/CTeamPlayer.h"

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
using GameTest::CGameTest;

// The team's events, in the order they fired.
class CEventLog
{
public:
    explicit CEventLog(CTeam& team)
    {
        m_strength.Connect(team.GetEvents()->OnStrengthChanged, {this, &CEventLog::OnStrength});
        m_players.Connect(team.GetEvents()->OnPlayersChanged, {this, &CEventLog::OnPlayers});
        m_changed.Connect(team.GetEvents()->OnChanged, {this, &CEventLog::OnChanged});
    }
    std::string strEvents;

private:
    // Each event appends its name and a trailing space, so one string compare checks both order
    // and number.
    void OnStrength(CTeam*) { strEvents += "strength "; }
    void OnPlayers(CTeam*) { strEvents += "players "; }
    void OnChanged(CTeam*) { strEvents += "changed "; }
    TEventListener<CTeam*> m_strength;
    TEventListener<CTeam*> m_players;
    TEventListener<CTeam*> m_changed;
};

// The record belongs to the base's game environment and is only referenced here, while the team is
// owned. Members are destroyed before bases, so the team goes while its record and the time
// manager still exist.
class CTeamTest : public CGameTest
{
protected:
    CTeamTest() : m_record(*NewGame().GetTeam())
    {
        CTeam::TInitInfo info;
        info.data = &m_record;
        m_pTeam.reset(CTeam::Create(info));
    }

    CTeamData& m_record;
    std::unique_ptr<CTeam> m_pTeam;
};

TEST_F(CTeamTest, FitPlayersInTheirPositionsGiveTheRecordsStrength)
{
    EXPECT_EQ(m_pTeam->GetLineup().size(), m_record.GetLineup().size());
    EXPECT_EQ(m_pTeam->GetBench().size(), 2u);
    EXPECT_EQ(m_pTeam->GetBench().begin()->second->GetLineupSlot(), -1);
    const CTeamData::TLines lines = m_record.ComputeStrength(false, false);
    EXPECT_EQ(m_pTeam->GetStrength(), (CTeam::TStrength{lines[0], lines[1], lines[2]}));
    EXPECT_GT(m_pTeam->GetStrength()[0], 0);
    EXPECT_FALSE(m_pTeam->HasBoost());
    EXPECT_FALSE(m_pTeam->HasInjuredPlayer());
    EXPECT_TRUE(m_service.Time().HasUpdatableObj(m_pTeam.get()));

    CTeamPlayer* pKeeper = m_pTeam->GetTeamPlayer(0);
    ASSERT_NE(pKeeper, nullptr);
    EXPECT_EQ(m_pTeam->GetCardSlot(*pKeeper), 0);
    EXPECT_EQ(m_pTeam->GetCardSlot(*m_pTeam->GetBench().begin()->second), -1);
    EXPECT_TRUE(m_pTeam->HasCard(*pKeeper, false));
    EXPECT_EQ(m_pTeam->GetTeamPlayer(42), nullptr);
}

TEST_F(CTeamTest, RecordChangesOfAFrameRebuildOnceAndFireEachEventOnce)
{
    CEventLog log(*m_pTeam);
    CCardData* pBenchCard = m_record.GetBench().begin()->second;
    m_record.SetCardAtSlot(pBenchCard, 1);
    m_record.SetFormation(m_record.GetFormation(), m_record.GetStrategy());
    m_record.SetBenchCard(nullptr, 5);
    EXPECT_EQ(log.strEvents, "");
    Frame();
    // Three edits collapse into one rebuild; the players are announced before the strength, and
    // the general change comes last. The second Frame() adds nothing, since no edit is left
    // pending.
    EXPECT_EQ(log.strEvents, "players strength changed ");
    EXPECT_EQ(m_pTeam->GetTeamPlayer(1)->GetCardData(), pBenchCard);
    // The flat line-up is rebuilt with the players.
    ASSERT_EQ(m_pTeam->GetLineupSlots().size(), m_pTeam->GetLineup().size());
    for (const CTeam::TLineupSlot& slot : m_pTeam->GetLineupSlots())
        EXPECT_EQ(slot.player, m_pTeam->GetTeamPlayer(slot.slot)) << slot.slot;
    Frame();
    EXPECT_EQ(log.strEvents, "players strength changed ");
}

TEST_F(CTeamTest, CardChangesOnlyRecomputeTheStrength)
{
    CEventLog log(*m_pTeam);
    const CTeam::TStrength before = m_pTeam->GetStrength();
    CTeamPlayer* pPlayer = m_pTeam->GetTeamPlayer(1);
    // Energy 10 is under the cardTiredThreshold of 20 in the environment's MatchDefs.json, which
    // also sets an injuredPenalty of 0.3. Neither change alters who plays, so no players event is
    // expected and pPlayer must stay the same object.
    pPlayer->GetCardData()->SetEnergy(10.0f);
    (void)pPlayer->GetCardData()->Injure();
    Frame();
    EXPECT_EQ(log.strEvents, "strength changed ");
    EXPECT_EQ(m_pTeam->GetTeamPlayer(1), pPlayer);
    EXPECT_LT(m_pTeam->GetStrength()[0], before[0]);
    EXPECT_TRUE(m_pTeam->HasInjuredPlayer());
}

TEST_F(CTeamTest, ActiveTeamModifiersRaiseTheLinesAndSetTheBoost)
{
    const CTeam::TStrength before = m_pTeam->GetStrength();
    const auto* pPowerup = m_content.GetDef<CPowerupDef>(300);
    ASSERT_NE(pPowerup, nullptr);
    m_record.AddModifier(*pPowerup);
    Frame();
    EXPECT_TRUE(m_pTeam->HasBoost());
    EXPECT_EQ(m_pTeam->GetStrength()[2], before[2] + 5);
}

TEST_F(CTeamTest, ATeamWithoutFormationHasNoPositionsAndNoStrength)
{
    CTeamData record;
    CCardData* pCard = m_record.GetLineup().at(1);
    // Formation 999 matches no definition, so the record loads but its formation stays null. The
    // card pair is slot 1 and the ID of a card from the fixture's line-up.
    const std::string strText = R"({"dataID":9000,"name":"Lost","formation":999,"strategy":7100,"teamCards":[[1,)" +
                                std::to_string(pCard->GetDataID()) + "]]}";
    ASSERT_TRUE(RecordTest::LoadText(record, strText));
    ASSERT_EQ(record.GetFormation(), nullptr);
    // The capture has to be in place before Create(), or warnings logged while the team is built
    // would be missed.
    CLogCapture log;
    CTeam::TInitInfo info;
    info.data = &record;
    std::unique_ptr<CTeam> pTeam(CTeam::Create(info));
    ASSERT_NE(pTeam->GetTeamPlayer(1), nullptr);
    EXPECT_EQ(pTeam->GetTeamPlayer(1)->GetSlotPosition(), -1);
    EXPECT_EQ(pTeam->GetStrength(), (CTeam::TStrength{0, 0, 0}));
    EXPECT_TRUE(
        log.Contains("WARN: CTeamPlayer::PositionOfSlot(): team 9000 has no formation: slot 1 has no position"));
    EXPECT_TRUE(log.Contains("WARN: CTeam::ComputeStrength(): team 9000 has no formation: strengths 0"));
}

TEST_F(CTeamTest, ReleaseLeavesTheTimeManagerAndTheRecord)
{
    // The address is kept only to look it up in the time manager; the team it pointed to is gone
    // after reset().
    CTeam* pRaw = m_pTeam.get();
    m_pTeam.reset();
    EXPECT_FALSE(m_service.Time().HasUpdatableObj(pRaw));
    EXPECT_EQ(m_record.OnChanged.GetListenerCount(), 0u);
}
} // namespace
