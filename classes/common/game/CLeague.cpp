/*
 * Runs the player's league roads as chains of asynchronous commands. A road starts its own latent
 * result, then Step adds a command and keeps a continuation in m_steps until that command answers;
 * the continuation adds the next command or calls CompleteRequests. Because CompleteRequests ends
 * whichever roads are pending, a chain begun by one road can answer another, as when a refresh
 * resets the league and goes on through the join road. The score of a finished match is sent
 * outside these chains.
 */
#include "classes/common/game/CLeague.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/GameCmdCheckSimulateLeague.h"
#include "classes/common/control/commands/GameCmdCreateLeague.h"
#include "classes/common/control/commands/GameCmdExitLeague.h"
#include "classes/common/control/commands/GameCmdJoinLeague.h"
#include "classes/common/control/commands/GameCmdResetLeague.h"
#include "classes/common/control/commands/GameCmdSearchLeague.h"
#include "classes/common/control/commands/GameCmdSendResult.h"
#include "classes/common/control/commands/GameCmdStartLeague.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CMatch.h"

namespace
{
// A missing player record also reads as 0, so JoinLeague then searches and RefreshLeague completes
// without a command.
int32_t PlayerLeagueState()
{
    const CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    return pPlayer ? pPlayer->GetLeagueState() : 0;
}
} // namespace

CLeague::~CLeague()
{
    // The stored continuations capture this, so an awaited result that answered later would call
    // into a destroyed league.
    for (const auto& [pResult, fnNext] : m_steps)
        pResult->RemoveListenersOf(this);
    m_steps.clear();
}

CLeagueData* CLeague::GetLeagueData() const
{
    return dynamic_cast<CLeagueData*>(GetData());
}

void CLeague::OnMatchFinished(CMatch* pMatch)
{
    ms_OnMatchFinished.Fire(this);
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    // Without a match the end is still announced above, but no score is sent.
    if (pMatch == nullptr || pCmdMgr == nullptr)
        return;
    CGameCmdSendResult::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    // Home goals count as the player's own; CLeagueMatchStart likewise gives the home team the
    // player's profile.
    info.myGoals = pMatch->GetStats().homeGoals;
    info.rivalGoals = pMatch->GetStats().awayGoals;
    info.played = true;
    info.simulated = false;
    (void)pCmdMgr->AddCommand<CGameCmdSendResult>(info);
}

bool CLeague::BeginRoad(CKeloLatentResult& result)
{
    // Tested before Reset, which would otherwise restart a result that an earlier caller still
    // waits on.
    if (result.GetState() == CKeloLatentObject::STATE_PENDING)
        return false;
    result.Reset();
    return result.Start();
}

void CLeague::CompleteRequests(bool bOk, int nError)
{
    // Roads that are not pending are skipped, so a repeated call changes nothing for them. Success
    // reports 0 whatever nError holds.
    for (CKeloLatentResult* pResult : {&m_refreshResult, &m_joinResult, &m_exitResult})
        if (pResult->GetState() == CKeloLatentObject::STATE_PENDING)
            pResult->Complete(bOk, bOk ? 0 : nError);
}

CLeague::Next CLeague::Finish()
{
    return [this](bool bOk, int nError) { CompleteRequests(bOk, nError); };
}

template <typename T, typename Info> void CLeague::Step(const Info& info, Next fnNext)
{
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* pResult = nullptr;
    if (pCmdMgr != nullptr && CGameCmdMgr::CanExecute<T>(info) == CGameCommand::kCanExecute)
        pResult = pCmdMgr->AddCommand<T>(info);
    // Null covers three cases alike: no command manager, a command that cannot execute now, and
    // AddCommand handing back nothing.
    if (pResult == nullptr)
    {
        g_pLogFunc("WARN", "CLeague::Step(): a league command was refused; the roads end failed");
        return CompleteRequests(false, -1);
    }
    // A command that is already complete continues here without a listener, so a whole road may be
    // finished before JoinLeague, RefreshLeague or ExitLeague returns.
    if (pResult->IsReady())
        return fnNext(CKeloLatentResult::IsDone(pResult), pResult->GetError());
    // Stored before the listener is added, because OnStepDone finds its continuation by this
    // pointer.
    m_steps[pResult] = std::move(fnNext);
    AddListener(pResult, this, &CLeague::OnStepDone);
}

void CLeague::OnStepDone(CKeloLatentResult* pResult)
{
    const auto it = m_steps.find(pResult);
    if (it == m_steps.end())
        return;
    // Moved out and erased before the call: the continuation may run Step again, which writes to
    // m_steps.
    const Next fnNext = std::move(it->second);
    m_steps.erase(it);
    fnNext(CKeloLatentResult::IsDone(pResult), pResult->GetError());
}

// ---- Join road ----

