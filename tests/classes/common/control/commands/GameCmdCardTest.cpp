/*
 * Exercises the commands that sell, fuse, rename, injure, heal and recover a player's cards. A
 * test places a card, fills the command's init info and hands it to the command manager; a null
 * return means the command was refused, and then cards, coins and items must be unchanged.
 * Accepted commands take effect inside AddCommand, so most checks follow at once, while a listener
 * on the result needs a later Frame(). All tests share the fixture's player, who starts with 1000
 * coins and 20 premium.
 */
#include "classes/common/control/commands/GameCmdCardsFussion.h"
#include "classes/common/control/commands/GameCmdModifyCard.h"
#include "classes/common/control/commands/GameCmdModifyInjury.h"
#include "classes/common/control/commands/GameCmdRecoverCard.h"
#include "classes/common/control/commands/GameCmdSellCards.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/game/CCard.h"

#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
class GameCmdCardTest : public GameTest::CGameTest
{
protected:
    GameCmdCardTest() : m_player(NewGame())
    {
        // Item 132 gets a definition but no stock, so a test that needs it must add it to the
        // player first.
        AddDef<CItemDef>(R"({"ID":132,"category":3})");
        // A card whose category has no card of the content: a fusion of it has no candidate.
        AddDef<CCardDef>(RecordTest::CardJson(39000, 2, 9, "ESP", {300, 300, 300}, {300, 300, 300}));
    }

    // The player's card of the definition with the copies given.
    CCardData& Card(int32_t nDefID, int32_t nCopies = 1)
    {
        CCardData* pCard = m_player.AddCard(nDefID, false);
        // SetCopies replaces the count instead of adding to it, so a repeated Card(30000, 2) gives
        // two copies again even after a fusion took one.
        pCard->SetCopies(nCopies);
        return *pCard;
    }

    // A card of the definition filed for this session only, as other players' cards are.
    CCardData& ForeignCard(int32_t nDefID)
    {
        // The fixture owns this card. A second call destroys the earlier one, so references from a
        // former call must not be used after it.
        m_foreign.reset(CGameObjectData::Create<CCardData>(CCardData::TCDInitInfo(nDefID, true, false)));
        return *m_foreign;
    }

    CGamePlayerData& m_player;
    // Destroyed before the base class, so the card goes while the game environment it was filed in
    // still exists.
    std::unique_ptr<CCardData> m_foreign;
};

struct SSellCase
{
    // Becomes the suffix of the test name, so it must be unique and hold only characters that
    // googletest accepts there.
    const char* name;
    int32_t nAmount;
    bool bAccepted;
};

// The amounts apply to a card with four copies: selling 3 leaves the one that must stay and is the
// largest accepted amount, while selling 4 would leave none.
const SSellCase kSellCases[] = {
    {"none", 0, false}, {"negative", -2, false}, {"allCopies", 4, false}, {"allButOne", 3, true}, {"one", 1, true},
};

// WithParamInterface adds GetParam() to a fixture that is already a test; TestWithParam would
// bring in a second testing::Test base.
class GameCmdSellCardsTest : public GameCmdCardTest, public testing::WithParamInterface<SSellCase>
{
};

TEST_P(GameCmdSellCardsTest, OneCopyAlwaysStays)
{
    const SSellCase& c = GetParam();
    // Category 2 (silver) sells at 300 a copy.
    CCardData& card = Card(30000, 4);
    CGameCmdSellCards::TInitInfo info;
    info.cardDataID = card.GetDataID();
    info.amount = c.nAmount;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdSellCards>(info) != nullptr, c.bAccepted);
    // For an amount of 3 the card keeps 4 - 3 = 1 copy and the player has 1000 + 3 * 300 = 1900
    // coins. A refusal leaves 4 copies and 1000 coins.
    EXPECT_EQ(card.GetCopies(), c.bAccepted ? 4 - c.nAmount : 4);
    EXPECT_EQ(m_player.GetCoins(), c.bAccepted ? 1000 + 300 * c.nAmount : 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCmdSellCardsTest, testing::ValuesIn(kSellCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameCmdCardTest, CommandsRefuseCardsThatAreNotThePlayersOwn)
{
    const int32_t nForeign = ForeignCard(30000).GetDataID();
    CGameCmdSellCards::TInitInfo sell;
    sell.cardDataID = nForeign;
    sell.amount = 1;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdSellCards>(sell), nullptr);
    CGameCmdModifyInjury::TInitInfo injury;
    injury.cardDataID = nForeign;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdModifyInjury>(injury), nullptr);
    CGameCmdCardsFussion::SGCCFInitInfo fusion;
    // A single entry is a valid fusion for an owned card, as the repeatable draw test shows, so
    // the number of entries is not the reason for this refusal.
    fusion.cardDataIDs = {nForeign};
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdCardsFussion>(fusion), nullptr);
    CGameCmdRecoverCard::TInitInfo recover;
    recover.cardDataID = nForeign;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdRecoverCard>(recover), nullptr);
    EXPECT_FALSE(m_foreign->IsInjured());

    // The card object never asks to injure a foreign card.
    CCard::TInitInfo cardInfo;
    cardInfo.data = m_foreign.get();
    std::unique_ptr<CCard> pCard(CCard::Create(cardInfo));
    pCard->Injure();
    // An empty queue shows that no command was even tried, which the card's state alone could not
    // tell from a refused one.
    EXPECT_EQ(m_cmdMgr.GetQueuedCount(), 0u);
    EXPECT_FALSE(m_foreign->IsInjured());
}

