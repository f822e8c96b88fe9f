#include "classes/common/game/CMatch.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameSound.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdFinishMatch.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/CMatchPowerMoveDef.h"
#include "classes/common/data/CPrestigeDef.h"
#include "classes/common/data/CPrestigeStepDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchPowerMove.h"
#include "classes/common/game/CTeamPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace
{
CGameRandomizer& Random()
{
    static CGameRandomizer s_fallback;
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom ? *pRandom : s_fallback;
}

const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

} // namespace

// Routes the completion of each match's finish command to its match while that match has not been released; a
// released match (or one whose command was dropped) is simply not found.
struct CMatch::TFinishRouter
{
    static TFinishRouter& Get()
    {
        static TFinishRouter s_router;
        return s_router;
    }

    void Expect(CKeloLatentResult* pResult, CMatch* pMatch) { m_waiting[pResult] = pMatch; }

    void Forget(const CMatch* pMatch)
    {
        std::erase_if(m_waiting, [pMatch](const auto& entry) { return entry.second == pMatch; });
    }

    void OnDone(CKeloLatentResult* pResult)
    {
        const auto it = m_waiting.find(pResult);
        if (it == m_waiting.end())
            return;
        CMatch* pMatch = it->second;
        m_waiting.erase(it);
        pMatch->OnFinishCommandDone(pResult);
    }

    std::map<CKeloLatentResult*, CMatch*> m_waiting;
};

// ---- Statistics ----

void CMatch::TMatchStats::Reset()
{
    half = 0;
    strategyBonusCount = 0;
    homeGoals = awayGoals = 0;
    for (CMatchEvent* pEvent : events)
        CMatchEvent::Recycle(pEvent);
    events.clear();
    for (CMatchPowerMove* pMove : powerMoves)
        delete pMove;
    powerMoves.clear();
    incidents.clear();
}

std::vector<CMatch::TIncident> CMatch::TMatchStats::CollectIncidents(int32_t nKind, const CMatchTeam* pTeam) const
{
    std::vector<TIncident> found;
    for (const TIncident& incident : incidents)
        if (incident.kind == nKind && (pTeam == nullptr || incident.team == pTeam))
            found.push_back(incident);
    return found;
}

// ---- States ----

class CMatch::TStateIdle : public CMatch::TStateBase
{
};

class CMatch::TStateStart : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = Match();
        m.m_bRunning = true;
        m.m_nPhase = kPhaseBeforeKickOff;
        m.ResetBall();
        m.m_nAddedMinutes1 = Random().GetRandomInt(1, 4);
        m.m_nAddedMinutes2 = Random().GetRandomInt(1, 4);
        m.OnMatchStarted.Fire(&m);
        m.m_pCurrentEvent = m.CreateEvent(0, &m.m_home, &m.m_away, false);
        m.m_fInitiative = 0.0f;
        m.Force(CMatchEventDef::kKickOff, &m.m_home, &m.m_away);
        ChangeState(m.m_pCurrentEvent ? kStateMatchEvent : kStatePlaying);
    }
};

class CMatch::TStatePlaying : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = Match();
        m_nQuietTicks = 0;
        m_nWaitTicks = std::max(m.m_nMinWaitTicks, m.m_nExtraWaitTicks);
        m.m_nExtraWaitTicks = 0;
        m_fTickTimer = m.m_fSecondsPerTick;
    }

    void Update(float fDt) override
    {
        CMatch& m = Match();
        if (m.m_pPowerMove != nullptr)
            return ChangeState(kStatePowerMoveStep);
        m.UpdateBall(fDt);
        if (m.m_nPauseCount == 0)
            m_fTickTimer -= fDt;
        if (m_fTickTimer > 0.0f)
            return;
        m.AdvanceMinute();
        m_fTickTimer = m.m_fSecondsPerTick;
        bool bWaiting = m_nWaitTicks > 0;
        if (m_nWaitTicks-- <= 0)
            m.m_fSwayAmplitude = 1.0f;
        const bool bGo = DecideGo(bWaiting);
        const bool bRoll = Random().CheckPercent(m.m_nEventChance);
        if (bWaiting || (!bRoll && !bGo))
        {
            ++m_nQuietTicks;
            return;
        }
        m_nQuietTicks = 0;
        CMatchEvent* pEvent = TakeEvent();
        m.m_pCurrentEvent = pEvent;
        if (pEvent != nullptr)
            return ChangeState(pEvent->IsClash() ? kStateCardClashEvent : kStateMatchEvent);
        // Without a definition the clock still reaches half and full time.
        if (m.m_nPhase == kPhaseEnded)
            ChangeState(kStateFinished);
        else if (m.m_nPhase == kPhaseHalfTime)
            ChangeState(kStateHalfTime);
    }

