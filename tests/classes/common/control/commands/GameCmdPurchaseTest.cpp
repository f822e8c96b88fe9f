/*
 * Checks the commands around purchases: the one-time gift of premium, the journal of recent
 * transactions and the countdown of the starter offer. Each test sends commands through the
 * command manager and compares the player, the main data or the offers manager afterwards. The
 * journal and offer tests build up state step by step, so the order of their commands is part of
 * what they check.
 */
#include "classes/common/control/commands/GameCmdActivateStarterPackOffer.h"
#include "classes/common/control/commands/GameCmdCreateTransaction.h"
#include "classes/common/control/commands/GameCmdDeleteTransaction.h"
#include "classes/common/control/commands/GameCmdGiveCreationGems.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CTransactionData.h"
#include "classes/common/game/COffersMgr.h"

#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
class GameCmdPurchaseTest : public GameTest::CGameTest
{
protected:
    GameCmdPurchaseTest() : m_player(NewGame()) {}

    // Returns a raw pointer and leaves ownership to the caller: one test hands it to the create
    // command, the other keeps it in a unique_ptr as a search pattern.
    CTransactionData* Transaction(const char* szID, int32_t nProvider, const char* szProduct)
    {
        CTransactionData::TTransactionInitInfo info;
        info.transactionId = szID;
        info.provider = nProvider;
        info.productId = szProduct;
        return CGameObjectData::Create<CTransactionData>(info);
    }

    // Lists the journal by product, since entries with the same id and provider can be told apart
    // that way.
    std::vector<std::string> Products() const
    {
        std::vector<std::string> products;
        for (const CTransactionData* pTransaction : m_data.GetMainData()->GetRecentTransactions())
            products.push_back(pTransaction->GetProductID());
        return products;
    }

    CGamePlayerData& m_player;
};

// The first command sets the flag read by GetInitialGems(), and the second is then refused without
// a further 50. The log capture starts between the two, so the message it holds comes from the
// refusal.
TEST_F(GameCmdPurchaseTest, CreationGemsAreGivenOnce)
{
    const int32_t nPremium = m_player.GetPremium();
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdGiveCreationGems>(CGameCmdGiveCreationGems::TInitInfo()), nullptr);
    EXPECT_EQ(m_player.GetPremium(), nPremium + 50);
    EXPECT_TRUE(m_data.GetMainData()->GetInitialGems());
    CLogCapture log;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdGiveCreationGems>(CGameCmdGiveCreationGems::TInitInfo()), nullptr);
    EXPECT_EQ(m_player.GetPremium(), nPremium + 50);
    EXPECT_TRUE(log.Contains("INFO: CGameCmdGiveCreationGems::CanExecute(): the creation gems were given already"));
}

// Both "a" and "c" match id t1 with provider 1, but one deletion takes just the earlier "a". "b"
// has the same id and stays because its provider is 2.
TEST_F(GameCmdPurchaseTest, TheJournalRemovesTheFirstTransactionOfTheIdAndProvider)
{
    for (auto [szID, nProvider, szProduct] :
         {std::tuple{"t1", 1, "a"}, std::tuple{"t1", 2, "b"}, std::tuple{"t1", 1, "c"}, std::tuple{"t2", 1, "d"}})
    {
        CGameCmdCreateTransaction::TInitInfo info;
        info.transaction = Transaction(szID, nProvider, szProduct);
        ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdCreateTransaction>(info), nullptr);
    }
    // An info without a transaction is refused and must add nothing to the journal.
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdCreateTransaction>(CGameCmdCreateTransaction::TInitInfo()), nullptr);
    // The rows share one journal and run in sequence, so each list of what is left builds on the
    // row before. Reordering them breaks the expected lists.
    struct Case
    {
        const char* name;
        const char* id;
        int32_t provider;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"first of two", "t1", 1, {"b", "c", "d"}},
        {"last entry", "t2", 1, {"b", "c"}},
        {"no match", "t9", 1, {"b", "c"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The pattern is a separate object that is not in the journal, so the match has to go by
        // values and not by address. A pattern that matches nothing is still accepted.
        std::unique_ptr<CTransactionData> pPattern(Transaction(c.id, c.provider, ""));
        CGameCmdDeleteTransaction::TInitInfo info;
        info.transaction = pPattern.get();
        ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdDeleteTransaction>(info), nullptr);
        EXPECT_EQ(Products(), c.left);
    }
}

// Without an offer for item 5450 the command is refused. Once one exists, its far end time, the
// largest 32-bit value, is replaced by 129600 seconds from now, which is 36 hours.
TEST_F(GameCmdPurchaseTest, TheStarterOfferCountdownStartsOnlyForAnActiveOffer)
{
    const CGameCmdActivateStarterPackOffer::SCUInitInfo info;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdActivateStarterPackOffer>(info), nullptr);
    COffersMgr::SOffer starter;
    starter.itemId = 5450;
    starter.endTime = 2147483647;
    m_data.GetOffersMgr()->AddOffer(starter);
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdActivateStarterPackOffer>(info), nullptr);
    EXPECT_EQ(m_data.GetOffersMgr()->FindOffer(5450)->endTime, RecordTest::kNow + 129600);
}
} // namespace
