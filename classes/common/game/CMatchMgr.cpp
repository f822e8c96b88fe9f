/*
 * Owns the current match and carries it from preparation to its release, reporting each request
 * through a latent result. PrepareMatch and StartMatch send commands whose callbacks create and
 * start the match, while a league match is created straight from its stored key. SimulateMatch
 * creates and starts a match without a command, then turns on its fast mode. CreateMatch is the
 * shared step: it replaces m_pMatch and completes the prepare result. Update watches the deadline
 * set at the start and performs the release put off after a simulation.
 */
#include "classes/common/game/CMatchMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdPrepareMatch.h"
#include "classes/common/control/commands/GameCmdStartMatch.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CMatchMgrData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CMatch.h"

CMatchMgr::~CMatchMgr()
{
    CMatchMgr::Release();
}

bool CMatchMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    m_pMatch = nullptr;
    m_bReleaseOnUpdate = false;
    return IsInitialised();
}

void CMatchMgr::Release()
{
    // The destructor comes through here too, so an object that is not initialised must pass
    // without any work.
    if (!IsInitialised())
        return;
    DeleteMatch();
    m_simulatedListener.Disconnect();
    ResetResults();
    CGameObject::Release();
}

CMatchMgrData* CMatchMgr::GetMatchMgrData() const
{
    return dynamic_cast<CMatchMgrData*>(GetData());
}

bool CMatchMgr::IsMatchRunning() const
{
    return m_pMatch != nullptr && m_pMatch->IsRunning();
}

// Opens a result for a new request. A pending one is left alone: the first caller's wait goes on,
// and the second caller is given a shared failed result instead.
template <typename Result> bool CMatchMgr::Begin(Result& result)
{
    if (result.GetState() == CKeloLatentObject::STATE_PENDING)
        return false;
    return result.Start();
}

namespace
{
template <typename Result> Result* SharedFailed()
{
    return Result::FailShared();
}

void Fail(CKeloLatentResult& result)
{
    result.Complete(false, -1);
}

// A side's name as the match's screens and commentary show it: its club's name; without one, its team's name, which
// the design files may give as a text id.
std::string SideName(const TTeamProfile* pProfile, const CTeamData* pTeam)
{
    if (pProfile != nullptr && !pProfile->teamName.empty())
        return pProfile->teamName;
    return pTeam ? IGameLocalization::Get().Localize(pTeam->GetName()) : std::string();
}
} // namespace

void CMatchMgr::ResetResults()
{
    // The casts give the list a single element type, which the loop needs; m_cancelResult is a
    // plain CKeloLatentResult already.
    for (CKeloLatentResult* pResult :
         {static_cast<CKeloLatentResult*>(&m_prepareResult), static_cast<CKeloLatentResult*>(&m_startResult),
          &m_cancelResult, static_cast<CKeloLatentResult*>(&m_simulateResult)})
    {
        // A caller still waiting hears that the manager went away, rather than waiting for ever.
        if (pResult->GetState() == CKeloLatentObject::STATE_PENDING)
            Fail(*pResult);
        pResult->Reset();
    }
}

void CMatchMgr::DeleteMatch()
{
    // The listener is connected to the match's own signal, so it is detached while the match still
    // exists.
    m_simulatedListener.Disconnect();
    // A release still owed to the old match must not fall on the one that replaces it.
    m_bReleaseOnUpdate = false;
    delete m_pMatch;
    m_pMatch = nullptr;
}

TKeloLatentResult<CMatch*>* CMatchMgr::PrepareMatch(CChampionship* pChampionship)
{
    if (!Begin(m_prepareResult))
        return SharedFailed<TKeloLatentResult<CMatch*>>();
    // Stored before the command is sent, because CreateMatch reads the teams and profiles from it
    // when the callback arrives.
    m_pChampionship = pChampionship;
    const CChampionshipDef* pDef = pChampionship ? pChampionship->GetChampionshipDef() : nullptr;
    if (pDef != nullptr && pDef->GetChampionshipType() == CChampionshipDef::kLeague)
    {
        // CreateMatch completes or fails the result during this call, so the caller may receive
        // one that is already settled.
        CreateMatch(m_leagueMatchKey);
        return &m_prepareResult;
    }
    const CTeamData* pLocal = pChampionship ? pChampionship->GetHomeTeam() : nullptr;
    const CTeamData* pVisitor = pChampionship ? pChampionship->GetAwayTeam() : nullptr;
    CGameCmdPrepareMatch::TInitInfo info;
    info.visitorTeamId = pVisitor ? pVisitor->GetDataID() : -1;
    info.localTeamId = pLocal ? pLocal->GetDataID() : -1;
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* pResult = pCommands ? pCommands->AddCommand<CGameCmdPrepareMatch>(info) : nullptr;
    if (pResult == nullptr)
    {
        g_pLogFunc("WARN", "CMatchMgr::PrepareMatch(): the prepare command was refused");
        Fail(m_prepareResult);
        return &m_prepareResult;
    }
    AddListener(pResult, this, &CMatchMgr::OnPrepareCommandDone);
    return &m_prepareResult;
}

