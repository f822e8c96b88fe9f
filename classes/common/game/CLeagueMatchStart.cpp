/*
 * Chains up to three commands into one run: an optional change of hour, the start, and the
 * preparation of the match. Run issues the first step, Await listens for its result or its drop,
 * and StepEnded picks the next step or completes m_result. One command is awaited at a time, held
 * in m_pAwaited, and StopListening must clear it before the run moves on. The start command's
 * record supplies the teams for the preparation, whose record supplies the match key.
 */
#include "classes/common/game/CLeagueMatchStart.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdChangeMatchHour.h"
#include "classes/common/control/commands/GameCmdPrepareLeagueMatch.h"
#include "classes/common/control/commands/GameCmdStartLeagueMatch.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/PlayerTexts.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeague.h"

namespace
{
// A taken row of the league, or null.
const CLeagueData::TLeaguePlayer* Row(const CLeagueData* pLeague, int32_t nRow)
{
    // Both the player count and the vector size bound the row: with a count of 10 but 8 entries,
    // row 8 gives null instead of reading past the end.
    if (pLeague == nullptr || nRow < 0 || nRow >= pLeague->GetNumPlayers() ||
        nRow >= static_cast<int32_t>(pLeague->GetPlayers().size()))
        return nullptr;
    return &pLeague->GetPlayers()[nRow];
}

// Issued only when it would run now; null otherwise.
template <class TCommand, class TInfo> CKeloLatentResult* IssueIfAllowed(const TInfo& info)
{
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    if (pCommands == nullptr || CGameCmdMgr::CanExecute<TCommand>(info) != CGameCommand::kCanExecute)
        return nullptr;
    return pCommands->AddCommand<TCommand>(info);
}

// Gives null for a null result, one that is not a command's, one not ready yet, or a record of
// another type, so callers need a single check.
template <class TRecord> const TRecord* ResultOf(CKeloLatentResult* pResult)
{
    auto* pCommand = dynamic_cast<CGameCommand::TResult*>(pResult);
    const CGameCommand::TCmdResultBase* const* ppRecord =
        pCommand != nullptr && pCommand->IsReady() ? pCommand->GetResult() : nullptr;
    return ppRecord != nullptr ? dynamic_cast<const TRecord*>(*ppRecord) : nullptr;
}

// Used by CanRun and Issue alike, so the check and the command carry the same values. Both build
// it only when newTime is set, so the -1 is just a filler.
CGameCmdChangeMatchHour::TInitInfo HourInfo(const CLeagueMatchStart::TRequest& request)
{
    CGameCmdChangeMatchHour::TInitInfo change;
    change.mode = CGameCommand::kModeSaveNow;
    change.blockInput = false;
    change.row = request.row;
    change.column = request.rivalRow;
    change.time = request.newTime.value_or(-1);
    return change;
}

CGameCmdStartLeagueMatch::TInitInfo StartInfo(const CLeagueMatchStart::TRequest& request)
{
    CGameCmdStartLeagueMatch::TInitInfo start;
    start.mode = CGameCommand::kModeSaveNow;
    start.blockInput = false;
    start.row = request.row;
    start.rivalRow = request.rivalRow;
    return start;
}
} // namespace

CLeagueMatchStart::~CLeagueMatchStart()
{
    Cancel();
}

// Looks at the first step only; a later step can still be refused, and then the run's result
// fails.
bool CLeagueMatchStart::CanRun(const TRequest& request)
{
    if (CGameCmdMgr::GetInstance() == nullptr)
        return false;
    return request.newTime
               ? CGameCmdMgr::CanExecute<CGameCmdChangeMatchHour>(HourInfo(request)) == CGameCommand::kCanExecute
               : CGameCmdMgr::CanExecute<CGameCmdStartLeagueMatch>(StartInfo(request)) == CGameCommand::kCanExecute;
}

CKeloLatentResult* CLeagueMatchStart::Run(const TRequest& request)
{
    // Must come before the request is replaced and m_result is reset, so that listeners of the old
    // run get its failure.
    Cancel();
    m_request = request;
    m_bHourChanged = false;
    // The result has to be pending before the first step is issued, since a command that completes
    // at once can carry the run to its end inside Issue, and Complete acts only on a pending
    // result.
    m_result.Reset();
    (void)m_result.Start();
    // False means the first step itself was refused. If the hour changes at once and the start is
    // then refused, Issue still returns true and the caller gets a failed result, not null.
    if (!Issue(request.newTime ? EStep::kHour : EStep::kStart, nullptr))
    {
        m_result.Reset();
        return nullptr;
    }
    return &m_result;
}

void CLeagueMatchStart::Cancel()
{
    // Detached first, so the awaited command can no longer advance the run. The command itself is
    // not withdrawn and may still take effect.
    StopListening();
    if (IsRunning())
        Complete(false);
}

// pPrevious is the result of the step just ended; only the preparation reads it, so Run can pass
// null.
bool CLeagueMatchStart::Issue(EStep eStep, CKeloLatentResult* pPrevious)
{
    m_eStep = eStep;
    CKeloLatentResult* pResult = nullptr;
    switch (eStep)
    {
    case EStep::kHour:
        pResult = IssueIfAllowed<CGameCmdChangeMatchHour>(HourInfo(m_request));
        break;
    case EStep::kStart:
        pResult = IssueIfAllowed<CGameCmdStartLeagueMatch>(StartInfo(m_request));
        if (pResult == nullptr)
            g_pLogFunc("WARN", "CLeagueMatchStart::Run(): the match cannot be started now");
        break;
    case EStep::kPrepare:
        return IssuePrepare(pPrevious);
    }
    if (pResult == nullptr)
        return false;
    Await(pResult);
    return true;
}

