/*
 * Plays the part of a store inside the process: products come from one JSON file, and unfinished
 * and owned transactions are kept in another. Payments, restores and the first delivery to an
 * observer are queued with Post and carried out in order by Run on a worker thread. Product
 * answers and the end of a restore wait until PumpMainThread is called. m_mutex guards the state
 * and the queues; m_observerMutex guards the observer and is held during callbacks, so an observer
 * must not add or remove observers from inside one.
 */
#include "BrevCore/paymentsnative/CStandInStore.h"

#include "BrevCore/brevcore/BrevDiag.h"
#include "BrevCore/paymentsnative/IStoreObserver.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/platform/linux/CKeloSafeFile.h"

#include <cjson/cJSON.h>

#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

namespace BrevCoreLib
{
namespace
{
// A missing member and one that is not a string both give the empty text, since cJSON's lookups
// accept null.
std::string text(const cJSON* pObject, const char* szName)
{
    const char* szValue = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pObject, szName));
    return szValue ? szValue : "";
}

// cJSON holds numbers as doubles, so whole values are exact up to 2^53; a fraction is cut off.
int64_t number(const cJSON* pObject, const char* szName)
{
    const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szName);
    return cJSON_IsNumber(pItem) ? static_cast<int64_t>(pItem->valuedouble) : 0;
}

const char* const kCancelled = "Payment cancelled";
const char* const kFailed = "Payment failed";

// The caller owns the returned object until it adds it to an array, which then frees it. The keys
// must match those in transactionFrom.
cJSON* transactionJson(const SStoreTransaction& t)
{
    cJSON* pItem = cJSON_CreateObject();
    cJSON_AddStringToObject(pItem, "transactionId", t.transactionId.c_str());
    cJSON_AddStringToObject(pItem, "productId", t.productId.c_str());
    cJSON_AddNumberToObject(pItem, "state", t.state);
    cJSON_AddNumberToObject(pItem, "date", static_cast<double>(t.date));
    cJSON_AddStringToObject(pItem, "errorText", t.errorText.c_str());
    cJSON_AddStringToObject(pItem, "originalTransactionId", t.originalTransactionId.c_str());
    cJSON_AddNumberToObject(pItem, "originalDate", static_cast<double>(t.originalDate));
    return pItem;
}

SStoreTransaction transactionFrom(const cJSON* pItem)
{
    SStoreTransaction t;
    t.transactionId = text(pItem, "transactionId");
    t.productId = text(pItem, "productId");
    t.state = static_cast<int32_t>(number(pItem, "state"));
    t.date = number(pItem, "date");
    t.errorText = text(pItem, "errorText");
    t.originalTransactionId = text(pItem, "originalTransactionId");
    t.originalDate = number(pItem, "originalDate");
    return t;
}
} // namespace

CStandInStore::CStandInStore(const std::filesystem::path& productsFile, const std::filesystem::path& stateFile)
    : m_stateFile(stateFile)
{
    // Both files are loaded before the thread starts, which is why the loading needs no lock.
    LoadProducts(productsFile);
    LoadState();
    m_thread = std::thread([this] { Run(); });
}

CStandInStore::~CStandInStore()
{
    // Dropping the observer first means that work still queued runs without calling it. Run
    // empties the queue before it returns, so payments already asked for are still processed and
    // saved, and the join keeps the members alive until then.
    RemoveObserver();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_condition.notify_all();
    m_thread.join();
}

