#pragma once

#include "classes/common/SGameMetricRecord.h"

// The player joined a league, or created one.
struct SGameMetricDataLeagueJoined : public SGameMetricRecord
{
    SGameMetricDataLeagueJoined(bool bCreated, const std::string& strUserID);

    bool bCreated = false;

protected:
    void SaveCustomData(cJSON*) const override {}
    void SaveStandardData(cJSON* pStandardData) const override;
};
