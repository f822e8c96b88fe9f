/*
 * Builds the query texts by joining fixed keys and operators with the given values. Strings pass
 * through Quoted, while numbers are printed directly because they need no escaping.
 */
#include "classes/common/data/event/RankingFilters.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cstdio>

namespace
{
std::string Quoted(const std::string& strValue)
{
    std::string strOut;
    CJsonPrinter::AppendString(strOut, strValue);
    return strOut;
}
} // namespace

namespace RankingFilters
{
std::string ActiveEvents(const std::string& strUniverse, int32_t nNow)
{
    // The time arrives in seconds: 1700000000 becomes 1700000000000.000000. Even the 32-bit
    // extremes need fewer than 24 characters, so the buffer cannot truncate. Both bounds are
    // strict, so an event starting or ending exactly now is left out.
    char szTime[64];
    std::snprintf(szTime, sizeof(szTime), "%f", static_cast<double>(nNow) * 1000.0);
    return "{$or:[{\"universe\":" + Quoted(strUniverse) + "},{\"universe\":\"\"}],\"startTime\":{$lt:" + szTime +
           "},\"endTime\":{$gt:" + szTime + "}}";
}

std::string OwnEventEntry(const std::string& strEventID, const std::string& strMainDataID)
{
    return "{\"eventDataId\":" + Quoted(strEventID) + ",\"userDataID\":" + Quoted(strMainDataID) + "}";
}

std::string EventEntriesAbove(const std::string& strUniverse, int32_t nAmount, const std::string& strEventID)
{
    // The comparison is strict: with 50, entries at 50 are left out and 51 matches.
    return "{\"universe\":" + Quoted(strUniverse) + ",\"amount\":{$gt:" + std::to_string(nAmount) +
           "},\"eventDataId\":" + Quoted(strEventID) + "}";
}

std::string EventRanking(const std::string& strUniverse, const std::string& strEventID)
{
    return "{\"universe\":" + Quoted(strUniverse) + ",\"eventDataID\":" + Quoted(strEventID) + "}";
}

std::string LeagueRanking(const std::string& strUniverse)
{
    return "{\"universe\":" + Quoted(strUniverse) + "}";
}

std::string LeaguePointsAbove(const std::string& strUniverse, int32_t nPoints)
{
    return "{\"universe\":" + Quoted(strUniverse) + ",\"leaguePoints\":{$gt:" + std::to_string(nPoints) + "}}";
}
} // namespace RankingFilters
