#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/data/TMatchResult.h"
#include "classes/common/game/CGameObject.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CMatchTeam.h"
#include "classes/common/game/FSM.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

class CChampionship;
class CMatchData;
class CMatchEvent;
class CMatchEventDef;
class CMatchPowerMove;
class CTeamPlayer;

// One match between the player's team (home, "local" in the records) and a rival (away, "visitor"), played minute
// by minute in the frame update: a state machine over a minute clock, a one-dimensional ball between the two goals,
// the initiative, the events, the incidents and the score. At the final whistle (or when cancelled) it adds the
// finish command; the screens follow its signals.
class CMatch : public CGameObject
{
public:
    using TMatchResult = ::TMatchResult;

    enum EStateId : int
    {
        kStateIdle = 0,
        kStateStart = 1,
        kStatePlaying = 2,
        kStateBallOut = 3,
        kStateHalfTime = 4,
        kStateMatchEvent = 6,
        kStateCardClashEvent = 7,
        kStateGoalEvent = 8,
        kStateFinished = 9,
        kStatePowerMove = 10,
        kStatePowerMoveStep = 11,
        kStateCanceled = 12,
    };

    // The tutorial action that teaches injuries.
    static constexpr int kInjuryLessonAction = 56106;

    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        CChampionship* championship = nullptr;
        std::string homeName;
        std::string awayName;
    };

    // The kinds of the incidents the finish record and the screens list.
    enum EIncidentKind : int32_t
    {
        kIncidentGoal = 0,
        kIncidentYellowCard = 1,
        kIncidentSendingOff = 2,
        kIncidentInjury = 3,
    };

    // The home side's result, as GetLocalResult gives it and the finish record keeps it.
    enum ELocalResult : int32_t
    {
        kResultLost = 0,
        kResultDraw = 1,
        kResultWon = 2,
    };

    // The phases of the minute clock: the three thirds of each half (minutes 1-9, 10-29, 30-44; the keys of the
    // design's event-category weights), the added times, before the kick-off, the half time and the end.
    enum EPhase : int32_t
    {
        kPhaseFirstHalfStart = 2,
        kPhaseFirstHalfMiddle = 3,
        kPhaseFirstHalfEnd = 4,
        kPhaseSecondHalfStart = 5,
        kPhaseSecondHalfMiddle = 6,
        kPhaseSecondHalfEnd = 7,
        kPhaseFirstHalfAddedTime = 8,
        kPhaseSecondHalfAddedTime = 9,
        kPhaseBeforeKickOff = 10,
        kPhaseHalfTime = 11,
        kPhaseEnded = 12,
    };

    // How the match was played, as the metrics name it (GetModeName).
    enum EPlayMode : int32_t
    {
        kPlayModeSimulated = 0,
        kPlayModePartialSimulated = 1,
        kPlayModePlayed = 2,
    };

    // An incident: a kind of EIncidentKind.
    struct TIncident
    {
        int32_t kind = 0;
        CMatchTeam* team = nullptr;
        CTeamPlayer* player = nullptr;
        int32_t half = 0;
        int32_t minute = 0;
    };

    struct TMatchStats
    {
        int32_t half = 0;
        int32_t minute = 0;
        std::vector<TIncident> incidents;
        std::vector<CMatchEvent*> events;
        std::vector<CMatchPowerMove*> powerMoves;
        int32_t strategyBonusCount = 0;
        int32_t homeGoals = 0;
        int32_t awayGoals = 0;

        ~TMatchStats() { Reset(); }
        // Gives the events back to their pool, deletes the power moves and zeroes the counters.
        void Reset();
        // The incidents of the kind, of the team (any team when null).
        std::vector<TIncident> CollectIncidents(int32_t nKind, const CMatchTeam* pTeam) const;
    };

    class TStateBase : public FSM<CMatch>::TState
    {
    protected:
        CMatch& Match() const { return *GetOwner(); }
    };

    CMatch();
    ~CMatch() override;

    bool Init(const TInitInfoBase& info) override;
    // A running match is cancelled first (which finishes it); then everything is let go.
    void Release() override;
    void Update(float fDt) override;

    void Start(int nMode);
    void SetFastMode(bool bFast);
    void Pause() { ++m_nPauseCount; }
    void Resume() { --m_nPauseCount; }
    void ResumeAfterGoal();
    int GetStateId() const { return m_fsm.GetCurrentStateId(); }
    // 2 played, 1 switched to partial simulation, 0 simulated.
    int GetPlayMode() const;
    static std::string GetModeName(int nMode);
    bool IsLeagueOrDuel() const;
    // The championship definition's type, -1 without a championship.
    int GetChampionshipType() const;
    void AddGoal(bool bHomeSide);
    CTeamPlayer* GetBestPlayer() const;
    CTeamPlayer* GetWorstPlayer() const;
    CTeamPlayer* PopPendingAction();
    void OnTeamAction(CTeamPlayer* pPlayer);
    bool CanStartPowerMove() const;
    void StartPowerMove(CMatchTeam* pSide);
    CMatchPowerMove* CreatePowerMove(CMatchTeam* pSide);
    void FillFinishInfo(TMatchResult& result) const;
    void Finish();
    // Whistles the team action of the home side's requested kind at the next tick.
    void RequestAction() { m_bActionRequested = true; }

    // Event choice and the outcome of an event.
    CMatchEvent* CreateRandomEvent(int nCategory = -1);
    int ChooseEventCategory();
    void ChooseAttackingTeam(int nCategory, CMatchTeam*& pAttacker, CMatchTeam*& pDefender);
    // The type of the drawn definition; -1 when the category offers none.
    int ChooseEventDef(int nCategory, const CMatchTeam* pAttacker);
    int ChooseEventDefOfKind(int nKind, const CMatchTeam* pAttacker, bool bClashOnly);
    CMatchEvent* CreateEvent(int nType, CMatchTeam* pAttacker, CMatchTeam* pDefender, bool bForcedClash);
    void ApplyEventOutcome(CMatchEvent* pEvent);

    // Clock and ball.
    int AdvanceMinute();
    void KickBall(float fDelta, float fSpeedBase, float fSpeedTop, float fLimit);
    void UpdateBall(float fDt);
    void ResetBall();
    int GetBallZone(const CMatchTeam* pSide) const;
    bool HasInitiative(const CMatchTeam* pSide) const;

    // What the match asks of the tutorial; the world answers until the tutorial manager does.
    static bool IsTutorialActionRunning();
    static bool IsTutorialActionDone(int nAction);

    CMatchTeam& GetHome() { return m_home; }
    CMatchTeam& GetAway() { return m_away; }
    const CMatchTeam& GetHome() const { return m_home; }
    const CMatchTeam& GetAway() const { return m_away; }
    CMatchData* GetMatchData() const;
    CChampionship* GetChampionship() const { return m_pChampionship; }
    TMatchStats& GetStats() { return m_stats; }
    const TMatchStats& GetStats() const { return m_stats; }
    int GetLocalResult() const;
    int32_t GetPhase() const { return m_nPhase; }
    int32_t GetStartMode() const { return m_nStartMode; }
    float GetInitiative() const { return m_fInitiative; }
    float GetBallPos() const { return m_fBallPos; }
    float GetShownBallPos() const { return m_fBallPos + m_fSway; }
    float GetBallTarget() const { return m_fBallTarget; }
    float GetSecondsPerTick() const { return m_fSecondsPerTick; }
    bool IsSimulated() const { return m_bSimulated; }
    bool IsFast() const { return m_bFast; }
    bool IsRunning() const { return m_bRunning; }
    int32_t GetPauseCount() const { return m_nPauseCount; }
    int32_t GetAddedMinutes(int nHalf) const { return nHalf == 1 ? m_nAddedMinutes1 : m_nAddedMinutes2; }
    int32_t GetForcedType() const { return m_nForcedType; }
    int32_t GetStrategyAdvantage() const { return m_nStrategyAdvantage; }
    CMatchEvent* GetCurrentEvent() const { return m_pCurrentEvent; }
    CMatchPowerMove* GetPowerMove() const { return m_pPowerMove; }
    const std::set<CTeamPlayer*>& GetInvolvedHomePlayers() const { return m_involvedHomePlayers; }
    // Forgets the home players marked by event outcomes (the substitution screen does so as it closes).
    void ClearInvolvedHomePlayers() { m_involvedHomePlayers.clear(); }
    const std::vector<CTeamPlayer*>& GetPendingActions() const { return m_pendingActions; }
    float GetBoostTimer() const { return m_fBoostTimer; }
    // The match's statistics counters, by key (0 to 36); a new match starts them at 0.
    const std::array<int32_t, 37>& GetStatCounters() const { return m_statCounters; }
    void SetShowEvents(bool bShow) { m_bShowEvents = bShow; }
    // The event definition the match plays next, once play goes on (-1: none).
    void SetQueuedForcedType(int32_t nType) { m_nQueuedForcedType = nType; }
    int32_t GetQueuedForcedType() const { return m_nQueuedForcedType; }
    // The weights of the match's choices, one array reused by each: filled and drawn from before the next fills it.
    std::vector<float>& ChoiceWeights() { return m_choiceWeights; }

    TEvent<CMatch*> OnMatchStarted;
    TEvent<CMatchEvent*> OnMatchEvent;
    TEvent<CMatch*> OnHalfTime;
    TEvent<CMatch*> OnPlayStopped;
    TEvent<CMatch*> OnPlayResumed;
    TEvent<CMatch*> OnMatchFinished;
    TEvent<CMatch*> OnMatchCanceled;
    // Declared for the championships' closing slot; the match never fires it.
    TEvent<CMatch*> OnMatchClosed;
    TEvent<CMatch*> OnInitiativeChanged;
    TEvent<CMatchPowerMove*> OnPowerMoveStarted;
    TEvent<CMatch*> OnFastModeChanged;