private:
    bool DecideGo(bool& bWaiting)
    {
        CMatch& m = Match();
        if (m.m_nForcedType != -1)
            return true;
        if (m.m_nQueuedForcedType != -1)
        {
            m.Force(m.m_nQueuedForcedType, &m.m_home, &m.m_away);
            m.m_nQueuedForcedType = -1;
            return true;
        }
        if (m.m_bActionRequested)
        {
            const int nKind = m.m_home.GetRequestedActionKind();
            const int nType = nKind == 0   ? static_cast<int>(CMatchEventDef::kHoldTheBall)
                              : nKind == 1 ? static_cast<int>(CMatchEventDef::kPressHigh)
                              : nKind == 2 ? static_cast<int>(CMatchEventDef::kAllOutAttack)
                                           : -1;
            m.m_bActionRequested = false;
            if (nType != -1)
            {
                m.Force(nType, &m.m_home, &m.m_away);
                return true;
            }
            return m_nQuietTicks >= m.m_nMaxQuietTicks;
        }
        if (!m.m_pendingActions.empty())
        {
            m.Force(CMatchEventDef::kPendingAction, &m.m_home, &m.m_away);
            return true;
        }
        const int32_t nMinute = m.m_stats.minute;
        if (m.m_nPhase == kPhaseSecondHalfAddedTime && nMinute >= m.m_nAddedMinutes2 + 45)
        {
            m.m_nPhase = kPhaseEnded;
            m.Force(CMatchEventDef::kFullTime, &m.m_home, &m.m_away);
            bWaiting = false;
            return true;
        }
        if (m.m_nPhase == kPhaseFirstHalfAddedTime && nMinute >= m.m_nAddedMinutes1 + 45)
        {
            m.m_nPhase = kPhaseHalfTime;
            m.Force(CMatchEventDef::kHalfTime, &m.m_home, &m.m_away);
            bWaiting = false;
            return true;
        }
        if (m.m_home.HasRequestedSubstitutions() && m.m_fInitiative >= 0.0f)
        {
            m.Force(CMatchEventDef::kSubstitution, &m.m_home, &m.m_away);
            return true;
        }
        if (m.m_away.HasRequestedSubstitutions() && m.m_fInitiative <= 0.0f)
        {
            m.Force(CMatchEventDef::kSubstitution, &m.m_away, &m.m_home);
            return true;
        }
        if (m.m_bTiredCheckPending && m.m_home.IsTired())
        {
            m.Force(CMatchEventDef::kTeamTired, &m.m_home, &m.m_away);
            m.m_bTiredCheckPending = false;
            return true;
        }
        return m_nQuietTicks >= m.m_nMaxQuietTicks;
    }

    CMatchEvent* TakeEvent()
    {
        CMatch& m = Match();
        CMatchEvent* pEvent = nullptr;
        if (m.m_nForcedType != -1)
        {
            pEvent = m.CreateEvent(m.m_nForcedType, m.m_pForcedAttacker, m.m_pForcedDefender, false);
            m.m_nForcedType = -1;
            m.m_nFollowUpKind = 0;
            m.m_pForcedAttacker = m.m_pForcedDefender = nullptr;
        }
        else if (m.m_nFollowUpKind != 0)
        {
            const int nType = m.ChooseEventDefOfKind(m.m_nFollowUpKind, m.m_pForcedAttacker, m.m_bFollowUpClashOnly);
            pEvent = m.CreateEvent(nType, m.m_pForcedAttacker, m.m_pForcedDefender, m.m_bFollowUpClashOnly);
            m.m_nFollowUpKind = 0;
            m.m_bFollowUpClashOnly = false;
        }
        else
            pEvent = m.CreateRandomEvent();
        return pEvent;
    }

    float m_fTickTimer = 0.0f;
    int32_t m_nWaitTicks = 0;
    int32_t m_nQuietTicks = 0;
};

class CMatch::TStateBallOut : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = Match();
        if (m.Shown())
            m.OnPlayStopped.Fire(&m);
        m_fTickTimer = m.m_fSecondsPerTick;
        m_nRemainingTicks = 1;
    }

    void Update(float fDt) override
    {
        CMatch& m = Match();
        m.UpdateBall(fDt);
        if (m.m_nPauseCount == 0)
            m_fTickTimer -= fDt;
        if (m_fTickTimer > 0.0f)
            return;
        m.AdvanceMinute();
        if (m_nRemainingTicks-- != 0)
            return;
        m.m_fBallPos = m.m_fBallTarget = m.m_fLastRestartPos = m.m_fRestartBallPos;
        m.m_fBallSpeedBase = 0.8f;
        m.m_fBallSpeedTop = 1.5f;
        m.m_fSway = m.m_fSwayTarget = m.m_fSwayAmplitude = 0.0f;
        m.m_fInitiative = 0.0f;
        ChangeState(kStatePlaying);
    }

    void OnExit() override
    {
        CMatch& m = Match();
        if (m.Shown())
            m.OnPlayResumed.Fire(&m);
    }

private:
    float m_fTickTimer = 0.0f;
    int32_t m_nRemainingTicks = 0;
};

class CMatch::TStateHalfTime : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = Match();
        if (m.Shown())
        {
            m.OnPlayStopped.Fire(&m);
            m.OnHalfTime.Fire(&m);
        }
        m_fTickTimer = 3.0f * m.m_fSecondsPerTick;
        m.m_fInitiative = 0.0f;
        m.OnInitiativeChanged.Fire(&m);
    }

    void Update(float fDt) override
    {
        CMatch& m = Match();
        if (m.m_nPauseCount == 0)
            m_fTickTimer -= fDt;
        if (m_fTickTimer > 0.0f)
            return;
        m.Force(CMatchEventDef::kKickOff, &m.m_away, &m.m_home);
        m.m_nExtraWaitTicks = 1;
        ChangeState(kStatePlaying);
    }

    void OnExit() override
    {
        CMatch& m = Match();
        m.ResetBall();
        if (m.Shown())
            m.OnPlayResumed.Fire(&m);
    }

private:
    float m_fTickTimer = 0.0f;
};

class CMatch::TStateMatchEvent : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = Match();
        CMatchEvent* pEvent = m.m_pCurrentEvent;
        m.m_stats.events.push_back(pEvent);
        pEvent->Resolve();
        if (pEvent->GetBreakFlag())
            m.m_nEventsAtLastBreak = static_cast<int32_t>(m.m_stats.events.size());
        m.ApplyEventOutcome(pEvent);
        if (m.Shown())
            m.OnMatchEvent.Fire(pEvent);
    }

    void Update(float fDt) override
    {
        CMatch& m = Match();
        m.UpdateBall(fDt);
        ChangeState(m.NextStateAfter(m.m_pCurrentEvent));
    }

    void OnExit() override { Match().m_pCurrentEvent = nullptr; }
};

class CMatch::TStateCardClashEvent : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = Match();
        CMatchEvent* pEvent = m.m_pCurrentEvent;
        m.m_stats.events.push_back(pEvent);
        m.m_nEventsAtLastClash = m.m_nEventsAtLastBreak = static_cast<int32_t>(m.m_stats.events.size());
        const int nType = pEvent->GetEventDef() ? pEvent->GetEventDef()->GetType() : -1;
        m.m_fSwayAmplitude = nType == CMatchEventDef::kFreeKick || nType == CMatchEventDef::kCorner ? 0.0f : 1.5f;
        if (m.Shown())
            m.OnMatchEvent.Fire(pEvent);
    }

    void Update(float fDt) override
    {
        CMatch& m = Match();
        CMatchEvent* pEvent = m.m_pCurrentEvent;
        m.UpdateBall(fDt);
        if (m.m_bFast)
            pEvent->Resolve();
        if (!pEvent->IsResolved())
            return;
        const int nNext = m.NextStateAfter(pEvent);
        if (nNext == kStatePlaying && pEvent->GetFollowUp())
        {
            m.m_bFollowUpClashOnly = true;
            m.m_pForcedAttacker = pEvent->GetQuality() < 3 ? pEvent->GetAttacker() : pEvent->GetDefender();
            m.m_pForcedDefender = m.m_pForcedAttacker == &m.m_home ? &m.m_away : &m.m_home;
            m.m_nFollowUpKind = m.GetBallZone(m.m_pForcedAttacker) < 5 ? 2 : 3;
        }
        ChangeState(nNext);
    }

    void OnExit() override
    {
        CMatch& m = Match();
        m.m_fSwayAmplitude = 1.0f;
        m.ApplyEventOutcome(m.m_pCurrentEvent);
        m.m_pCurrentEvent = nullptr;
    }
};

