/*
 * Turns the game's metric records into named events for the application controller and passes each
 * record on to the server interface as well. Init hooks two static callbacks: a store payment is
 * queued by its transaction id and registered with the controller, and the verdict that comes back
 * for that id is handed to the store and takes the entry off the queue. The queue belongs to the
 * process, not to an instance. Calls meant for the controller do nothing, or only log, while there
 * is none.
 */
#include "classes/client/system/platform/linux/CMetrics_linux.h"

#include "BrevCore/paymentsnative/PaymentsNative.h"
#include "BrevCore/paymentsnative/SStoreTransaction.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/MobileAppTracking.h"
#include "classes/client/system/platform/linux/AppController.h"
#include "classes/common/SGameMetricDataEndSession.h"
#include "classes/common/SGameMetricDataInitSession.h"
#include "classes/common/SGameMetricDataLeagueFinished.h"
#include "classes/common/SGameMetricDataLeagueJoined.h"
#include "classes/common/SGameMetricDataLeagueMatchFinished.h"
#include "classes/common/SGameMetricDataLevelUp.h"
#include "classes/common/SGameMetricEvent.h"

namespace
{
// A purchase waiting for its verdict. The state is the one the store gave when the entry was
// queued; it is read only for the log line.
struct SPending
{
    std::string strTxId;
    int32_t nState = 0;
};

// Made on first use, and reachable from the static callbacks, which have no object.
std::vector<SPending>& Pending()
{
    static std::vector<SPending> s_pending;
    return s_pending;
}

std::string OrNone(const std::string& strText)
{
    return strText.empty() ? "<none>" : strText;
}

std::string Describe(const std::map<std::string, int>* pVariables)
{
    if (pVariables == nullptr)
        return "<none>";
    std::string strText = "{";
    for (const auto& [strName, nValue] : *pVariables)
        strText += (strText.size() > 1 ? ", " : "") + strName + " = " + std::to_string(nValue);
    return strText + "}";
}

std::string Bool(bool bValue)
{
    return bValue ? "true" : "false";
}
} // namespace

CMetrics_linux::~CMetrics_linux()
{
    (void)CMetrics_linux::Shutdown();
    // Another instance may have been registered meanwhile; that one stays.
    if (GetInstance() == this)
        SetInstance(nullptr);
}

bool CMetrics_linux::Init()
{
    // The callbacks are hooked only when the base class has started.
    if (CMetrics::Init())
    {
        BrevCoreLib::PaymentsNative::setPaymentsCb(&CMetrics_linux::OnPaymentsCb);
        if (AppController* pController = AppController::Ref())
            pController->SetTxVerificationCallback(&CMetrics_linux::OnTxVerifiedCb);
    }
    return IsStarted();
}

bool CMetrics_linux::Shutdown()
{
    // Makes a repeated call harmless: the destructor shuts down again after an explicit Shutdown
    // and gets false here.
    if (!IsStarted())
        return false;
    // The store is unhooked first, so that it no longer calls in while the base class shuts down.
    BrevCoreLib::PaymentsNative::setPaymentsCb(nullptr);
    return CMetrics::Shutdown();
}

void CMetrics_linux::RegisterEvent(const std::string& strName, const std::string& strParamName,
                                   const std::string& strParamValue, const std::map<std::string, int>* pVariables)
{
    AppController* pController = AppController::Ref();
    // Without a controller the error is -1, and the event still reaches the log.
    const int nError = pController ? pController->RegisterEvent(strName, strParamName, strParamValue, pVariables) : -1;
    g_pLogFunc("INFO", "Event: %s, %s = %s, vars = %s, error: %d", OrNone(strName).c_str(),
               OrNone(strParamName).c_str(), OrNone(strParamValue).c_str(), Describe(pVariables).c_str(), nError);
}

void CMetrics_linux::SendEvent(const std::string& strName, const std::string& strParamName,
                               const std::string& strParamValue, const std::map<std::string, int>* pVariables)
{
    RegisterEvent(strName, strParamName, strParamValue, pVariables);
}