private:
    class TStateIdle;
    class TStateStart;
    class TStatePlaying;
    class TStateBallOut;
    class TStateHalfTime;
    class TStateMatchEvent;
    class TStateCardClashEvent;
    class TStateGoalEvent;
    class TStateFinished;
    class TStatePowerMove;
    class TStatePowerMoveStep;
    class TStateCanceled;

    bool Shown() const { return !m_bSimulated || m_bShowEvents; }
    void ChangeState(int nId) { m_fsm.ChangeState(nId); }
    void CreateStates();
    void Force(int nType, CMatchTeam* pAttacker, CMatchTeam* pDefender);
    // Where the play goes after an event: ball out, goal, half or full time, or on.
    int NextStateAfter(const CMatchEvent* pEvent) const;
    void AddIncident(int32_t nKind, CMatchTeam* pTeam, CTeamPlayer* pPlayer, bool bInvolveHome);
    void OnFinishCommandDone(CKeloLatentResult* pResult);
    void EmitFinishSignal();
    void OnHomeAction(CTeamPlayer* pPlayer) { OnTeamAction(pPlayer); }

    CChampionship* m_pChampionship = nullptr;
    float m_fSecondsPerTick = 0.8f;
    int32_t m_nMinWaitTicks = 1;
    int32_t m_nMaxQuietTicks = 4;
    int32_t m_nEventChance = 90;
    int32_t m_nClashChance = 30;
    int32_t m_nMinEventsBetweenClashes = 3;
    int32_t m_nMaxEventsWithoutClash = 6;
    CMatchTeam m_home;
    CMatchTeam m_away;
    bool m_bActionRequested = false;
    int32_t m_nFollowUpKind = 0;
    bool m_bFollowUpClashOnly = false;
    int32_t m_nStrategyAdvantage = 1;
    CMatchPowerMove* m_pPowerMove = nullptr;
    std::set<CTeamPlayer*> m_involvedHomePlayers;
    std::vector<CTeamPlayer*> m_pendingActions;
    FSM<CMatch> m_fsm;
    bool m_bRunning = false;
    CMatchEvent* m_pCurrentEvent = nullptr;
    int32_t m_nForcedType = -1;
    CMatchTeam* m_pForcedAttacker = nullptr;
    CMatchTeam* m_pForcedDefender = nullptr;
    int32_t m_nExtraWaitTicks = 0;
    float m_fRestartBallPos = 0.0f;
    bool m_bSimulated = false;
    bool m_bFast = false;
    bool m_bShowEvents = true;
    int32_t m_nPauseCount = 0;
    bool m_bTiredCheckPending = true;
    int32_t m_nStartMode = -1;
    int32_t m_nQueuedForcedType = -1;
    int32_t m_nPhase = 10;
    int32_t m_nAddedMinutes1 = 0;
    int32_t m_nAddedMinutes2 = 0;
    float m_fBoostTimer = 0.0f;
    float m_fInitiative = 0.0f;
    float m_fBallPos = 0.0f;
    float m_fBallTarget = 0.0f;
    float m_fBallSpeedTop = 1.5f;
    float m_fBallSpeedBase = 0.8f;
    float m_fSway = 0.0f;
    float m_fSwayTarget = 0.0f;
    float m_fSwayAmplitude = 0.0f;
    float m_fLastRestartPos = 0.0f;
    std::array<int32_t, 37> m_statCounters{};
    TMatchStats m_stats;
    std::vector<float> m_choiceWeights;
    std::vector<CGameRandomizer::TWeightedKey> m_choiceKeys;
    int32_t m_nEventsAtLastClash = 0;
    int32_t m_nEventsAtLastBreak = 0;
    TEventListener<CTeamPlayer*> m_homeActionListener;
    struct TFinishRouter;
};