class CMatch::TStateGoalEvent : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = Match();
        m.m_fInitiative = 0.0f;
        m.OnInitiativeChanged.Fire(&m);
    }

    void Update(float fDt) override
    {
        CMatch& m = Match();
        m.UpdateBall(fDt);
        if (m.m_bFast)
            ChangeState(kStatePlaying);
    }

    void OnExit() override
    {
        CMatch& m = Match();
        m.m_pCurrentEvent = nullptr;
        m.ResetBall();
    }
};

class CMatch::TStateFinished : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = Match();
        m.m_bRunning = false;
        m.Finish();
    }
};

class CMatch::TStateCanceled : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = Match();
        m.m_bRunning = false;
        m.m_fInitiative = 0.0f;
        m.OnInitiativeChanged.Fire(&m);
        m.Finish();
    }
};

class CMatch::TStatePowerMove : public CMatch::TStateBase
{
public:
    void OnEnter() override { m_fTickTimer = Match().m_fSecondsPerTick; }

    void Update(float fDt) override
    {
        CMatch& m = Match();
        m.UpdateBall(fDt);
        if (m.m_nPauseCount == 0)
            m_fTickTimer -= fDt;
        if (m_fTickTimer > 0.0f)
            return;
        m.AdvanceMinute();
        ChangeState(kStatePowerMoveStep);
    }

private:
    float m_fTickTimer = 0.0f;
};

class CMatch::TStatePowerMoveStep : public CMatch::TStateBase
{
public:
    void OnEnter() override
    {
        CMatch& m = Match();
        CMatchEvent* pEvent = m.m_pPowerMove ? m.m_pPowerMove->NextStep() : nullptr;
        m.m_pCurrentEvent = pEvent;
        if (pEvent == nullptr)
        {
            m.m_pPowerMove = nullptr;
            return ChangeState(kStatePlaying);
        }
        m.m_stats.events.push_back(pEvent);
        m.m_nEventsAtLastClash = m.m_nEventsAtLastBreak = static_cast<int32_t>(m.m_stats.events.size());
        if (m.Shown())
            m.OnMatchEvent.Fire(pEvent);
        m.m_fSwayAmplitude = 1.5f;
    }

    void Update(float fDt) override
    {
        CMatch& m = Match();
        m.UpdateBall(fDt);
        if (m.m_bFast && !m.m_pCurrentEvent->IsResolved())
            (void)m.m_pPowerMove->ResolveStep();
        const int32_t nState = m.m_pPowerMove->GetState();
        if (nState == CMatchPowerMove::kFinished)
        {
            m.m_pPowerMove = nullptr;
            ChangeState(m.NextStateAfter(m.m_pCurrentEvent));
        }
        else if (nState == CMatchPowerMove::kStepWon)
            ChangeState(kStatePowerMove);
    }

    void OnExit() override
    {
        CMatch& m = Match();
        if (m.m_pCurrentEvent != nullptr)
            m.ApplyEventOutcome(m.m_pCurrentEvent);
        m.m_pCurrentEvent = nullptr;
    }
};

// ---- Life cycle ----

CMatch::CMatch() : m_fsm(this)
{
}

CMatch::~CMatch()
{
    CMatch::Release();
}

void CMatch::CreateStates()
{
    m_fsm.Clear();
    m_fsm.AddState(kStateIdle, new TStateIdle());
    m_fsm.AddState(kStateStart, new TStateStart());
    m_fsm.AddState(kStatePlaying, new TStatePlaying());
    m_fsm.AddState(kStateBallOut, new TStateBallOut());
    m_fsm.AddState(kStateHalfTime, new TStateHalfTime());
    m_fsm.AddState(kStateMatchEvent, new TStateMatchEvent());
    m_fsm.AddState(kStateCardClashEvent, new TStateCardClashEvent());
    m_fsm.AddState(kStateGoalEvent, new TStateGoalEvent());
    m_fsm.AddState(kStateFinished, new TStateFinished());
    m_fsm.AddState(kStatePowerMove, new TStatePowerMove());
    m_fsm.AddState(kStatePowerMoveStep, new TStatePowerMoveStep());
    m_fsm.AddState(kStateCanceled, new TStateCanceled());
}

bool CMatch::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    const auto& matchInfo = dynamic_cast<const TInitInfo&>(info);
    m_pChampionship = matchInfo.championship;
    CreateStates();
    ChangeState(kStateIdle);
    m_bRunning = false;
    m_pCurrentEvent = nullptr;
    m_nForcedType = -1;
    m_pForcedAttacker = m_pForcedDefender = nullptr;
    m_nExtraWaitTicks = 0;
    m_bSimulated = m_bFast = false;
    m_bShowEvents = true;
    m_nPauseCount = 0;
    m_bTiredCheckPending = true;
    m_nStartMode = -1;
    m_nQueuedForcedType = -1;
    m_fBoostTimer = 0.0f;
    m_bActionRequested = false;
    m_nFollowUpKind = 0;
    m_pPowerMove = nullptr;
    m_nEventsAtLastClash = m_nEventsAtLastBreak = 0;
    m_fSecondsPerTick = 0.8f;
    m_nPhase = kPhaseBeforeKickOff;
    m_statCounters.fill(0);
    const CMatchData* pRecord = GetMatchData();
    auto initSide = [this](CMatchTeam& side, CTeamData* pTeam, const std::string& strName)
    {
        CMatchTeam::TInitInfo sideInfo;
        sideInfo.def = pTeam ? pTeam->GetDef() : nullptr;
        sideInfo.data = pTeam;
        sideInfo.match = this;
        sideInfo.name = strName;
        (void)side.Init(sideInfo);
    };
    initSide(m_home, pRecord ? pRecord->GetLocalTeam() : nullptr, matchInfo.homeName);
    initSide(m_away, pRecord ? pRecord->GetVisitorTeam() : nullptr, matchInfo.awayName);
    const int nMatchup = CStrategyDef::GetMatchup(m_home.GetStrategyType(), m_away.GetStrategyType());
    m_nStrategyAdvantage = nMatchup + 1;
    if (CMatchTeam::TMEvents* pEvents = m_home.GetMatchEvents())
        m_homeActionListener.Connect(pEvents->OnPlayerExhausted, TDelegate<CTeamPlayer*>(this, &CMatch::OnHomeAction));
    SetUpdateEnabled(true);
    return IsInitialised();
}

