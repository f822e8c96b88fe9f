#include "classes/client/system/CPaymentsService.h"

#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/system/PaymentsTestSupport.h"

using namespace PaymentsTest;
using BrevCoreLib::CStandInStore;
using BrevCoreLib::STransactionInfo;
using KeloServer::CKeloServer;

namespace
{
// The payments service on the offline back end, with a guest logged in and a new game.
class CPaymentsServiceTest : public testing::Test, protected CPaymentsEnvironment
{
protected:
    CPaymentsServiceTest()
    {
        // EXPECT is used throughout this constructor because the ASSERT macros return from the
        // function, which a constructor does not allow.
        TestSupport::ResetUserDataHome();
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        // A process-wide setting, like the bundle directory above: the destructor puts both back
        // so that later tests do not inherit them.
        CKeloSecretDigest::SetIterations(3);
        m_pDefaults = CKeloUserDefaults_linux::Create();
        CKeloServer::SStartupInfo info;
        info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
        EXPECT_TRUE(CKeloServer::Startup(info));
        // The cast is unchecked and holds only because the startup info asked for the offline
        // type. The server gets a raw pointer here; m_pDefaults stays the owner.
        static_cast<KeloServer::CKeloServerDummy*>(Server())->SetUserDefaults(m_pDefaults.get());
        CGameDataMgr::RegisterEntityTypes();
        TValueCapture<KeloServer::CUserInfo> created;
        created.Listen(Server()->CreateUser({"internal", "device-1", "token-1"}));
        TValueCapture<CKeloServer::SLoginInfo> login;
        login.Listen(Server()->Login({"internal", "device-1", "token-1"}));
        // Bounded to 20 updates, so a login that is never answered fails the check below instead
        // of hanging the run.
        for (int i = 0; i < 20 && Server()->HasPendingRequests(); ++i)
            Server()->Update();
        EXPECT_TRUE(login.Done());
        StartGame();
    }
    ~CPaymentsServiceTest() override
    {
        // Teardown runs against the order of setup: the service goes before the game data and the
        // server, and the defaults go after Shutdown because the server was given a raw pointer to
        // them.
        m_pService.reset();
        m_data.Release();
        CKeloServer::Shutdown();
        m_pDefaults.reset();
        CKeloPlatformPaths::SetBundleDir({});
        CKeloSecretDigest::SetIterations(CKeloSecretDigest::kDefaultIterations);
    }

    // Buys the pack and finishes its transaction as the shop does; the buy's outcome.
    TValueCapture<STransactionInfo> BuyAndFinish(int nPack)
    {
        TValueCapture<STransactionInfo> bought;
        bought.Listen(Buy(nPack));
        EXPECT_TRUE(RunUntil(bought));
        CResultCapture finished;
        // Finishing is asked for whatever the buy's outcome was, so a purchase that ended as
        // failed can go through here too; the caller checks the returned capture itself.
        finished.Listen(m_pService->FinishTransaction(bought.value.transactionId));
        EXPECT_TRUE(RunUntil(finished));
        EXPECT_TRUE(finished.Done());
        return bought;
    }