TEST_F(GameCmdCardTest, FusionTakesItsPriceAndOneCopyPerEntryAndAddsADrawnCard)
{
    // Totals 60 and 70: average 65, price 10, window 65 to 75 without the two sources.
    CCardData& a = *m_player.FindCard(20000);
    CCardData& b = Card(31001);
    CGameCmdCardsFussion::SGCCFInitInfo info;
    info.mode = CGameCommand::kModeSaveSoon;
    info.blockInput = true;
    info.cardDataIDs = {a.GetDataID(), b.GetDataID()};
    // Vetting only asks: it takes no copies or coins and leaves this info fit for the AddCommand
    // that follows.
    EXPECT_EQ(CGameCmdMgr::CanExecute<CGameCmdCardsFussion>(info), 1);
    CGameCommand::TResult* pResult = m_cmdMgr.AddCommand<CGameCmdCardsFussion>(info);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(a.GetCopies(), 0);
    EXPECT_EQ(b.GetCopies(), 0);
    // The price of 10 is charged once for the whole fusion, not per entry: 1000 - 10 = 990.
    EXPECT_EQ(m_player.GetCoins(), 990);
    struct SCatch
    {
        CCardData* pNew = nullptr;
        void On(CKeloLatentResult* p)
        {
            // GetResult() gives a pointer to the stored result pointer, hence the dereference
            // before the cast. The new card is copied out here because the result is only read
            // during the callback.
            const auto* pValue = *static_cast<CGameCommand::TResult*>(p)->GetResult();
            pNew = static_cast<const CGameCmdCardsFussion::TCmdResult*>(pValue)->newCard;
        }
    } caught;
    // The listener must be attached before Frame(), which completes the result, and caught must
    // outlive that call.
    pResult->AddListener(SDelegate(&caught, &SCatch::On));
    Frame();
    ASSERT_NE(caught.pNew, nullptr);
    const int32_t nTotal = caught.pNew->GetCardDef()->GetTotalSkill();
    EXPECT_GE(nTotal, 65);
    EXPECT_LE(nTotal, 75);
    EXPECT_NE(caught.pNew->GetDefID(), 20000);
    EXPECT_NE(caught.pNew->GetDefID(), 31001);
    // Mode 1: finished by the save it asked for.
    EXPECT_EQ(m_service.saves, std::vector<bool>{false});
    // blockInput must be balanced: one block when the command starts and one unblock when it ends,
    // or input would stay locked.
    EXPECT_EQ(m_service.nBlocks, 1);
    EXPECT_EQ(m_service.nUnblocks, 1);
}

TEST_F(GameCmdCardTest, FusionIsRefusedWhenItCannotBeDone)
{
    CCardData& a = Card(30000, 1);
    CGameCmdCardsFussion::SGCCFInitInfo info;
    // An empty list of cards is refused.
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdCardsFussion>(info), nullptr);
    // Each entry takes one copy, so naming the same card twice needs two copies, and this card has
    // one.
    info.cardDataIDs = {a.GetDataID(), a.GetDataID()};
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdCardsFussion>(info), nullptr);
    info.cardDataIDs = {a.GetDataID(), 424242};
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdCardsFussion>(info), nullptr);
    // Leaves 5 coins. One copy is enough for the single entry below, so only the price of 100
    // stands in the way.
    m_player.AddCoins(-995);
    info.cardDataIDs = {a.GetDataID()};
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdCardsFussion>(info), nullptr);
    EXPECT_EQ(a.GetCopies(), 1);
}

TEST_F(GameCmdCardTest, FusionWithoutACandidateFailsAndTakesNothing)
{
    CCardData& odd = Card(39000, 2);
    CGameCmdCardsFussion::SGCCFInitInfo info;
    info.cardDataIDs = {odd.GetDataID()};
    CGameCommand::TResult* pResult = m_cmdMgr.AddCommand<CGameCmdCardsFussion>(info);
    // The command passes the vetting and fails only while it runs, so there is a result in the
    // failed state instead of a null pointer.
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_FAILED);
    // A draw that finds nothing must leave copies and coins alone, so a change to the order of
    // drawing and paying has to keep this.
    EXPECT_EQ(odd.GetCopies(), 2);
    EXPECT_EQ(m_player.GetCoins(), 1000);
}

