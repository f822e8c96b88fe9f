#pragma once

#include "classes/common/data/CGameObjectData.h"

class CCityData;
class CGamePlayerData;

// The two halves of the player's game state under the main record: the player record and the city record,
// saved as the object "worldData".
class CGameWorldData : public CGameObjectData
{
public:
    CGameWorldData() = default;
    ~CGameWorldData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Makes a new player (with the balance definition) and a new city.
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    CGamePlayerData* GetPlayerData() const { return m_pPlayerData; }
    CCityData* GetCityData() const { return m_pCityData; }

private:
    // The player of the logged-in user's own world answers for the player's modifiers.
    void RegisterPlayer();

    CGamePlayerData* m_pPlayerData = nullptr;
    CCityData* m_pCityData = nullptr;
};
