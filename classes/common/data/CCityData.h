#pragma once

#include "classes/common/data/CGameObjectData.h"

// The city record, "cityData" of the world record. For now it keeps only its record identity; its buildings,
// task, championship, quest, event, hints and tutorial records join it with their own classes.
class CCityData : public CGameObjectData
{
public:
    CCityData() = default;

    // Brings the loaded buildings and quests into a consistent state once the whole main record is loaded.
    void SettleAfterLoad() {}
};