void CStandInStore::LoadProducts(const std::filesystem::path& productsFile)
{
    std::ifstream file(productsFile, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    CJson::Ptr pRoot = CJson::Parse(content.str());
    cJSON* pProducts = cJSON_GetObjectItemCaseSensitive(pRoot.get(), "products");
    if (!file || !cJSON_IsArray(pProducts))
    {
        diag("CStandInStore::LoadProducts(): no products read: %s\n", productsFile.string().c_str());
        return;
    }
    // Payments are refused just when the file says false outright; a missing key allows them.
    m_bCanMakePayments = !cJSON_IsFalse(cJSON_GetObjectItemCaseSensitive(pRoot.get(), "canMakePayments"));
    cJSON* pItem = nullptr;
    cJSON_ArrayForEach(pItem, pProducts)
    {
        SProduct product;
        product.info.productId = text(pItem, "productId");
        product.info.titleLocalized = text(pItem, "title");
        product.info.descLocalized = text(pItem, "description");
        product.info.price = static_cast<float>(cJSON_GetNumberValue(cJSON_GetObjectItemCaseSensitive(pItem, "price")));
        // cJSON gives not-a-number for a missing or non-numeric price, and that is the one value
        // unequal to itself.
        if (product.info.price != product.info.price)
            product.info.price = 0.0f;
        product.info.priceLocaleStr = text(pItem, "currency");
        product.bNonConsumable = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(pItem, "nonConsumable"));
        std::string outcome = text(pItem, "outcome");
        // An unknown or missing outcome counts as a purchase that succeeds.
        product.outcome = outcome == "failed"      ? EOutcome::Failed
                          : outcome == "cancelled" ? EOutcome::Cancelled
                                                   : EOutcome::Purchased;
        if (product.info.productId.empty())
        {
            diag("CStandInStore::LoadProducts(): product without an id skipped: %s\n", productsFile.string().c_str());
            continue;
        }
        m_products.push_back(product);
    }
}

void CStandInStore::LoadState()
{
    std::string content;
    CKeloSafeFile::RemoveLeftovers(m_stateFile);
    CKeloSafeFile::EReadResult read = CKeloSafeFile::Read(m_stateFile, content);
    // A file this user may not read is not damaged: it stays.
    if (read == CKeloSafeFile::EReadResult::Missing || read == CKeloSafeFile::EReadResult::Refused)
        return;
    CJson::Ptr pRoot = CJson::Parse(content);
    // Damaged content is moved out of the way so that the next SaveState does not overwrite it,
    // and the store goes on without unfinished or owned transactions.
    if (read != CKeloSafeFile::EReadResult::Read || !cJSON_IsObject(pRoot.get()))
    {
        diag("CStandInStore::LoadState(): unreadable store state set aside: %s\n", m_stateFile.string().c_str());
        (void)CKeloSafeFile::KeepAside(m_stateFile);
        return;
    }
    // The lower bound of 1 covers a missing, zero or negative number, so that ids built from it
    // start at 1000000001.
    m_nextTransaction = std::max<int64_t>(1, number(pRoot.get(), "nextTransaction"));
    cJSON* pItem = nullptr;
    cJSON_ArrayForEach(pItem, cJSON_GetObjectItemCaseSensitive(pRoot.get(), "unfinished"))
        m_unfinished.push_back(transactionFrom(pItem));
    cJSON_ArrayForEach(pItem, cJSON_GetObjectItemCaseSensitive(pRoot.get(), "owned"))
        m_owned.push_back(transactionFrom(pItem));
}

// Callers hold m_mutex, so the file matches one consistent state. The arrays and their items
// belong to the root, and deleting it frees them all. A failed write is logged and the state in
// memory stays in use.
void CStandInStore::SaveState()
{
    cJSON* pRoot = cJSON_CreateObject();
    cJSON_AddNumberToObject(pRoot, "nextTransaction", static_cast<double>(m_nextTransaction));
    cJSON* pUnfinished = cJSON_AddArrayToObject(pRoot, "unfinished");
    for (const SStoreTransaction& t : m_unfinished)
        cJSON_AddItemToArray(pUnfinished, transactionJson(t));
    cJSON* pOwned = cJSON_AddArrayToObject(pRoot, "owned");
    for (const SStoreTransaction& t : m_owned)
        cJSON_AddItemToArray(pOwned, transactionJson(t));
    char* szText = cJSON_PrintUnformatted(pRoot);
    if (!szText || !CKeloSafeFile::WriteAtomically(m_stateFile, szText))
        diag("CStandInStore::SaveState(): store state not written: %s\n", m_stateFile.string().c_str());
    cJSON_free(szText);
    cJSON_Delete(pRoot);
}

bool CStandInStore::CanMakePayments() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bCanMakePayments;
}

void CStandInStore::AddObserver(IStoreObserver* pObserver)
{
    {
        std::lock_guard<std::mutex> lock(m_observerMutex);
        m_pObserver = pObserver;
    }
    // The list is read when the work runs, not when it is queued, and copied so that m_mutex is
    // free during delivery. The observer can therefore finish transactions from inside its
    // callback.
    Post(
        [this]
        {
            std::vector<SStoreTransaction> unfinished;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                unfinished = m_unfinished;
            }
            if (!unfinished.empty())
                Deliver(unfinished);
        });
}

