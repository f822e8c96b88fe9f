#pragma once

#include "BrevCore/paymentsmgr/SProductInfo.h"
#include "BrevCore/paymentsmgr/STransactionInfo.h"
#include "BrevCore/paymentsnative/IStoreObserver.h"
#include "BrevCore/paymentsnative/SStoreTransaction.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace BrevCoreLib
{
class CStandInStore;
class PaymentsMgr;

// The device side of the payments manager: talks to the store, keeps its transactions and reports every product
// list and transaction to the manager. A purchase is reported only after the verification callback's answer
// (confirmTxVerification), and it counts as verified only when that answer says so.
class PaymentsNative : public IStoreObserver
{
public:
    // Receives each purchased transaction for verification (main thread); the answer comes back through
    // confirmTxVerification, from any thread.
    using VerificationCallback = void (*)(const SStoreTransaction& transaction);

    static void setPaymentsCb(VerificationCallback pCallback);
    static PaymentsNative* getSingleton();
    // The store's products file and the file of its unfinished transactions, for the stores made from now on.
    // Defaults: "server/StandInStore.json" of the bundle and "StandInStoreState.json" in the user data folder.
    static void setStoreFiles(const std::filesystem::path& productsFile, const std::filesystem::path& stateFile);

    explicit PaymentsNative(PaymentsMgr* pParent);
    ~PaymentsNative() override;

    bool canMakePayments();
    void retrieveProductsInfo(const std::vector<std::string>& productIds);
    void buyProduct(const std::string& productId);
    std::vector<STransactionInfo> retrievePendingTransactions();
    void finishTransactions(const std::vector<std::string>& transactionIds);
    // The main-thread pass: the store's waiting answers, then the transactions and verification answers received.
    void doProcessTxns();
    void removePendingTransaction(const std::string& transactionId);
    void confirmTxVerification(const std::string& transactionId, bool verified);
    void restoreOldTransactions();
    // Stops listening to the store; nothing reaches the manager afterwards.
    void end();

    CStandInStore& getStore() { return *m_pStore; }

    // IStoreObserver
    void onTransactionsUpdated(const std::vector<SStoreTransaction>& transactions) override;
    void onProductsResponse(const std::vector<SProductInfo>& products) override;
    void onProductsFailed(const std::string& error) override;
    void onRestoreFinished(uint32_t restoredCount) override;
    void onRestoreFailed(const std::string& error) override;

private:
    static STransactionInfo fillTransactionInfo(const SStoreTransaction& transaction);
    static SStoreTransaction original(const SStoreTransaction& transaction);
    bool hasProduct(const std::string& productId) const;
    bool isVerified(const std::string& transactionId) const { return m_verified.count(transactionId) != 0; }
    void processInbox();
    void processVerificationAnswers();
    void updatePendingTransactions(const SStoreTransaction& transaction, bool verified);
    void processTxnsWaitingProductsInfo();
    void processPurchasingProduct(const SStoreTransaction& transaction, bool verified);

    PaymentsMgr* m_pParent;
    std::unique_ptr<CStandInStore> m_pStore;
    std::vector<SProductInfo> m_products;
    // Received but not reported yet (no product list so far).
    std::map<std::string, SStoreTransaction> m_inProgress;
    // Reported to the game and not finished in the store.
    std::map<std::string, SStoreTransaction> m_pending;
    // Handed to the verification callback and not answered yet.
    std::map<std::string, SStoreTransaction> m_awaitingVerification;
    // Transactions whose verification said they are valid.
    std::set<std::string> m_verified;

    // Shared with other threads: the transactions the store delivered and the verification answers.
    std::mutex m_inboxMutex;
    std::vector<SStoreTransaction> m_inbox;
    std::vector<std::pair<std::string, bool>> m_answers;
};
} // namespace BrevCoreLib
