#pragma once

#include "classes/common/data/CGameObjectData.h"

// Base of the records of competitions (league, challenge, duel): each tells which share of the stadium comes
// to its matches on top of the club's members.
class CChampionshipData : public CGameObjectData
{
public:
    virtual float GetAttendanceFactor() const = 0;
};
