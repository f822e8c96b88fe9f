#pragma once

#include "sg2d/sgTypes.h"

#include <cstdint>
#include <string>

class CLeagueData;

// How the stadium's league row and the header's league badge find the player's next league match, write its hour
// and pick its tint, and how they open the league screen.
namespace LeagueNextMatch
{
// The countdown replaces the hour from this many seconds before the match.
constexpr int kCountdownWindow = 300;
// Under this many seconds the countdown turns to the last tint.
constexpr int kLastMinute = 60;

const sg2d::sgColor3B kNormalTint = {38, 144, 254};
const sg2d::sgColor3B kCountdownTint = {196, 255, 30};
const sg2d::sgColor3B kLastMinuteTint = {255, 66, 0};

// The player's match of a league day: the user's row, the day's rival and the home match between them.
struct TMatch
{
    int row = -1;
    int rival = -1;
    bool played = false;
    // Seconds since 1970; -1 when the pair has no time.
    int32_t time = -1;
};

// The player's league record while the player record has a league ID and the league object holds one; else null.
CLeagueData* CurrentLeague();
// The logged user's home match of the day; false when the user has no row or no rival that day (nothing read).
bool FindMatch(const CLeagueData& league, int nDay, TMatch& match);
// The local hour and minute of a server time ("09:05"); "--:--" for a time below 0.
std::string HourText(int32_t nTime);
// The tint of a countdown with that many seconds left.
const sg2d::sgColor3B& CountdownColour(int nRemaining);
// The league screen pushed on the current city scene, on its tab (0 the table, 1 the matchday page).
void OpenLeagueScreen(bool bStartTutorial, int nTab);
} // namespace LeagueNextMatch
