#include "BrevCore/paymentsnative/PaymentsNative.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "tests/BrevCore/BrevTestSupport.h"
#include "tests/BrevCore/PaymentsFixture.h"

using BrevCoreLib::CStandInStore;
using BrevCoreLib::PaymentsNative;

namespace
{
// Builds the JSON of a purchase event from ready-made texts. Here verified goes in as a bare
// number and transactionIsNew closes the record, unlike in Finished(). Failed payments pass "0" as
// the date.
std::string Purchase(const std::string& verified, const std::string& product, const std::string& id,
                     const std::string& state, const std::string& error, const std::string& isNew,
                     const std::string& date = "1700000000")
{
    return "{\"verified\":" + verified + ",\"productId\":\"" + product + "\",\"transactionId\":\"" + id +
           "\",\"transactionState\":" + state + ",\"transactionDate\":" + date + ",\"transactionError\":" + error +
           ",\"transactionIsNew\":" + isNew + "}";
}

// Builds one record of a finish event. Its verified is a quoted text, and state, error and date
// are fixed, so it fits only purchases that went through at the default clock.
std::string Finished(const std::string& verified, const std::string& product, const std::string& id)
{
    return "{\"verified\":\"" + verified + "\",\"productId\":\"" + product + "\",\"transactionId\":\"" + id +
           "\",\"transactionState\":1,\"transactionDate\":1700000000,\"transactionError\":0}";
}

class PaymentsNativeTest : public CPaymentsTest
{
protected:
    // Buys the product and answers its verification; returns the purchase events' count afterwards.
    void BuyAndVerify(const std::string& product, bool verified)
    {
        // Counting from the current size lets a test call this more than once.
        size_t before = Verified().size();
        Mgr()->buyProduct(&m_purchases, product);
        Frame();
        // A failed assertion leaves only this helper; the calling test goes on, so it checks the
        // events itself.
        ASSERT_EQ(Verified().size(), before + 1);
        Glue()->confirmTxVerification(Verified().back().transactionId, verified);
        // The answer may take two frames to become an event at the listener.
        Frame();
        Frame();
    }
};
} // namespace

TEST_F(PaymentsNativeTest, ProductsComeFromTheStoresFileInItsOrder)
{
    // The request names vip_pass first and a product the store does not have. The answer follows
    // the store's file and leaves the unknown one out.
    Mgr()->retrieveProductsInfo(&m_products, {"vip_pass", "coins_small", "not_sold"});
    Frame();
    Frame();
    ASSERT_EQ(m_products.events.size(), 1u);
    EXPECT_EQ(
        m_products.events[0].json,
        R"([{"productId":"coins_small","titleLocalized":"Bolsa de monedas","descLocalized":"100 monedas","price":0.99,"priceLocaleStr":"EUR"},)"
        R"({"productId":"vip_pass","titleLocalized":"Pase VIP","descLocalized":"Sin anuncios","price":4.5,"priceLocaleStr":"EUR"}])");
    EXPECT_TRUE(Mgr()->canMakePayments());
    Store().SetCanMakePayments(false);
    EXPECT_FALSE(Mgr()->canMakePayments());

    // A failed query is still answered, with its own id and an empty list, so the listener is not
    // left waiting. The reason appears only in the diagnostics.
    Store().ScriptProductsFailure("no network");
    BrevTest::CDiagCapture diag;
    uint32_t id = Mgr()->retrieveProductsInfo(&m_products, {"coins_small"});
    Frame();
    Frame();
    EXPECT_EQ(m_products.events.back(), (SEvent{id, "[]"}));
    EXPECT_TRUE(diag.Contains("retrieveProductsInfo ERROR : no network\n"));
}

