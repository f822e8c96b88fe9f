#pragma once

#include <cstdint>

// The user attributes the metric events carry, read from the live game at the moment of the call.
namespace MetricAttributes
{
// The sessions-started counter of the player's main record (0 without one).
int GetMetricSessionsPlayed();
// The player record's level (0 without one).
int GetMetricPlayerLevel();
// The level of the city's stadium; -1 when the city has none.
int GetMetricStadiumLevel();
// Whole days since the logged user was created, by the server clock.
int GetMetricDaysSinceInstall();
// 1 when the logged user has an "email" authentication, else 0.
int HasMetricEmailAccount();
} // namespace MetricAttributes
