/*
 * Takes store requests through a queue, one at a time, and carries a purchase from the store's
 * answer to a settled transaction. Public calls append a request; Update pumps the payments
 * manager, then starts the front request or removes it once completed. A purchase passes through
 * awaited steps: back-end search, journal entry, grant, back-end entity and removal of the journal
 * entry. m_checked holds the transaction under way and m_pAwaited the result waited for. A step
 * must end in another Await or in CompleteFront, or the queue stands still.
 */
#include "classes/client/system/CPaymentsService.h"

#include "BrevCore/paymentsmgr/PaymentsMgr.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CPaymentsAnswers.h"
#include "classes/client/system/MobileAppTracking.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/ShopPackMetrics.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdCreateTransaction.h"
#include "classes/common/control/commands/GameCmdDeleteTransaction.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CShopProducts.h"
#include "classes/common/data/CTransactionData.h"
#include "classes/common/game/CGameWorld.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace
{
// Searching and storing share this type; if they differed, a stored transaction would not be found
// again.
const char kEntityType[] = "transaction";
// The first-purchase bonus of the products at these list positions.
const double kNonBuyerOffers[] = {40, 100, 200, 400, 900, 2000};

CMainData* Main()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData ? pData->GetMainData() : nullptr;
}

CKeloStorageMgr* Storage()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData ? pData->GetStorageMgr() : nullptr;
}

// Null when there is no command manager. The callers pass that null to Await, which fails the
// front request.
template <typename Command, typename Info> CGameCommand::TResult* AddCommand(const Info& info)
{
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    return pCmdMgr ? pCmdMgr->AddCommand<Command>(info) : nullptr;
}

} // namespace

CPaymentsService::CPaymentsService()
{
    // A dropped command is reported through this event; without it a step could wait for its
    // result for ever and block the queue.
    m_droppedListener.Connect(CGameCmdMgr::OnCommandDropped, this, &CPaymentsService::OnCommandDropped);
}

CPaymentsService::~CPaymentsService()
{
    CPaymentsService::Release();
}

bool CPaymentsService::Init()
{
    // Requests left from an earlier Init are failed first, so the products request below is the
    // front of an empty queue. Purchases asked for later thus start after the product list, which
    // the bonus and the tracking look up.
    Release();
    if (!BrevCoreLib::PaymentsMgr::exists())
        BrevCoreLib::PaymentsMgr::init();
    SRequest& request = m_requests.emplace_back();
    request.kind = kProducts;
    CShopProducts::GetProductIds(request.ids);
    request.result = std::make_unique<TKeloLatentResult<std::string>>();
    (void)request.result->Start();
    m_bInitialised = true;
    return true;
}

void CPaymentsService::Release()
{
    // Without this, a back-end or command result that completes later would call into a service
    // that has been released or destroyed.
    if (m_pAwaited != nullptr)
        m_pAwaited->RemoveListenersOf(this);
    m_pAwaited = nullptr;
    // The manager is destroyed just when this service had been initialised, so a Release before
    // Init leaves an existing one alone.
    if (m_bInitialised && BrevCoreLib::PaymentsMgr::exists())
        BrevCoreLib::PaymentsMgr::destroy();
    m_bInitialised = false;
    std::deque<SRequest> requests;
    // Completing a result can run its listeners, and one of them may queue a request. Emptying the
    // member first keeps this loop's container unchanged.
    requests.swap(m_requests);
    for (SRequest& request : requests)
    {
        request.ok = false;
        CompleteResult(request, m_currentTransaction);
    }
}

void CPaymentsService::Update()
{
    if (!m_bInitialised)
        return;
    BrevCoreLib::PaymentsMgr::getSingleton()->update();
    // The update can deliver answers, and a reaction to one may release the service together with
    // the manager, so the flag is tested again.
    if (m_bInitialised)
        StepRequests();
}

bool CPaymentsService::CanMakePayments()
{
    return BrevCoreLib::PaymentsMgr::exists() && BrevCoreLib::PaymentsMgr::getSingleton()->canMakePayments();
}

