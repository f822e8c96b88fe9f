#pragma once

#include "classes/common/data/CGameObjectDef.h"

// Base of the definitions of competitions the player can enter.
class CChampionshipDef : public CGameObjectDef
{
public:
    // The championship types, also the competition kinds of quests and match updates.
    enum EType : int
    {
        kChallenge = 0,
        kLeague = 1,
        kDuel = 2,
        kEventChallenge = 3,
    };

    virtual int GetChampionshipType() const = 0;
};
