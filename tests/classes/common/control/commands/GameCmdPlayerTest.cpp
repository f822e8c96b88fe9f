/*
 * Sends player commands through the command manager and reads the effect back from the player
 * data, main data, shared profile, quest records and the fake save service. A refused command
 * shows as a null pointer from AddCommand, while an accepted one returns a result that may still
 * end in a failed state. Each test therefore checks the pointer first and then the values,
 * including those a refusal must leave alone. The fixture starts a new game and adds a shared
 * profile before a test body runs; the team name test also builds a world, because it goes through
 * the player object there.
 */
#include "classes/common/control/commands/GameCmdChangeLastNewShown.h"
#include "classes/common/control/commands/GameCmdChangeMaindataProp.h"
#include "classes/common/control/commands/GameCmdChangeNick.h"
#include "classes/common/control/commands/GameCmdChangePlayerProfile.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"
#include "classes/common/control/commands/GameCmdUpdateEnergyLevels.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CSharedProfileData.h"

#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
using ESave = GameTest::CFakeService::ESave;

// The base class is built first, so NewGame() can already use its members in the initializer list.
// The shared profile is created after the new game.
class GameCmdPlayerTest : public GameTest::CGameTest
{
protected:
    GameCmdPlayerTest() : m_player(NewGame()) { m_data.CreateSharedProfile(); }

    CGamePlayerData& m_player;
};

// The amounts are signed changes, not balances: a negative number spends and a positive one gains.
struct SModifyCase
{
    const char* name;
    int32_t coins;
    int32_t premium;
    std::map<int32_t, int32_t> items;
    bool bAccepted;
};

// The player holds 1000 coins, 20 premium and 3 of item 137.
const SModifyCase kModifyCases[] = {
    {"premiumShort", 0, -21, {}, false},          {"coinsShortDespitePremiumGain", -1001, 100, {}, false},
    {"itemShort", 0, 0, {{137, -4}}, false},      {"exactAmounts", -1000, -20, {{137, -3}}, true},
    {"gains", 10, 5, {{137, 0}, {140, 2}}, true},
};

class GameCmdModifyPlayerTest : public GameCmdPlayerTest, public testing::WithParamInterface<SModifyCase>
{
};

// A command is applied as a whole or not at all. With coins -1001 and premium +100 the coins would
// end at -1, so the premium must stay 20 as well. Spending down to exactly zero is accepted, as
// 1000 - 1000 coins and 3 - 3 items show.
TEST_P(GameCmdModifyPlayerTest, RefusedWhenAnyResourceWouldGoNegative)
{
    const SModifyCase& c = GetParam();
    CGameCmdModifyPlayer::TInitInfo info;
    info.coins = c.coins;
    info.premium = c.premium;
    info.items = c.items;
    info.rewardDaysBack = 1;
    info.consecutiveDaysAdd = 2;
    // Read before the command because the reward time is checked by its shift: one day back is
    // 86400 seconds less.
    const int32_t nRewardTime = m_player.GetRewardTime();
    const bool bAccepted = m_cmdMgr.AddCommand<CGameCmdModifyPlayer>(info) != nullptr;
    EXPECT_EQ(bAccepted, c.bAccepted);
    EXPECT_EQ(m_player.GetCoins(), bAccepted ? 1000 + c.coins : 1000);
    EXPECT_EQ(m_player.GetPremium(), bAccepted ? 20 + c.premium : 20);
    EXPECT_EQ(m_player.GetRewardTime(), bAccepted ? nRewardTime - 86400 : nRewardTime);
    EXPECT_EQ(m_player.GetConsecutiveDays(), bAccepted ? 2 : 0);
    // Item 140 is not held at the start, so its base is 0. In the gains row item 137 stays at 3 +
    // 0 and item 140 ends at 0 + 2.
    for (const auto& [nID, nAmount] : c.items)
        EXPECT_EQ(m_player.GetItemCountById(nID), (nID == 137 ? 3 : 0) + (bAccepted ? nAmount : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCmdModifyPlayerTest, testing::ValuesIn(kModifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The nick has to arrive in three places: main data, its lower case form there, and the shared
// profile.
TEST_F(GameCmdPlayerTest, FirstNickChangeIsFreeAndLaterOnesArePaidAfterTheSave)
{
    CMainData& main = *m_data.GetMainData();
    CGameCmdChangeNick::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    info.blockInput = true;
    info.nick = "Ronaldo";
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdChangeNick>(info), nullptr);
    EXPECT_EQ(main.GetNick(), "Ronaldo");
    EXPECT_EQ(main.GetLowerCaseNick(), "ronaldo");
    EXPECT_EQ(m_data.GetSharedProfile()->GetNick(), "Ronaldo");
    EXPECT_EQ(m_player.GetPremium(), 20);
    EXPECT_EQ(m_service.saves, std::vector<bool>{true});

    // The same info is used again, so this change also saves at once and blocks input. It takes 15
    // premium, from 20 down to 5.
    info.nick = "Pele";
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdChangeNick>(info), nullptr);
    EXPECT_EQ(m_player.GetPremium(), 5);
    // A third change costs 15 more than is held.
    info.nick = "Zico";
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdChangeNick>(info), nullptr);
    EXPECT_EQ(main.GetNick(), "Pele");
    // Frames have to pass before the counts are compared. The check asks that blocks and unblocks
    // balance, whatever their number, so a refused command must not leave input blocked either.
    Frame();
    Frame();
    EXPECT_EQ(m_service.nBlocks, m_service.nUnblocks);
}

// The command itself is accepted here, so the pointer is not null and the failure has to be read
// from the state of the result. The first nick change is free, so an unchanged premium alone would
// prove little; IsNickChanged() staying false shows that the free change was not used up.
TEST_F(GameCmdPlayerTest, FailedOrRefusedSaveRestoresTheNickAndChargesNothing)
{
    CMainData& main = *m_data.GetMainData();
    // Taken once before the loop: the second pass starts from the nick that the first one must
    // have restored.
    const std::string strOld = main.GetNick();
    for (ESave eSave : {ESave::kFailed, ESave::kRefused})
    {
        m_service.eSave = eSave;
        CGameCmdChangeNick::TInitInfo info;
        info.nick = "Ronaldo";
        CGameCommand::TResult* pResult = m_cmdMgr.AddCommand<CGameCmdChangeNick>(info);
        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_FAILED);
        EXPECT_EQ(main.GetNick(), strOld);
        EXPECT_FALSE(main.IsNickChanged());
        EXPECT_EQ(m_player.GetPremium(), 20);
        Frame();
    }
}

