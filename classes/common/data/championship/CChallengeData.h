#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CChampionshipData.h"

class CChallengeDef;

// The player's progress in one unlocked challenge: best stars, won and played flags and the star rewards taken.
class CChallengeData : public CChampionshipData
{
public:
    bool Init(const TInitInfo& info) override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;

    // Stores a played match: played, completed when won, best stars kept; raises the changed event.
    void SetResult(bool bWon, int nStars);
    // Star 1 to 3; other numbers change nothing.
    void MarkStarRewardCollected(int nStar);
    bool IsStarRewardCollected(int nStar) const;
    // The reward type of a star not yet collected, else -1 (also for numbers outside 1 to 3).
    int GetPendingStarRewardType(int nStar) const;
    // A draw from the first "qualityDiffFactors" row of the league type and rival category; 0 without one.
    float GetAttendanceFactor() const override;

    const CChallengeDef* GetChallengeDef() const;
    int GetBestStars() const { return m_nBestStars; }
    bool IsCompleted() const { return m_bCompleted; }
    bool IsPlayed() const { return m_bPlayed; }

    TEvent<CChallengeData*> Changed;

private:
    int m_nBestStars = 0;
    bool m_bCompleted = false;
    bool m_bPlayed = false;
    bool m_bReward[3] = {false, false, false};
};
