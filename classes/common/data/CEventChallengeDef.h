#pragma once

#include "classes/common/data/CChampionshipDef.h"

// One match against a rival team of an event. Built in code by the event flow, never read from a design file
// nor registered. Also the home of the win-condition texts shared by challenges and event challenges.
class CEventChallengeDef : public CChampionshipDef
{
public:
    bool Check(std::string& /*strErrors*/) const override { return IsValid(); }
    int GetChampionshipType() const override { return kEventChallenge; }

    // The localized description of a win condition 0 to 7 with its value (for 6 and 7 the name of the formation
    // or strategy of that ID, or the value itself when there is none); empty for other codes.
    static void GetConditionText(std::string& strOut, int nCondition, int nValue);
};

// "challenge", "league", "duel", or "invalid" (the event challenge's 3 included), for the metrics.
void GetChampionshipTypeName(std::string& strOut, int nChampionshipType);