TKeloLatentResult<CPaymentsService::STransactionInfo>* CPaymentsService::BuyProduct(const CShopPackDef& pack)
{
    auto pResult = std::make_unique<TKeloLatentResult<STransactionInfo>>();
    (void)pResult->Start();
    // The plain pointer must be taken before the move empties pResult. The request owns the
    // result, so the caller may use it until the request has left the queue and been completed.
    // Nothing goes to the store before an Update starts the request.
    auto* pCaller = pResult.get();
    SRequest& request = m_requests.emplace_back();
    request.kind = kBuy;
    request.productId = CShopProducts::GetProductId(pack);
    request.result = std::move(pResult);
    return pCaller;
}

TKeloLatentResult<bool>* CPaymentsService::ProcessTransaction(const STransactionInfo& transaction)
{
    auto pResult = std::make_unique<TKeloLatentResult<bool>>();
    (void)pResult->Start();
    auto* pCaller = pResult.get();
    SRequest& request = m_requests.emplace_back();
    request.kind = kProcess;
    // The transaction is copied, as the request may wait behind others long after the caller's
    // object is gone. It takes the same path as a fresh purchase, but without buying anything.
    request.transaction = transaction;
    request.result = std::move(pResult);
    return pCaller;
}

CKeloLatentResult* CPaymentsService::FinishTransaction(const std::string& strTransactionId)
{
    // The store must keep a transaction until it is settled. One that is still in the journal, was
    // left unsettled or waits for saving is refused with the shared failed result, and nothing is
    // queued.
    if (FindLocalTransaction(strTransactionId) != nullptr || m_unsettled.count(strTransactionId) != 0 ||
        m_deferred.count(strTransactionId) != 0)
        return CKeloLatentResult::FailShared();
    SRequest& request = m_requests.emplace_back();
    request.kind = kFinish;
    request.ids = {strTransactionId};
    request.result = std::make_unique<CKeloLatentResult>();
    (void)request.result->Start();
    return request.result.get();
}

void CPaymentsService::GetPendingTransactions(std::vector<STransactionInfo>& transactions)
{
    // Cleared first, so the list is empty when there is no manager.
    transactions.clear();
    if (BrevCoreLib::PaymentsMgr::exists())
        transactions =
            CPaymentsAnswers::ReadPending(BrevCoreLib::PaymentsMgr::getSingleton()->getPendingTransactions());
}

void CPaymentsService::onPaymentsEvent(uint32_t nRequestId, const std::string& strJson)
{
    // An answer can arrive after Release has emptied the queue.
    if (m_requests.empty())
        return;
    const SRequest& front = m_requests.front();
    // Only a started request that waits for the manager hears it, and only its own answer once it has a number.
    if (front.status != kStarted || m_pAwaited != nullptr || (front.number != 0 && nRequestId != front.number))
    {
        g_pLogFunc("INFO", "CPaymentsService::onPaymentsEvent(): answer %u dropped", nRequestId);
        return;
    }
    switch (front.kind)
    {
    case kProducts:
        return OnProductsReceived(strJson);
    case kBuy:
        return OnPurchaseUpdated(strJson);
    case kFinish:
        return OnTransactionsFinished(strJson);
    // A kProcess request asks the payments manager nothing, so an event that gets here has no
    // meaning for it.
    default:
        return;
    }
}

void CPaymentsService::StepRequests()
{
    if (m_requests.empty())
        return;
    // One Update does one thing: it starts the front request or removes it. Adding to the end of a
    // deque leaves references to its elements valid, so front survives a request queued meanwhile.
    SRequest& front = m_requests.front();
    if (front.status == kQueued)
    {
        // Set before the start because the manager may answer within the call, when the request
        // has no number yet. onPaymentsEvent accepts such an answer for a started request but
        // would drop it for a queued one.
        front.status = kStarted;
        StartRequest(front);
    }
    else if (front.status == kCompleted)
        FinishFrontRequest();
}

void CPaymentsService::StartRequest(SRequest& request)
{
    BrevCoreLib::PaymentsMgr* pMgr = BrevCoreLib::PaymentsMgr::getSingleton();
    switch (request.kind)
    {
    case kProducts:
        request.number = pMgr->retrieveProductsInfo(this, request.ids);
        break;
    case kBuy:
        request.number = pMgr->buyProduct(this, request.productId);
        break;
    case kFinish:
        request.number = pMgr->finishTransactions(this, request.ids);
        break;
    case kProcess:
        // There is no number to wait for: the checks begin at once and end in CompleteFront.
        CheckTransaction(request.transaction);
        break;
    default:
        break;
    }
}

