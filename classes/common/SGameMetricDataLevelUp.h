#pragma once

#include "classes/common/SGameMetricRecord.h"

// Experience raised the player's level.
struct SGameMetricDataLevelUp : public SGameMetricRecord
{
    SGameMetricDataLevelUp(int nLevel, const std::string& strUserID);

    int nLevelReached = 0;

protected:
    void SaveCustomData(cJSON*) const override {}
    // Spelled so by the back end's event.
    const char* GetStandardDataName() const override { return "stardard_data"; }
    void SaveStandardData(cJSON* pStandardData) const override;
};