TEST_F(PaymentsNativeTest, APurchaseIsDeliveredVerifiedAndFinishedExactlyOnce)
{
    // Without a products answer the glue would refuse the purchase before it reached the store.
    LoadProducts();
    uint32_t id = Mgr()->buyProduct(&m_purchases, "coins_small");
    Frame();
    ASSERT_EQ(Verified().size(), 1u);
    const std::string txn = Verified()[0].transactionId;
    EXPECT_EQ(txn, "1000000001");
    // Nothing is reported before the verification answers.
    Frame();
    EXPECT_TRUE(m_purchases.events.empty());
    // A purchase that awaits its verification is not listed as pending either.
    EXPECT_EQ(Mgr()->getPendingTransactions(), "{\"pending_transactions\" : []}");

    Glue()->confirmTxVerification(txn, true);
    Frame();
    Frame();
    EXPECT_EQ(m_purchases.events, (std::vector<SEvent>{{id, Purchase("1", "coins_small", txn, "1", "0", "1")}}));
    EXPECT_EQ(
        Mgr()->getPendingTransactions(),
        "{\"pending_transactions\" : [" +
            std::string(
                R"({"verified":1,"productId":"coins_small","transactionId":"1000000001","transactionState":1,"transactionDate":1700000000,"transactionError":0})") +
            "]}");

    uint32_t finish = Mgr()->finishTransactions(&m_finishes, {txn});
    Frame();
    EXPECT_EQ(m_finishes.events, (std::vector<SEvent>{{finish, "[" + Finished("1", "coins_small", txn) + "]"}}));
    // Finishing the same id again must not reach the store a second time, so its count stays at 1.
    Mgr()->finishTransactions(&m_finishes, {txn});
    Frame();
    EXPECT_EQ(Store().FinishCount(txn), 1);
    EXPECT_TRUE(Store().Unfinished().empty());
    EXPECT_EQ(Mgr()->getPendingTransactions(), "{\"pending_transactions\" : []}");

    Restart();
    Frame();
    // Still only the first verification: the store had nothing unfinished to hand to the new glue.
    EXPECT_EQ(Verified().size(), 1u);
}

TEST_F(PaymentsNativeTest, AnUnfinishedPurchaseIsDeliveredAgainAfterARestart)
{
    LoadProducts();
    // Bought and verified, but deliberately not finished, so the store keeps the transaction
    // across the restart.
    BuyAndVerify("coins_big", true);
    ASSERT_EQ(m_purchases.events.size(), 1u);
    const std::string txn = Verified()[0].transactionId;

    Restart();
    // The store hands its unfinished transactions to the new glue, which has them verified again ...
    Frame();
    ASSERT_EQ(Verified().size(), 2u);
    EXPECT_EQ(Verified()[1].transactionId, txn);
    Glue()->confirmTxVerification(txn, true);
    // ... and, once a purchase listener is known, reports them with the request id 0.
    CRecorder purchases;
    // The new glue has no products yet, so this purchase is refused at once and becomes events[0].
    // Its purpose is to make the listener known; the redelivered coins_big follows as events[1].
    Mgr()->buyProduct(&purchases, "coins_small");
    Frame();
    EXPECT_EQ(
        Mgr()->getPendingTransactions(),
        "{\"pending_transactions\" : [" +
            std::string(
                R"({"verified":1,"productId":"coins_big","transactionId":"1000000001","transactionState":1,"transactionDate":1700000000,"transactionError":0})") +
            "]}");
    Mgr()->retrieveProductsInfo(&m_products, {"coins_big"});
    Frame();
    Frame();
    ASSERT_EQ(purchases.events.size(), 2u);
    EXPECT_EQ(purchases.events[1], (SEvent{0, Purchase("1", "coins_big", txn, "1", "0", "1")}));

    uint32_t finish = Mgr()->finishTransactions(&m_finishes, {txn});
    Frame();
    EXPECT_EQ(m_finishes.events, (std::vector<SEvent>{{finish, "[" + Finished("1", "coins_big", txn) + "]"}}));
    EXPECT_EQ(Store().FinishCount(txn), 1);
    Restart();
    Frame();
    EXPECT_EQ(Verified().size(), 2u);
}

TEST_F(PaymentsNativeTest, APurchaseInterruptedByTheEndOfTheApplicationIsNotLost)
{
    LoadProducts();
    Mgr()->buyProduct(&m_purchases, "coins_small");
    // No frame runs between the purchase and the restart, so the store's saved state alone must
    // carry the payment over. The new glue then asks for its verification.
    Restart();
    Frame();
    ASSERT_EQ(Verified().size(), 1u);
    EXPECT_EQ(Verified()[0].productId, "coins_small");
    EXPECT_EQ(Store().Unfinished().size(), 1u);
}

