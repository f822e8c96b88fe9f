#pragma once

#include "BrevCore/metric/SMetricData.h"

struct cJSON;

// The shape every game metric record saves: the base fields, then "custom" with the server interface's metrics
// header, "custom_data" and one more object that each record names and fills.
struct SGameMetricRecord : public Metrics::SMetricData
{
    SGameMetricRecord(const std::string& strType, const std::string& strUserID, int32_t nKind)
        : Metrics::SMetricData(strType, strUserID, nKind)
    {
    }

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const final;

protected:
    // Fill the two objects (both start empty).
    virtual void SaveCustomData(cJSON* pCustomData) const = 0;
    virtual const char* GetStandardDataName() const { return "standard_data"; }
    virtual void SaveStandardData(cJSON* pStandardData) const = 0;
};
