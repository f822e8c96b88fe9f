#pragma once

#include "classes/common/game/CGameObject.h"

#include <cstdint>
#include <map>

class CCardData;
class CChallenge;
class CChallengeData;
class CEventChallenge;
class CEventChallengeDef;
class CEventData;
class CTeamData;

// Keeps one challenge object per challenge record, and the transient rival teams and rival cards that challenges
// and event challenges play against (never saved).
class CChallengeMgr : public CGameObject
{
public:
    ~CChallengeMgr() override;

    bool Init(const TInitInfoBase& info) override;
    // Deletes the challenges and rival records and empties the maps.
    void Release() override;

    // The record's challenge, made on first use; it becomes the current one. Null when it cannot start.
    CChallenge* GetChallenge(CChallengeData* pRecord);
    // A new championship of the event's stage; the manager keeps the last one made (and its definition) until the
    // next is made or the manager is released. Null (logged) for a stage the event does not have.
    CEventChallenge* MakeEventChallenge(CEventData* pEvent, int nStage);
    CEventChallenge* GetEventChallenge() const { return m_pEventChallenge; }
    // The rival team of the definition with its cards trained by the percent (0: the definition's values).
    CTeamData* GetRivalTeam(int32_t nTeamDefID, int nTrainingPercent);
    // The one transient card of the definition that rival teams share.
    CCardData* GetRivalCard(int32_t nCardDefID);

    CChallenge* GetCurrentChallenge() const { return m_pCurrent; }

private:
    std::map<int32_t, CChallenge*> m_challenges;
    std::map<int32_t, CCardData*> m_rivalCards;
    std::map<int32_t, CTeamData*> m_rivalTeams;
    CChallenge* m_pCurrent = nullptr;
    CEventChallenge* m_pEventChallenge = nullptr;
    CEventChallengeDef* m_pEventChallengeDef = nullptr;

    void DropEventChallenge();
};