void CPaymentsService::FinishFrontRequest()
{
    // Taken off the queue before completion, so a listener that queues or releases finds the queue
    // without it. The local request then keeps the result alive to the end of this method.
    SRequest request = std::move(m_requests.front());
    m_requests.pop_front();
    CompleteResult(request, m_currentTransaction);
    if (request.kind == kBuy)
        TrackPurchase();
}

// Completes a result once and ignores one that is ready already. The casts rely on the kind: kBuy
// is queued with a transaction result and kProcess with a bool result. A new kind with a typed
// value needs its own branch here, since the last one passes on just the outcome and the error.
void CPaymentsService::CompleteResult(SRequest& request, const STransactionInfo& transaction)
{
    CKeloLatentResult* pResult = request.result.get();
    if (pResult == nullptr || pResult->IsReady())
        return;
    if (request.kind == kBuy)
        static_cast<TKeloLatentResult<STransactionInfo>*>(pResult)->Complete(request.ok, transaction, request.error);
    else if (request.kind == kProcess)
        static_cast<TKeloLatentResult<bool>*>(pResult)->Complete(request.ok, request.ok, request.error);
    else
        pResult->Complete(request.ok, request.error);
}

// Install tracking hears of every purchase answer of a listed product, whatever its outcome.
void CPaymentsService::TrackPurchase() const
{
    const std::string& strProductId = m_currentTransaction.productId;
    const auto it = std::find_if(m_products.begin(), m_products.end(),
                                 [&](const SProductInfo& product) { return product.productId == strProductId; });
    MobileAppTracking* pTracking = MobileAppTracking::GetInstance();
    // A product missing from m_products has no title or price to report.
    if (strProductId.empty() || it == m_products.end() || pTracking == nullptr)
        return;
    pTracking->TrackPurchase(it->titleLocalized, strProductId, it->price, 1, it->price,
                             m_currentTransaction.transactionId, it->priceLocaleStr);
}

// Marks the request without touching its result; a later Update completes it through
// FinishFrontRequest. Listeners therefore do not run in the middle of a store or back-end
// callback, and further answers for the request are dropped meanwhile.
void CPaymentsService::CompleteFront(bool bOk)
{
    if (m_requests.empty())
        return;
    m_requests.front().ok = bOk;
    m_requests.front().status = kCompleted;
}

void CPaymentsService::LeaveUnsettled(const std::string& strTransactionId, const char* szWhy)
{
    g_pLogFunc("ERROR", "CPaymentsService: transaction [%s] not settled: %s", strTransactionId.c_str(), szWhy);
    // FinishTransaction refuses ids in this set, so the store goes on holding the transaction.
    m_unsettled.insert(strTransactionId);
    CompleteFront(false);
}

// Joins two steps: the method runs when the result completes. A null result means the step could
// not be started and fails the front request at once.
void CPaymentsService::Await(CKeloLatentResult* pResult, TMethod method, const char* szStep)
{
    if (pResult == nullptr)
    {
        g_pLogFunc("ERROR", "CPaymentsService: %s refused", szStep);
        return CompleteFront(false);
    }
    // Set before the listener is added: if the step ran at once, it would clear m_pAwaited, and a
    // later assignment would bring the old pointer back.
    m_pAwaited = pResult;
    pResult->AddListener(SDelegate(this, method));
}

void CPaymentsService::OnCommandDropped(CGameCommand* pCommand)
{
    // The event reports other commands too, so the address of the result tells whether it is the
    // one this service waits for.
    if (m_pAwaited == nullptr || m_pAwaited != &pCommand->GetLatentResult())
        return;
    m_pAwaited = nullptr;
    g_pLogFunc("ERROR", "CPaymentsService: the command of [%s] was dropped", m_checked.transactionId.c_str());
    CompleteFront(false);
}

