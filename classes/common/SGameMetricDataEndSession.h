#pragma once

#include "classes/common/SGameMetricRecord.h"

// A session ends: its length, when the player has a main record.
struct SGameMetricDataEndSession : public SGameMetricRecord
{
    explicit SGameMetricDataEndSession(const std::string& strUserID);

    int nSessionLength = 0;

protected:
    void SaveCustomData(cJSON*) const override {}
    // Spelled so by the back end's event.
    const char* GetStandardDataName() const override { return "stardard_data"; }
    void SaveStandardData(cJSON* pStandardData) const override;
};