void CMatchMgr::OnPrepareCommandDone(CKeloLatentResult* pResult)
{
    auto* pCommandResult = static_cast<CGameCommand::TResult*>(pResult);
    // The payload is read only from a finished command, and the cast gives null if it is not a
    // prepare result; both cases fail the request.
    const auto* pPrepared = pResult->GetState() == CKeloLatentObject::STATE_DONE
                                ? dynamic_cast<const CGameCmdPrepareMatch::TCmdResult*>(*pCommandResult->GetResult())
                                : nullptr;
    if (pPrepared == nullptr)
        return Fail(m_prepareResult);
    CreateMatch(pPrepared->key);
}

void CMatchMgr::CreateMatch(const CMatchData::TMatchUID& key)
{
    CMatchMgrData* pMatches = GetMatchMgrData();
    CMatchData* pRecord = pMatches ? pMatches->GetPendingMatch(key) : nullptr;
    if (pRecord == nullptr)
    {
        g_pLogFunc("WARN", "CMatchMgr::CreateMatch(): no pending match %s", key.ToString().c_str());
        if (m_prepareResult.GetState() == CKeloLatentObject::STATE_PENDING)
            Fail(m_prepareResult);
        return;
    }
    // The old match goes only once the new record is found, so a failed lookup leaves it in place.
    DeleteMatch();
    CMatch::TInitInfo info;
    info.def = pRecord->GetDef();
    info.data = pRecord;
    info.championship = m_pChampionship;
    // The championship decides the sides when there is one; otherwise the teams come from the
    // match record, and their names alone are used since no profile exists.
    const CTeamData* pLocal = m_pChampionship ? m_pChampionship->GetHomeTeam() : pRecord->GetLocalTeam();
    const CTeamData* pVisitor = m_pChampionship ? m_pChampionship->GetAwayTeam() : pRecord->GetVisitorTeam();
    info.homeName = SideName(m_pChampionship ? &m_pChampionship->GetHomeProfile() : nullptr, pLocal);
    info.awayName = SideName(m_pChampionship ? &m_pChampionship->GetAwayProfile() : nullptr, pVisitor);
    m_pMatch = new CMatch();
    (void)m_pMatch->Init(info);
    if (m_prepareResult.GetState() == CKeloLatentObject::STATE_PENDING)
        m_prepareResult.Complete(true, m_pMatch, 0);
}

TKeloLatentResult<CMatch*>* CMatchMgr::StartMatch(int nMode)
{
    if (!Begin(m_startResult))
        return SharedFailed<TKeloLatentResult<CMatch*>>();
    m_nStartMode = nMode;
    const CMatchData* pRecord = m_pMatch ? m_pMatch->GetMatchData() : nullptr;
    CGameCmdStartMatch::TInitInfo info;
    info.key = pRecord ? pRecord->GetUID() : CMatchData::TMatchUID();
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    // Without a match there is no record, so no command is added and the request fails below.
    CGameCommand::TResult* pResult = pRecord && pCommands ? pCommands->AddCommand<CGameCmdStartMatch>(info) : nullptr;
    if (pResult == nullptr)
    {
        g_pLogFunc("WARN", "CMatchMgr::StartMatch(): the start command was refused");
        Fail(m_startResult);
        return &m_startResult;
    }
    AddListener(pResult, this, &CMatchMgr::OnStartCommandDone);
    return &m_startResult;
}

void CMatchMgr::OnStartCommandDone(CKeloLatentResult* pResult)
{
    // The match may have been deleted while the command was under way, so success of the command
    // alone is not enough.
    if (pResult->GetState() != CKeloLatentObject::STATE_DONE || m_pMatch == nullptr)
        return Fail(m_startResult);
    // The time limit runs from the server's answer, not from the request. The sum is made before
    // StoredSeconds converts it for the deadline field.
    m_nDeadline = StoredSeconds(IGameServerInfo::Get().GetServerTime64() + kMatchSeconds);
    SetUpdateEnabled(true);
    m_pMatch->Start(m_nStartMode);
    m_startResult.Complete(true, m_pMatch, 0);
}