// Item 140 is not held, so the first attempt is refused. The quest lists checked at the end hold
// one entry each, which shows that the refused attempt told the quests nothing. questValue travels
// as the second number of the pair {13, 9}.
TEST_F(GameCmdPlayerTest, ProfileChangeSpendsItsItemAndTellsTheQuests)
{
    CGameCmdChangePlayerProfile::TInitInfo info;
    info.profile = m_player.GetProfile();
    info.profile.teamName = "Atletico";
    info.profileItemId = 140;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdChangePlayerProfile>(info), nullptr);
    info.profileItemId = 137;
    info.questValue = 9;
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdChangePlayerProfile>(info), nullptr);
    EXPECT_EQ(m_player.GetProfile().teamName, "Atletico");
    EXPECT_EQ(m_data.GetSharedProfile()->GetTeamProfile().teamName, "Atletico");
    EXPECT_EQ(m_player.GetItemCountById(137), 2);
    EXPECT_EQ(m_quests.questUpdates, std::vector<int>{7});
    EXPECT_EQ(m_quests.valueUpdates, (std::vector<std::pair<int, int>>{{13, 9}}));
}

TEST_F(GameCmdPlayerTest, TeamNameChangeNeedsTheRenameItem)
{
    // The world has to exist first, as the player it returns is dereferenced on the next line.
    MakeWorld();
    CGamePlayer& player = *CGameWorld::GetPlayer();
    ASSERT_NE(player.ChangeTeamName("Real"), nullptr);
    EXPECT_EQ(m_player.GetProfile().teamName, "Real");
    EXPECT_TRUE(player.IsTeamNameChanged());
    // Of the 3 items at the start the first rename took one, so spending two more leaves none for
    // the second rename.
    m_player.SpendResource(137, 2);
    EXPECT_EQ(player.ChangeTeamName("Betis"), nullptr);
    EXPECT_EQ(m_player.GetProfile().teamName, "Real");
}

TEST_F(GameCmdPlayerTest, SmallCommandsChangeTheirOneValue)
{
    CMainData& main = *m_data.GetMainData();
    CGameCmdChangeMaindataProp::TInitInfo prop;
    prop.name = "starterPackPopupShown";
    prop.boolValue = true;
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdChangeMaindataProp>(prop), nullptr);
    EXPECT_TRUE(main.GetBoolProp("starterPackPopupShown"));
    // boolValue is still true from the first use of prop. The command is accepted with this kind,
    // yet no bool property "other" becomes true.
    prop.kind = 2;
    prop.name = "other";
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdChangeMaindataProp>(prop), nullptr);
    EXPECT_FALSE(main.GetBoolProp("other"));

    CGameCmdChangeLastNewShown::TInitInfo news;
    news.newsId = 12;
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdChangeLastNewShown>(news), nullptr);
    EXPECT_EQ(main.GetLastNewShown(), 12);

    // The first energy update only records the time.
    EXPECT_EQ(m_player.GetLastEnergyTS(), 0);
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdUpdateEnergyLevels>(CGameCmdUpdateEnergyLevels::TInitInfo()), nullptr);
    EXPECT_EQ(m_player.GetLastEnergyTS(), RecordTest::kNow);
}
} // namespace
