/*
 * Turns store requests and store notifications into queued events. Each kind of request has one
 * work slot: startRequest gives it an id and a listener, an on... method fills in the result, and
 * post copies the slot into mEvents and frees it. update then hands the queued copies to their
 * listeners. The mutex in mEvents guards the slots, the counters and the collected transaction
 * lists as well as the event list.
 */
#include "BrevCore/paymentsmgr/PaymentsMgr.h"

#include "BrevCore/paymentsmgr/PaymentsJson.h"
#include "BrevCore/paymentsmgr/PaymentsListener.h"
#include "BrevCore/paymentsnative/PaymentsNativeBridge.h"
#include "BrevCore/threadutils/MutexLock.h"

#include <cassert>

namespace BrevCoreLib
{
using KeloMobile::ThreadUtils::MutexLock;

PaymentsMgr* PaymentsMgr::mPayments = nullptr;

void PaymentsMgr::init()
{
    assert(!mPayments && "Payments instance already initialized!");
    mPayments = new PaymentsMgr();
}

void PaymentsMgr::destroy()
{
    assert(mPayments && "Payments already destroyed!");
    delete mPayments;
    mPayments = nullptr;
}

PaymentsMgr* PaymentsMgr::getSingleton()
{
    assert(mPayments);
    return mPayments;
}

// The glue gets the pointer while init is still running, so mPayments is not yet set at this point
// and getSingleton would assert.
PaymentsMgr::PaymentsMgr()
{
    nativeCreatePayments(this);
}

PaymentsMgr::~PaymentsMgr()
{
    // The glue stops the store's deliveries here, so nothing reaches the manager once it is gone.
    nativeDestroyPayments(this);
}

// The id is incremented before use, so the first request gets 1 and 0 stays free to mean that
// nothing was started.
uint32_t PaymentsMgr::startRequest(PaymentsWork& slot, PaymentsListener* pListener)
{
    if (slot.requestId != 0)
        return 0;
    slot.requestId = ++mNextRequestId;
    slot.listener = pListener;
    return slot.requestId;
}

// The copy must be made before the id is cleared, or the event would lose its request id. The
// listener stays in the slot, so a later event that no request started still reaches the last one,
// with id 0.
void PaymentsMgr::post(PaymentsWork& slot, const std::string& result)
{
    slot.result = result;
    mEvents.items.push_back(slot);
    slot.requestId = 0;
}

uint32_t PaymentsMgr::startRequest(PaymentsWork& slot, PaymentsListener* pListener, const std::function<void()>& ask)
{
    uint32_t id;
    {
        MutexLock lock(mEvents.mutex);
        id = startRequest(slot, pListener);
    }
    // The lock is released before the store is asked, so that an answer given within the call can
    // enter the on... methods, which take the same lock.
    if (id != 0)
        ask();
    return id;
}

uint32_t PaymentsMgr::retrieveProductsInfo(PaymentsListener* pListener, const std::vector<std::string>& productIds)
{
    return startRequest(mProductsWork, pListener, [&] { nativeRetrieveProductsInfo(this, productIds); });
}

uint32_t PaymentsMgr::buyProduct(PaymentsListener* pListener, const std::string& productId)
{
    return startRequest(mBuyWork, pListener, [&] { nativeBuyProduct(this, productId); });
}

uint32_t PaymentsMgr::finishTransactions(PaymentsListener* pListener, const std::vector<std::string>& transactionIds)
{
    uint32_t id;
    {
        MutexLock lock(mEvents.mutex);
        id = startRequest(mFinishWork, pListener);
        if (id == 0)
            return 0;
        // Count and list are reset before the store is asked, so that an answer arriving at once
        // is counted against this request.
        mFinishCount = static_cast<uint32_t>(transactionIds.size());
        mFinished.clear();
        // With no ids there would be no answer to bring the count to 0, so the empty list is
        // posted here and the slot is freed.
        if (transactionIds.empty())
        {
            post(mFinishWork, "[]");
            return id;
        }
    }
    nativeFinishTransactions(this, transactionIds);
    return id;
}

uint32_t PaymentsMgr::restoreTransactions(PaymentsListener* pListener)
{
    uint32_t id;
    {
        MutexLock lock(mEvents.mutex);
        id = startRequest(mRestoreWork, pListener);
        if (id == 0)
            return 0;
        mRestored.clear();
        mRestoreCount = 0;
        mRestoreCounted = false;
    }
    nativeRestoreTransactions(this);
    return id;
}

bool PaymentsMgr::canMakePayments()
{
    return nativeCanMakePayments(this);
}

std::string PaymentsMgr::getPendingTransactions()
{
    return pendingJson(nativeRetrievePendingTransactions(this));
}

void PaymentsMgr::update()
{
    std::vector<PaymentsWork> events;
    {
        MutexLock lock(mEvents.mutex);
        // Swapping the list out lets listeners run without the lock and start new requests. Events
        // posted meanwhile wait for the next update.
        events.swap(mEvents.items);
    }
    for (const PaymentsWork& event : events)
        if (event.listener)
            event.listener->onPaymentsEvent(event.requestId, event.result);
    nativeProcessTxns(this);
}

void PaymentsMgr::onProductsInfo(const std::vector<SProductInfo>& products)
{
    MutexLock lock(mEvents.mutex);
    post(mProductsWork, productsJson(products));
}

void PaymentsMgr::onTransactionUpdated(bool isNew, const STransactionInfo& transaction)
{
    MutexLock lock(mEvents.mutex);
    // The first update after a purchase request carries its id and frees the slot; further ones go
    // out with id 0.
    post(mBuyWork, purchaseJson(transaction, &isNew));
}

void PaymentsMgr::onTransactionFinished(const STransactionInfo& transaction)
{
    MutexLock lock(mEvents.mutex);
    mFinished.push_back(transaction);
    // Finishing three ids posts one event on the third answer, listing all three. The test for 0
    // keeps an answer beyond the count from wrapping the unsigned counter.
    if (mFinishCount > 0 && --mFinishCount == 0)
        post(mFinishWork, transactionListJson(mFinished));
}

// The store may tell the number of restored transactions before or after it delivers them: the list goes out
// once both the count is known and that many have arrived.
void PaymentsMgr::onTransactionRestored(const STransactionInfo& transaction)
{
    MutexLock lock(mEvents.mutex);
    mRestored.push_back(transaction);
    nativeRemovePendingTransaction(this, transaction.transactionId);
    // Until the count is known, arrivals are just collected; onRestoreFinished subtracts them
    // later.
    if (mRestoreCounted && mRestoreCount > 0 && --mRestoreCount == 0)
        post(mRestoreWork, transactionListJson(mRestored));
}

void PaymentsMgr::onRestoreFinished(uint32_t count)
{
    MutexLock lock(mEvents.mutex);
    mRestoreCounted = true;
    uint32_t arrived = static_cast<uint32_t>(mRestored.size());
    // With a count of 3 and 1 already arrived, 2 are still awaited and the second of those posts
    // the list. A count not above the arrivals gives 0 instead of wrapping, and the list goes out
    // at once, even when empty.
    mRestoreCount = count > arrived ? count - arrived : 0;
    if (mRestoreCount == 0)
        post(mRestoreWork, transactionListJson(mRestored));
}
} // namespace BrevCoreLib