// Waits for a callback in progress, so once this returns the old observer is no longer being
// called.
void CStandInStore::RemoveObserver()
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    m_pObserver = nullptr;
}

void CStandInStore::RequestProducts(const std::vector<std::string>& productIds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string record = "products:";
    for (size_t i = 0; i < productIds.size(); ++i)
        record += (i ? "," : "") + productIds[i];
    m_requests.push_back(record);
    // One scripted failure answers one request, oldest first; the requests after that are answered
    // from the products again.
    if (!m_productFailures.empty())
    {
        std::string error = m_productFailures.front();
        m_productFailures.pop_front();
        m_mainThreadAnswers.push_back([error](IStoreObserver& observer) { observer.onProductsFailed(error); });
        return;
    }
    // The set drops duplicates, and the answer follows the order of the products file. Asking for
    // b, a, a, x when the file holds a and b answers a, b; the unknown x is left out without an
    // error.
    std::set<std::string> wanted(productIds.begin(), productIds.end());
    std::vector<SProductInfo> found;
    for (const SProduct& product : m_products)
        if (wanted.count(product.info.productId))
            found.push_back(product.info);
    m_mainThreadAnswers.push_back([found](IStoreObserver& observer) { observer.onProductsResponse(found); });
}

void CStandInStore::AddPayment(const std::string& productId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back("buy:" + productId);
    }
    Post([this, productId] { ProcessPayment(productId); });
}

void CStandInStore::FinishTransaction(const std::string& transactionId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back("finish:" + transactionId);
    // Calls are counted even for an id that is unknown or already finished, while the file is
    // written just when an entry was removed. An owned product stays in m_owned, so it can still
    // be restored.
    ++m_finishCounts[transactionId];
    for (auto it = m_unfinished.begin(); it != m_unfinished.end(); ++it)
        if (it->transactionId == transactionId)
        {
            // Erasing invalidates the iterator, so the loop must be left here.
            m_unfinished.erase(it);
            SaveState();
            return;
        }
}

void CStandInStore::RestoreCompletedTransactions()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back("restore");
    }
    Post([this] { ProcessRestore(); });
}

void CStandInStore::PumpMainThread()
{
    std::deque<std::function<void(IStoreObserver&)>> answers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping frees m_mutex before the callbacks, which may then make new requests; their
        // answers wait for the next pump. Without an observer the swapped answers are dropped.
        answers.swap(m_mainThreadAnswers);
    }
    std::lock_guard<std::mutex> lock(m_observerMutex);
    for (auto& answer : answers)
        if (m_pObserver)
            answer(*m_pObserver);
}

// Outcomes queue up per product and are used one per payment, ahead of the outcome in the products
// file.
void CStandInStore::ScriptOutcome(const std::string& productId, EOutcome outcome)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripted[productId].push_back(outcome);
}

void CStandInStore::ScriptProductsFailure(const std::string& error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_productFailures.push_back(error);
}

void CStandInStore::SetCanMakePayments(bool bCan)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bCanMakePayments = bCan;
}

void CStandInStore::SetClock(int64_t seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A value of 0 goes back to the system time, as Now reads it.
    m_clock = seconds;
}

// An empty queue is not enough, because Run removes an item before carrying it out; m_bBusy covers
// that time. Answers waiting for PumpMainThread are not waited for. Calling this from the worker
// itself would block for good.
void CStandInStore::WaitIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_condition.wait(lock, [this] { return m_work.empty() && !m_bBusy; });
}

std::vector<std::string> CStandInStore::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int CStandInStore::FinishCount(const std::string& transactionId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_finishCounts.find(transactionId);
    return it == m_finishCounts.end() ? 0 : it->second;
}

std::vector<SStoreTransaction> CStandInStore::Unfinished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_unfinished;
}

void CStandInStore::Post(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_work.push_back(std::move(work));
    }
    // Run and WaitIdle share this condition, so waking just one waiter could wake the wrong one.
    m_condition.notify_all();
}

