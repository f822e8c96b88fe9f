#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/TProfileItem.h"
#include "classes/common/data/event/CProfileFetch.h"

#include <cstdint>
#include <string>
#include <vector>

class CRankingEventEntityData;
class CSharedProfileData;

// The leaderboard of one event in one universe ("rankingEvent" entity): rebuilt from the players' entries by
// whichever client finds it stale, and shared with all. Rows are copies; the record owns the entries and the
// profiles of a build until the build ends.
class CRankingEventData : public CGameObjectData
{
public:
    struct TRankingRow
    {
        std::string teamName;
        std::string nick;
        std::string userID;
        std::string userDataID;
        int32_t amount = 0;
        std::vector<TProfileItem> shield;
    };
    struct TREDInitInfo : public CGameObjectData::TInitInfo
    {
        std::string eventID;
    };

    // Rows read from a stored leaderboard beyond this count are dropped.
    static constexpr int kDefaultMaxRows = 200;

    CRankingEventData() = default;
    ~CRankingEventData() override;

    const char* GetStorageKey() const override { return "RankingEventData"; }
    void SetVersion(int nVersion) override { m_nVersion = nVersion; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Reads any client's leaderboard: mistyped rows are skipped and rows beyond the maximum dropped, each logged.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Expects a TREDInitInfo.
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    // Takes the entries (best first) and fetches their profiles in batches; pending while it runs.
    CKeloLatentResult* BuildRanking(std::vector<CRankingEventEntityData*> entries);

    int32_t GetUpdateTime() const { return m_nUpdate; }
    int GetVersion() const { return m_nVersion; }
    const std::string& GetUniverse() const { return m_strUniverse; }
    const std::string& GetID() const { return m_strID; }
    void SetID(const std::string& strID) { m_strID = strID; }
    const std::string& GetEventID() const { return m_strEventID; }
    const std::vector<TRankingRow>& GetRows() const { return m_rows; }
    void SetMaxRows(int nMaxRows) { m_nMaxRows = nMaxRows; }

private:
    void OnProfilesLoaded(bool bOk);
    void DeleteBuildRecords();
    void LoadRow(const cJSON* pElement);

    int32_t m_nUpdate = 0;
    int m_nVersion = 0;
    std::string m_strUniverse;
    std::string m_strID;
    std::string m_strEventID;
    std::vector<TRankingRow> m_rows;
    int m_nMaxRows = kDefaultMaxRows;
    CKeloLatentResult m_refreshResult;
    std::vector<CRankingEventEntityData*> m_entries;
    std::vector<CSharedProfileData*> m_profiles;
    CProfileFetch m_fetch;
};
