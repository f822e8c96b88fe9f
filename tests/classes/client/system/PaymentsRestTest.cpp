/*
 * Takes purchases through the payments service on the REST back end and follows each one in four
 * places: the premium balance, the journal, the back end's transactions and the store's unfinished
 * list. One test delivers a transaction twice, the other makes the back end's search fail and
 * recovers after a restart.
 */
#include "classes/client/system/CPaymentsService.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/classes/client/system/PaymentsTestSupport.h"

using namespace PaymentsTest;
using BrevCoreLib::STransactionInfo;

namespace
{
// The payments service on the REST back end against the loopback peer, which answers a search that matches
// nothing with an empty list.
class PaymentsRestTest : public CBrevServerTest, protected CPaymentsEnvironment
{
protected:
    // The base fixture comes first, since the login needs its server; the game starts last, once
    // the entity types are registered.
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        LogIn();
        CGameDataMgr::RegisterEntityTypes();
        StartGame();
    }
    void TearDown() override
    {
        // The service is dropped before the game data and the server connection it works with.
        m_pService.reset();
        m_data.Release();
        CBrevServerTest::TearDown();
    }
};

TEST_F(PaymentsRestTest, APurchaseIsGrantedOnceAndItsTransactionIsHeldByTheBackEnd)
{
    const int64_t nBefore = Premium();
    TValueCapture<STransactionInfo> bought;
    bought.Listen(Buy(2));
    ASSERT_TRUE(RunUntil(bought));
    EXPECT_TRUE(bought.Done());
    // The grant is the item's quantity plus an extra: 200 for item 2 here, 100 for item 1 in the
    // next test.
    EXPECT_EQ(Premium(), nBefore + Quantity(2) + 200);
    EXPECT_EQ(JournalSize(), 0u);
    EXPECT_EQ(HeldCount(bought.value.transactionId), 1);
    // The store delivers the same transaction again before it was finished: held, nothing more is granted.
    CResultCapture again;
    again.Listen(m_pService->ProcessTransaction(bought.value));
    ASSERT_TRUE(RunUntil(again));
    EXPECT_TRUE(again.Failed(-1));
    EXPECT_EQ(Premium(), nBefore + Quantity(2) + 200);
    EXPECT_EQ(HeldCount(bought.value.transactionId), 1);
    // Granting and finishing are separate steps; the store's unfinished list is checked as empty
    // only after this one.
    CResultCapture finished;
    finished.Listen(m_pService->FinishTransaction(bought.value.transactionId));
    ASSERT_TRUE(RunUntil(finished));
    EXPECT_TRUE(finished.Done());
    EXPECT_TRUE(Store().Unfinished().empty());
}

TEST_F(PaymentsRestTest, APurchaseWhoseSearchFailsWaitsInTheStoreForTheNextStart)
{
    ASSERT_TRUE(AddRule(R"({"method":"POST","path":"/v1/entities/transaction/query","action":"status","status":403})"));
    const int64_t nBefore = Premium();
    TValueCapture<STransactionInfo> bought;
    bought.Listen(Buy(1));
    ASSERT_TRUE(RunUntil(bought));
    EXPECT_TRUE(bought.Failed(-1));
    EXPECT_EQ(Premium(), nBefore);
    EXPECT_EQ(JournalSize(), 0u);
    // Comparing with the shared failed result shows that the finish is refused at once, so the
    // transaction stays in the store.
    EXPECT_EQ(m_pService->FinishTransaction(bought.value.transactionId), CKeloLatentResult::GetSharedFailedResult());
    ASSERT_EQ(Store().Unfinished().size(), 1u);
    Restart();
    ResumePending();
    // Nothing was granted before the restart, so the whole amount comes from resuming the pending
    // transaction, and only once.
    EXPECT_EQ(Premium(), nBefore + Quantity(1) + 100);
    EXPECT_EQ(HeldCount(bought.value.transactionId), 1);
    EXPECT_EQ(JournalSize(), 0u);
    EXPECT_TRUE(Store().Unfinished().empty());
}
} // namespace
