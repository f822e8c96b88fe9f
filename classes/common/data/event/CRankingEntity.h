#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <cstdint>
#include <string>

// A player's league points in a universe ("rankingEntity" entity), and the entity half of a leaderboard row.
class CRankingEntity : public CGameObjectData
{
public:
    const char* GetStorageKey() const override { return "RANKING_ENTITY"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // The logged-in player's id, universe, expiry and league points; marked changed.
    bool Init(const TInitInfo& info) override;

    void SetLeaguePoints(int32_t nPoints);
    void SetUniverse(const std::string& strUniverse);
    const std::string& GetID() const { return m_strID; }
    const std::string& GetUniverse() const { return m_strUniverse; }
    int32_t GetLeaguePoints() const { return m_nLeaguePoints; }
    double GetExpireAt() const { return m_fExpireAt; }
    bool IsChanged() const { return m_bChanged; }
    void SetChanged(bool bChanged) { m_bChanged = bChanged; }

private:
    std::string m_strID;
    std::string m_strUniverse = "international00";
    int32_t m_nLeaguePoints = 0;
    double m_fExpireAt = 0.0;
    bool m_bChanged = false;
};
