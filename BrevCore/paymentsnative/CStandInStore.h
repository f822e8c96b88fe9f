#pragma once

#include "BrevCore/paymentsmgr/SProductInfo.h"
#include "BrevCore/paymentsnative/SStoreTransaction.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace BrevCoreLib
{
class IStoreObserver;

// The device store's stand-in on Linux: products from a JSON file, purchases whose outcome the file or a test
// chooses, and a queue of unfinished transactions that outlives the process (kept in a file) and is delivered again
// to every new observer. Payments are made on the store's own thread, which also tells the observer about
// transactions; product and restore answers wait for PumpMainThread. It records what it was asked.
//
// Products file: {"canMakePayments":true,"products":[{"productId":"coins_small","title":"...","description":"...",
// "price":0.99,"currency":"EUR","nonConsumable":false,"outcome":"purchased"}]} ("failed" and "cancelled" are the
// other outcomes).
class CStandInStore
{
public:
    enum class EOutcome
    {
        Purchased,
        Failed,
        Cancelled
    };

    CStandInStore(const std::filesystem::path& productsFile, const std::filesystem::path& stateFile);
    ~CStandInStore();
    CStandInStore(const CStandInStore&) = delete;
    CStandInStore& operator=(const CStandInStore&) = delete;

    // The calls of the store (main thread).
    bool CanMakePayments() const;
    // Every unfinished transaction is delivered to a new observer, from the store's thread.
    void AddObserver(IStoreObserver* pObserver);
    // From its return on, the observer hears nothing more.
    void RemoveObserver();
    void RequestProducts(const std::vector<std::string>& productIds);
    void AddPayment(const std::string& productId);
    void FinishTransaction(const std::string& transactionId);
    void RestoreCompletedTransactions();
    // Hands the waiting product and restore answers to the observer (main thread).
    void PumpMainThread();

    // Scripting and inspection, for tests.
    void ScriptOutcome(const std::string& productId, EOutcome outcome);
    void ScriptProductsFailure(const std::string& error);
    void SetCanMakePayments(bool bCan);
    // Fixes the transaction dates (seconds since 1970); 0 returns to the system clock.
    void SetClock(int64_t seconds);
    // Blocks until the store's thread has nothing left to do.
    void WaitIdle();
    // What the store was asked, in order: "products:a,b", "buy:a", "finish:T", "restore".
    std::vector<std::string> Requests() const;
    int FinishCount(const std::string& transactionId) const;
    std::vector<SStoreTransaction> Unfinished() const;

private:
    struct SProduct
    {
        SProductInfo info;
        bool bNonConsumable = false;
        EOutcome outcome = EOutcome::Purchased;
    };

    void LoadProducts(const std::filesystem::path& productsFile);
    void LoadState();
    // Under m_mutex.
    void SaveState();
    void Post(std::function<void()> work);
    void Run();
    void Deliver(const std::vector<SStoreTransaction>& transactions);
    void ProcessPayment(const std::string& productId);
    void ProcessRestore();
    int64_t Now() const;

    std::vector<SProduct> m_products;
    bool m_bCanMakePayments = true;
    std::filesystem::path m_stateFile;

    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    std::deque<std::function<void()>> m_work;
    bool m_bBusy = false;
    bool m_bStop = false;
    std::deque<std::function<void(IStoreObserver&)>> m_mainThreadAnswers;
    int64_t m_nextTransaction = 1;
    std::vector<SStoreTransaction> m_unfinished;
    // Purchases of non-consumable products: the earlier transactions of a purchase again and of a restore.
    std::vector<SStoreTransaction> m_owned;
    std::map<std::string, std::deque<EOutcome>> m_scripted;
    std::deque<std::string> m_productFailures;
    std::vector<std::string> m_requests;
    std::map<std::string, int> m_finishCounts;
    int64_t m_clock = 0;

    std::mutex m_observerMutex;
    IStoreObserver* m_pObserver = nullptr;

    std::thread m_thread;
};
} // namespace BrevCoreLib
