#pragma once

#include "classes/common/SGameMetricRecord.h"

// A league match of the player ended: the two sides' user ids ("pId"), scores and whether each side is a bot.
struct SGameMetricDataLeagueMatchFinished : public SGameMetricRecord
{
    struct SSide
    {
        std::string strUserId;
        int nScore = 0;
        bool bIsBot = false;
    };

    SGameMetricDataLeagueMatchFinished(const SSide& local, const SSide& visitor, const std::string& strUserID);

    SSide local;
    SSide visitor;

protected:
    void SaveCustomData(cJSON* pCustomData) const override;
    void SaveStandardData(cJSON* pStandardData) const override;
};