void CMatch::Release()
{
    if (!IsInitialised())
        return;
    if (m_bRunning)
        ChangeState(kStateCanceled);
    // A released match hears nothing of its finish command.
    TFinishRouter::Get().Forget(this);
    m_stats.Reset();
    m_involvedHomePlayers.clear();
    m_pendingActions.clear();
    m_pCurrentEvent = nullptr;
    m_pForcedAttacker = m_pForcedDefender = nullptr;
    m_pPowerMove = nullptr;
    m_homeActionListener.Disconnect();
    m_home.Release();
    m_away.Release();
    m_fsm.Clear();
    CGameObject::Release();
}

CMatchData* CMatch::GetMatchData() const
{
    return dynamic_cast<CMatchData*>(GetData());
}

void CMatch::Update(float fDt)
{
    m_fsm.Update(fDt);
    if (m_bFast && m_bRunning)
    {
        const int nExtra = m_nStartMode == 2 ? 20 : 4;
        for (int i = 0; i < nExtra && m_bRunning; ++i)
            m_fsm.Update(fDt);
    }
    if (m_fBoostTimer > 0.0f && m_nPauseCount < 1)
    {
        m_fBoostTimer -= fDt / 25.0f;
        if (m_fBoostTimer <= 0.0f)
            m_fBoostTimer = 0.0f;
    }
}

void CMatch::Start(int nMode)
{
    m_nStartMode = nMode;
    ChangeState(kStateStart);
}

void CMatch::SetFastMode(bool bFast)
{
    m_bSimulated = true;
    m_bFast = bFast;
    m_fSecondsPerTick = 0.0f;
    OnFastModeChanged.Fire(this);
}

void CMatch::ResumeAfterGoal()
{
    if (GetStateId() == kStateGoalEvent)
        ChangeState(kStatePlaying);
}

int CMatch::GetPlayMode() const
{
    if (!m_bSimulated)
        return kPlayModePlayed;
    return m_bFast ? kPlayModeSimulated : kPlayModePartialSimulated;
}

std::string CMatch::GetModeName(int nMode)
{
    switch (nMode)
    {
    case kPlayModeSimulated:
        return "simulated";
    case kPlayModePartialSimulated:
        return "partial_simulated";
    case kPlayModePlayed:
        return "played";
    default:
        return "invalid";
    }
}

int CMatch::GetChampionshipType() const
{
    const CChampionshipDef* pDef = m_pChampionship ? m_pChampionship->GetChampionshipDef() : nullptr;
    return pDef ? pDef->GetChampionshipType() : -1;
}

bool CMatch::IsLeagueOrDuel() const
{
    const int nType = GetChampionshipType();
    return nType == CChampionshipDef::kLeague || nType == CChampionshipDef::kDuel;
}

int CMatch::GetLocalResult() const
{
    if (m_stats.homeGoals > m_stats.awayGoals)
        return kResultWon;
    return m_stats.homeGoals == m_stats.awayGoals ? kResultDraw : kResultLost;
}

void CMatch::AddGoal(bool bHomeSide)
{
    ++(bHomeSide ? m_stats.homeGoals : m_stats.awayGoals);
}

CTeamPlayer* CMatch::GetBestPlayer() const
{
    CTeamPlayer* pBest = nullptr;
    for (const CMatchTeam* pSide : {&m_home, &m_away})
        for (const auto& [nSlot, pPlayer] : pSide->GetLineup())
            if (pPlayer != nullptr && (pBest == nullptr || pPlayer->GetMatchRating() > pBest->GetMatchRating()))
                pBest = pPlayer;
    return pBest;
}

CTeamPlayer* CMatch::GetWorstPlayer() const
{
    CTeamPlayer* pWorst = nullptr;
    for (const CMatchTeam* pSide : {&m_home, &m_away})
        for (const auto& [nSlot, pPlayer] : pSide->GetLineup())
            if (pPlayer != nullptr && (pWorst == nullptr || pPlayer->GetMatchRating() < pWorst->GetMatchRating()))
                pWorst = pPlayer;
    return pWorst;
}

CTeamPlayer* CMatch::PopPendingAction()
{
    if (m_pendingActions.empty())
        return nullptr;
    CTeamPlayer* pPlayer = m_pendingActions.back();
    m_pendingActions.pop_back();
    m_involvedHomePlayers.erase(pPlayer);
    return pPlayer;
}

void CMatch::OnTeamAction(CTeamPlayer* pPlayer)
{
    m_pendingActions.push_back(pPlayer);
}

bool CMatch::IsTutorialActionRunning()
{
    const CGameWorld* pWorld = CGameWorld::GetInstance();
    return pWorld != nullptr && pWorld->IsTutorialActionRunning();
}

bool CMatch::IsTutorialActionDone(int nAction)
{
    const CGameWorld* pWorld = CGameWorld::GetInstance();
    return pWorld == nullptr || pWorld->IsTutorialActionDone(nAction);
}

// ---- Clock and ball ----

int CMatch::AdvanceMinute()
{
    int32_t& nMinute = m_stats.minute;
    const int32_t nOld = nMinute;
    switch (m_nPhase)
    {
    case kPhaseBeforeKickOff:
        m_stats.half = 1;
        nMinute = 1;
        m_nPhase = kPhaseFirstHalfStart;
        break;
    case kPhaseHalfTime:
        m_stats.half = 2;
        nMinute = 0;
        m_nPhase = kPhaseSecondHalfStart;
        break;
    case kPhaseFirstHalfStart:
    case kPhaseSecondHalfStart:
        ++nMinute;
        if (nOld >= 9)
            m_nPhase = m_nPhase == kPhaseFirstHalfStart ? kPhaseFirstHalfMiddle : kPhaseSecondHalfMiddle;
        break;
    case kPhaseFirstHalfMiddle:
    case kPhaseSecondHalfMiddle:
        ++nMinute;
        if (nOld >= 29)
            m_nPhase = m_nPhase == kPhaseFirstHalfMiddle ? kPhaseFirstHalfEnd : kPhaseSecondHalfEnd;
        break;
    case kPhaseFirstHalfEnd:
    case kPhaseSecondHalfEnd:
        ++nMinute;
        if (nOld >= 44)
            m_nPhase = m_nPhase == kPhaseFirstHalfEnd ? kPhaseFirstHalfAddedTime : kPhaseSecondHalfAddedTime;
        break;
    case kPhaseFirstHalfAddedTime:
    case kPhaseSecondHalfAddedTime:
        ++nMinute;
        break;
    default:
        break;
    }
    m_home.ApplyMinuteFatigue();
    m_away.ApplyMinuteFatigue();
    return m_nPhase;
}

