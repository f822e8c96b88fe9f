/*
 * Moves cards between lineup and bench and changes formation and strategy, then checks the team,
 * the player statistics and what the quests were told. Place() and Change() wrap the two commands
 * and return their result, null when refused. A card is named by its data ID, so a command has to
 * find it among the player's own cards before the team can change. Input blocking is counted as
 * well, because a refused formation change must not block it.
 */
#include "classes/common/control/commands/GameCmdChangeFormation.h"
#include "classes/common/control/commands/GameCmdSetCardToTeam.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CStrategyDef.h"

#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
class GameCmdTeamTest : public GameTest::CGameTest
{
protected:
    GameCmdTeamTest() : m_player(NewGame()), m_team(*m_player.GetTeam())
    {
        m_data.CreateSharedTeam();
        // A second strategy besides the 7100 the team starts with, so that a change of strategy
        // has somewhere to go.
        AddDef<CStrategyDef>(R"({"ID":7101,"type":1,"LDGK":0.5,"LDDF":0.5,"LDMD":0.5,"LDAT":0.5,"LMGK":0.5,
            "LMDF":0.5,"LMMD":0.5,"LMAT":0.5,"LAGK":0.5,"LADF":0.5,"LAMD":0.5,"LAAT":0.5})");
    }

    // A card goes to either a position or a bench slot; the target not meant is passed as -1.
    CGameCommand::TResult* Place(int32_t nCardDataID, int32_t nPosition, int32_t nBenchSlot)
    {
        CGameCmdSetCardToTeam::TSTInitInfo info;
        info.cardDataID = nCardDataID;
        info.position = nPosition;
        info.benchSlot = nBenchSlot;
        return m_cmdMgr.AddCommand<CGameCmdSetCardToTeam>(info);
    }

    // Asks for blocked input each time, so the tests can count blocks and unblocks.
    CGameCommand::TResult* Change(int32_t nFormation, int32_t nStrategy)
    {
        CGameCmdChangeFormation::TInitInfo info;
        info.formationID = nFormation;
        info.strategyID = nStrategy;
        info.blockInput = true;
        return m_cmdMgr.AddCommand<CGameCmdChangeFormation>(info);
    }

    // Has to stay declared above m_team: members are initialised in order of declaration, and the
    // team is taken from the player.
    CGamePlayerData& m_player;
    CTeamData& m_team;
};

// Both pointers are read before the move because the slots change hands: the bench card takes
// position 1 and the former starter its place on the bench. In the pair sent to the quests, 0
// stands for a card placed on a position; the next test gets 1 for the bench.
TEST_F(GameCmdTeamTest, BenchCardDroppedOnAPositionSwapsWithItsOccupant)
{
    CCardData* pBench = m_team.GetBench().at(1);
    CCardData* pStarter = m_team.GetLineup().at(1);
    ASSERT_NE(Place(pBench->GetDataID(), 1, -1), nullptr);
    EXPECT_EQ(m_team.GetLineup().at(1), pBench);
    EXPECT_EQ(m_team.GetBench().at(1), pStarter);
    EXPECT_EQ(m_quests.valueUpdates, (std::vector<std::pair<int, int>>{{11, 0}}));
    EXPECT_TRUE(m_data.GetSharedTeam()->GetTeam() != nullptr);
}

// The new card comes from neither lineup nor bench, so there is no slot to swap into and the
// occupant leaves the team. It still belongs to the player, which is why it can be put on bench
// slot 4 straight after.
TEST_F(GameCmdTeamTest, OtherCardDroppedOnAPositionPushesItsOccupantOut)
{
    CCardData* pNew = m_player.AddCard(30000, false);
    CCardData* pStarter = m_team.GetLineup().at(2);
    ASSERT_NE(Place(pNew->GetDataID(), 2, -1), nullptr);
    EXPECT_EQ(m_team.GetLineup().at(2), pNew);
    EXPECT_FALSE(m_team.ContainsCard(pStarter, true));

    ASSERT_NE(Place(pStarter->GetDataID(), -1, 4), nullptr);
    EXPECT_EQ(m_team.GetBench().at(4), pStarter);
    EXPECT_EQ(m_quests.valueUpdates.back(), (std::pair<int, int>{11, 1}));
}

// The foreign card uses the valid definition 30000 but was not added to the player, so a valid
// definition alone is not enough. The test keeps ownership of it, as no command takes it over.
TEST_F(GameCmdTeamTest, CardsThatAreNotThePlayersOwnAreRefused)
{
    std::unique_ptr<CCardData> pForeign(CGameObjectData::Create<CCardData>(CCardData::TCDInitInfo(30000, true, false)));
    EXPECT_EQ(Place(pForeign->GetDataID(), 1, -1), nullptr);
    EXPECT_EQ(Place(424242, 1, -1), nullptr);
    EXPECT_FALSE(m_team.ContainsCard(pForeign.get(), true));
}

struct SFormationCase
{
    const char* name;
    int32_t nFormation;
    int32_t nStrategy;
    bool bAccepted;
    int32_t nFormationChanges;
    int32_t nStrategyChanges;
    // The second number of the quest pair. A change of strategy gives 1 even when the formation
    // changes with it, a change of formation alone gives 0. The -1 of the refused rows is not
    // compared.
    int nKind;
};

// The team plays 4-4-2 (7200) with strategy 7100.
const SFormationCase kFormationCases[] = {
    {"unknownFormation", 4242, 7100, false, 0, 0, -1},
    {"unknownStrategy", 7200, 4242, false, 0, 0, -1},
    {"formationOnly", 7201, 7100, true, 1, 0, 0},
    {"strategyOnly", 7200, 7101, true, 0, 1, 1},
    {"both", 7202, 7101, true, 1, 1, 1},
    {"neither", 7200, 7100, true, 0, 0, CGameCmdChangeFormation::kNoChange},
};

class GameCmdChangeFormationTest : public GameCmdTeamTest, public testing::WithParamInterface<SFormationCase>
{
};

// An accepted command reports to the quests even when nothing changed, as in the "neither" row,
// and the statistics count each kind of change separately.
TEST_P(GameCmdChangeFormationTest, CountsTheChangesAndTellsTheirKind)
{
    const SFormationCase& c = GetParam();
    const size_t nLineup = m_team.GetLineup().size();
    EXPECT_EQ(Change(c.nFormation, c.nStrategy) != nullptr, c.bAccepted);
    EXPECT_EQ(m_player.GetStats().formChng, c.nFormationChanges);
    EXPECT_EQ(m_player.GetStats().straChng, c.nStrategyChanges);
    // A refusal must leave no trace: no quest update, the old formation and no blocked input, so
    // there is no unblock to wait for.
    if (!c.bAccepted)
    {
        EXPECT_TRUE(m_quests.valueUpdates.empty());
        EXPECT_EQ(m_team.GetFormation()->GetID(), 7200);
        EXPECT_EQ(m_service.nBlocks, 0);
        return;
    }
    EXPECT_EQ(m_team.GetFormation()->GetID(), c.nFormation);
    EXPECT_EQ(m_team.GetStrategy()->GetID(), c.nStrategy);
    EXPECT_EQ(m_quests.valueUpdates, (std::vector<std::pair<int, int>>{{12, c.nKind}}));
    // A new formation drops the cards that no longer fit their slots.
    EXPECT_EQ(m_team.GetLineup().size() < nLineup, c.nFormationChanges == 1);
    // The unblock is expected once a frame has passed, also when neither value changed.
    Frame();
    EXPECT_EQ(m_service.nUnblocks, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCmdChangeFormationTest, testing::ValuesIn(kFormationCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
