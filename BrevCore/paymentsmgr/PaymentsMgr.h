#pragma once

#include "BrevCore/paymentsmgr/PaymentsWork.h"
#include "BrevCore/paymentsmgr/SProductInfo.h"
#include "BrevCore/paymentsmgr/STransactionInfo.h"
#include "BrevCore/paymentsmgr/TShared.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BrevCoreLib
{
class PaymentsListener;

// The portable side of in-app purchases: asks the store (through its glue) for products, purchases, finishes and
// restores, turns every answer into a JSON event and hands the events to their listeners in update, on the main
// thread. The store glue may notify it from any thread. One instance, made by init and ended by destroy.
class PaymentsMgr
{
public:
    static void init();
    static void destroy();
    static PaymentsMgr* getSingleton();
    static bool exists() { return mPayments != nullptr; }

    // Each returns the new request id, or 0 (starting nothing) while a request of the same kind is in flight.
    uint32_t retrieveProductsInfo(PaymentsListener* pListener, const std::vector<std::string>& productIds);
    uint32_t buyProduct(PaymentsListener* pListener, const std::string& productId);
    uint32_t finishTransactions(PaymentsListener* pListener, const std::vector<std::string>& transactionIds);
    // Asks the store for the earlier purchases of non-consumable products; their list is one event.
    uint32_t restoreTransactions(PaymentsListener* pListener);

    bool canMakePayments();
    // The transactions the store delivered and the game has not finished, as {"pending_transactions" : [...]}.
    std::string getPendingTransactions();

    // Delivers the events posted since the last call, then lets the store glue process what it received.
    void update();

    // Notifications from the store glue (any thread).
    void onProductsInfo(const std::vector<SProductInfo>& products);
    void onTransactionUpdated(bool isNew, const STransactionInfo& transaction);
    void onTransactionFinished(const STransactionInfo& transaction);
    void onTransactionRestored(const STransactionInfo& transaction);
    void onRestoreFinished(uint32_t count);

private:
    PaymentsMgr();
    ~PaymentsMgr();
    // Under the lock: the slot's request id, or 0 when one is in flight.
    uint32_t startRequest(PaymentsWork& slot, PaymentsListener* pListener);
    // Takes the lock to start the request, then (without it) asks the store when it started.
    uint32_t startRequest(PaymentsWork& slot, PaymentsListener* pListener, const std::function<void()>& ask);
    // Under the lock: the slot's event with this text, appended to the event list; the slot is idle again.
    void post(PaymentsWork& slot, const std::string& result);

    static PaymentsMgr* mPayments;

    uint32_t mNextRequestId = 0;
    TShared<PaymentsWork> mEvents;
    PaymentsWork mBuyWork;
    PaymentsWork mFinishWork;
    PaymentsWork mRestoreWork;
    PaymentsWork mProductsWork;
    uint32_t mRestoreCount = 0;
    uint32_t mFinishCount = 0;
    std::vector<STransactionInfo> mFinished;
    std::vector<STransactionInfo> mRestored;
    // Whether the store has told how many transactions the running restore brings.
    bool mRestoreCounted = false;
};
} // namespace BrevCoreLib
