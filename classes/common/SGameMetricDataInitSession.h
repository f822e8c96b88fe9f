#pragma once

#include "classes/common/SGameMetricRecord.h"

// A session starts: the player's XP, level, league category, challenge stars and sessions started.
struct SGameMetricDataInitSession : public SGameMetricRecord
{
    explicit SGameMetricDataInitSession(const std::string& strUserID);

    int nXP = 0;
    int nLevel = 0;
    int nLeagueCategory = 0;
    // 0 while no challenge record exists.
    int nStars = 0;
    int nSessionsStarted = 0;

protected:
    void SaveCustomData(cJSON* pCustomData) const override;
    void SaveStandardData(cJSON*) const override {}
};