TEST_F(PaymentsNativeTest, FailedAndCancelledPaymentsAreReportedAndWaitToBeFinished)
{
    LoadProducts();
    // The outcome has to be scripted before the purchase it applies to.
    Store().ScriptOutcome("coins_small", CStandInStore::EOutcome::Cancelled);
    BrevTest::CDiagCapture diag;
    uint32_t cancelled = Mgr()->buyProduct(&m_purchases, "coins_small");
    Frame();
    // broken_pack fails without a scripted outcome. The first purchase was answered within its
    // frame, so this one finds the slot free.
    uint32_t failed = Mgr()->buyProduct(&m_purchases, "broken_pack");
    Frame();
    Frame();
    // Only payments that went through are put to the verifier.
    EXPECT_TRUE(Verified().empty());
    // Cancelled and failed payments look alike to the listener, state 2 with error 6. Only the
    // diagnostic lines tell them apart.
    EXPECT_EQ(m_purchases.events,
              (std::vector<SEvent>{{cancelled, Purchase("0", "coins_small", "1000000001", "2", "6", "0", "0")},
                                   {failed, Purchase("0", "broken_pack", "1000000002", "2", "6", "0", "0")}}));
    EXPECT_TRUE(diag.Contains("doProcessAppleTxns--transactionError : Payment cancelled\n"));
    EXPECT_TRUE(diag.Contains("doProcessAppleTxns--transactionError : Payment failed\n"));
    // A payment without success still occupies the store until it is finished, so both must be
    // listed here.
    std::string pending = Mgr()->getPendingTransactions();
    EXPECT_NE(pending.find(R"("transactionId":"1000000001","transactionState":2)"), std::string::npos) << pending;
    EXPECT_NE(pending.find(R"("transactionId":"1000000002","transactionState":2)"), std::string::npos) << pending;

    Mgr()->finishTransactions(&m_finishes, {"1000000001", "1000000002"});
    Frame();
    EXPECT_EQ(m_finishes.events.size(), 1u);
    EXPECT_TRUE(Store().Unfinished().empty());
    EXPECT_EQ(Mgr()->getPendingTransactions(), "{\"pending_transactions\" : []}");
}

TEST_F(PaymentsNativeTest, APurchaseBeforeAnyProductAnswerIsRefused)
{
    BrevTest::CDiagCapture diag;
    uint32_t id = Mgr()->buyProduct(&m_purchases, "coins_small");
    // The refusal comes from the glue, so update() alone delivers it and no store frame is needed.
    Mgr()->update();
    // The transaction id is empty because the store never created a transaction.
    EXPECT_EQ(m_purchases.events, (std::vector<SEvent>{{id, Purchase("0", "coins_small", "", "2", "6", "0", "0")}}));
    EXPECT_TRUE(diag.Contains("PaymentsNative::buyProduct - Can't find productId coins_small\n"));
    EXPECT_TRUE(Store().Requests().empty());
}

// One way a verification can end, with what the purchase must look like afterwards.
struct VerificationCase
{
    const char* name;
    bool bVerifier;
    // The verifier's answer; not used when bVerifier is false.
    bool bValid;
    // The digit as text, because it is put into the expected JSON as it stands.
    const char* verified;
    // The diagnostic line to expect, or an empty text when none is checked.
    const char* line;
};

class PaymentsVerificationTest : public PaymentsNativeTest, public ::testing::WithParamInterface<VerificationCase>
{
};

TEST_P(PaymentsVerificationTest, OnlyAValidVerificationMarksAPurchaseVerified)
{
    const VerificationCase& c = GetParam();
    LoadProducts();
    // The verifier is taken away after the products are loaded but before the purchase that would
    // need it.
    if (!c.bVerifier)
        PaymentsNative::setPaymentsCb(nullptr);
    BrevTest::CDiagCapture diag;
    uint32_t id = Mgr()->buyProduct(&m_purchases, "coins_small");
    Frame();
    // Without a verifier nothing is recorded in Verified(), and at(0) would throw.
    if (c.bVerifier)
        Glue()->confirmTxVerification(Verified().at(0).transactionId, c.bValid);
    Frame();
    Frame();
    // A missing or negative verification changes only the verified digit. The purchase is still
    // reported with state 1 and error 0.
    EXPECT_EQ(m_purchases.events,
              (std::vector<SEvent>{{id, Purchase(c.verified, "coins_small", "1000000001", "1", "0", "1")}}));
    EXPECT_NE(Mgr()->getPendingTransactions().find(std::string("{\"verified\":") + c.verified), std::string::npos);
    if (c.line[0])
    {
        EXPECT_TRUE(diag.Contains(c.line));
    }

    Mgr()->finishTransactions(&m_finishes, {"1000000001"});
    Frame();
    // The result is kept with the transaction and shows up again, now quoted, when it is finished.
    EXPECT_EQ(m_finishes.events.back().json, "[" + Finished(c.verified, "coins_small", "1000000001") + "]");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PaymentsVerificationTest,
    ::testing::Values(
        VerificationCase{"Valid", true, true, "1", ""},
        VerificationCase{"Invalid", true, false, "0",
                         "verificationControllerDidFailToVerifyPurchase--transactionIdentifier : 1000000001\n"},
        VerificationCase{"NoVerifier", false, false, "0",
                         "PaymentsNative: no purchase verifier: transaction 1000000001 stays unverified\n"}),
    [](const ::testing::TestParamInfo<VerificationCase>& info) { return info.param.name; });

