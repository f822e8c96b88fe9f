#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CGameObjectData.h"

#include <map>
#include <vector>

class CChallengeData;
class CChallengeEpData;

// The player's progress through the challenge episodes ("challengeMgr" of the championship manager's record):
// the unlocked episodes by their order number (owned), the current one, and the lists of records changed by
// its operations.
class CChallengeMgrData : public CGameObjectData
{
public:
    using TEpisodes = std::map<int, CChallengeEpData*>;

    CChallengeMgrData() = default;
    ~CChallengeMgrData() override;

    // Unlocks the first episode.
    bool Init(const TInitInfo& info) override;
    void Unregister() override;
    // "currEpisodeiD" is 0 without a current episode.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;

    // Opens the episode of that order number (once), which becomes the current one.
    void AddEpisode(int nOrder);
    CChallengeEpData* GetEpisodeData(int32_t nEpisodeDefID) const;
    bool HasEpisode(int32_t nEpisodeDefID) const;
    // After a challenge match: a completed challenge opens its followers and, with its episode done, the next one.
    void OnChallengeFinished(CChallengeData* pChallenge);
    void SetStarRewardCollected(CChallengeData* pChallenge, int nStar);
    int GetTotalStars() const;
    int GetMaxStars() const;

    CChallengeEpData* GetCurrentEpisode() const { return m_pCurrentEpisode; }
    const TEpisodes& GetEpisodes() const { return m_episodes; }
    const std::vector<CChallengeData*>& GetChangedChallenges() const { return m_changedChallenges; }
    const std::vector<CChallengeEpData*>& GetNewEpisodes() const { return m_newEpisodes; }
    const std::vector<CChallengeEpData*>& GetChangedEpisodes() const { return m_changedEpisodes; }

    // A newly opened episode, which is now the current one (also while loading).
    TEvent<CChallengeEpData*> EpisodeStarted;
    // A finished challenge completed in the episode: live progress only, never raised by a load.
    TEvent<CChallengeEpData*> EpisodeChanged;

private:
    void DeleteEpisodes();

    CChallengeEpData* m_pCurrentEpisode = nullptr;
    TEpisodes m_episodes;
    std::vector<CChallengeData*> m_changedChallenges;
    std::vector<CChallengeEpData*> m_newEpisodes;
    std::vector<CChallengeEpData*> m_changedEpisodes;
};
