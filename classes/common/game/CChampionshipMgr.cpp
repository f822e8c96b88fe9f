/*
 * Runs the match, challenge, duel and league managers and plays league matches on the league's
 * behalf. A league match goes from PlayLeagueMatch() to FetchNextTeam(), which loops with
 * OnLeagueTeamReady() until the human sides are read, then to PlayPendingMatch(),
 * OnLeagueMatchSimulated() and EndLeagueMatch(). Its state lives in m_pLeagueMatch, which also
 * marks that a match is in progress, and m_pAwaited is the answer it waits for. Apart from that,
 * it attaches prepared matches to their championships and searches for duel rivals by nickname.
 */
#include "classes/common/game/CChampionshipMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/SGameMetricDataLeagueMatchFinished.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdDuelSearchByNick.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CMatchMgrData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CQuestMgr.h"

CChampionshipMgr::CChampionshipMgr() = default;

CChampionshipMgr::~CChampionshipMgr()
{
    CChampionshipMgr::Release();
}

bool CChampionshipMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    // Without a record the managers are still initialised, with null data.
    CChampionshipMgrData* pRecord = GetChampionshipMgrData();
    (void)m_matchMgr.Init(TInitInfoBase(nullptr, pRecord ? &pRecord->GetMatchMgrData() : nullptr));
    (void)m_challengeMgr.Init(TInitInfoBase(nullptr, pRecord ? &pRecord->GetChallengeMgrData() : nullptr));
    (void)m_duelMgr.Init(TInitInfoBase(nullptr, pRecord ? &pRecord->GetDuelMgrData() : nullptr));
    CLeagueMgr::TLInitInfo leagueInfo;
    leagueInfo.owner = this;
    (void)m_leagueMgr.Init(leagueInfo);
    // The league data calls back through this function, which captures this manager; Release()
    // must take it out again before the manager goes.
    CLeagueData::SetMatchPlayer(
        [this](CLeagueData& league, int nHome, int nAway, std::function<void(bool, int, int)> fnDone)
        { PlayLeagueMatch(league, nHome, nAway, std::move(fnDone)); });
    return IsInitialised();
}

void CChampionshipMgr::Release()
{
    // The destructor calls Release() too, so a second call after an explicit one has to do
    // nothing.
    if (!IsInitialised())
        return;
    // The callback goes first, so that no league can start a match while the managers are being
    // taken down.
    CLeagueData::SetMatchPlayer(nullptr);
    // Without this, a late answer would call into a released manager.
    if (m_pAwaited != nullptr)
        m_pAwaited->RemoveListenersOf(this);
    m_pAwaited = nullptr;
    // The match in progress is dropped without calling its done function.
    m_pLeagueMatch.reset();
    m_botTeams.clear();
    m_pPreparing = nullptr;
    m_matchMgr.Release();
    m_duelMgr.Release();
    m_challengeMgr.Release();
    m_leagueMgr.Release();
    CGameObject::Release();
}

CChampionshipMgrData* CChampionshipMgr::GetChampionshipMgrData() const
{
    return dynamic_cast<CChampionshipMgrData*>(GetData());
}

bool CChampionshipMgr::HasLeague() const
{
    const CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    // A league ID in the player's record is not enough: the league's data must be loaded as well.
    return pPlayer != nullptr && !pPlayer->GetLeagueID().empty() && m_leagueMgr.m_league.GetLeagueData() != nullptr;
}

void CChampionshipMgr::SetLeagueMatchKey(const CMatchData::TMatchUID& key)
{
    // The key is held here and in the match manager; setting it through this method keeps the two
    // equal.
    m_leagueMatchKey = key;
    m_matchMgr.SetLeagueMatchKey(key);
}