// Reads the teams from the start command's record, so that result must still be valid here, after
// listening to it has stopped.
bool CLeagueMatchStart::IssuePrepare(CKeloLatentResult* pStarted)
{
    const auto* pTeams = ResultOf<CGameCmdStartLeagueMatch::TCmdResult>(pStarted);
    CLeague* pLeague = LeagueLookup::LeagueObject();
    const CGamePlayerData* pPlayer = LeagueLookup::Player();
    const CLeagueData::TLeaguePlayer* pRival =
        Row(pLeague != nullptr ? pLeague->GetLeagueData() : nullptr, m_request.rivalRow);
    // pLeague needs no test of its own, because Row returns null for a null league and pRival is
    // then null too.
    if (pTeams == nullptr || pTeams->homeTeam == nullptr || pTeams->awayTeam == nullptr || pPlayer == nullptr ||
        pRival == nullptr)
    {
        g_pLogFunc("WARN", "CLeagueMatchStart::Run(): the match's teams could not be gathered");
        return false;
    }
    // Other clients write the league's rows: the rival's team name is cut to what a player can choose.
    TTeamProfile rivalProfile;
    rivalProfile.teamName = pRival->tN;
    (void)GameUtils::CutUtf8(rivalProfile.teamName, PlayerTexts::kMaxTeamNameChars, false);
    rivalProfile.shirt = pRival->shirt;
    rivalProfile.shieldLayers = pRival->shield;
    // The player's profile goes with the home team and the rival's with the away team. The league
    // gets them before the prepare command is checked, so they stay set if that command is
    // refused.
    pLeague->SetTeams(pTeams->homeTeam, pPlayer->GetProfile(), pTeams->awayTeam, rivalProfile);
    CGameCmdPrepareLeagueMatch::TInitInfo prepare;
    prepare.mode = CGameCommand::kModeLocal;
    prepare.blockInput = false;
    prepare.homeTeam = pTeams->homeTeam;
    prepare.awayTeam = pTeams->awayTeam;
    CKeloLatentResult* pResult = IssueIfAllowed<CGameCmdPrepareLeagueMatch>(prepare);
    if (pResult == nullptr)
    {
        g_pLogFunc("WARN", "CLeagueMatchStart::Run(): the match cannot be prepared");
        return false;
    }
    Await(pResult);
    return true;
}

void CLeagueMatchStart::Await(CKeloLatentResult* pResult)
{
    // Set before the listener is added, because OnStepResult may run inside AddListener and
    // ignores results other than this one. The drop event is connected first for the same reason:
    // connecting it afterwards could reattach a run that has already ended.
    m_pAwaited = pResult;
    m_dropped.Connect(CGameCmdMgr::OnCommandDropped, this, &CLeagueMatchStart::OnDropped);
    // A result already complete ends its step at once.
    ::AddListener(pResult, this, &CLeagueMatchStart::OnStepResult);
}

void CLeagueMatchStart::OnStepResult(CKeloLatentResult* pResult)
{
    if (pResult != m_pAwaited)
        return;
    // Cleared before StepEnded, which may await the next command; clearing afterwards would cut
    // off that new wait.
    StopListening();
    StepEnded(pResult->GetState() == CKeloLatentObject::STATE_DONE, pResult);
}

void CLeagueMatchStart::OnDropped(CGameCommand* pCommand)
{
    // The drop event is not tied to one command, so the command is matched by the address of its
    // latent result.
    if (pCommand == nullptr || m_pAwaited != &pCommand->GetLatentResult())
        return;
    g_pLogFunc("WARN", "CLeagueMatchStart::OnDropped(): a step's command was dropped");
    StopListening();
    StepEnded(false, nullptr);
}

void CLeagueMatchStart::StepEnded(bool bDone, CKeloLatentResult* pResult)
{
    if (!bDone)
    {
        if (m_eStep == EStep::kHour)
            g_pLogFunc("WARN", "CLeagueMatchStart::Run(): the match hour was not changed");
        return Complete(false);
    }
    switch (m_eStep)
    {
    case EStep::kHour:
        // Stays true even if the start or the preparation then fails, so HourChanged can report a
        // moved match after a failed run.
        m_bHourChanged = true;
        if (!Issue(EStep::kStart, pResult))
            Complete(false);
        return;
    case EStep::kStart:
        if (!Issue(EStep::kPrepare, pResult))
            Complete(false);
        return;
    case EStep::kPrepare:
        return Complete(Finish(pResult));
    }
}

bool CLeagueMatchStart::Finish(CKeloLatentResult* pPrepared)
{
    const auto* pMatch = ResultOf<CGameCmdPrepareLeagueMatch::TCmdResult>(pPrepared);
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    if (pMatch == nullptr || pChampionships == nullptr || LeagueLookup::LeagueObject() == nullptr)
    {
        g_pLogFunc("WARN", "CLeagueMatchStart::Run(): the match was not prepared");
        return false;
    }
    // Set before StepEnded completes the result, so whoever hears of the success finds the key
    // already in place.
    pChampionships->SetLeagueMatchKey(pMatch->key);
    return true;
}

void CLeagueMatchStart::Complete(bool bDone)
{
    // The guard keeps a finished or reset result from being completed again. Failures report -1
    // whichever step caused them.
    if (IsRunning())
        m_result.Complete(bDone, bDone ? 0 : -1);
}

void CLeagueMatchStart::StopListening()
{
    m_dropped.Disconnect();
    if (m_pAwaited != nullptr)
        m_pAwaited->RemoveListenersOf(this);
    m_pAwaited = nullptr;
}
