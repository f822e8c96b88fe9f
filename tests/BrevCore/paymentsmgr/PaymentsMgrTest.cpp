/*
 * Drives the payments manager step by step and checks which events its listeners receive, with
 * which request ids and JSON. A request returns a non-zero id, or 0 when one of its kind is still
 * open. Results then come from the store during a Frame() or straight through the manager's on...
 * callbacks, and wait until update() hands them to the recorders. An answer to an open request
 * carries that request's id, an unasked one carries 0. The last test checks the product list text
 * alone.
 */
#include "BrevCore/paymentsmgr/PaymentsMgr.h"

#include "BrevCore/paymentsmgr/PaymentsJson.h"

#include <gtest/gtest.h>

#include "tests/BrevCore/PaymentsFixture.h"

using BrevCoreLib::PaymentsMgr;
using BrevCoreLib::SProductInfo;
using BrevCoreLib::STransactionInfo;

namespace
{
// Derives the texts from the id and fixes the date, so that expected JSON can be written out
// literally: id "a" gives productId "p-a".
STransactionInfo Transaction(const std::string& id, bool verified = true, int32_t state = 1)
{
    STransactionInfo t;
    t.verified = verified;
    t.productId = "p-" + id;
    t.transactionId = id;
    t.transactionState = state;
    t.transactionDate = 1700000000;
    return t;
}

class PaymentsMgrTest : public CPaymentsTest
{
};
} // namespace

TEST_F(PaymentsMgrTest, ASecondRequestOfAKindInFlightStartsNothing)
{
    LoadProducts();
    uint32_t first = Mgr()->buyProduct(&m_purchases, "coins_small");
    EXPECT_NE(first, 0u);
    // No frame has run since the first purchase, so its slot is still taken and coins_big never
    // reaches the store.
    EXPECT_EQ(Mgr()->buyProduct(&m_purchases, "coins_big"), 0u);
    uint32_t products = Mgr()->retrieveProductsInfo(&m_products, {"coins_small"});
    // Product queries have a slot of their own, and the refused purchase used up no id.
    EXPECT_EQ(products, first + 1);
    EXPECT_EQ(Mgr()->retrieveProductsInfo(&m_products, {"coins_big"}), 0u);
    Frame();
    EXPECT_EQ(Store().Requests(), (std::vector<std::string>{"products:coins_small,coins_big,vip_pass,broken_pack",
                                                            "buy:coins_small", "products:coins_small"}));
}

TEST_F(PaymentsMgrTest, FinishingNothingAnswersAnEmptyListOnTheNextUpdate)
{
    uint32_t id = Mgr()->finishTransactions(&m_finishes, {});
    EXPECT_NE(id, 0u);
    // Even with nothing to finish, the answer is queued and not delivered from inside the call.
    EXPECT_TRUE(m_finishes.events.empty());
    Mgr()->update();
    EXPECT_EQ(m_finishes.events, (std::vector<SEvent>{{id, "[]"}}));
}

TEST_F(PaymentsMgrTest, AFinishOfThreeIdsIsOneEventAfterTheThird)
{
    uint32_t id = Mgr()->finishTransactions(&m_finishes, {"a", "b", "c"});
    Mgr()->update();
    // Ids the store does not hold still count, as records without ids.
    const std::string empty =
        R"({"verified":"0","productId":"","transactionId":"","transactionState":0,"transactionDate":0,"transactionError":0})";
    EXPECT_EQ(m_finishes.events, (std::vector<SEvent>{{id, "[" + empty + "," + empty + "," + empty + "]"}}));
    EXPECT_EQ(Store().FinishCount("a"), 0);
}

TEST_F(PaymentsMgrTest, AnUnaskedPurchaseGoesToTheLastPurchaseListenerWithIdZero)
{
    // No purchase request has named a listener yet. The count of 2 further down shows that t0 is
    // dropped, not kept for later.
    Mgr()->onTransactionUpdated(true, Transaction("t0"));
    Mgr()->update();
    EXPECT_TRUE(m_purchases.events.empty());

    // The product is not known, so the request is answered with a failure; its listener stays the
    // target for t1.
    uint32_t id = Mgr()->buyProduct(&m_purchases, "unknown");
    Mgr()->onTransactionUpdated(true, Transaction("t1"));
    Mgr()->update();
    ASSERT_EQ(m_purchases.events.size(), 2u);
    EXPECT_EQ(m_purchases.events[0].requestId, id);
    EXPECT_EQ(m_purchases.events[1].requestId, 0u);
    EXPECT_EQ(
        m_purchases.events[1].json,
        R"({"verified":1,"productId":"p-t1","transactionId":"t1","transactionState":1,"transactionDate":1700000000,"transactionError":0,"transactionIsNew":1})");
}

