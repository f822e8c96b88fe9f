#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CGameObjectData.h"

#include <map>

class CCardData;
class CChallengeData;
class CChallengeEpisodeDef;

// One opened episode of challenges: the unlocked challenges, each with its progress record (owned), and the
// card won as the episode's prize.
class CChallengeEpData : public CGameObjectData
{
public:
    using TChallenges = std::map<int32_t, CChallengeData*>;

    CChallengeEpData() = default;
    ~CChallengeEpData() override;

    // Creates the records of the episode's challenges without a prerequisite; prize card -1.
    bool Init(const TInitInfo& info) override;
    void Unregister() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;

    CChallengeData* GetChallengeData(int32_t nChallengeDefID) const;
    // Opens the challenges that follow the challenge (which must be of this episode; another is refused, logged).
    void UnlockChallengesForId(int32_t nChallengeDefID);
    // Opens every challenge of the episode.
    void UnlockAllChallenges();
    int GetCompletedCount() const;
    // The episode's challenges in the content.
    int GetChallengeCount() const;
    // The 1-based position of the last challenge flagged last in the episode's list; 0 without one.
    int GetLastChallengeIndex() const;
    bool IsCompleted() const { return GetCompletedCount() >= GetLastChallengeIndex(); }
    int GetStars() const;
    // Gives one prize card, preferring those the player does not own; null without prizes or player.
    CCardData* ChoosePrizeCard();

    const TChallenges& GetChallenges() const { return m_challenges; }
    int32_t GetPrizeCardID() const { return m_nPrizeCardID; }
    const CChallengeEpisodeDef* GetEpisodeDef() const;

    // Raised once for every challenge record made by unlocking.
    TEvent<CChallengeEpData*> Unlocked;

private:
    void AddChallenge(int32_t nChallengeDefID, bool bRaise);
    void DeleteChallenges();

    TChallenges m_challenges;
    int32_t m_nPrizeCardID = -1;
};