void CPaymentsService::OnProductsReceived(const std::string& strJson)
{
    std::vector<SProductInfo> answer;
    if (!CPaymentsAnswers::ReadProducts(strJson, answer))
    {
        g_pLogFunc("ERROR", "CPaymentsService::OnProductsReceived(): the answer is not a JSON array");
        return CompleteFront(false);
    }
    std::vector<std::string> ids;
    CShopProducts::GetProductIds(ids);
    // m_products runs parallel to ids, whatever the order of the answer. With ids a, b, c and an
    // answer listing c, then a, a first answer fills positions 0 and 2 and leaves 1 with an empty
    // productId. BonusOffer depends on these positions.
    m_products.resize(ids.size());
    for (const SProductInfo& product : answer)
    {
        const auto it = std::find(ids.begin(), ids.end(), product.productId);
        if (!product.productId.empty() && it != ids.end())
            m_products[static_cast<size_t>(std::distance(ids.begin(), it))] = product;
    }
    CompleteFront(true);
    std::vector<std::string> listed;
    for (const SProductInfo& product : m_products)
        listed.push_back(product.productId);
    IGameMetrics::Get().RequestProducts(listed);
}

void CPaymentsService::OnPurchaseUpdated(const std::string& strJson)
{
    // Written into m_currentTransaction because the buyer's result and the tracking read it after
    // the request has completed.
    if (!CPaymentsAnswers::ReadPurchase(strJson, m_currentTransaction))
    {
        g_pLogFunc("ERROR", "CPaymentsService::OnPurchaseUpdated(): the answer is not a JSON object");
        return CompleteFront(false);
    }
    CheckTransaction(m_currentTransaction);
}

void CPaymentsService::OnTransactionsFinished(const std::string& strJson)
{
    const bool bOk = CPaymentsAnswers::ReadAllFinished(strJson);
    if (!bOk)
        g_pLogFunc("ERROR", "CPaymentsService::OnTransactionsFinished(): not every transaction was finished");
    CompleteFront(bOk);
}

void CPaymentsService::CheckTransaction(const STransactionInfo& transaction)
{
    // State 1 goes on to be settled. State 2 fails the request without a mark in m_unsettled,
    // while another state leaves one that keeps FinishTransaction from closing it.
    if (transaction.transactionState == 2)
        return CompleteFront(false);
    if (transaction.transactionState != 1)
        return LeaveUnsettled(transaction.transactionId, "a store state the game does not handle");
    // Without an id neither the search nor the journal could recognise the purchase again, and a
    // repeat could be granted twice.
    if (transaction.transactionId.empty())
        return LeaveUnsettled(transaction.transactionId, "a purchase without a transaction id");
    // A grant made while saving is off (the tutorial) would be lost with the session, and the back end's record of
    // the transaction would then refuse it for ever: the store keeps it until the game can be saved.
    if (!CGameWorld::IsSavingAllowed())
    {
        g_pLogFunc("INFO", "CPaymentsService: transaction [%s] waits until the game can be saved",
                   transaction.transactionId.c_str());
        m_deferred.insert(transaction.transactionId);
        return CompleteFront(false);
    }
    // From here the journal and the back end's record say whether it may be finished.
    m_deferred.erase(transaction.transactionId);
    // The following steps run in callbacks and read this copy, since the argument belongs to the
    // request or to m_currentTransaction.
    m_checked = transaction;
    CKeloStorageMgr* pStorage = Storage();
    if (pStorage == nullptr)
        return LeaveUnsettled(transaction.transactionId, "no back end to search");
    const std::string strQuery =
        CPaymentsAnswers::SearchQuery(CShopProducts::GetStoreProvider(), transaction.transactionId);
    Await(pStorage->FindEntities(kEntityType, strQuery.c_str(), -1, -1, "", "ASC"),
          &CPaymentsService::OnTransactionSearched, "the search");
}

