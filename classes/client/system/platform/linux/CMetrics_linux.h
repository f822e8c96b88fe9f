#pragma once

#include "classes/client/system/CMetrics.h"

#include <string>
#include <vector>

namespace BrevCoreLib
{
struct SStoreTransaction;
}

// The metrics over the application controller's analytics stand-in: events, balances, levels and product lists go
// there (and to the log); each record goes there as an event by its kind and, in its saved form, to the back end's
// events. Store purchases are registered with the stand-in, whose verification answer goes back to the store.
class CMetrics_linux : public CMetrics
{
public:
    ~CMetrics_linux() override;

    bool Init() override;
    bool Shutdown() override;

    void SendEvent(const std::string& strName, const std::string& strParamName, const std::string& strParamValue,
                   const std::map<std::string, int>* pVariables) override;
    void TrackMetric(const Metrics::SMetricData& record) override;
    void RequestProducts(const std::vector<std::string>& productIds) override;
    void SetBalance(int nKind, int nValue) override;
    void TrackLevelUp(int nLevel) override;
    void SetUserLevel(int nLevel) override;
    void TrackInstallLevel(int nLevel) override;
    void TrackPremiumPackPurchased(int nQuantity) override;

    static void OnPaymentsCb(const BrevCoreLib::SStoreTransaction& transaction);
    static void OnTxVerifiedCb(int nVerified, const std::string& strTxId, const std::string& strInitialTxId);
    // The purchased transactions waiting for their verification answer.
    static const std::vector<std::string>& GetPendingVerifications();

private:
    static void RegisterEvent(const std::string& strName, const std::string& strParamName,
                              const std::string& strParamValue, const std::map<std::string, int>* pVariables);
};
