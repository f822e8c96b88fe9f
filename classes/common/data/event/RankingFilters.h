#pragma once

#include <cstdint>
#include <string>

// The back end's filters of the event and ranking queries. Universes, ids and keys are written as escaped JSON
// strings, so a value from outside cannot change the query; ordinary values give the plain texts.
namespace RankingFilters
{
// The events running at the time (milliseconds, printed "%f") in the universe or in every universe.
std::string ActiveEvents(const std::string& strUniverse, int32_t nNow);
// The player's own entry of an event.
std::string OwnEventEntry(const std::string& strEventID, const std::string& strMainDataID);
// The entries of an event with more than the amount.
std::string EventEntriesAbove(const std::string& strUniverse, int32_t nAmount, const std::string& strEventID);
// The leaderboard record of an event.
std::string EventRanking(const std::string& strUniverse, const std::string& strEventID);
// The league leaderboard of a universe.
std::string LeagueRanking(const std::string& strUniverse);
// The players of a universe with more league points than given.
std::string LeaguePointsAbove(const std::string& strUniverse, int32_t nPoints);
} // namespace RankingFilters
