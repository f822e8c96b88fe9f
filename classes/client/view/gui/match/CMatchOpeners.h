#pragma once

#include <string>
#include <vector>

class CChampionship;
class CSceneLayer;

// How the match screens reach each other: the script's way into the statistics screen, the pre-match screen
// after a paid start, and the result screen after a simulated match.
class CMatchOpeners
{
public:
    // "challenge": the first challenge of the current episode; "league": the player's league match of today;
    // "duel": a duel against the first rival a search finds, opened once the search and the duel's set-up answer
    // (a failure then is logged). Empty when the screen opened or the duel's opening started, else why not (also
    // logged).
    static std::string OpenStatistics(const std::vector<std::string>& args);
    // The pre-match screen for the championship, pushed on the current city scene over the statistics screen,
    // which leaves with it.
    static void OpenPreMatch(CChampionship* pChampionship, CSceneLayer* pStatistics);
    // The result screen of the current match.
    static void OpenMatchFinish();
};