CKeloLatentResult* CLeague::JoinLeague()
{
    if (!BeginRoad(m_joinResult))
        return CKeloLatentResult::FailShared();
    // Cleared only after BeginRoad succeeded, so a refused second call cannot wipe the list the
    // running road relies on. A non-zero league state then ends the road at once as a success.
    m_failedJoins.clear();
    if (PlayerLeagueState() != 0)
        CompleteRequests(true, 0);
    else
        SearchOwn();
    return &m_joinResult;
}

// The first search goes by creator; if it fails, whatever the error, the road moves on to open
// leagues.
void CLeague::SearchOwn()
{
    CGameCmdSearchLeague::TInitInfo info;
    info.byCreator = true;
    Step<CGameCmdSearchLeague>(info,
                               [this](bool bOk, int nError)
                               {
                                   if (bOk)
                                       return CompleteRequests(true, nError);
                                   SearchOpen();
                               });
}

// Also the way back after a refused join. A failed search leads to creating a league.
void CLeague::SearchOpen()
{
    CGameCmdSearchLeague::TInitInfo info;
    info.byCreator = false;
    Step<CGameCmdSearchLeague>(
        info,
        [this](bool bOk, int)
        {
            if (!bOk)
                return Create();
            const CLeagueData* pLeague = LeagueLookup::League();
            // This ends the loop between SearchOpen and JoinFound. If league A refuses and the
            // next search yields A again, the road fails; if it yields B, B is tried.
            if (pLeague != nullptr && m_failedJoins.count(pLeague->GetId()) != 0)
            {
                g_pLogFunc("WARN", "CLeague::SearchOpen(): league \"%s\" refused a join already; the join road ends",
                           pLeague->GetId().c_str());
                return CompleteRequests(false, -1);
            }
            JoinFound();
        });
}

void CLeague::JoinFound()
{
    const CLeagueData* pLeague = LeagueLookup::League();
    // The id is taken before the command runs, so a refusal is booked on the league that was asked
    // for, even if the lookup gives another one by then.
    const std::string strId = pLeague ? pLeague->GetId() : std::string();
    CGameCmdJoinLeague::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    Step<CGameCmdJoinLeague>(info,
                             [this, strId](bool bOk, int)
                             {
                                 if (!bOk)
                                 {
                                     m_failedJoins.insert(strId);
                                     return SearchOpen();
                                 }
                                 // Looked up afresh, since the join may have changed the record. A
                                 // league in state 1 gets the start command before the road ends.
                                 const CLeagueData* pJoined = LeagueLookup::League();
                                 if (pJoined != nullptr && pJoined->GetState() == 1)
                                     return Start();
                                 CompleteRequests(true, 0);
                             });
}

void CLeague::Create()
{
    CGameCmdCreateLeague::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    Step<CGameCmdCreateLeague>(info, Finish());
}

void CLeague::Start()
{
    Step<CGameCmdStartLeague>(CGameCommand::TInitInfoBase(), Finish());
}

// ---- Refresh road ----

CKeloLatentResult* CLeague::RefreshLeague()
{
    if (!BeginRoad(m_refreshResult))
        return CKeloLatentResult::FailShared();
    const CLeagueData* pLeague = GetLeagueData();
    if (pLeague == nullptr || !pLeague->IsRegistered())
    {
        CompleteRequests(true, 0);
        return &m_refreshResult;
    }
    // The branch order matters: once a non-member in state 1 has gone to Reset, the later state 1
    // branches deal with members only. With a start of 1000, a league in state 0 is started at
    // 1000 or later; at 999 the refresh just succeeds.
    const bool bMember = pLeague->HasPlayer(IGameServerInfo::Get().GetLoggedUserId());
    const int32_t nState = PlayerLeagueState();
    if (nState == 2 && bMember)
        RunExit();
    else if (nState == 1 && !bMember)
        Reset();
    else if (nState == 1 && pLeague->GetState() == 0 && pLeague->GetStart() <= RecordLookup::Now())
        Start();
    else if (nState == 1 && pLeague->GetState() == 1)
        Step<CGameCmdCheckSimulateLeague>(CGameCommand::TInitInfoBase(), Finish());
    else
        CompleteRequests(true, 0);
    return &m_refreshResult;
}

// The refresh result stays pending through the join road, whose CompleteRequests answers both. If
// a join was already pending, JoinLeague adds nothing and that running road's end answers the
// refresh.
void CLeague::Reset()
{
    Step<CGameCmdResetLeague>(CGameCommand::TInitInfoBase(),
                              [this](bool bOk, int nError)
                              {
                                  if (!bOk)
                                      return CompleteRequests(false, nError);
                                  (void)JoinLeague();
                              });
}

// ---- Exit road ----

CKeloLatentResult* CLeague::ExitLeague()
{
    if (!BeginRoad(m_exitResult))
        return CKeloLatentResult::FailShared();
    RunExit();
    return &m_exitResult;
}

// Shared by ExitLeague and RefreshLeague; Finish completes whichever of their results is pending.
void CLeague::RunExit()
{
    CGameCmdExitLeague::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    Step<CGameCmdExitLeague>(info, Finish());
}
