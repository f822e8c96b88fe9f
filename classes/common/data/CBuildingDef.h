#pragma once

#include "classes/common/data/CGameObjectDef.h"

// A building of the city ("BuildingDefs.json"). For now it holds only its identity, which is all the
// modifier checks need; its own keys come with the city's buildings.
class CBuildingDef : public CGameObjectDef
{
};