void CMatch::KickBall(float fDelta, float fSpeedBase, float fSpeedTop, float fLimit)
{
    if (m_bSimulated)
    {
        m_fBallTarget += fDelta;
        m_fBallPos = m_fBallTarget;
        m_fSway = m_fSwayTarget = 0.0f;
        return;
    }
    m_fBallPos += m_fSway;
    m_fSway = m_fSwayTarget = 0.0f;
    m_fBallTarget = std::clamp(m_fBallTarget + fDelta, -fLimit, fLimit);
    m_fBallSpeedTop = fSpeedTop;
    m_fBallSpeedBase = fSpeedBase;
    (void)IGameSound::Get().PlayEffect("FX_BALL_KICK", false);
}

void CMatch::UpdateBall(float fDt)
{
    if (m_bSimulated)
        return;
    const float d = m_fBallTarget - m_fBallPos;
    if (d != 0.0f)
    {
        const float fSpeed =
            std::max(m_fBallSpeedBase, m_fBallSpeedBase + (m_fBallSpeedTop - m_fBallSpeedBase) * std::fabs(d));
        const float fStep = fSpeed * fDt;
        m_fBallPos = std::fabs(d) <= fStep ? m_fBallTarget : m_fBallPos + (d > 0.0f ? fStep : -fStep);
    }
    else if (m_fSwayAmplitude <= 0.0f)
        m_fSwayTarget = 0.0f;
    else if (m_fSway == m_fSwayTarget)
    {
        const float fRoom = 1.2f - std::fabs(m_fBallTarget);
        const float fHigh = std::min(fRoom, 0.15f / m_fSwayAmplitude);
        const float fLow = std::min(fHigh, 0.0f);
        const bool bUp = Random().CheckPercent(50);
        const float r = Random().GetRandomFloat(fLow, fHigh);
        m_fSwayTarget = bUp ? r : -r;
        if (m_fBallPos + m_fSwayTarget > 1.0f)
            m_fSwayTarget = 1.0f - m_fBallPos;
        else if (m_fBallPos + m_fSwayTarget < -1.0f)
            m_fSwayTarget = -1.0f - m_fBallPos;
    }
    if (m_fSwayAmplitude > 0.0f && m_fSway != m_fSwayTarget)
    {
        const float fGap = m_fSwayTarget - m_fSway;
        const float fStep = std::max(0.4f * m_fSwayAmplitude, 0.24f * m_fSwayAmplitude * std::fabs(fGap)) * fDt;
        m_fSway = std::fabs(fGap) <= fStep ? m_fSwayTarget : m_fSway + (fGap > 0.0f ? fStep : -fStep);
    }
}

void CMatch::ResetBall()
{
    m_fBallPos = m_fRestartBallPos = m_fBallTarget = 0.0f;
    m_fBallSpeedBase = 0.8f;
    m_fBallSpeedTop = 1.5f;
    m_fSway = m_fSwayTarget = m_fSwayAmplitude = 0.0f;
    m_fLastRestartPos = 0.0f;
    m_fInitiative = 0.0f;
}

int CMatch::GetBallZone(const CMatchTeam* pSide) const
{
    const float p = pSide == &m_away ? -m_fBallPos : m_fBallPos;
    if (p < -0.7f)
        return 0;
    if (p < -0.5f)
        return 1;
    if (p < -0.3f)
        return 2;
    if (p < 0.3f)
        return 3;
    if (p < 0.5f)
        return 4;
    return p < 0.7f ? 5 : 6;
}

bool CMatch::HasInitiative(const CMatchTeam* pSide) const
{
    return (pSide == &m_home && m_fInitiative > 0.0f) || (pSide == &m_away && m_fInitiative < 0.0f);
}

void CMatch::Force(int nType, CMatchTeam* pAttacker, CMatchTeam* pDefender)
{
    m_nForcedType = nType;
    m_pForcedAttacker = pAttacker;
    m_pForcedDefender = pDefender;
}

int CMatch::NextStateAfter(const CMatchEvent* pEvent) const
{
    const int nOutcome = pEvent ? pEvent->GetOutcome() : CMatchEvent::kOutcomeNone;
    if (nOutcome == CMatchEvent::kOutcomeLost || nOutcome == CMatchEvent::kOutcomeBlocked ||
        nOutcome == CMatchEvent::kOutcomeCleared || (nOutcome == CMatchEvent::kOutcomeFoul && !pEvent->IsClash()))
        return kStateBallOut;
    if (nOutcome == CMatchEvent::kOutcomeGoal)
        return kStateGoalEvent;
    if (m_nPhase == kPhaseEnded)
        return kStateFinished;
    return m_nPhase == kPhaseHalfTime ? kStateHalfTime : kStatePlaying;
}

// ---- Event choice ----

CMatchEvent* CMatch::CreateRandomEvent(int nCategory)
{
    if (nCategory == -1)
        nCategory = ChooseEventCategory();
    CMatchTeam* pAttacker = nullptr;
    CMatchTeam* pDefender = nullptr;
    ChooseAttackingTeam(nCategory, pAttacker, pDefender);
    const int nType = ChooseEventDef(nCategory, pAttacker);
    if (nType == -1)
    {
        g_pLogFunc("WARN", "CMatch::CreateRandomEvent(): category %d offers no event here: none", nCategory);
        return nullptr;
    }
    return CreateEvent(nType, pAttacker, pDefender, false);
}