TEST_F(GameCmdCardTest, FusionDrawsAreRepeatableFromTheSameSeed)
{
    std::vector<int32_t> picks;
    for (int i = 0; i < 2; ++i)
    {
        // Resetting the generator in each round is what makes the two draws comparable; the second
        // would otherwise continue the sequence of the first.
        m_random.SetState(777u);
        CCardData& a = Card(30000, 2);
        CGameCmdCardsFussion::SGCCFInitInfo info;
        info.cardDataIDs = {a.GetDataID()};
        // Driven by hand in the order Init, CanExecute, Run, so that the command is still there
        // afterwards and its average, price and result can be read.
        CGameCmdCardsFussion command;
        (void)command.Init(info);
        ASSERT_EQ(command.CanExecute(), 1);
        (void)command.Run();
        ASSERT_NE(static_cast<const CGameCmdCardsFussion::TCmdResult*>(command.GetResult())->newCard, nullptr);
        picks.push_back(static_cast<const CGameCmdCardsFussion::TCmdResult*>(command.GetResult())->newCard->GetDefID());
        // The window of 90 to 100 holds no card but the excluded source: the fallback is category 2.
        EXPECT_EQ(command.GetAverageSkill(), 90);
        EXPECT_EQ(command.GetPrice(), 100);
    }
    // Comparing the rounds keeps the test independent of which card the seed happens to pick.
    EXPECT_EQ(picks[0], picks[1]);
    EXPECT_EQ(m_content.GetDef<CCardDef>(picks[0])->GetCategory(), 2);
}

TEST_F(GameCmdCardTest, RenameNeedsTheCostItem)
{
    CCardData& card = Card(30000);
    CGameCmdModifyCard::TGCMCInitInfo info;
    info.cardDataID = card.GetDataID();
    info.name = "Leo";
    info.surname = "Messi";
    // Item 132 is defined but not held, so the rename is refused and the name must stay as it was.
    info.costItemID = 132;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdModifyCard>(info), nullptr);
    EXPECT_NE(card.GetName(), "Leo");
    info.costItemID = 137;
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdModifyCard>(info), nullptr);
    EXPECT_EQ(card.GetName(), "Leo");
    EXPECT_EQ(card.GetSurname(), "Messi");
    EXPECT_EQ(m_player.GetItemCountById(137), 2);
}

TEST_F(GameCmdCardTest, InjuryGivesWholeDaysAndHealingCostsPremium)
{
    CCardData& card = Card(31000);
    // Lowered first so that the injury's reset to 100 can be seen.
    card.SetEnergy(40.0f);
    CGameCmdModifyInjury::TInitInfo info;
    info.cardDataID = card.GetDataID();
    CGameCommand::TResult* pResult = m_cmdMgr.AddCommand<CGameCmdModifyInjury>(info);
    ASSERT_NE(pResult, nullptr);
    EXPECT_TRUE(card.IsInjured());
    EXPECT_EQ(card.GetEnergy(), 100.0f);
    // Two whole days, 172800 seconds.
    EXPECT_EQ(card.GetInjuryFinish() - card.GetInjuryStart(), 2 * 86400);
    EXPECT_EQ(m_player.GetStats().injCards, 1);
    Frame();

    // Category 0 heals for 4 premium: refused with 3, done with 20, and charged again on a healthy card.
    info.heal = true;
    // 20 - 17 = 3 premium, one short of the healing price.
    m_player.AddPremium(-17);
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdModifyInjury>(info), nullptr);
    m_player.AddPremium(17);
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdModifyInjury>(info), nullptr);
    EXPECT_FALSE(card.IsInjured());
    EXPECT_EQ(m_player.GetPremium(), 16);
    // Healing does not check for an injury: the healthy card is accepted and the premium falls
    // from 16 to 12.
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdModifyInjury>(info), nullptr);
    EXPECT_EQ(m_player.GetPremium(), 12);
}

TEST_F(GameCmdCardTest, EnergyRecoveryNeedsAHealthyCardAndTheItem)
{
    CCardData& card = Card(31000);
    card.SetEnergy(30.0f);
    CGameCmdRecoverCard::TInitInfo info;
    info.cardDataID = card.GetDataID();
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdRecoverCard>(info), nullptr);
    m_player.ChangeResource(132, 1);
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdRecoverCard>(info), nullptr);
    EXPECT_EQ(card.GetEnergy(), 100.0f);
    EXPECT_EQ(m_player.GetItemCountById(132), 0);
    m_player.ChangeResource(132, 1);
    (void)card.Injure();
    // The item is in stock again, so a missing item cannot explain this refusal, and the refused
    // command must not use it up.
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdRecoverCard>(info), nullptr);
    EXPECT_EQ(m_player.GetItemCountById(132), 1);
}
} // namespace