TKeloLatentResult<CMatch*>* CChampionshipMgr::PrepareMatch(CChampionship* pChampionship)
{
    TKeloLatentResult<CMatch*>* pResult = m_matchMgr.PrepareMatch(pChampionship);
    // The shared failed result belongs to no single request, so nothing is remembered and no
    // listener is put on it.
    if (pResult == TKeloLatentResult<CMatch*>::GetSharedFailedResult())
        return pResult;
    // The result carries just a match, so the championship it is for is remembered until
    // OnMatchPrepared().
    m_pPreparing = pChampionship;
    AddListener(pResult, this, &CChampionshipMgr::OnMatchPrepared);
    return pResult;
}

void CChampionshipMgr::OnMatchPrepared(CKeloLatentResult* pResult)
{
    // Taken and cleared before the state is checked, so a failed preparation leaves no
    // championship behind. It is null if Release() came in between.
    CChampionship* pChampionship = m_pPreparing;
    m_pPreparing = nullptr;
    if (pChampionship == nullptr || pResult->GetState() != CKeloLatentObject::STATE_DONE)
        return;
    pChampionship->SetMatch(*static_cast<TKeloLatentResult<CMatch*>*>(pResult)->GetResult());
}

// ---- League matches with human clubs ----

void CChampionshipMgr::PlayLeagueMatch(CLeagueData& league, int nHome, int nAway,
                                       std::function<void(bool, int, int)> fnDone)
{
    // One league match at a time: a second request is answered with a failure at once, and the
    // running one is not disturbed.
    if (m_pLeagueMatch != nullptr)
    {
        g_pLogFunc("WARN", "CChampionshipMgr::PlayLeagueMatch(): a league match is being played");
        return fnDone(false, 0, 0);
    }
    m_pLeagueMatch = std::make_unique<TLeagueMatch>();
    // The league is not owned, and the two numbers index its player table. The later steps read
    // the rows again, so the table must keep its order until the match ends.
    m_pLeagueMatch->league = &league;
    m_pLeagueMatch->home = nHome;
    m_pLeagueMatch->away = nAway;
    m_pLeagueMatch->done = std::move(fnDone);
    FetchNextTeam();
}

void CChampionshipMgr::FetchNextTeam()
{
    TLeagueMatch& match = *m_pLeagueMatch;
    const std::string strMe = IGameServerInfo::Get().GetLoggedUserId();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    // Each call starts over with the home side and skips bots and sides already filled, so it can
    // be repeated after every answer. The user's own team comes from the local data; another club
    // needs a lookup, and one is made at a time.
    for (int nSide = 0; nSide < 2; ++nSide)
    {
        const CLeagueData::TLeaguePlayer& row = match.league->GetPlayers()[nSide == 0 ? match.home : match.away];
        const CSharedTeamData*& pTeam = nSide == 0 ? match.homeTeam : match.awayTeam;
        if (row.IsBot() || pTeam != nullptr)
            continue;
        if (row.pId == strMe)
        {
            pTeam = pMgr ? pMgr->GetSharedTeam() : nullptr;
            if (pTeam == nullptr)
                return EndLeagueMatch(false, 0, 0);
            continue;
        }
        CKeloLatentResult* pAnswer = m_lookups.GetSharedTeam(row.pId, row.dId);
        // A ready answer is handled directly. That call may end the match and free what the local
        // reference points to, so nothing may follow it here.
        if (pAnswer->IsReady())
            return OnLeagueTeamReady(pAnswer);
        // Remembered so that Release() can remove the listener.
        m_pAwaited = pAnswer;
        AddListener(pAnswer, this, &CChampionshipMgr::OnLeagueTeamReady);
        return;
    }
    PlayPendingMatch();
}

