#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/event/CProfileFetch.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CRankingEntity;
class CSharedProfileData;

// The league leaderboard of a universe ("ranking" entity): the best players' public profiles, best first,
// rebuilt once a day by whichever client finds it stale and shared with all. Its rows own their objects; a row's
// profile is missing while it is being fetched or after a failed fetch.
class CRankingData : public CGameObjectData
{
public:
    using TRow = std::pair<CSharedProfileData*, CRankingEntity*>;

    CRankingData() = default;
    ~CRankingData() override;

    const char* GetStorageKey() const override { return "RankingData"; }
    void SetVersion(int nVersion) override { m_nVersion = nVersion; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Reads any client's leaderboard: mistyped rows are skipped and rows beyond "ranking_maxUsers" dropped, each
    // logged.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    // Takes the entities (best first) and fetches their profiles in batches; pending while it runs.
    CKeloLatentResult* BuildFromEntities(std::vector<CRankingEntity*> entities);
    // Takes the profiles (best first); each row gets an entity with the profile's league points.
    void BuildFromProfiles(std::vector<CSharedProfileData*> profiles);
    // The 0-based place that the points would take; -1 without rows.
    int32_t GetPositionForPoints(int32_t nPoints) const;

    int32_t GetUpdateTime() const { return m_nUpdate; }
    int GetVersion() const { return m_nVersion; }
    const std::string& GetUniverse() const { return m_strUniverse; }
    const std::string& GetID() const { return m_strID; }
    void SetID(const std::string& strID) { m_strID = strID; }
    const std::vector<TRow>& GetRows() const { return m_rows; }

    // The game settings the leaderboard reads.
    static bool UsesRankingEntities();
    static int32_t GetMaxUsers();

private:
    void DeleteRows();
    void OnProfilesLoaded(bool bOk);

    int32_t m_nUpdate = 0;
    int m_nVersion = 0;
    std::string m_strUniverse;
    std::string m_strID;
    std::vector<TRow> m_rows;
    CKeloLatentResult m_refreshResult;
    CProfileFetch m_fetch;
};