void CMetrics_linux::TrackMetric(const Metrics::SMetricData& record)
{
    const std::map<std::string, int>* pNone = nullptr;
    // A branch needs both the record's type and its kind to match. A level-up record with a kind
    // other than 9 passes all the branches and ends in the log line, yet it is still signalled to
    // the server below. A new kind of record needs its own branch here to become an event.
    if (const auto* pInit = dynamic_cast<const SGameMetricDataInitSession*>(&record); pInit && record.kind == 0)
    {
        const std::map<std::string, int> variables = {{"xp", pInit->nXP}, {"level", pInit->nLevel}};
        RegisterEvent("initSession", "", "", &variables);
    }
    else if (const auto* pEnd = dynamic_cast<const SGameMetricDataEndSession*>(&record); pEnd && record.kind == 1)
        RegisterEvent("endSession", "sessionLength", std::to_string(pEnd->nSessionLength), pNone);
    else if (const auto* pJoined = dynamic_cast<const SGameMetricDataLeagueJoined*>(&record);
             pJoined && record.kind == 4)
        RegisterEvent("leagueJoined", "created", Bool(pJoined->bCreated), pNone);
    else if (dynamic_cast<const SGameMetricDataLeagueFinished*>(&record) && record.kind == 5)
        RegisterEvent("leagueFinished", "---", "---", pNone);
    else if (const auto* pMatch = dynamic_cast<const SGameMetricDataLeagueMatchFinished*>(&record);
             pMatch && record.kind == 7)
    {
        // Event variables are whole numbers, so the flags are sent as 1 or 0.
        const std::map<std::string, int> variables = {{"localIsBot", pMatch->local.bIsBot ? 1 : 0},
                                                      {"visitorIsBot", pMatch->visitor.bIsBot ? 1 : 0},
                                                      {"localScore", pMatch->local.nScore},
                                                      {"visitorScore", pMatch->visitor.nScore}};
        RegisterEvent("matchFinished", "", "", &variables);
    }
    else if (const auto* pLevel = dynamic_cast<const SGameMetricDataLevelUp*>(&record); pLevel && record.kind == 9)
        RegisterEvent("levelUp", "levelReached", std::to_string(pLevel->nLevelReached), pNone);
    else
        g_pLogFunc("INFO", "CMetrics_linux::TrackMetric(): no event for a record of kind %d", record.kind);
    // The back end's events keep the record's saved form; the offline back end drops it.
    if (KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance())
        pServer->SignalMetric(record);
}

void CMetrics_linux::RequestProducts(const std::vector<std::string>& productIds)
{
    if (AppController* pController = AppController::Ref())
        pController->RegisterPurchaseList(productIds);
}

void CMetrics_linux::SetBalance(int nKind, int nValue)
{
    if (AppController* pController = AppController::Ref())
        pController->RegisterCurrencyBalance(nKind, nValue);
}

void CMetrics_linux::TrackLevelUp(int nLevel)
{
    // Goes through TrackMetric rather than straight to RegisterEvent, so that the server interface
    // receives the record too.
    TrackMetric(SGameMetricDataLevelUp(nLevel, ""));
}

void CMetrics_linux::SetUserLevel(int nLevel)
{
    if (AppController* pController = AppController::Ref())
        pController->RegisterLevel(nLevel);
}

void CMetrics_linux::TrackInstallLevel(int nLevel)
{
    // Level and pack tracking for installs goes to the install tracker, not to RegisterEvent, so
    // neither appears in the event log written there.
    if (MobileAppTracking* pTracking = MobileAppTracking::GetInstance())
        pTracking->TrackLevelAchieved(nLevel);
}

void CMetrics_linux::TrackPremiumPackPurchased(int nQuantity)
{
    if (MobileAppTracking* pTracking = MobileAppTracking::GetInstance())
        pTracking->TrackPremiumPackPurchased(nQuantity);
}

void CMetrics_linux::OnPaymentsCb(const BrevCoreLib::SStoreTransaction& transaction)
{
    std::vector<SPending>& pending = Pending();
    // The store may report a transaction more than once. An id already queued keeps its first
    // entry and state, so one verdict is enough to clear it; the registration with the controller
    // below is made for every report.
    const bool bKnown =
        std::any_of(pending.begin(), pending.end(),
                    [&transaction](const SPending& entry) { return entry.strTxId == transaction.transactionId; });
    if (!bKnown)
        pending.push_back({transaction.transactionId, transaction.state});
    if (AppController* pController = AppController::Ref())
        pController->RegisterInAppPurchase(transaction.transactionId, transaction.originalTransactionId);
}

void CMetrics_linux::OnTxVerifiedCb(int nVerified, const std::string& strTxId, const std::string&)
{
    std::vector<SPending>& pending = Pending();
    // Looks for the entry with the answered id and logs each one it passes, the match included. An
    // id that is not queued changes nothing: the store is not told and no event is sent.
    for (auto it = pending.begin(); it != pending.end(); ++it)
    {
        g_pLogFunc("INFO", "OnTxVerifiedCb: ID = %s | State = %i", it->strTxId.c_str(), it->nState);
        if (it->strTxId != strTxId)
            continue;
        if (BrevCoreLib::PaymentsNative* pStore = BrevCoreLib::PaymentsNative::getSingleton())
            pStore->confirmTxVerification(strTxId, nVerified != 0);
        // The verdict's text: -1 is "Unverified", 1 is "Valid", and any other number, 0 included,
        // is "Invalid".
        const char* szVerdict = nVerified == -1 ? "Unverified" : nVerified == 1 ? "Valid" : "Invalid";
        SGameMetricEvent("IAP Verification", szVerdict, strTxId).Send();
        pending.erase(it);
        // The erase has invalidated the iterator, so the loop must not go on; ids are unique in
        // the queue, so nothing is missed.
        return;
    }
}

const std::vector<std::string>& CMetrics_linux::GetPendingVerifications()
{
    // The returned list is one shared object, refilled from the queue on each call. A caller that
    // wants to compare two moments must copy it before asking again.
    static std::vector<std::string> s_ids;
    s_ids.clear();
    for (const SPending& entry : Pending())
        s_ids.push_back(entry.strTxId);
    return s_ids;
}