int CMatch::ChooseEventCategory()
{
    std::array<float, 5> w{};
    const CMatchDef* pDef = Content() ? Content()->GetMatchDef() : nullptr;
    if (pDef != nullptr)
    {
        const auto it = pDef->GetCatProbByTime().find(m_nPhase);
        if (it != pDef->GetCatProbByTime().end())
            for (size_t nCategory = 0; nCategory < w.size(); ++nCategory)
            {
                const auto value = it->second.find(static_cast<int32_t>(nCategory));
                w[nCategory] = value == it->second.end() ? 0.0f : value->second;
            }
    }
    if (m_nStartMode == 1 || m_nStartMode == 2)
        w[4] = w[3] = w[2] = 0.0f;
    if (m_away.GetSubstitutionsMade().size() >= 3)
        w[2] = 0.0f;
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pData ? pData->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorld ? pWorld->GetPlayerData() : nullptr;
    if (pPlayer != nullptr && pPlayer->GetStats().injCards == 0)
    {
        w[4] = w[4] * 30.0f * static_cast<float>(m_stats.events.size());
        w[3] = 0.0f;
    }
    if (!m_stats.events.empty())
    {
        const CMatchEventDef* pLast = m_stats.events.back()->GetEventDef();
        const int c = pLast ? pLast->GetCat() : -1;
        if (c >= 1 && c <= 4)
            w[static_cast<size_t>(c)] = 0.0f;
        else if (c == 0)
            w[0] = w[0] * 0.8f;
    }
    const auto n = std::count_if(m_stats.incidents.begin(), m_stats.incidents.end(),
                                 [](const TIncident& incident) { return incident.kind == kIncidentInjury; });
    if (n > 0)
        w[4] = w[4] / (2.0f * static_cast<float>(n));
    return Random().GetWeightedRandom(std::span<const float>(w));
}

void CMatch::ChooseAttackingTeam(int nCategory, CMatchTeam*& pAttacker, CMatchTeam*& pDefender)
{
    bool bHomeAttacks = false;
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pData ? pData->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorld ? pWorld->GetPlayerData() : nullptr;
    const bool bNewcomer = pPlayer != nullptr && pPlayer->GetStats().injCards == 0;
    if (nCategory == 0)
    {
        const auto& home = m_home.GetStrength();
        const auto& away = m_away.GetStrength();
        float fHome = static_cast<float>(home[1]);
        float fAway = static_cast<float>(away[1]);
        if (m_fBallPos < -0.3f)
        {
            fHome = static_cast<float>(home[0] + home[1]);
            fAway = static_cast<float>(away[1] + away[2]);
        }
        else if (m_fBallPos > 0.3f)
        {
            fHome = static_cast<float>(home[1] + home[2]);
            fAway = static_cast<float>(away[0] + away[1]);
        }
        if (m_fInitiative > 0.0f)
            fHome *= 1.0f + m_fInitiative;
        else if (m_fInitiative < 0.0f)
            fAway *= 1.0f - m_fInitiative;
        m_fInitiative *= 0.85f;
        if (IsTutorialActionRunning() && m_stats.homeGoals == 0)
            fHome *= 3.0f;
        const std::array<float, 2> sides{fHome, fAway};
        bHomeAttacks = Random().GetWeightedRandom(std::span<const float>(sides)) == 0;
    }
    else if (nCategory == 3)
        bHomeAttacks = Random().CheckPercent(50 - static_cast<int>(m_fBallPos * 50.0f));
    else if (nCategory == 4 && bNewcomer)
        bHomeAttacks = true;
    else if (nCategory == 1 || nCategory == 2 || nCategory == 4 || nCategory == 5)
        bHomeAttacks = Random().CheckPercent(50);
    pAttacker = bHomeAttacks ? &m_home : &m_away;
    pDefender = bHomeAttacks ? &m_away : &m_home;
}

int CMatch::ChooseEventDef(int nCategory, const CMatchTeam* pAttacker)
{
    if (Content() == nullptr)
        return -1;
    const int nZone = GetBallZone(pAttacker);
    const auto& defs = Content()->GetMatchEventDefsByCategory(nCategory);
    const bool bInitiative = HasInitiative(pAttacker);
    const int32_t nSinceClash = static_cast<int32_t>(m_stats.events.size()) - m_nEventsAtLastClash;
    std::vector<CGameRandomizer::TWeightedKey>& weights = m_choiceKeys;
    weights.clear();
    for (size_t i = 0; i < defs.size(); ++i)
    {
        const CMatchEventDef* pDef = defs[i];
        const int32_t nRarity = pDef->GetRareness()[static_cast<size_t>(nZone)];
        float w = nRarity > 0 ? 100.0f / static_cast<float>(nRarity) : 0.0f;
        if ((pDef->GetKind() == 2 || pDef->GetKind() == 3) && !bInitiative)
            w = 0.0f;
        if (pDef->GetKind() == 1 && bInitiative)
            w = 0.0f;
        if (w > 0.0f && (nCategory != 0 || nSinceClash <= m_nMaxEventsWithoutClash || pDef->IsCardClash()))
            weights.push_back({static_cast<int32_t>(i), w});
    }
    const int nIndex = Random().GetWeightedRandom(weights);
    return weights.empty() ? -1 : defs[static_cast<size_t>(nIndex)]->GetType();
}

int CMatch::ChooseEventDefOfKind(int nKind, const CMatchTeam* pAttacker, bool bClashOnly)
{
    if (Content() == nullptr)
        return -1;
    const int nZone = GetBallZone(pAttacker);
    const auto& defs = Content()->GetMatchEventDefsByCategory(0);
    std::vector<CGameRandomizer::TWeightedKey>& weights = m_choiceKeys;
    weights.clear();
    for (size_t i = 0; i < defs.size(); ++i)
    {
        const CMatchEventDef* pDef = defs[i];
        const int32_t nRarity = pDef->GetRareness()[static_cast<size_t>(nZone)];
        const float w = nRarity > 0 && pDef->GetKind() == nKind ? 100.0f / static_cast<float>(nRarity) : 0.0f;
        if (w > 0.0f && (!bClashOnly || pDef->IsCardClash()))
            weights.push_back({static_cast<int32_t>(i), w});
    }
    const int nIndex = Random().GetWeightedRandom(weights);
    return weights.empty() ? -1 : defs[static_cast<size_t>(nIndex)]->GetType();
}