void CMatchMgr::Update(float fDt)
{
    (void)fDt;
    // The flag is cleared first so the release happens once. The match is released but not deleted
    // here: m_pMatch keeps pointing to it until DeleteMatch.
    if (m_bReleaseOnUpdate && m_pMatch != nullptr)
    {
        m_bReleaseOnUpdate = false;
        m_pMatch->Release();
    }
    // A running tutorial action holds the timeout back; if the deadline passes meanwhile, the
    // signal fires on the first update after the action ends.
    if (!IsMatchRunning() || CMatch::IsTutorialActionRunning() || GetSecondsLeft() > 0)
        return;
    OnMatchTimeout.Fire(m_pMatch);
    // Without this the timeout would fire again on each update for as long as the match kept
    // running.
    SetUpdateEnabled(false);
}

// Goes negative once the deadline has passed: with a deadline of 1300, server time 1290 gives 10
// and 1305 gives -5. Update treats zero and below as time up.
int32_t CMatchMgr::GetSecondsLeft() const
{
    return m_nDeadline - IGameServerInfo::Get().GetServerTime();
}

// Settles within the call and succeeds even when there is no match. The match object itself stays
// until it is replaced or the manager is released.
CKeloLatentResult* CMatchMgr::CancelMatch()
{
    if (!Begin(m_cancelResult))
        return SharedFailed<CKeloLatentResult>();
    if (m_pMatch != nullptr)
        m_pMatch->Release();
    m_cancelResult.Complete(true, 0);
    return &m_cancelResult;
}

TKeloLatentResult<CMatch*>* CMatchMgr::SimulateMatch(CTeamData* pLocal, CTeamData* pVisitor,
                                                     CChampionship* pChampionship)
{
    (void)pVisitor;
    if (!Begin(m_simulateResult))
        return SharedFailed<TKeloLatentResult<CMatch*>>();
    if (IsMatchRunning())
    {
        // The player's own match is not thrown away for another team's.
        g_pLogFunc("WARN", "CMatchMgr::SimulateMatch(): a match is being played");
        Fail(m_simulateResult);
        return &m_simulateResult;
    }
    // Stops the deadline check, since m_nDeadline belongs to a match begun through StartMatch and
    // is not set for a simulated one.
    SetUpdateEnabled(false);
    m_pChampionship = pChampionship;
    // CreateMatch settles the prepare result only while it is pending, so one that is idle or
    // finished is started again here.
    if (m_prepareResult.GetState() != CKeloLatentObject::STATE_PENDING)
        (void)m_prepareResult.Start();
    // CreateMatch would keep the old match when the record is missing; deleting it first lets the
    // null check below tell failure from success.
    DeleteMatch();
    CreateMatch(m_leagueMatchKey);
    if (m_pMatch == nullptr)
    {
        Fail(m_simulateResult);
        return &m_simulateResult;
    }
    m_pMatch->Start(0);
    // Connected before fast mode is turned on, so a finish reached from then on is heard.
    m_simulatedListener.Connect(m_pMatch->OnMatchFinished,
                                TDelegate<CMatch*>(this, &CMatchMgr::OnSimulatedMatchFinished));
    const CTeamData* pHome = pLocal ? pLocal : m_pMatch->GetHome().GetTeamData();
    // The strength factor is set only for a home team outside the transient universe. It comes
    // from the match definition, or is 0.7 when none is loaded.
    if (pHome != nullptr && pHome->GetRegistryUniverse() != CGameDataMgr::kTransientUniverse)
    {
        const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
        const CMatchDef* pDef = pContent ? pContent->GetMatchDef() : nullptr;
        m_pMatch->GetHome().SetStrengthFactor(pDef ? pDef->GetNoShowQualityFactor() : 0.7f);
    }
    m_pMatch->SetFastMode(true);
    return &m_simulateResult;
}

void CMatchMgr::OnSimulatedMatchFinished(CMatch* pMatch)
{
    m_simulatedListener.Disconnect();
    // The caller receives the match before it is released and can still read it. A waiting caller
    // may also replace the match, so the pointers are compared before a release is scheduled.
    m_simulateResult.Complete(true, pMatch, 0);
    // Released on the next update, outside the match's own signal.
    if (pMatch == m_pMatch)
    {
        m_bReleaseOnUpdate = true;
        // SimulateMatch turned updates off, and the postponed release would not run without them.
        SetUpdateEnabled(true);
    }
}