    std::unique_ptr<CKeloUserDefaults_linux> m_pDefaults;
};

TEST_F(CPaymentsServiceTest, APurchaseIsGrantedOnceWithTheFirstBuyersBonusOfItsPosition)
{
    RecordTest::CSettingsTable settings;
    // The setting's key counts packs from 1 while nPack counts from 0: "gemsPack3NonBuyerOffer"
    // belongs to pack 2, so the first case expects 250 from it.
    settings.values["gemsPack3NonBuyerOffer"] = 250;
    struct SCase
    {
        const char* szName;
        int nPack;
        bool bBoughtBefore;
        int32_t nBonus;
    };
    const SCase cases[] = {
        {"first purchase of the third pack: its setting", 2, false, 250},
        {"a buyer gets the quantity alone", 2, true, 0},
        {"first purchase of the first pack: the default", 0, false, 40},
        {"the seventh pack never carries a bonus", 6, false, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Both flags are set anew in each round, because the round before left them true. Without
        // this the third case would run as a returning buyer and get no bonus of 40.
        m_data.GetMainData()->SetBoolProp("somePurchaseDone", c.bBoughtBefore);
        m_data.GetMainData()->SetBoolProp("purchasesChecked", false);
        const int64_t nBefore = Premium();
        const TValueCapture<STransactionInfo> bought = BuyAndFinish(c.nPack);
        EXPECT_TRUE(bought.Done());
        EXPECT_EQ(bought.value.productId, ProductId(c.nPack));
        EXPECT_TRUE(bought.value.verified);
        // The balance carries over between rounds, so only the difference counts: the first case
        // adds Quantity(2) + 250, the second Quantity(2) alone.
        EXPECT_EQ(Premium(), nBefore + Quantity(c.nPack) + c.nBonus);
        EXPECT_EQ(JournalSize(), 0u);
        EXPECT_EQ(HeldCount(bought.value.transactionId), 1);
        EXPECT_TRUE(m_data.GetMainData()->GetBoolProp("somePurchaseDone"));
        EXPECT_TRUE(m_data.GetMainData()->GetBoolProp("purchasesChecked"));
        EXPECT_EQ(Store().FinishCount(bought.value.transactionId), 1);
        EXPECT_TRUE(Store().Unfinished().empty());
        // The price is the pack's number plus 1.5, and std::to_string writes six decimals: pack 2
        // gives "3.500000" in both price places, so the whole line can be compared as text.
        EXPECT_EQ(m_tracking.purchases.back(),
                  "Pack " + std::to_string(c.nPack) + " " + ProductId(c.nPack) + " " + std::to_string(c.nPack + 1.5f) +
                      " 1 " + std::to_string(c.nPack + 1.5f) + " " + bought.value.transactionId + " EUR");
    }
}

TEST_F(CPaymentsServiceTest, ASecondPurchaseWaitsUntilTheFirstHasCompleted)
{
    const int64_t nBefore = Premium();
    TValueCapture<STransactionInfo> first;
    TValueCapture<STransactionInfo> second;
    first.Listen(Buy(0));
    second.Listen(Buy(1));
    ASSERT_TRUE(RunUntil(first));
    // When the first purchase is answered, the second must not only be unanswered: the store must
    // not have been asked for it yet, which the request list below shows.
    EXPECT_EQ(second.nCalls, 0);
    const std::vector<std::string> asked = Store().Requests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "buy:" + ProductId(1)), 0);
    ASSERT_TRUE(RunUntil(second));
    EXPECT_TRUE(first.Done());
    EXPECT_TRUE(second.Done());
    EXPECT_NE(first.value.transactionId, second.value.transactionId);
    // Only the first purchase earns a bonus: pack 0 adds its quantity and 40, and by then the
    // player counts as a buyer, so pack 1 adds its quantity alone.
    EXPECT_EQ(Premium(), nBefore + Quantity(0) + 40 + Quantity(1));
}

TEST_F(CPaymentsServiceTest, AFailedStorePurchaseGrantsNothingAndStillReachesInstallTracking)
{
    // A failed and a cancelled purchase must look the same to the caller: error -1, transaction
    // state 2, not verified.
    for (CStandInStore::EOutcome outcome : {CStandInStore::EOutcome::Failed, CStandInStore::EOutcome::Cancelled})
    {
        Store().ScriptOutcome(ProductId(1), outcome);
        const int64_t nBefore = Premium();
        const size_t uTracked = m_tracking.purchases.size();
        TValueCapture<STransactionInfo> bought;
        bought.Listen(Buy(1));
        ASSERT_TRUE(RunUntil(bought));
        EXPECT_TRUE(bought.Failed(-1));
        EXPECT_EQ(bought.value.transactionState, 2);
        EXPECT_FALSE(bought.value.verified);
        EXPECT_EQ(Premium(), nBefore);
        EXPECT_EQ(JournalSize(), 0u);
        EXPECT_FALSE(m_data.GetMainData()->GetBoolProp("somePurchaseDone"));
        // An ASSERT, because back() on the next line needs an element.
        ASSERT_EQ(m_tracking.purchases.size(), uTracked + 1);
        // rfind with position 0 tests for a prefix, so the rest of the tracking line is left open
        // here.
        EXPECT_EQ(m_tracking.purchases.back().rfind("Pack 1 gems1 ", 0), 0u);
    }
}