CMatchEvent* CMatch::CreateEvent(int nType, CMatchTeam* pAttacker, CMatchTeam* pDefender, bool bForcedClash)
{
    if (pAttacker == nullptr)
        pAttacker = &m_home;
    if (pDefender == nullptr)
        pDefender = &m_away;
    const CMatchEventDef* pDef = Content() ? Content()->FindMatchEventDefByType(nType) : nullptr;
    if (pDef == nullptr)
    {
        g_pLogFunc("WARN", "CMatch::CreateEvent(): no event definition of type %d: skipped", nType);
        return nullptr;
    }
    bool bClash = bForcedClash;
    if (!bForcedClash && pDef->IsCardClash())
    {
        const bool bRoll = Random().CheckPercent(m_nClashChance);
        const int32_t n = static_cast<int32_t>(m_stats.events.size()) - m_nEventsAtLastClash;
        bClash = n > m_nMaxEventsWithoutClash ? true : pDef->IsEarlyClashType();
        if (bRoll && n >= m_nMinEventsBetweenClashes)
            bClash = true;
        if (IsTutorialActionRunning())
        {
            const bool bHomeAttacks = pAttacker == &m_home;
            const bool bAnyClash = std::any_of(m_stats.events.begin(), m_stats.events.end(),
                                               [](const CMatchEvent* p) { return p->IsClash(); });
            if (!bAnyClash)
                bClash = bClash ? bHomeAttacks : bHomeAttacks && m_stats.events.size() > 3;
            if (pDef->GetKind() == 3 && m_stats.homeGoals <= m_stats.awayGoals)
            {
                bClash = bClash && bHomeAttacks;
                if (m_stats.homeGoals == 0)
                    bClash = bHomeAttacks;
            }
        }
    }
    else if (!bForcedClash)
        bClash = false;
    CMatchEvent::TInitInfo info;
    info.def = pDef;
    info.match = this;
    info.attacker = pAttacker;
    info.defender = pDefender;
    info.half = m_stats.half;
    info.minute = m_stats.minute;
    info.clash = bClash;
    info.forcedClash = bForcedClash;
    info.display = m_bSimulated ? m_bShowEvents : true;
    return CMatchEvent::Create(info);
}

void CMatch::AddIncident(int32_t nKind, CMatchTeam* pTeam, CTeamPlayer* pPlayer, bool bInvolveHome)
{
    m_stats.incidents.push_back({nKind, pTeam, pPlayer, m_stats.half, m_stats.minute});
    if (bInvolveHome && pTeam == &m_home && pPlayer != nullptr)
        m_involvedHomePlayers.insert(pPlayer);
}

void CMatch::ApplyEventOutcome(CMatchEvent* pEvent)
{
    if (pEvent == nullptr)
        return;
    CMatchTeam* pAttacker = pEvent->GetAttacker();
    const bool bDefenderHome = pEvent->GetDefender() == &m_home;
    CTeamPlayer* pFirstA = pEvent->GetInvolvedA().empty() ? nullptr : pEvent->GetInvolvedA().front();
    bool bStatsChanged = false;
    switch (pEvent->GetOutcome())
    {
    case CMatchEvent::kOutcomeMove:
        KickBall(pEvent->GetProgress(), 0.8f, 1.5f, 0.7f);
        break;
    case CMatchEvent::kOutcomeGoal:
        AddGoal(pAttacker == &m_home);
        KickBall((bDefenderHome ? -1.03f : 1.03f) - m_fBallTarget, 1.5f, 3.0f, 1.05f);
        m_fSwayAmplitude = 0.0f;
        m_nExtraWaitTicks = 2;
        AddIncident(kIncidentGoal, pAttacker, pFirstA, false);
        break;
    case CMatchEvent::kOutcomeSaved:
    {
        const float r = Random().GetRandomFloat(std::max(0.7f, m_fBallPos), 1.0f);
        KickBall((bDefenderHome ? -r : r) - m_fBallTarget, 1.5f, 2.25f, 1.0f);
        break;
    }
    case CMatchEvent::kOutcomeLost:
    case CMatchEvent::kOutcomeBlocked:
        KickBall((bDefenderHome ? -1.3f : 1.3f) - m_fBallTarget, 1.5f, 3.0f, 1.3f);
        m_fRestartBallPos = pEvent->GetOutcome() == CMatchEvent::kOutcomeLost ? (bDefenderHome ? -1.0f : 1.0f)
                                                                              : (bDefenderHome ? -1.2f : 1.2f);
        m_fSwayAmplitude = 0.0f;
        m_nExtraWaitTicks = 1;
        break;
    case CMatchEvent::kOutcomeOut:
        KickBall((bDefenderHome ? -1.0f : 1.0f) - m_fBallTarget, 1.5f, 3.0f, 1.0f);
        m_fSwayAmplitude = 0.0f;
        m_nExtraWaitTicks = 0;
        break;
    case CMatchEvent::kOutcomeCleared:
        m_fSwayAmplitude = 0.0f;
        m_nExtraWaitTicks = 0;
        break;
    case CMatchEvent::kOutcomeCard:
        m_fSwayAmplitude = 0.0f;
        m_nExtraWaitTicks = 1;
        bStatsChanged = true;
        break;
    case CMatchEvent::kOutcomeFoul:
        m_fRestartBallPos = (pAttacker == &m_home ? -0.7f : 0.7f) - m_fBallTarget;
        m_fSwayAmplitude = 0.0f;
        m_nExtraWaitTicks = 1;
        bStatsChanged = true;
        break;
    case CMatchEvent::kOutcomeSubstitution:
        m_fSwayAmplitude = 0.0f;
        m_fRestartBallPos = m_fBallTarget;
        m_nExtraWaitTicks = 1;
        bStatsChanged = true;
        break;
    case CMatchEvent::kOutcomeInjury:
        m_fSwayAmplitude = 0.0f;
        m_nExtraWaitTicks = 1;
        bStatsChanged = true;
        AddIncident(kIncidentInjury, pAttacker, pFirstA, true);
        break;
    default:
        break;
    }
    for (CTeamPlayer* pPlayer : pEvent->GetSentOffList())
    {
        AddIncident(kIncidentSendingOff, pAttacker, pPlayer, true);
        bStatsChanged = true;
    }
    for (CTeamPlayer* pPlayer : pEvent->GetCardList())
        AddIncident(pPlayer->GetSanction() == 2 ? kIncidentSendingOff : kIncidentYellowCard, pAttacker, pPlayer, true);
    if (!pEvent->GetCardList().empty() || bStatsChanged)
        pAttacker->MarkStatsDirty();
    if (pEvent->GetOutcome() != CMatchEvent::kOutcomeNone)
    {
        CMatchTeam* pWinner = pEvent->GetQuality() <= 2 ? pAttacker : pEvent->GetDefender();
        if (!HasInitiative(pWinner))
        {
            m_fInitiative = pWinner == &m_home ? 2.0f : -2.0f;
            pEvent->SetBreakFlag(true);
            OnInitiativeChanged.Fire(this);
        }
    }
    if (pEvent->GetNextType() != -1)
        Force(pEvent->GetNextType(), pEvent->GetNextAttacker(), pEvent->GetNextDefender());
    else if (m_nForcedType == -1 && static_cast<int32_t>(m_stats.events.size()) - m_nEventsAtLastBreak >= 4)
        Force(CMatchEventDef::kNoBreak, &m_home, &m_away);
    if (pEvent->HasStrategyBonus())
        ++m_stats.strategyBonusCount;
    m_home.OnEvent(pEvent);
    m_away.OnEvent(pEvent);
}

