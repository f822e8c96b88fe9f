#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <cstdint>
#include <string>

// One event that the back end runs now ("gameEvent" entity): its definition, its times and its id. Read only.
class CServerActiveEventData : public CGameObjectData
{
public:
    const char* GetStorageKey() const override { return "SERVERACTIVEEVENTDATA"; }
    // Never written by the game: nothing is saved and false is returned.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;

    // The times less the player's event modifier ("evtmod") while a player record exists.
    int32_t GetStartTime() const;
    int32_t GetEndTime() const;
    // The back end's own times, in seconds.
    int32_t GetServerStartTime() const { return m_nStartTime; }
    int32_t GetServerEndTime() const { return m_nEndTime; }
    int32_t GetEventDefID() const { return m_nEventDefID; }
    const std::string& GetID() const { return m_strID; }

    // The player's event modifier in seconds; 0 without a player record.
    static int32_t EventModifier();
    // The time less the event modifier, kept within the 32-bit range.
    static int32_t LessModifier(int32_t nTime);

private:
    int32_t m_nEventDefID = 0;
    int32_t m_nStartTime = 0;
    int32_t m_nEndTime = 0;
    std::string m_strID;
};