TEST_F(CPaymentsServiceTest, AnUnverifiedPurchaseIsJournaledStoredAndClosedWithoutAGrant)
{
    // Set before the buy, so that the transaction comes back without verification. Everything
    // after the grant still has to run: the back end holds the record and the store's transaction
    // is closed, which keeps it from being delivered again.
    m_controller.GetStandInConfig().txVerification = 0;
    const int64_t nBefore = Premium();
    const TValueCapture<STransactionInfo> bought = BuyAndFinish(3);
    EXPECT_TRUE(bought.Failed(-1));
    EXPECT_FALSE(bought.value.verified);
    EXPECT_EQ(Premium(), nBefore);
    EXPECT_EQ(JournalSize(), 0u);
    EXPECT_EQ(HeldCount(bought.value.transactionId), 1);
    EXPECT_FALSE(m_data.GetMainData()->GetBoolProp("somePurchaseDone"));
    EXPECT_TRUE(Store().Unfinished().empty());
}

TEST_F(CPaymentsServiceTest, AnInterruptedPurchaseResumesAtItsStepAndIsGrantedExactlyOnce)
{
    // How many frames a whole purchase takes; each cut below stops it one frame later.
    int nFrames = 0;
    {
        TValueCapture<STransactionInfo> whole;
        whole.Listen(Buy(4));
        // The bound of 300 frames turns a purchase that never ends into a failed ASSERT below.
        while (whole.nCalls == 0 && nFrames < 300)
        {
            Frame();
            ++nFrames;
        }
        ASSERT_TRUE(whole.Done());
        // The measuring purchase is finished as well; left open, it would show up in the store's
        // unfinished list and be taken for the charge of the first round.
        CResultCapture finished;
        finished.Listen(m_pService->FinishTransaction(whole.value.transactionId));
        ASSERT_TRUE(RunUntil(finished));
    }
    // Cut 0 runs no frame at all, so the purchase has only been asked for. With nFrames at 10, for
    // example, the rounds would go from 0 to 11, and the last ones cover a purchase that was
    // answered but not finished.
    for (int nCut = 0; nCut <= nFrames + 1; ++nCut)
    {
        SCOPED_TRACE("cut after frame " + std::to_string(nCut));
        // New main data makes the player a first-time buyer again, so every round that was charged
        // expects the same bonus of 100 for pack 1.
        m_data.CreateMainData(CGameDataMgr::kDefaultGameWorld);
        const int64_t nBefore = Premium();
        {
            TValueCapture<STransactionInfo> bought;
            bought.Listen(Buy(1));
            for (int i = 0; i < nCut && bought.nCalls == 0; ++i)
                Frame();
            // The store is left to settle before its list is read, so that a charge still on its
            // way when the frames stopped is counted.
            Store().WaitIdle();
            const std::vector<BrevCoreLib::SStoreTransaction> charged = Store().Unfinished();
            // The unfinished list comes first because the cut may fall before the buyer got an
            // answer with an id. Its front is this round's charge, since each round ends with the
            // list checked as empty.
            const std::string strID = charged.empty() ? bought.value.transactionId : charged.front().transactionId;
            Restart();
            ResumePending();
            // No id means that the store never charged, so the restart must not change the
            // balance.
            if (strID.empty())
            {
                EXPECT_EQ(Premium(), nBefore);
                continue;
            }
            // This holds wherever the cut fell, before, during or after the grant: one quantity
            // and one bonus, neither lost nor doubled.
            EXPECT_EQ(Premium(), nBefore + Quantity(1) + 100);
            EXPECT_EQ(HeldCount(strID), 1);
        }
        EXPECT_EQ(JournalSize(), 0u);
        EXPECT_TRUE(Store().Unfinished().empty());
        std::vector<STransactionInfo> pending;
        m_pService->GetPendingTransactions(pending);
        EXPECT_TRUE(pending.empty());
    }
}

