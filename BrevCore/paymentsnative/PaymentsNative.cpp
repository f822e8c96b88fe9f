/*
 * Stands between the store and PaymentsMgr and moves store transactions through several maps until
 * the game finishes them. The store's thread only fills m_inbox; doProcessTxns, on the main
 * thread, drains it. Purchases wait in m_awaitingVerification for an answer from
 * confirmTxVerification, then join the other transactions in m_inProgress, where they stay until a
 * product list is known. Reported transactions sit in m_pending until finishTransactions or
 * removePendingTransaction takes them out. m_inboxMutex guards just m_inbox and m_answers; the
 * maps have no lock and belong to the main thread.
 */
#include "BrevCore/paymentsnative/PaymentsNative.h"

#include "BrevCore/brevcore/BrevDiag.h"
#include "BrevCore/paymentsmgr/PaymentsMgr.h"
#include "BrevCore/paymentsnative/CStandInStore.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"

namespace BrevCoreLib
{
namespace
{
// Points to the instance constructed last. The callback and the two paths below are static as
// well, so they can be set before an instance exists; the paths are read once, in the constructor.
PaymentsNative* ms_pInstance = nullptr;
PaymentsNative::VerificationCallback ms_pCallback = nullptr;
std::filesystem::path ms_productsFile;
std::filesystem::path ms_stateFile;

// Reported both for a product missing from the list and for a payment the store failed; errorText
// is filled just in the first case.
const int32_t kErrorPurchaseFailed = 6;
} // namespace

void PaymentsNative::setPaymentsCb(VerificationCallback pCallback)
{
    ms_pCallback = pCallback;
}

PaymentsNative* PaymentsNative::getSingleton()
{
    return ms_pInstance;
}

void PaymentsNative::setStoreFiles(const std::filesystem::path& productsFile, const std::filesystem::path& stateFile)
{
    ms_productsFile = productsFile;
    ms_stateFile = stateFile;
}

PaymentsNative::PaymentsNative(PaymentsMgr* pParent) : m_pParent(pParent)
{
    ms_pInstance = this;
    // Each path falls back to its default on its own, so setting one file and leaving the other
    // empty works.
    std::filesystem::path products =
        ms_productsFile.empty() ? CKeloPlatformPaths::GetBundleDir() / "server" / "StandInStore.json" : ms_productsFile;
    std::filesystem::path state =
        ms_stateFile.empty() ? CKeloPlatformPaths::GetUserDataDir() / "StandInStoreState.json" : ms_stateFile;
    m_pStore = std::make_unique<CStandInStore>(products, state);
    // Last step, because the store's thread may deliver unfinished transactions at once. They only
    // reach m_inbox; the manager hears of them in a later doProcessTxns.
    m_pStore->AddObserver(this);
}

PaymentsNative::~PaymentsNative()
{
    // The observer must go first: m_pStore is declared before the inbox mutex and so is destroyed
    // after it, and a delivery in between would lock a dead mutex.
    end();
    // A newer instance may have taken the pointer over; clearing it then would disconnect that
    // one.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

void PaymentsNative::end()
{
    m_pStore->RemoveObserver();
}

bool PaymentsNative::canMakePayments()
{
    return m_pStore->CanMakePayments();
}

void PaymentsNative::retrieveProductsInfo(const std::vector<std::string>& productIds)
{
    diag("retrieveProductsInfo Request. Number of products : %i\n", static_cast<int>(productIds.size()));
    m_pStore->RequestProducts(productIds);
}

void PaymentsNative::buyProduct(const std::string& productId)
{
    // Products are known only after onProductsResponse, so a purchase tried earlier takes the
    // failure path below. That failure is reported before buyProduct returns, whereas the outcome
    // of a payment arrives through doProcessTxns.
    if (hasProduct(productId))
    {
        diag("buyProduct : %s\n", productId.c_str());
        m_pStore->AddPayment(productId);
        return;
    }
    diag("PaymentsNative::buyProduct - Can't find productId %s\n", productId.c_str());
    STransactionInfo record;
    record.productId = productId;
    record.errorText = "Product doesn't exist in Apple Store";
    record.transactionState = SStoreTransaction::Failed;
    record.transactionError = kErrorPurchaseFailed;
    m_pParent->onTransactionUpdated(false, record);
}

std::vector<STransactionInfo> PaymentsNative::retrievePendingTransactions()
{
    std::vector<STransactionInfo> records;
    // Covers m_pending alone: transactions awaiting verification are left out. The records come
    // out in the order of their map keys.
    for (const auto& [id, transaction] : m_pending)
    {
        STransactionInfo record = fillTransactionInfo(transaction);
        record.verified = isVerified(id);
        records.push_back(record);
    }
    return records;
}

void PaymentsNative::finishTransactions(const std::vector<std::string>& transactionIds)
{
    for (const std::string& id : transactionIds)
    {
        // The manager gets one answer per requested id. For an id that is not pending it is this
        // blank record, with state Purchasing and an empty transactionId, and the store is not
        // asked.
        STransactionInfo record;
        record.transactionState = SStoreTransaction::Purchasing;
        auto it = m_pending.find(id);
        if (it != m_pending.end())
        {
            m_pStore->FinishTransaction(id);
            // Filled before the erase below, which invalidates the iterator.
            record = fillTransactionInfo(it->second);
            record.verified = isVerified(id);
            m_pending.erase(it);
        }
        m_verified.erase(id);
        m_pParent->onTransactionFinished(record);
    }
}

void PaymentsNative::doProcessTxns()
{
    // The order matters. Pumping first lets a product list arrive before the inbox is read, so its
    // transactions can be reported in the same pass; answers come last, so one given during
    // processInbox is also handled now.
    m_pStore->PumpMainThread();
    processInbox();
    processVerificationAnswers();
}

void PaymentsNative::removePendingTransaction(const std::string& transactionId)
{
    m_pending.erase(transactionId);
}

void PaymentsNative::confirmTxVerification(const std::string& transactionId, bool verified)
{
    // Just queues the answer, since the caller may be on another thread;
    // processVerificationAnswers applies it on the main thread.
    std::lock_guard<std::mutex> lock(m_inboxMutex);
    m_answers.emplace_back(transactionId, verified);
}

void PaymentsNative::restoreOldTransactions()
{
    diag("calling to restoreOldTransactions\n");
    m_pStore->RestoreCompletedTransactions();
}

void PaymentsNative::onTransactionsUpdated(const std::vector<SStoreTransaction>& transactions)
{
    // Runs on the store's thread, so it touches nothing but the inbox.
    std::lock_guard<std::mutex> lock(m_inboxMutex);
    for (const SStoreTransaction& transaction : transactions)
    {
        diag("paymentsnative::updatedTransactions : ID = %s | State = %li\n", transaction.transactionId.c_str(),
             static_cast<long>(transaction.state));
        // A payment still being made has no identifier yet.
        if (!transaction.transactionId.empty())
            m_inbox.push_back(transaction);
    }
}

void PaymentsNative::onProductsResponse(const std::vector<SProductInfo>& products)
{
    diag("retrieveProductsInfo OK\n");
    // Stored before the waiting transactions are processed, because updatePendingTransactions
    // reports only when m_products is not empty. The manager also gets the list before the
    // transactions that name its products.
    m_products = products;
    m_pParent->onProductsInfo(products);
    processTxnsWaitingProductsInfo();
}

void PaymentsNative::onProductsFailed(const std::string& error)
{
    diag("retrieveProductsInfo ERROR : %s\n", error.c_str());
    // The manager sees an empty list, but m_products keeps the last good one, so buying from it
    // still works.
    m_pParent->onProductsInfo({});
}

void PaymentsNative::onRestoreFinished(uint32_t restoredCount)
{
    diag("calling to paymentQueueRestoreCompletedTransactionsFinished\n");
    m_pParent->onRestoreFinished(restoredCount);
}

void PaymentsNative::onRestoreFailed(const std::string&)
{
    diag("There was an error restoring pending txns!!\n");
    // A failed restore looks to the manager like one that restored nothing.
    m_pParent->onRestoreFinished(0);
}

STransactionInfo PaymentsNative::fillTransactionInfo(const SStoreTransaction& transaction)
{
    STransactionInfo record;
    record.transactionId = transaction.transactionId;
    record.productId = transaction.productId;
    // States outside 0 to 3 are folded into 5: a state of 7 is reported as 5, while 3 (Restored)
    // stays 3.
    record.transactionState =
        transaction.state >= SStoreTransaction::Purchasing && transaction.state <= SStoreTransaction::Restored
            ? transaction.state
            : 5;
    record.transactionDate = static_cast<int64_t>(static_cast<int32_t>(transaction.date));
    return record;
}

SStoreTransaction PaymentsNative::original(const SStoreTransaction& transaction)
{
    // Rebuilds the earlier transaction from the fields the repeat carries. It is marked Purchased
    // and has no original of its own, so it reads like a first purchase.
    SStoreTransaction earlier;
    earlier.transactionId = transaction.originalTransactionId;
    earlier.productId = transaction.productId;
    earlier.state = SStoreTransaction::Purchased;
    earlier.date = transaction.originalDate;
    return earlier;
}

bool PaymentsNative::hasProduct(const std::string& productId) const
{
    for (const SProductInfo& product : m_products)
        if (product.productId == productId)
            return true;
    return false;
}

// Purchases go to the verification callback; other transactions are reported as soon as products are known.
void PaymentsNative::processInbox()
{
    std::vector<SStoreTransaction> inbox;
    {
        std::lock_guard<std::mutex> lock(m_inboxMutex);
        // Taking the whole batch under a short lock leaves the mutex free during the callbacks. A
        // verifier that calls confirmTxVerification directly would otherwise block on the mutex
        // its own thread holds.
        inbox.swap(m_inbox);
    }
    for (const SStoreTransaction& transaction : inbox)
    {
        const std::string& id = transaction.transactionId;
        if (transaction.state == SStoreTransaction::Purchased)
        {
            // The store may deliver a transaction again while its answer is outstanding; the
            // verifier is asked once per wait.
            if (m_awaitingVerification.count(id))
                continue;
            if (!ms_pCallback)
            {
                diag("PaymentsNative: no purchase verifier: transaction %s stays unverified\n", id.c_str());
                m_awaitingVerification[id] = transaction;
                // Without a verifier the purchase takes the normal route with a negative answer,
                // so it is still reported, as unverified, later in this pass.
                confirmTxVerification(id, false);
                continue;
            }
            m_awaitingVerification[id] = transaction;
            ms_pCallback(transaction);
            continue;
        }
        // Already waiting for a product list, so a repeated delivery adds nothing.
        if (m_inProgress.count(id))
            continue;
        diag("doProcessAppleTxns--transactionIdentifier : %s\n", id.c_str());
        diag("doProcessAppleTxns--productIdentifier : %s\n", transaction.productId.c_str());
        if (transaction.state == SStoreTransaction::Failed)
            diag("doProcessAppleTxns--transactionError : %s\n", transaction.errorText.c_str());
        m_inProgress[id] = transaction;
        updatePendingTransactions(transaction, false);
    }
}

void PaymentsNative::processVerificationAnswers()
{
    std::vector<std::pair<std::string, bool>> answers;
    {
        std::lock_guard<std::mutex> lock(m_inboxMutex);
        answers.swap(m_answers);
    }
    for (const auto& [id, verified] : answers)
    {
        auto it = m_awaitingVerification.find(id);
        // An unknown id or a second answer ends here, so a purchase is not reported twice for one
        // delivery.
        if (it == m_awaitingVerification.end())
        {
            diag("PaymentsNative::confirmTxVerification(): no transaction %s awaits verification\n", id.c_str());
            continue;
        }
        SStoreTransaction transaction = it->second;
        m_awaitingVerification.erase(it);
        // Pending from the answer on, even if the report still has to wait for a product list.
        m_pending.emplace(id, transaction);
        if (verified)
            m_verified.insert(id);
        else
        {
            diag("verificationControllerDidFailToVerifyPurchase--transactionIdentifier : %s\n", id.c_str());
            m_verified.erase(id);
        }
        updatePendingTransactions(transaction, verified);
    }
}

void PaymentsNative::updatePendingTransactions(const SStoreTransaction& transaction, bool verified)
{
    // Parks the transaction again before trying to report it. Without products it stays parked for
    // processTxnsWaitingProductsInfo; with products, processPurchasingProduct takes it out.
    m_inProgress.erase(transaction.transactionId);
    if (!transaction.transactionId.empty() && transaction.state != SStoreTransaction::Purchasing)
        m_inProgress[transaction.transactionId] = transaction;
    if (!m_products.empty())
        processPurchasingProduct(transaction, verified);
}

void PaymentsNative::processTxnsWaitingProductsInfo()
{
    // Works on a copy because updatePendingTransactions erases from and inserts into m_inProgress,
    // which would break a loop over the map itself.
    std::map<std::string, SStoreTransaction> waiting = m_inProgress;
    for (const auto& [id, transaction] : waiting)
        updatePendingTransactions(transaction, isVerified(id));
}

void PaymentsNative::processPurchasingProduct(const SStoreTransaction& transaction, bool verified)
{
    const std::string& id = transaction.transactionId;
    switch (transaction.state)
    {
    case SStoreTransaction::Purchased:
    {
        // A purchase that repeats an earlier one is reported with that one's id and date and with
        // isNew false. If T2 names T1 as its original, the record says T1.
        bool isNew = transaction.originalTransactionId.empty();
        STransactionInfo record = fillTransactionInfo(isNew ? transaction : original(transaction));
        record.verified = verified;
        m_inProgress.erase(id);
        m_pending[id] = transaction;
        if (isNew)
            diag("_processPurchasingProduct--purchased. Transacion Id : %s\n", id.c_str());
        else
            diag("_processPurchasingProduct--purchased (but isn't new). Original transacion Id : %s\n",
                 transaction.originalTransactionId.c_str());
        m_pParent->onTransactionUpdated(isNew, record);
        break;
    }
    case SStoreTransaction::Failed:
    {
        STransactionInfo record;
        record.productId = transaction.productId;
        record.transactionState = SStoreTransaction::Failed;
        if (!id.empty())
        {
            diag("_processPurchasingProduct--purchase FAILED.\n");
            m_inProgress.erase(id);
            m_pending[id] = transaction;
            record.transactionId = id;
        }
        else
            diag("_processPurchasingProduct--purchase FAILED. Transacion Id : %s\n", id.c_str());
        record.transactionError = kErrorPurchaseFailed;
        m_pParent->onTransactionUpdated(false, record);
        break;
    }
    case SStoreTransaction::Restored:
    {
        // The manager is told of the earlier purchase, and m_pending is keyed by that purchase's
        // id, not by the id of the restore.
        SStoreTransaction earlier = original(transaction);
        // Reported once: a restored transaction does not wait for the next product answer again.
        m_inProgress.erase(id);
        m_pending[earlier.transactionId] = earlier;
        m_pParent->onTransactionRestored(fillTransactionInfo(earlier));
        break;
    }
    default:
        break;
    }
}
} // namespace BrevCoreLib
