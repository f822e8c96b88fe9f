#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CAnswerWaits.h"
#include "classes/common/data/CGameObjectData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CEventDef;
class CRankingEventEntityData;
class CTeamData;

// The player's progress in one game event: amount, times, collection, the event's own team and stage stars
// (type 0) and, for a ranked event, the player's shared entry ("gameEventData") and position. It owns its team
// and its entry.
class CEventData : public CGameObjectData
{
public:
    struct TEDInitInfo : public CGameObjectData::TInitInfo
    {
        int32_t start = 0;
        int32_t end = 0;
        std::string key;
    };

    // The key-value store keys of the position cache, followed by the event key.
    static constexpr const char* kPositionKey = "PosRankedEvent: ";
    static constexpr const char* kPositionTimeKey = "LastPosRankedEventUpdateTS: ";

    CEventData() = default;
    ~CEventData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Expects a TEDInitInfo.
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    const CEventDef* GetEventDef() const;
    // The server's end less the player's event modifier.
    int32_t GetEndTime() const;
    int32_t GetTimeLeft() const;
    bool IsRunning() const;
    bool IsGoalReached() const;
    bool IsOver() const;
    bool IsRanked() const;
    int32_t GetReachedRewardStep() const;
    bool HasReachedRewardStep() const { return GetReachedRewardStep() > 0; }
    void GetEarnedRewards(std::map<int32_t, int32_t>& rewards) const;

    void AddAmount(int32_t nAmount);
    // Refuses (logged) a stage outside the event's stages.
    void SetStageStars(int nStage, int nStars);
    void MarkCollected();
    void SetSeen() { m_bIsNew = false; }
    void SetTeamSaved() { m_bTeamSaved = true; }

    // One step of the shared entry's life (create, find, load or save) and the periodic position request.
    void SyncRanking();
    void RequestRankingPosition(bool bFinal);

    int32_t GetAmount() const { return m_nAmount; }
    int32_t GetStartTime() const { return m_nStart; }
    bool IsCollected() const { return m_bCollected; }
    bool IsTeamSaved() const { return m_bTeamSaved; }
    bool IsNew() const { return m_bIsNew; }
    bool IsFinalPositionAsked() const { return m_bLastFindPos; }
    const std::string& GetKey() const { return m_strKey; }
    const std::string& GetRankingEntityID() const { return m_strRankingEntityID; }
    bool IsRankingEntityReady() const { return m_bEntityReady; }
    bool IsRankingBusy() const { return m_bBusy; }
    int32_t GetPosition() const { return m_nPosition; }
    int32_t GetPositionTime() const { return m_nPositionTime; }
    CTeamData* GetTeam() const { return m_pTeam; }
    const std::vector<int>& GetStars() const { return m_stars; }
    int GetStageStars(int nStage) const;

    // Removes the event's two position-cache keys from the store.
    static void ForgetPositionCache(const std::string& strKey);

    TEvent<CEventData*> OnChanged;

private:
    int32_t PositionPeriod() const;
    void LoadPositionCache();
    void StorePositionCache();
    void CreateEntity();
    void FindEntity();
    void LoadEntity();
    void SaveEntity();
    void OnCreated(CKeloLatentResult* pResult);
    void OnFound(CKeloLatentResult* pResult);
    void OnLoaded(CKeloLatentResult* pResult);
    void OnSaved(CKeloLatentResult* pResult);
    void OnCounted(CKeloLatentResult* pResult);
    // A failed entry request frees the record and waits one position period before the next.
    void RetryLater(const char* szStep, int nError);
    void SetEntity(CRankingEventEntityData* pEntity);
    void FitStars();

    int32_t m_nAmount = 0;
    int32_t m_nStart = 0;
    int32_t m_nEnd = 0;
    bool m_bCollected = false;
    bool m_bTeamSaved = false;
    bool m_bIsNew = false;
    std::string m_strKey;
    std::string m_strRankingEntityID;
    bool m_bAmountToSave = false;
    bool m_bEntityReady = false;
    bool m_bEntityToLoad = false;
    bool m_bEntityToCreate = false;
    bool m_bEntityToFind = false;
    bool m_bBusy = false;
    bool m_bPositionDue = false;
    bool m_bLastFindPos = false;
    int32_t m_nPosition = 0;
    int32_t m_nPositionTime = 0;
    int32_t m_nRetryAt = 0;
    CTeamData* m_pTeam = nullptr;
    std::vector<int> m_stars;
    CRankingEventEntityData* m_pEntity = nullptr;
    CAnswerWaits m_waits;
};