TEST_F(CPaymentsServiceTest, APendingPurchaseResumesFromItsJournalEntryWithoutASecondGrant)
{
    // The entry is planted before the transaction is delivered. The service then has only the rest
    // of the work to do: the back end comes to hold T7 and the entry goes away, while the balance
    // stays as it was.
    Journal("T7", ProductId(1), true);
    const int64_t nBefore = Premium();
    CResultCapture stored;
    stored.Listen(m_pService->ProcessTransaction(Purchased("T7", 1)));
    ASSERT_TRUE(RunUntil(stored));
    EXPECT_TRUE(stored.Done());
    EXPECT_EQ(HeldCount("T7"), 1);
    EXPECT_EQ(JournalSize(), 0u);
    // Held by the back end and no longer journaled: handled before, nothing more to grant.
    CResultCapture again;
    again.Listen(m_pService->ProcessTransaction(Purchased("T7", 1)));
    ASSERT_TRUE(RunUntil(again));
    // A repeated delivery is answered as failed with -1, not as done. The held count and the
    // balance show that this answer stands for no change, not for a loss.
    EXPECT_TRUE(again.Failed(-1));
    EXPECT_EQ(HeldCount("T7"), 1);
    EXPECT_EQ(Premium(), nBefore);
}

// While the tutorial keeps saving off, a grant would finish locally and be lost with the session while the back end's
// record of the transaction refused it for ever: a purchase, and its delivery again after a kill, grant nothing and
// the store keeps the transaction until the game can be saved; then it is granted once and finished.
TEST_F(CPaymentsServiceTest, APurchaseWaitsUntilItsGrantCanBeSaved)
{
    GameTest::CTestWorld& world = MakeWorld();
    world.bSavingAllowed = false;
    const int64_t nBefore = Premium();
    TValueCapture<STransactionInfo> bought;
    bought.Listen(Buy(2));
    ASSERT_TRUE(RunUntil(bought));
    EXPECT_FALSE(bought.Done());
    Store().WaitIdle();
    ASSERT_EQ(Store().Unfinished().size(), 1u);
    const std::string strID = Store().Unfinished().front().transactionId;
    // The pointers are compared: a refusal hands out the shared failed result at once, and no
    // frame has to run.
    EXPECT_EQ(m_pService->FinishTransaction(strID), CKeloLatentResult::GetSharedFailedResult());

    Restart();
    CLogCapture log;
    ResumePending();
    EXPECT_TRUE(log.Contains("INFO: CPaymentsService: transaction [" + strID + "] waits until the game can be saved"));
    EXPECT_EQ(Premium(), nBefore);
    EXPECT_EQ(JournalSize(), 0u);
    EXPECT_EQ(HeldCount(strID), 0);
    EXPECT_EQ(Store().Unfinished().size(), 1u);

    // The same world object is used after the restart, so switching saving on here is all that
    // changes between the two calls of ResumePending.
    world.bSavingAllowed = true;
    ResumePending();
    // No settings table is in place in this test, so the third pack gives its default bonus of 200
    // and not the 250 of the first test.
    EXPECT_EQ(Premium(), nBefore + Quantity(2) + 200);
    EXPECT_EQ(HeldCount(strID), 1);
    EXPECT_EQ(JournalSize(), 0u);
    EXPECT_TRUE(Store().Unfinished().empty());
}

TEST_F(CPaymentsServiceTest, FinishingIsRefusedWhileTheJournalHoldsTheTransaction)
{
    Journal("T1", ProductId(0), true);
    // The state is read without running a frame, so the refusal must be complete when the call
    // returns, and the queue count of 0 shows that nothing was left to run.
    CKeloLatentResult* pRefused = m_pService->FinishTransaction("T1");
    EXPECT_EQ(pRefused->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pRefused->GetError(), -1);
    EXPECT_EQ(m_pService->GetQueuedCount(), 0u);
    CResultCapture finished;
    // T2 has no journal entry and goes through the queue to done, which shows that the refusal
    // depends on the transaction asked for.
    finished.Listen(m_pService->FinishTransaction("T2"));
    ASSERT_TRUE(RunUntil(finished));
    EXPECT_TRUE(finished.Done());
}

