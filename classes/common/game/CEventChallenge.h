#pragma once

#include "classes/common/data/CEventDef.h"
#include "classes/common/game/CChampionship.h"

#include <string>

class CEventData;

// One stage of a stages event (type 0): the event's own team against the stage's rival, a stage condition and up
// to three sequential stars. An event challenge always fills the stadium.
class CEventChallenge : public CChampionship
{
public:
    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        CEventData* eventData = nullptr;
        int rivalIndex = -1;
    };

    // Expects a TInitInfo; a stage outside the event's stages is refused (logged).
    bool Init(const TInitInfoBase& info) override;
    std::string GetTitleTextId() const override { return "##IDS_EV_TAB##"; }
    int GetAttendance() override;
    // Counts the stars of a won stage and stores them; the finished signal follows at once.
    void OnMatchFinished(CMatch* pMatch) override;

    bool IsStageConditionMet() const;
    std::string GetStageConditionText() const;
    std::string GetStarConditionText(int nStar) const;
    bool IsTeamRequirementMet() const;
    void RefreshStars();
    CEventDef::TRivalTeam GetRivalEntry() const;

    int GetLastStars() const { return m_nLastStars; }
    int GetStarsHeld() const { return m_nStarsHeld; }
    int GetRivalIndex() const { return m_nRivalIndex; }
    CEventData* GetEventData() const { return m_pEvent; }

private:
    // The star row's condition and value; a missing row is condition 0 with value 0.
    std::pair<int, int> StarObjective(int nStar) const;

    CEventData* m_pEvent = nullptr;
    int m_nRivalIndex = -1;
    int m_nAttendance = -1;
    int m_nLastStars = 0;
    int m_nStarsHeld = 0;
};
