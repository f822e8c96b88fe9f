#pragma once

#include <string>

class CChallengeMgrData;
class CCityData;
class CGamePlayerData;

// The records of the logged-in player's game that the city records reach: the player and the city record.
namespace CityLookup
{
// Null when no main record is loaded.
CGamePlayerData* Player();
CCityData* City();
// The player's challenge progress; null without a city or its championship record.
CChallengeMgrData* Challenges();
} // namespace CityLookup
