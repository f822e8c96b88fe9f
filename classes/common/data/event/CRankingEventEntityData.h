#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <cstdint>
#include <string>

// A player's score in one ranked event ("gameEventData" entity): the player writes its own, the ranking reads
// everybody's.
class CRankingEventEntityData : public CGameObjectData
{
public:
    struct TRERDInitInfo : public CGameObjectData::TInitInfo
    {
        std::string eventID;
    };

    const char* GetStorageKey() const override { return "RANKING_EVENT_ENTITY"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Expects a TRERDInitInfo: the player's main-data id, universe and expiry, amount 0.
    bool Init(const TInitInfo& info) override;

    const std::string& GetID() const { return m_strID; }
    void SetID(const std::string& strID) { m_strID = strID; }
    const std::string& GetUserDataID() const { return m_strUserDataID; }
    const std::string& GetUniverse() const { return m_strUniverse; }
    const std::string& GetEventID() const { return m_strEventID; }
    int32_t GetAmount() const { return m_nAmount; }
    void SetAmount(int32_t nAmount) { m_nAmount = nAmount; }
    double GetExpireAt() const { return m_fExpireAt; }

private:
    std::string m_strID;
    std::string m_strUserDataID;
    std::string m_strUniverse = "international00";
    std::string m_strEventID;
    int32_t m_nAmount = 0;
    double m_fExpireAt = 0.0;
};
