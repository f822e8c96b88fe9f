#pragma once

#include "BrevCore/paymentsmgr/PaymentsListener.h"
#include "BrevCore/paymentsmgr/SProductInfo.h"
#include "BrevCore/paymentsmgr/STransactionInfo.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CGameCommand;
class CShopPackDef;
class CTransactionData;

// The game's side of in-app purchases: the products of the premium shop packs, buying one, and turning each
// purchased store transaction into premium currency exactly once. A local journal entry, a permanent "transaction"
// entity on the back end and the grant are made in a fixed order, so that a purchase interrupted at any step
// resumes at that step when the store delivers it again at a later start.
//
// Every request waits in one queue that runs strictly one request at a time; each answers its caller through a
// latent result that the service owns and destroys right after completing it (listeners must not keep it).
// Every request ends: failures complete the result failed with -1, and so does Release for what is still queued.
class CPaymentsService : public BrevCoreLib::PaymentsListener
{
public:
    using SProductInfo = BrevCoreLib::SProductInfo;
    using STransactionInfo = BrevCoreLib::STransactionInfo;

    enum ERequestKind : int32_t
    {
        kProducts = 0,
        kBuy = 2,
        kFinish = 3,
        kProcess = 5
    };
    enum ERequestStatus : int32_t
    {
        kQueued = 0,
        kStarted = 1,
        kCompleted = 2
    };

    struct SRequest
    {
        // The payments manager's request number; 0 when it refused to start one (another of the kind ran).
        uint32_t number = 0;
        int32_t kind = kProducts;
        int32_t status = kQueued;
        std::unique_ptr<CKeloLatentResult> result;
        bool ok = false;
        int32_t error = -1;
        // Product ids of a products request, transaction ids of a finish request.
        std::vector<std::string> ids;
        std::string productId;
        STransactionInfo transaction;
    };

    CPaymentsService();
    // Releases: queued requests fail, the payments manager is destroyed.
    ~CPaymentsService() override;
    CPaymentsService(const CPaymentsService&) = delete;
    CPaymentsService& operator=(const CPaymentsService&) = delete;

    // Routes the answer by the kind of the started front request.
    void onPaymentsEvent(uint32_t nRequestId, const std::string& strJson) override;
    // Releases, starts the payments manager and queues the products of the shop packs. Always true.
    virtual bool Init();
    // Fails every queued request (their listeners run) and destroys the payments manager when initialised.
    virtual void Release();
    virtual bool IsInitialized() { return m_bInitialised; }
    // Per frame: the payments manager's answers, then one step of the queue.
    virtual void Update();

    bool CanMakePayments();
    // Done when the purchase was verified and its journal entry closed (granted now or at an earlier start).
    TKeloLatentResult<STransactionInfo>* BuyProduct(const CShopPackDef& pack);
    // A transaction the store still reports as pending: resumed where it stopped; done as for a purchase. While
    // saving is off nothing is granted: it fails and waits (see FinishTransaction).
    TKeloLatentResult<bool>* ProcessTransaction(const STransactionInfo& transaction);
    // Refused (the shared failed result) while the journal holds the transaction, this run could not settle it or
    // it waits for saving (the tutorial switches it off): the store then keeps it and delivers it again.
    CKeloLatentResult* FinishTransaction(const std::string& strTransactionId);
    void GetPendingTransactions(std::vector<STransactionInfo>& transactions);

    // One entry per shop pack sold in the store, in the content's order; empty until the store answered.
    const std::vector<SProductInfo>& GetProducts() const { return m_products; }
    size_t GetQueuedCount() const { return m_requests.size(); }

private:
    using TMethod = void (CPaymentsService::*)(CKeloLatentResult*);

    void StepRequests();
    void StartRequest(SRequest& request);
    void FinishFrontRequest();
    static void CompleteResult(SRequest& request, const STransactionInfo& transaction);
    void TrackPurchase() const;
    // Marks the front request completed; the next queue step completes its result.
    void CompleteFront(bool bOk);
    // The front request ends without a verdict on the transaction: it is not finished in the store this run.
    void LeaveUnsettled(const std::string& strTransactionId, const char* szWhy);
    // Listens to the step's result; a missing one fails the front request.
    void Await(CKeloLatentResult* pResult, TMethod method, const char* szStep);
    // The command manager deletes the command of the awaited step: its result will never complete.
    void OnCommandDropped(CGameCommand* pCommand);

    void OnProductsReceived(const std::string& strJson);
    void OnPurchaseUpdated(const std::string& strJson);
    void OnTransactionsFinished(const std::string& strJson);
    void CheckTransaction(const STransactionInfo& transaction);
    void OnTransactionSearched(CKeloLatentResult* pResult);
    void CreateLocalTransaction();
    void OnLocalTransactionCreated(CKeloLatentResult* pResult);
    void GrantPurchase(const CTransactionData& record);
    void OnPurchaseGranted(CKeloLatentResult* pResult);
    void StoreTransactionEntity(const CTransactionData& record);
    void OnTransactionEntityStored(CKeloLatentResult* pResult);
    void DeleteLocalTransaction(const CTransactionData& record);
    void OnLocalTransactionDeleted(CKeloLatentResult* pResult);
    // The journal entry of the checked transaction, looked up again at every step (the journal owns it).
    CTransactionData* FindLocalTransaction(const std::string& strTransactionId) const;
    int32_t BonusOffer(const std::string& strProductId) const;

    std::deque<SRequest> m_requests;
    std::vector<SProductInfo> m_products;
    STransactionInfo m_currentTransaction;
    bool m_bInitialised = false;

    // The transaction under check, the result the check waits for and the verified flag of the journal entry
    // being closed.
    STransactionInfo m_checked;
    CKeloLatentResult* m_pAwaited = nullptr;
    bool m_bClosingVerified = false;
    // Transactions this run could not settle.
    std::set<std::string> m_unsettled;
    // Transactions left for later while saving was off, until a check runs with saving on.
    std::set<std::string> m_deferred;
    TEventListener<CGameCommand*> m_droppedListener;
};