void CPaymentsService::OnTransactionSearched(CKeloLatentResult* pResult)
{
    // Cleared at the start of this step, as in the ones after it: while it is set, onPaymentsEvent
    // drops the manager's answers, including those for the next request.
    m_pAwaited = nullptr;
    const bool bDone = CKeloLatentResult::IsDone(pResult);
    const std::string strReply = bDone ? *static_cast<TKeloLatentResult<std::string>*>(pResult)->GetResult() : "";
    const CPaymentsAnswers::EHeld held = CPaymentsAnswers::ReadSearch(
        bDone, pResult->GetError(), strReply, CShopProducts::GetStoreProvider(), m_checked.transactionId);
    // Without a clear answer nothing is granted, because the back end may hold the transaction
    // already.
    if (held == CPaymentsAnswers::EHeld::kUnknown)
        return LeaveUnsettled(m_checked.transactionId, "the back end's search gave no answer");
    // Held with a journal entry: just the entry is left to remove. Held without one: the request
    // fails and nothing is granted. Not held with an entry: the work resumes at the entity and
    // skips the grant. Neither: a new purchase, which begins with its journal entry.
    const CTransactionData* pLocal = FindLocalTransaction(m_checked.transactionId);
    if (held == CPaymentsAnswers::EHeld::kHeld)
        return pLocal ? DeleteLocalTransaction(*pLocal) : CompleteFront(false);
    if (pLocal != nullptr)
        return StoreTransactionEntity(*pLocal);
    CreateLocalTransaction();
}

void CPaymentsService::CreateLocalTransaction()
{
    CTransactionData::TTransactionInitInfo info;
    info.transactionId = m_checked.transactionId;
    info.provider = CShopProducts::GetStoreProvider();
    info.userId = IGameServerInfo::Get().GetLoggedUserId();
    info.productId = m_checked.productId;
    info.verified = m_checked.verified;
    // Worked out before the grant, which sets "somePurchaseDone" and would turn the bonus into 0.
    // The record carries the amount from here on.
    info.bonusOffer = BonusOffer(m_checked.productId);
    auto* pRecord = CGameObjectData::Create<CTransactionData>(info);
    pRecord->SetStatus(1);
    CGameCmdCreateTransaction::TInitInfo command;
    command.mode = CGameCommand::kModeLocal;
    command.transaction = pRecord;
    CGameCommand::TResult* pResult = AddCommand<CGameCmdCreateTransaction>(command);
    // If the command was not accepted, the record still belongs to this method and would leak.
    // Await then receives the null and fails the request.
    if (pResult == nullptr)
        delete pRecord;
    Await(pResult, &CPaymentsService::OnLocalTransactionCreated, "the journal entry");
}

void CPaymentsService::OnLocalTransactionCreated(CKeloLatentResult* pResult)
{
    m_pAwaited = nullptr;
    // Looked up again by id in this and the later steps rather than kept as a pointer, since the
    // journal may have changed while the command ran.
    CTransactionData* pRecord = FindLocalTransaction(m_checked.transactionId);
    if (CKeloLatentResult::IsDone(pResult) && pRecord != nullptr)
        return GrantPurchase(*pRecord);
    g_pLogFunc("ERROR", "CPaymentsService: the journal entry of [%s] was not made", m_checked.transactionId.c_str());
    CompleteFront(false);
}

void CPaymentsService::GrantPurchase(const CTransactionData& record)
{
    CGameCmdModifyPlayer::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    const CShopPackDef* pPack = nullptr;
    // An unverified purchase leaves pPack null and adds no premium, yet the command is still
    // issued so that the transaction is recorded and closed like another. The purchase flags and
    // the shop metrics are skipped for it.
    if (record.IsVerified())
    {
        pPack = CShopProducts::FindPackByProductId(record.GetProductID());
        if (pPack == nullptr)
        {
            g_pLogFunc("ERROR", "CPaymentsService: no shop pack sells [%s]", record.GetProductID().c_str());
            return CompleteFront(false);
        }
        // Added in 64 bits so the sum cannot overflow, then limited to what the 32-bit field
        // holds: 500 with a bonus of 100 gives 600, and a sum above INT32_MAX gives INT32_MAX.
        const int64_t nPremium = int64_t{pPack->GetQuantity()} + record.GetBonusOffer();
        info.premium = static_cast<int32_t>(std::clamp<int64_t>(nPremium, 0, INT32_MAX));
    }
    CGameCommand::TResult* pResult = AddCommand<CGameCmdModifyPlayer>(info);
    if (pResult != nullptr && pPack != nullptr)
    {
        if (CMainData* pMain = Main())
        {
            // From now on BonusOffer returns 0, which limits the bonus to the first purchase.
            pMain->SetBoolProp("somePurchaseDone", true);
            pMain->SetBoolProp("purchasesChecked", true);
        }
        ShopPackMetrics::ReportShopPackPurchase(*pPack);
    }
    Await(pResult, &CPaymentsService::OnPurchaseGranted, "the grant");
}