// ---- Power moves ----

bool CMatch::CanStartPowerMove() const
{
    const int nState = GetStateId();
    if (!m_bRunning || (nState != kStatePlaying && nState != kStateMatchEvent))
        return false;
    const CMatchEventDef* pDef = m_pCurrentEvent ? m_pCurrentEvent->GetEventDef() : nullptr;
    if (pDef != nullptr && pDef->GetCat() == 5)
        return false;
    return m_nForcedType == -1 || m_nForcedType == CMatchEventDef::kNoBreak ||
           m_nForcedType == CMatchEventDef::kTeamTired || m_nForcedType == CMatchEventDef::kPendingAction;
}

void CMatch::StartPowerMove(CMatchTeam* pSide)
{
    CMatchPowerMove* pMove = CreatePowerMove(pSide);
    m_pPowerMove = pMove;
    if (pMove == nullptr)
        return;
    m_stats.powerMoves.push_back(pMove);
    m_nForcedType = -1;
    if (Shown())
        OnPowerMoveStarted.Fire(pMove);
}

CMatchPowerMove* CMatch::CreatePowerMove(CMatchTeam* pSide)
{
    if (Content() == nullptr || pSide == nullptr)
        return nullptr;
    const bool bLacksInitiative =
        (pSide == &m_home && m_fInitiative < 0.0f) || (pSide == &m_away && m_fInitiative > 0.0f);
    const int nZone = GetBallZone(pSide);
    std::vector<const CMatchPowerMoveDef*> candidates;
    for (const CMatchPowerMoveDef* pDef : Content()->GetPowerMoveDefs())
    {
        const auto it = pDef->GetZones().find(nZone);
        if (it != pDef->GetZones().end() && it->second && pDef->IsCounter() == bLacksInitiative)
            candidates.push_back(pDef);
    }
    if (candidates.empty())
        return nullptr;
    const CMatchPowerMoveDef* pDef =
        candidates[static_cast<size_t>(Random().GetRandomInt(0, static_cast<int>(candidates.size()) - 1))];
    CMatchPowerMove::TInitInfo info;
    info.def = pDef;
    info.match = this;
    info.side = pSide;
    info.opponent = pSide == &m_home ? &m_away : &m_home;
    info.half = m_stats.half;
    info.minute = m_stats.minute;
    info.guaranteed = m_nStartMode == 1 && m_stats.powerMoves.empty();
    CMatchPowerMove* pMove = CMatchPowerMove::Create(info);
    if (pMove->GetSteps().empty())
    {
        g_pLogFunc("WARN", "CMatch::CreatePowerMove(): power move %d has no step to play: skipped", pDef->GetID());
        delete pMove;
        return nullptr;
    }
    return pMove;
}

// ---- The end ----

void CMatch::FillFinishInfo(TMatchResult& result) const
{
    result.homeGoals = m_stats.homeGoals;
    result.awayGoals = m_stats.awayGoals;
    auto strength = [](const CMatchTeam& side)
    {
        const CTeamData* pTeam = side.GetTeamData();
        if (pTeam == nullptr)
            return 0;
        const CTeamData::TLines lines = pTeam->ComputeStrength(false, false);
        return lines[0] + lines[1] + lines[2];
    };
    const int H = strength(m_home);
    const int A = strength(m_away);
    const int nMin = std::min(H, A);
    const int nMax = std::max(H, A);
    const CGameContentMgr* pContent = Content();
    const CPrestigeDef* pPrestige = pContent ? pContent->GetPrestigeDef(nMin) : nullptr;
    const CPrestigeStepDef* pStep = nullptr;
    if (pContent != nullptr && !pContent->GetPrestigeStepDefs().empty())
    {
        // A side of strength 0 has no ratio: it takes the last step, or the first when both are 0.
        if (nMax == 0)
            pStep = pContent->GetPrestigeStepDefs().front();
        else if (nMin == 0)
            pStep = pContent->GetPrestigeStepDefs().back();
        else
            pStep = pContent->GetPrestigeStepDef(std::abs(100 - nMax * 100 / nMin));
    }
    const int r = GetLocalResult();
    result.prestige = 0;
    if (pPrestige != nullptr && pStep != nullptr)
    {
        const CPrestigeStepDef::TPercents percents = pStep->GetPercents(r);
        const int p = H < A ? percents.first : percents.second;
        result.prestige = static_cast<int32_t>(std::lround(static_cast<double>(pPrestige->GetMax()) * p / 100.0));
        if (r == 0)
            result.prestige = -result.prestige;
    }
    result.energyLost.clear();
    result.experience.clear();
    m_home.CollectEnergyLost(result.energyLost);
    m_home.CollectExperience(result.experience);
}

void CMatch::Finish()
{
    if (m_nStartMode == 2)
        return OnFinishCommandDone(nullptr);
    CGameCmdFinishMatch::SFMInitInfo info;
    info.mode = CGameCommand::kModeLocal;
    info.blockInput = false;
    FillFinishInfo(info.result);
    const CMatchData* pRecord = GetMatchData();
    info.matchId = pRecord ? pRecord->GetDataID() : -1;
    info.substitutions = static_cast<int32_t>(m_home.GetSubstitutionsMade().size());
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* pResult = pCommands ? pCommands->AddCommand<CGameCmdFinishMatch>(info) : nullptr;
    if (pResult == nullptr)
    {
        // The screens wait for a finish signal: a refused command ends the match as cancelled.
        g_pLogFunc("WARN", "CMatch::Finish(): the finish command of match %d was refused", info.matchId);
        return OnMatchCanceled.Fire(this);
    }
    if (pResult->IsReady())
        return OnFinishCommandDone(pResult);
    TFinishRouter::Get().Expect(pResult, this);
    AddListener(pResult, &TFinishRouter::Get(), &TFinishRouter::OnDone);
}

void CMatch::OnFinishCommandDone(CKeloLatentResult* pResult)
{
    (void)pResult;
    for (const auto& [nSlot, pPlayer] : m_home.GetLineup())
        if (pPlayer != nullptr)
            pPlayer->ResetSpentEnergy();
    EmitFinishSignal();
}

void CMatch::EmitFinishSignal()
{
    if (GetStateId() == kStateFinished)
        OnMatchFinished.Fire(this);
    else if (GetStateId() == kStateCanceled)
        OnMatchCanceled.Fire(this);
}