void CChampionshipMgr::OnLeagueTeamReady(CKeloLatentResult* pAnswer)
{
    m_pAwaited = nullptr;
    const auto* pTeam = static_cast<TKeloLatentResult<const CSharedTeamData*>*>(pAnswer);
    const CSharedTeamData* pShared =
        pTeam->GetState() == CKeloLatentObject::STATE_DONE && pTeam->GetResult() ? *pTeam->GetResult() : nullptr;
    if (m_pLeagueMatch == nullptr)
        return;
    if (pShared == nullptr || pShared->GetTeam() == nullptr)
    {
        g_pLogFunc("WARN", "CChampionshipMgr: a published team of a league match was not read");
        return EndLeagueMatch(false, 0, 0);
    }
    TLeagueMatch& match = *m_pLeagueMatch;
    // The answer does not say which side it is for, so this is worked out again by the rule of
    // FetchNextTeam(), home first. With two other clubs, the first answer fills home and the
    // second, finding home filled, goes to away; if home is a bot, the first goes to away.
    const bool bHomeMissing = !match.league->GetPlayers()[match.home].IsBot() && match.homeTeam == nullptr &&
                              match.league->GetPlayers()[match.home].pId != IGameServerInfo::Get().GetLoggedUserId();
    (bHomeMissing ? match.homeTeam : match.awayTeam) = pShared;
    FetchNextTeam();
}

void CChampionshipMgr::PlayPendingMatch()
{
    TLeagueMatch& match = *m_pLeagueMatch;
    CChampionshipMgrData* pRecord = GetChampionshipMgrData();
    CTeamData* teams[2] = {nullptr, nullptr};
    for (int nSide = 0; nSide < 2; ++nSide)
    {
        const CLeagueData::TLeaguePlayer& row = match.league->GetPlayers()[nSide == 0 ? match.home : match.away];
        const CSharedTeamData* pShared = nSide == 0 ? match.homeTeam : match.awayTeam;
        if (!row.IsBot())
            teams[nSide] = pShared ? pShared->GetTeam() : nullptr;
        else if (auto pBot = CLeagueMgr::NewBotTeam(row.pId, nSide == 0))
        {
            // The match uses a plain pointer, so the list keeps the bot team alive after this
            // method returns. Both sides may be bots, so kKeptBotTeams must be at least 2, or
            // adding the second would destroy the first.
            teams[nSide] = pBot.get();
            m_botTeams.push_back(std::move(pBot));
            if (m_botTeams.size() > kKeptBotTeams)
                m_botTeams.pop_front();
        }
    }
    // Catches a bot team that could not be made and an own shared team that holds no team.
    if (teams[0] == nullptr || teams[1] == nullptr || pRecord == nullptr)
        return EndLeagueMatch(false, 0, 0);
    CMatchData::TMatchInitInfo info;
    info.transient = false;
    info.localTeam = teams[0];
    info.visitorTeam = teams[1];
    const CMatchData::TMatchUID* pKey = pRecord->GetMatchMgrData().AddPendingMatch(info);
    if (pKey == nullptr)
        return EndLeagueMatch(false, 0, 0);
    // Copied, so that the calls below do not depend on a pointer into the match records.
    const CMatchData::TMatchUID key = *pKey;
    // SimulateMatch() is given the teams and the league but no key, so the key and the current
    // match are set before it.
    SetLeagueMatchKey(key);
    pRecord->GetMatchMgrData().SetCurrentMatch(key);
    CKeloLatentResult* pSimulated = m_matchMgr.SimulateMatch(teams[0], teams[1], &m_leagueMgr.m_league);
    if (pSimulated->IsReady())
        return OnLeagueMatchSimulated(pSimulated);
    m_pAwaited = pSimulated;
    AddListener(pSimulated, this, &CChampionshipMgr::OnLeagueMatchSimulated);
}