TEST_F(CPaymentsServiceTest, ATransactionWithoutAVerdictIsNeitherGrantedNorFinishedThisRun)
{
    struct SCase
    {
        const char* szName;
        int32_t nState;
        bool bLoggedOut;
    };
    const SCase cases[] = {
        {"the search fails for another reason than not found", 1, true},
        {"a restored transaction", 3, false},
        {"a payment still being made", 0, false},
    };
    int nCase = 0;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Each round has an id of its own, U1 to U3, so that a refusal kept for one transaction
        // cannot explain the result of the next.
        const std::string strID = "U" + std::to_string(++nCase);
        STransactionInfo transaction = Purchased(strID, 2);
        transaction.transactionState = c.nState;
        // Being logged out makes the back end's search fail without saying that the transaction is
        // unknown. The login is put back before the checks, which ask the back end again.
        Server()->SetLoggedIn(!c.bLoggedOut);
        const int64_t nBefore = Premium();
        CResultCapture processed;
        processed.Listen(m_pService->ProcessTransaction(transaction));
        ASSERT_TRUE(RunUntil(processed));
        Server()->SetLoggedIn(true);
        EXPECT_TRUE(processed.Failed(-1));
        EXPECT_EQ(Premium(), nBefore);
        EXPECT_EQ(JournalSize(), 0u);
        EXPECT_EQ(HeldCount(strID), 0);
        // The journal is empty here, and the T2 case above shows that an empty journal alone does
        // not refuse. The refusal must come from the missing verdict.
        EXPECT_EQ(m_pService->FinishTransaction(strID), CKeloLatentResult::GetSharedFailedResult());
        EXPECT_EQ(m_pService->GetQueuedCount(), 0u);
    }
}

TEST_F(CPaymentsServiceTest, AVerifiedPurchaseThatNoPackSellsEndsFailedAndStaysJournaled)
{
    const int64_t nBefore = Premium();
    STransactionInfo transaction = Purchased("N1", 0);
    // Only the product is changed, so the transaction still verifies and gets as far as the
    // journal before no pack is found for it. The entry stays, so the paid purchase remains on
    // record.
    transaction.productId = "not.sold";
    CResultCapture processed;
    processed.Listen(m_pService->ProcessTransaction(transaction));
    ASSERT_TRUE(RunUntil(processed));
    EXPECT_TRUE(processed.Failed(-1));
    EXPECT_EQ(Premium(), nBefore);
    EXPECT_EQ(JournalSize(), 1u);
    // The queue goes on.
    CResultCapture finished;
    finished.Listen(m_pService->FinishTransaction("N2"));
    EXPECT_TRUE(RunUntil(finished));
}

TEST_F(CPaymentsServiceTest, ProductsFillThePositionsOfTheirPacksWhateverTheAnswersOrder)
{
    // A new service is needed because the fixture's one has already used up its first request
    // number, and the answer below is addressed to request 1.
    m_pService = std::make_unique<CPaymentsService>();
    ASSERT_TRUE(m_pService->Init());
    m_controller.ClearCalls();
    // The products request starts as the first request of the new manager: number 1.
    m_pService->Update();
    // The answer is out of order on purpose and holds a number and an unknown product between the
    // two that count.
    m_pService->onPaymentsEvent(1, R"([{"productId":"gems3","titleLocalized":"Three","price":4.5,
        "priceLocaleStr":"EUR"},7,{"productId":"unknown"},{"productId":"gems0","descLocalized":"Zero"}])");
    for (int i = 0; i < 5; ++i)
        Frame();
    const std::vector<CPaymentsService::SProductInfo>& products = m_pService->GetProducts();
    ASSERT_EQ(products.size(), static_cast<size_t>(kStorePacks));
    EXPECT_EQ(products[0].productId, "gems0");
    EXPECT_EQ(products[0].descLocalized, "Zero");
    EXPECT_EQ(products[3].productId, "gems3");
    EXPECT_EQ(products[3].titleLocalized, "Three");
    EXPECT_FLOAT_EQ(products[3].price, 4.5f);
    // Every position without an answer keeps an empty record, so an index into the list stays the
    // pack's number even when the store leaves products out.
    for (size_t i : {1u, 2u, 4u, 5u, 6u, 7u})
        EXPECT_TRUE(products[i].productId.empty()) << i;
    // Each of the eight positions adds a space and its id, and an empty one only the space: three
    // spaces stand between gems0 and gems3, and four follow for positions 4 to 7.
    EXPECT_EQ(m_controller.GetCalls(), std::vector<std::string>{"RegisterPurchaseList gems0   gems3    "});
}

