#pragma once

#include "classes/common/game/CChampionship.h"

class CChallengeData;
class CChallengeDef;
class CKeloLatentResult;

// The championship of one single-player challenge: the player's selected team against the challenge's rival, a
// main objective to win it and three sequential star objectives.
class CChallenge : public CChampionship
{
public:
    // What the objectives are checked against: the player's side is home.
    struct SOutcome
    {
        int32_t homeGoals = 0;
        int32_t awayGoals = 0;
        bool noChanges = true;
        int32_t formationID = -1;
        int32_t strategyID = -1;
    };

    // The definition and record are the challenge's; the rival is the challenge manager's transient team.
    bool Init(const TInitInfoBase& info) override;
    std::string GetTitleTextId() const override { return "##IDS_GEN_LAB_GHALLENGE##"; }
    // Counts the stars and stores the result; the finished signal follows the stored result, once.
    void OnMatchFinished(CMatch* pMatch) override;

    const CChallengeDef* GetChallengeDef() const;
    CChallengeData* GetChallengeData() const;
    // The objective against the attached match; false without one.
    bool CheckObjective(int nCondition, int nValue) const;
    bool IsMainGoalMet() const;
    // A formation or strategy the challenge demands is the selected team's.
    bool IsTeamRequirementMet() const;
    // The rival plays its next strategy; a rival without strategies keeps its own.
    void NextRivalStrategy();
    void RefreshBestStars();
    void SetHomeProfile();

    // The objective table: a draw or a defeat meets nothing; conditions outside 0 to 7 are never met.
    static bool IsObjectiveMet(int nCondition, int nValue, const SOutcome& outcome);
    // Stars earned in order, each only after the one before it; none without the win.
    static int CountStars(const CChallengeDef& def, const SOutcome& outcome);

    // What the objectives of a finished match are checked against; nothing met without a match.
    static SOutcome OutcomeOf(const CMatch* pMatch);

    int GetLastStars() const { return m_nLastStars; }
    int GetBestStars() const { return m_nBestStars; }

private:
    void OnResultStored(CKeloLatentResult* pResult);

    int m_nLastStars = 0;
    int m_nBestStars = 0;
    int m_nRivalStrategyTurn = 0;
};