void CPaymentsService::OnPurchaseGranted(CKeloLatentResult* pResult)
{
    m_pAwaited = nullptr;
    const CTransactionData* pRecord = FindLocalTransaction(m_checked.transactionId);
    if (!CKeloLatentResult::IsDone(pResult) || pRecord == nullptr)
        return CompleteFront(false);
    StoreTransactionEntity(*pRecord);
}

void CPaymentsService::StoreTransactionEntity(const CTransactionData& record)
{
    CKeloStorageMgr* pStorage = Storage();
    // Passing null takes the same failure path as a refused request, with its log line.
    if (pStorage == nullptr)
        return Await(nullptr, &CPaymentsService::OnTransactionEntityStored, "the entity");
    SEntityAcl acl;
    acl.read = {"ALL"};
    acl.admin = {IGameServerInfo::Get().GetLoggedUserId()};
    // The record is written out at once; the storage manager keeps no pointer to it.
    Await(pStorage->CreateEntity(kEntityType, const_cast<CTransactionData*>(&record), &acl),
          &CPaymentsService::OnTransactionEntityStored, "the entity");
}

void CPaymentsService::OnTransactionEntityStored(CKeloLatentResult* pResult)
{
    m_pAwaited = nullptr;
    const CTransactionData* pRecord = FindLocalTransaction(m_checked.transactionId);
    // On failure the journal entry stays. The next check of this transaction finds it, tries the
    // entity again and does not grant a second time.
    if (!CKeloLatentResult::IsDone(pResult) || pRecord == nullptr)
        return CompleteFront(false);
    // The entry goes only after the back end holds the transaction, so at least one of the two
    // shows that it was handled.
    DeleteLocalTransaction(*pRecord);
}

void CPaymentsService::DeleteLocalTransaction(const CTransactionData& record)
{
    // Remembered now because the record is gone by the time OnLocalTransactionDeleted runs.
    m_bClosingVerified = record.IsVerified();
    CGameCmdDeleteTransaction::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    info.transaction = &record;
    Await(AddCommand<CGameCmdDeleteTransaction>(info), &CPaymentsService::OnLocalTransactionDeleted,
          "the journal's close");
}

void CPaymentsService::OnLocalTransactionDeleted(CKeloLatentResult* pResult)
{
    m_pAwaited = nullptr;
    // An unverified purchase is closed as well, but its request still reports failure.
    CompleteFront(CKeloLatentResult::IsDone(pResult) && m_bClosingVerified);
}

CTransactionData* CPaymentsService::FindLocalTransaction(const std::string& strTransactionId) const
{
    const CMainData* pMain = Main();
    if (pMain == nullptr)
        return nullptr;
    for (CTransactionData* pRecord : pMain->GetRecentTransactions())
        if (pRecord->GetTransactionID() == strTransactionId &&
            pRecord->GetProvider() == CShopProducts::GetStoreProvider())
            return pRecord;
    return nullptr;
}

int32_t CPaymentsService::BonusOffer(const std::string& strProductId) const
{
    const CMainData* pMain = Main();
    if (pMain == nullptr || pMain->GetBoolProp("somePurchaseDone") || strProductId.empty())
        return 0;
    const auto it = std::find_if(m_products.begin(), m_products.end(),
                                 [&](const SProductInfo& product) { return product.productId == strProductId; });
    // For a product that was not found this equals the list's size, which the next test turns into
    // 0, as it does for positions beyond the bonus table.
    const size_t uIndex = static_cast<size_t>(std::distance(m_products.begin(), it));
    if (it == m_products.end() || uIndex >= std::size(kNonBuyerOffers))
        return 0;
    // Setting names count from 1: position 2 reads "gemsPack3NonBuyerOffer" and passes 200 along
    // as the default.
    const std::string strSetting = "gemsPack" + std::to_string(uIndex + 1) + "NonBuyerOffer";
    return CJson::IntegerOf(IGameSettings::Get().GetNumber(strSetting, kNonBuyerOffers[uIndex]));
}