TEST_F(CPaymentsServiceTest, AnAnswerThatIsNotJsonFailsItsRequestAndTheQueueGoesOn)
{
    m_pService = std::make_unique<CPaymentsService>();
    ASSERT_TRUE(m_pService->Init());
    m_pService->Update();
    // The inner quotes are not escaped, which ends the string early and makes the text invalid
    // JSON.
    m_pService->onPaymentsEvent(1, R"([{"productId":"gems0","titleLocalized":"A "quoted" title"}])");
    TValueCapture<STransactionInfo> bought;
    bought.Listen(Buy(0));
    ASSERT_TRUE(RunUntil(bought));
    EXPECT_TRUE(bought.Done());
    EXPECT_TRUE(m_pService->GetProducts().empty());
}

TEST_F(CPaymentsServiceTest, ReleaseEndsEveryQueuedRequest)
{
    CResultCapture bought;
    CResultCapture processed;
    CResultCapture finished;
    bought.Listen(Buy(0));
    processed.Listen(m_pService->ProcessTransaction(Purchased("R1", 0)));
    finished.Listen(m_pService->FinishTransaction("R2"));
    // One frame lets the queue start, so Release meets requests at different stages. The captures
    // are read right after it, so all three must be answered inside the call.
    Frame();
    m_pService->Release();
    EXPECT_TRUE(bought.Failed(-1));
    EXPECT_TRUE(processed.Failed(-1));
    EXPECT_TRUE(finished.Failed(-1));
    EXPECT_FALSE(m_pService->IsInitialized());
    EXPECT_FALSE(BrevCoreLib::PaymentsMgr::exists());
}

TEST_F(CPaymentsServiceTest, APurchaseWhoseGrantIsDroppedByTheCommandManagerEnds)
{
    m_service.eSave = GameTest::CFakeService::ESave::kPending;
    const int64_t nBefore = Premium();
    TValueCapture<STransactionInfo> bought;
    bought.Listen(Buy(5));
    // The save is held pending so that the loop can stop at the moment when the grant command has
    // been sent but not answered. The manager is stopped at that point.
    for (int i = 0; i < 60 && m_cmdMgr.GetSentCount() == 0; ++i)
        Frame();
    ASSERT_EQ(m_cmdMgr.GetSentCount(), 1u);
    (void)m_cmdMgr.Stop();
    m_cmdMgr.Start();
    // Saves work again from here on, so the failure that follows comes from the dropped command
    // and not from the fake service.
    m_service.eSave = GameTest::CFakeService::ESave::kDone;
    ASSERT_TRUE(RunUntil(bought));
    EXPECT_TRUE(bought.Failed(-1));
    // Granted locally (with the sixth pack's first-purchase bonus), never saved: the journal keeps the purchase
    // for the next start.
    EXPECT_EQ(Premium(), nBefore + Quantity(5) + 2000);
    EXPECT_EQ(JournalSize(), 1u);
    // Refused for the same reason as T1 above: the journal still holds the transaction, so the
    // store must keep it too.
    EXPECT_EQ(m_pService->FinishTransaction(bought.value.transactionId), CKeloLatentResult::GetSharedFailedResult());
}
} // namespace
