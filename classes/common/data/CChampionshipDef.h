#pragma once

#include "classes/common/data/CGameObjectDef.h"

// Base of the definitions of competitions the player can enter. Championship types: 0 challenge, 1 league,
// 2 duel, 3 event challenge.
class CChampionshipDef : public CGameObjectDef
{
public:
    virtual int GetChampionshipType() const = 0;
};