void CStandInStore::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_condition.wait(lock, [this] { return m_bStop || !m_work.empty(); });
        // An empty queue at this point means that a stop was asked for; while work remains, a stop
        // is put off.
        if (m_work.empty())
            return;
        std::function<void()> work = std::move(m_work.front());
        m_work.pop_front();
        m_bBusy = true;
        // The work takes m_mutex itself, and a std::mutex cannot be locked twice by one thread.
        lock.unlock();
        work();
        lock.lock();
        m_bBusy = false;
        m_condition.notify_all();
    }
}

// Call without m_mutex held, since the observer may call back into methods that lock it.
void CStandInStore::Deliver(const std::vector<SStoreTransaction>& transactions)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_pObserver)
        m_pObserver->onTransactionsUpdated(transactions);
}

// Reads m_clock without locking, so callers hold m_mutex.
int64_t CStandInStore::Now() const
{
    return m_clock != 0 ? m_clock : static_cast<int64_t>(std::time(nullptr));
}

void CStandInStore::ProcessPayment(const std::string& productId)
{
    SStoreTransaction transaction;
    transaction.productId = productId;
    // The first delivery goes out before the payment has an id, a date or an outcome; the second,
    // at the end, brings the result.
    Deliver({transaction});

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const SProduct* pProduct = nullptr;
        // The loop runs to the end, so if the file lists an id twice, the later entry counts.
        for (const SProduct& product : m_products)
            if (product.info.productId == productId)
                pProduct = &product;
        EOutcome outcome = pProduct ? pProduct->outcome : EOutcome::Failed;
        std::deque<EOutcome>& scripted = m_scripted[productId];
        if (!scripted.empty())
        {
            outcome = scripted.front();
            scripted.pop_front();
        }
        // The first payment of a new state gets "1000000001", the next "1000000002". Failed
        // payments use up a number too, and the counter is saved with the state so that ids go on
        // after a restart.
        transaction.transactionId = std::to_string(1000000000 + m_nextTransaction++);
        transaction.date = Now();
        // A product missing from the file fails even if a purchase was scripted for it, so
        // pProduct is not null in the other branch.
        if (!pProduct || outcome != EOutcome::Purchased)
        {
            transaction.state = SStoreTransaction::Failed;
            transaction.errorText = outcome == EOutcome::Cancelled ? kCancelled : kFailed;
        }
        else
        {
            transaction.state = SStoreTransaction::Purchased;
            if (pProduct->bNonConsumable)
            {
                // Buying an owned non-consumable again refers back to the first purchase. If it
                // was bought as 1000000001 and again as 1000000005, the new transaction names
                // 1000000001 as its original and m_owned keeps its one entry.
                for (const SStoreTransaction& owned : m_owned)
                    if (owned.productId == productId && transaction.originalTransactionId.empty())
                    {
                        transaction.originalTransactionId = owned.transactionId;
                        transaction.originalDate = owned.date;
                    }
                if (transaction.originalTransactionId.empty())
                    m_owned.push_back(transaction);
            }
        }
        // Failed transactions also stay here until they are finished. Saving before the delivery
        // means that a restart in between still finds the transaction and delivers it to the next
        // observer.
        m_unfinished.push_back(transaction);
        SaveState();
    }
    Deliver({transaction});
}

void CStandInStore::ProcessRestore()
{
    std::vector<SStoreTransaction> restored;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const SStoreTransaction& owned : m_owned)
        {
            SStoreTransaction transaction;
            // A restored transaction gets a new id and points to the owned one as its original. It
            // is not added to m_unfinished, so a later observer does not receive it again.
            transaction.transactionId = std::to_string(1000000000 + m_nextTransaction++);
            transaction.productId = owned.productId;
            transaction.state = SStoreTransaction::Restored;
            transaction.date = Now();
            transaction.originalTransactionId = owned.transactionId;
            transaction.originalDate = owned.date;
            restored.push_back(transaction);
        }
        // Saves the advanced counter, so that the ids given out here are not used again after a
        // restart.
        SaveState();
    }
    if (!restored.empty())
        Deliver(restored);
    uint32_t count = static_cast<uint32_t>(restored.size());
    std::lock_guard<std::mutex> lock(m_mutex);
    // Queued after the delivery, so the count follows the transactions it counts. It is sent for 0
    // as well, because otherwise a restore with nothing owned would have no end.
    m_mainThreadAnswers.push_back([count](IStoreObserver& observer) { observer.onRestoreFinished(count); });
}
} // namespace BrevCoreLib