TEST_F(PaymentsMgrTest, ARestoreListGoesOutOnceCountAndTransactionsAreIn)
{
    CRecorder restores;
    uint32_t id = Mgr()->restoreTransactions(&restores);
    Frame();
    Mgr()->update();
    EXPECT_EQ(restores.events, (std::vector<SEvent>{{id, "[]"}}));

    // The count first, then the transactions: the list goes to the slot's last listener.
    Mgr()->onRestoreFinished(2);
    Mgr()->onTransactionRestored(Transaction("r1"));
    Mgr()->update();
    // One of the two announced transactions is in, so the list is held back.
    EXPECT_EQ(restores.events.size(), 1u);
    Mgr()->onTransactionRestored(Transaction("r2", false));
    Mgr()->update();
    ASSERT_EQ(restores.events.size(), 2u);
    // No restore request was open any more, hence the id 0.
    EXPECT_EQ(restores.events[1],
              (SEvent{0, BrevCoreLib::transactionListJson({Transaction("r1"), Transaction("r2", false)})}));

    // The transactions first, then the count (the store owns nothing, so it counts none of its own).
    id = Mgr()->restoreTransactions(&restores);
    Mgr()->onTransactionRestored(Transaction("r3"));
    Mgr()->update();
    EXPECT_EQ(restores.events.size(), 2u);
    Frame();
    Mgr()->update();
    ASSERT_EQ(restores.events.size(), 3u);
    // This time the request was still open when the list completed, so the event carries its id.
    EXPECT_EQ(restores.events[2], (SEvent{id, BrevCoreLib::transactionListJson({Transaction("r3")})}));
}

TEST_F(PaymentsMgrTest, EventsOfOneFrameArriveInPostingOrder)
{
    CRecorder all;
    Mgr()->buyProduct(&all, "unknown");
    Mgr()->retrieveProductsInfo(&all, {});
    Mgr()->onProductsInfo({});
    // The purchase request was already answered by its refusal, so this transaction counts as
    // unasked and gets the id 0.
    Mgr()->onTransactionUpdated(false, Transaction("t2", false, 2));
    EXPECT_TRUE(all.events.empty());
    Mgr()->update();
    ASSERT_EQ(all.events.size(), 3u);
    EXPECT_EQ(
        all.events[0].json,
        R"({"verified":0,"productId":"unknown","transactionId":"","transactionState":2,"transactionDate":0,"transactionError":6,"transactionIsNew":0})");
    EXPECT_EQ(all.events[1].json, "[]");
    EXPECT_EQ(all.events[2].requestId, 0u);
}

TEST_F(PaymentsMgrTest, PendingTransactionsAreListedWithTheirBlank)
{
    EXPECT_EQ(Mgr()->getPendingTransactions(), "{\"pending_transactions\" : []}");
    EXPECT_EQ(
        BrevCoreLib::pendingJson({Transaction("a"), Transaction("b", false)}),
        "{\"pending_transactions\" : "
        R"([{"verified":1,"productId":"p-a","transactionId":"a","transactionState":1,"transactionDate":1700000000,"transactionError":0},)"
        R"({"verified":0,"productId":"p-b","transactionId":"b","transactionState":1,"transactionDate":1700000000,"transactionError":0}]})");
}

TEST(PaymentsJson, ProductPricesAndTextsFromTheStore)
{
    // 0.99f is not exactly 0.99, yet the text must show the short form, and 10.0f must lose its
    // fraction.
    std::vector<SProductInfo> products = {
        {"a", "Oro", "x", 0.99f, "EUR"}, {"b", "Say \"hi\"", "line\nbreak", 10.0f, "USD"}, {"c", "", "", 1.5f, ""}};
    EXPECT_EQ(
        BrevCoreLib::productsJson(products),
        R"([{"productId":"a","titleLocalized":"Oro","descLocalized":"x","price":0.99,"priceLocaleStr":"EUR"},)"
        R"({"productId":"b","titleLocalized":"Say \"hi\"","descLocalized":"line\nbreak","price":10,"priceLocaleStr":"USD"},)"
        R"({"productId":"c","titleLocalized":"","descLocalized":"","price":1.5,"priceLocaleStr":""}])");
    EXPECT_EQ(BrevCoreLib::productsJson({}), "[]");
}
