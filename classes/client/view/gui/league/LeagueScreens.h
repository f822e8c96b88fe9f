#pragma once

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/data/CLeagueData.h"
#include "sg2d/sgTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CGamePlayerData;
class CLeague;
class CProfileNode;
struct TProfileItem;

// What the league screens share: the player's league and its rows as the screens read them. Every read of a row
// or a pair is checked first: a league may lack a row for the player, or the player a rival on a day, and such a
// read gives the empty answer ("-", "--:--", no place) instead of reaching into the tables.
namespace LeagueScreens
{
// Colours of a next-match display: the hour, the last five minutes, the last minute.
constexpr sg2d::sgColor3B kNormalColour = {38, 144, 254};
constexpr sg2d::sgColor3B kSoonColour = {196, 255, 30};
constexpr sg2d::sgColor3B kLastMinuteColour = {255, 66, 0};

// The league object of the world and its record; null before a game or without a league record.
CLeague* LeagueObject();
using ScreenKit::League;
const CLeagueDef* LeagueDef();
CGamePlayerData* Player();
int32_t Now();
// The text of a text id in the player's language.
using GameUtils::Localize;

// The logged-in user's row; -1 without a league or a row.
int OwnRow(const CLeagueData* pLeague);
// Whether the index is one of the league's rows.
bool IsRow(const CLeagueData* pLeague, int nRow);
// The result of the pair (home, away); null when either is not a row of the league or both are the same.
const CLeagueData::TLeagueResult* Result(const CLeagueData* pLeague, int nHome, int nAway);
// The scheduled time of the pair; -1 when there is none.
int32_t MatchTime(const CLeagueData* pLeague, int nHome, int nAway);
// The row's rival on the league's current day; -1 when the row or the rival is missing.
int TodayRival(const CLeagueData* pLeague, int nRow);
// The row's table position (0-based); -1 when it has none.
int Position(const CLeagueData* pLeague, int nRow);

// The prize of a final place (0 to 2) as the league's exit would give it: false (logged) for a place without a
// prize or a pair the division's draw for that place cannot yield (the LEAGUE record is written by other clients).
bool PrizeOf(const CLeagueData* pLeague, int nPlace, int32_t& nItem, int32_t& nAmount);

// The prize of a final place as shown: "x", the amount and the item's name, and the item's picture (null when the
// item has none: the prize is still named). False (logged, by the caller's name) without a prize or its item.
bool PrizeLine(const CLeagueData* pLeague, int nPlace, const char* szCaller, std::string& strText,
               sg2d::SGNode*& pIcon);

// "HH:MM" of the time of day at the device's hour offset; "--:--" for a time below 0.
std::string HourText(int32_t nTime);
// The localized date of the time; empty for a time below 0.
std::string DateText(int32_t nTime);
// The localized ordinal ending of a 0-based place ("st", "nd", "rd", "th"); empty for no place.
std::string OrdinalText(int nPosition);
// The localized name of a final place (0-based) and the league points it gives ("-" for none).
std::string PlaceName(int nPlace);
std::string PlacePointsText(int32_t nPoints);
// "%d" of the 1-based place; "-" for no place.
std::string PlaceText(int nPosition);

// The sprite frame of a division's icon and the key of its name by league type (0 basic to 4 diamond); null
// for any other type.
const char* DivisionIcon(int nLeagueType);
const char* DivisionNameKey(int nLeagueType);

using ScreenKit::OwnTeamName;
using ScreenKit::ShowOwnCrest;
// The player's nick as the league screens show it.
std::string OwnNick();
using ScreenKit::RowNick;
using ScreenKit::RowTeamName;
} // namespace LeagueScreens