void CChampionshipMgr::OnLeagueMatchSimulated(CKeloLatentResult* pResult)
{
    m_pAwaited = nullptr;
    const auto* pMatchResult = static_cast<TKeloLatentResult<CMatch*>*>(pResult);
    const CMatch* pMatch = pMatchResult->GetState() == CKeloLatentObject::STATE_DONE && pMatchResult->GetResult()
                               ? *pMatchResult->GetResult()
                               : nullptr;
    // An answer that finds no match in progress has nobody to report to and is ignored.
    if (m_pLeagueMatch == nullptr)
        return;
    if (pMatch == nullptr)
    {
        g_pLogFunc("WARN", "CChampionshipMgr: a league match could not be simulated");
        return EndLeagueMatch(false, 0, 0);
    }
    const int nHomeGoals = pMatch->GetStats().homeGoals;
    const int nAwayGoals = pMatch->GetStats().awayGoals;
    const TLeagueMatch& match = *m_pLeagueMatch;
    const CLeagueData::TLeaguePlayer& home = match.league->GetPlayers()[match.home];
    const CLeagueData::TLeaguePlayer& away = match.league->GetPlayers()[match.away];
    // Built before EndLeagueMatch(), which frees the match state and lets the league change its
    // table; the row references must not be read after it.
    const SGameMetricDataLeagueMatchFinished finished({home.pId, nHomeGoals, home.IsBot()},
                                                      {away.pId, nAwayGoals, away.IsBot()}, "");
    // The league records the result first: the quests and the metric hear of a match the table already holds.
    EndLeagueMatch(true, nHomeGoals, nAwayGoals);
    if (CQuestMgr* pQuests = CGameWorld::GetQuestMgr())
        pQuests->OnLeagueMatchFinished(*pMatch);
    IGameMetrics::Get().TrackMetric(finished);
}

void CChampionshipMgr::EndLeagueMatch(bool bOk, int nHomeGoals, int nAwayGoals)
{
    // Moved out before the callback runs, so m_pLeagueMatch is already null and the league can
    // start its next match from inside it without being refused.
    std::unique_ptr<TLeagueMatch> pMatch = std::move(m_pLeagueMatch);
    if (pMatch != nullptr && pMatch->done)
        pMatch->done(bOk, nHomeGoals, nAwayGoals);
}

TKeloLatentResult<CChampionshipMgr::TProfileBBMap>* CChampionshipMgr::DuelSearchByNick(const std::string& strNick)
{
    // There is one search result object and each search reuses it. While one is pending a new
    // search gets the shared failed result, and the pending one goes on.
    if (m_searchResult.GetState() == CKeloLatentObject::STATE_PENDING || !m_searchResult.Start())
    {
        return TKeloLatentResult<TProfileBBMap>::FailShared();
    }
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    CGameCmdDuelSearchByNick::TInitInfo info;
    info.nick = strNick;
    CGameCommand::TResult* pCommand = pCommands ? pCommands->AddCommand<CGameCmdDuelSearchByNick>(info) : nullptr;
    // Without a command the search ends as failed right away, but the caller still gets this
    // result and not the shared one.
    if (pCommand == nullptr)
        m_searchResult.Complete(false, TProfileBBMap(), -1);
    else
        m_awaited.Listen(pCommand, this, &CChampionshipMgr::OnNickSearchDone);
    return &m_searchResult;
}

void CChampionshipMgr::OnNickSearchDone(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    const auto* pCommand = static_cast<CGameCommand::TResult*>(pResult);
    // A command that did not finish, or whose result is of another type, counts as a failed
    // search.
    const auto* pFound = pResult->GetState() == CKeloLatentObject::STATE_DONE
                             ? dynamic_cast<const CGameCmdDuelSearchByNick::TCmdResult*>(*pCommand->GetResult())
                             : nullptr;
    TProfileBBMap found;
    if (pFound != nullptr)
        for (const auto& [strUser, entry] : pFound->users)
        {
            // The map handed out holds plain pointers, so the owners are stored here to keep the
            // profiles and blackboards alive. The lookups are given them as well.
            m_foundByNick.push_back(entry.profile);
            m_foundByNick.push_back(entry.blackboard);
            m_lookups.RememberProfile(*entry.profile);
            m_lookups.RememberBlackBoard(*entry.blackboard);
            found[strUser] = {entry.profile.get(), entry.blackboard.get()};
        }
    // A search that ran but found nobody completes as a success with an empty map; a failed one
    // has an empty map too, so callers must check the state.
    m_searchResult.Complete(pFound != nullptr, found, -1);
}