TEST_F(PaymentsNativeTest, AnswersForNoAwaitedTransactionAreIgnored)
{
    LoadProducts();
    BuyAndVerify("coins_small", false);
    BrevTest::CDiagCapture diag;
    // This transaction has already been answered with false. A late true must neither raise its
    // verified digit nor produce another event.
    Glue()->confirmTxVerification("1000000001", true);
    Glue()->confirmTxVerification("forged", true);
    Frame();
    Frame();
    EXPECT_EQ(m_purchases.events.size(), 1u);
    EXPECT_TRUE(
        diag.Contains("PaymentsNative::confirmTxVerification(): no transaction 1000000001 awaits verification\n"));
    EXPECT_TRUE(diag.Contains("PaymentsNative::confirmTxVerification(): no transaction forged awaits verification\n"));
    EXPECT_NE(Mgr()->getPendingTransactions().find("{\"verified\":0"), std::string::npos);
}

TEST_F(PaymentsNativeTest, ANonConsumableBoughtAgainAndRestoredCarriesTheFirstPurchase)
{
    LoadProducts();
    BuyAndVerify("vip_pass", true);
    Mgr()->finishTransactions(&m_finishes, {"1000000001"});
    Frame();
    // Moving the clock gives the second purchase a date of its own, so the 1700000000 expected
    // below can only come from the first one.
    Store().SetClock(1800000000);
    BuyAndVerify("vip_pass", true);
    ASSERT_EQ(m_purchases.events.size(), 2u);
    // The id and the date are those of the first purchase, and the last argument says that it is
    // not new.
    EXPECT_EQ(m_purchases.events[1].json, Purchase("1", "vip_pass", "1000000001", "1", "0", "0"));

    CRecorder restores;
    uint32_t id = Mgr()->restoreTransactions(&restores);
    Frame();
    Frame();
    EXPECT_EQ(
        restores.events,
        (std::vector<SEvent>{
            {id,
             "[" +
                 std::string(
                     R"({"verified":"0","productId":"vip_pass","transactionId":"1000000001","transactionState":1,"transactionDate":1700000000,"transactionError":0})") +
                 "]"}}));
    // A restored transaction is not kept as pending; the repeated purchase still is.
    EXPECT_EQ(Mgr()->getPendingTransactions().find("1000000001"), std::string::npos);
    // The store gave the repeated purchase its own id, 1000000002, and the pending list uses that
    // one although the event named 1000000001.
    EXPECT_NE(Mgr()->getPendingTransactions().find("1000000002"), std::string::npos);
}

TEST_F(PaymentsNativeTest, TheStoreStateIsPrivateAndAnUnreadableOneIsSetAside)
{
    LoadProducts();
    Store().ScriptOutcome("coins_small", CStandInStore::EOutcome::Failed);
    Mgr()->buyProduct(&m_purchases, "coins_small");
    Frame();
    struct stat info
    {
    };
    ASSERT_EQ(stat((m_dir / "state.json").c_str(), &info), 0);
    // The mask drops the file type bits. 0600 means that only the owner may read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The running store has to be gone before its file is replaced; the next Start() then reads
    // the broken text.
    BrevCoreLib::PaymentsMgr::destroy();
    std::ofstream(m_dir / "state.json") << "{broken";
    BrevTest::CDiagCapture diag;
    Start();
    Frame();
    EXPECT_TRUE(Store().Unfinished().empty());
    EXPECT_TRUE(diag.Contains(
        "CStandInStore::LoadState(): unreadable store state set aside: " + (m_dir / "state.json").string() + "\n"));
}

TEST_F(PaymentsNativeTest, AProductsFileThatCannotBeReadSellsNothing)
{
    BrevCoreLib::PaymentsMgr::destroy();
    std::ofstream(m_dir / "products.json") << "[not json";
    // The paths must be set before Start(), which already reads the products: the diagnostic line
    // is there before the first frame.
    PaymentsNative::setStoreFiles(m_dir / "products.json", m_dir / "state.json");
    BrevTest::CDiagCapture diag;
    Start();
    EXPECT_TRUE(
        diag.Contains("CStandInStore::LoadProducts(): no products read: " + (m_dir / "products.json").string() + "\n"));
    uint32_t id = Mgr()->retrieveProductsInfo(&m_products, {"coins_small"});
    Frame();
    Frame();
    EXPECT_EQ(m_products.events, (std::vector<SEvent>{{id, "[]"}}));
}
