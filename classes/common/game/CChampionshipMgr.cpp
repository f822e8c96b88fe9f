#include "classes/common/game/CChampionshipMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdDuelSearchByNick.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CMatch.h"

namespace
{
// Arms the result, or hands out the shared failed result while it is busy.
template <typename T> TKeloLatentResult<T>* StartOrBusy(TKeloLatentResult<T>& result)
{
    if (result.GetState() != CKeloLatentObject::STATE_PENDING && result.Start())
        return &result;
    TKeloLatentResult<T>* pShared = TKeloLatentResult<T>::GetSharedFailedResult();
    pShared->Reset();
    (void)pShared->Start();
    pShared->Complete(false, -1);
    return pShared;
}

bool Done(const CKeloLatentResult* pResult)
{
    return pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_DONE;
}
} // namespace

CChampionshipMgr::~CChampionshipMgr()
{
    CChampionshipMgr::Release();
}

bool CChampionshipMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    CChampionshipMgrData* pRecord = GetChampionshipMgrData();
    (void)m_matchMgr.Init(TInitInfoBase(nullptr, pRecord ? &pRecord->GetMatchMgrData() : nullptr));
    (void)m_challengeMgr.Init(TInitInfoBase(nullptr, pRecord ? &pRecord->GetChallengeMgrData() : nullptr));
    (void)m_duelMgr.Init(TInitInfoBase(nullptr, pRecord ? &pRecord->GetDuelMgrData() : nullptr));
    return IsInitialised();
}

void CChampionshipMgr::Release()
{
    if (!IsInitialised())
        return;
    m_pPreparing = nullptr;
    m_duelMgr.Release();
    m_challengeMgr.Release();
    m_matchMgr.Release();
    CGameObject::Release();
}

CChampionshipMgrData* CChampionshipMgr::GetChampionshipMgrData() const
{
    return dynamic_cast<CChampionshipMgrData*>(GetData());
}

void CChampionshipMgr::SetLeagueMatchKey(const CMatchData::TMatchUID& key)
{
    m_leagueMatchKey = key;
    m_matchMgr.SetLeagueMatchKey(key);
}

TKeloLatentResult<CMatch*>* CChampionshipMgr::PrepareMatch(CChampionship* pChampionship)
{
    TKeloLatentResult<CMatch*>* pResult = m_matchMgr.PrepareMatch(pChampionship);
    if (pResult == TKeloLatentResult<CMatch*>::GetSharedFailedResult())
        return pResult;
    m_pPreparing = pChampionship;
    AddListener(pResult, this, &CChampionshipMgr::OnMatchPrepared);
    return pResult;
}

void CChampionshipMgr::OnMatchPrepared(CKeloLatentResult* pResult)
{
    CChampionship* pChampionship = m_pPreparing;
    m_pPreparing = nullptr;
    if (pChampionship == nullptr || pResult->GetState() != CKeloLatentObject::STATE_DONE)
        return;
    pChampionship->SetMatch(*static_cast<TKeloLatentResult<CMatch*>*>(pResult)->GetResult());
}

template <typename T>
T* CChampionshipMgr::Cached(const std::map<std::string, int32_t>& cache, const std::string& strUserID) const
{
    const auto it = cache.find(strUserID);
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return it != cache.end() && pMgr ? pMgr->GetObjData<T>(strUserID, it->second) : nullptr;
}

template <typename T> T* CChampionshipMgr::Keep(std::shared_ptr<T> pRecord)
{
    T* pKept = pRecord.get();
    m_records.push_back(std::move(pRecord));
    return pKept;
}

void CChampionshipMgr::Forget(const CGameObjectData* pRecord)
{
    std::erase_if(m_records, [pRecord](const auto& pKept) { return pKept.get() == pRecord; });
}

TKeloLatentResult<CChampionshipMgr::TProfileBBMap>* CChampionshipMgr::DuelSearchByNick(const std::string& strNick)
{
    TKeloLatentResult<TProfileBBMap>* pResult = StartOrBusy(m_searchResult);
    if (pResult != &m_searchResult)
        return pResult;
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    CGameCmdDuelSearchByNick::TInitInfo info;
    info.nick = strNick;
    CGameCommand::TResult* pCommand = pCommands ? pCommands->AddCommand<CGameCmdDuelSearchByNick>(info) : nullptr;
    if (pCommand == nullptr)
    {
        m_searchResult.Complete(false, TProfileBBMap(), -1);
        return &m_searchResult;
    }
    m_awaited.Listen(pCommand, this, &CChampionshipMgr::OnNickSearchDone);
    return &m_searchResult;
}

void CChampionshipMgr::OnNickSearchDone(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    const auto* pCommand = static_cast<CGameCommand::TResult*>(pResult);
    const auto* pFound = Done(pResult) ? dynamic_cast<const CGameCmdDuelSearchByNick::TCmdResult*>(
                                             *pCommand->GetResult())
                                       : nullptr;
    TProfileBBMap found;
    if (pFound != nullptr)
        for (const auto& [strUser, entry] : pFound->users)
        {
            CSharedProfileData* pProfile = Keep(entry.profile);
            CMPBlackBoardData* pBlackBoard = Keep(entry.blackboard);
            m_profileCache[strUser] = pProfile->GetDataID();
            m_blackBoardCache[strUser] = pBlackBoard->GetDataID();
            found[strUser] = {pProfile, pBlackBoard};
        }
    m_searchResult.Complete(pFound != nullptr, found, -1);
}

TKeloLatentResult<const CSharedTeamData*>* CChampionshipMgr::GetSharedTeam(const std::string& strUserID,
                                                                            const std::string& strEntityID)
{
    TKeloLatentResult<const CSharedTeamData*>* pResult = StartOrBusy(m_sharedTeamResult);
    if (pResult != &m_sharedTeamResult)
        return pResult;
    m_strTeamUser = strUserID.empty() ? strEntityID : strUserID;
    if (const CSharedTeamData* pTeam = Cached<CSharedTeamData>(m_sharedTeamCache, m_strTeamUser))
    {
        m_sharedTeamResult.Complete(true, pTeam, -1);
        return &m_sharedTeamResult;
    }
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    m_pLoadingTeam = Keep(std::make_shared<CSharedTeamData>());
    CKeloLatentResult* pLoad = pMgr ? pMgr->RequestEntity("sharedTeam", m_strTeamUser, strEntityID, m_pLoadingTeam)
                                    : nullptr;
    if (pLoad == nullptr)
        m_sharedTeamResult.Complete(false, nullptr, -1);
    else
        m_awaited.Listen(pLoad, this, &CChampionshipMgr::OnSharedTeamLoaded);
    return &m_sharedTeamResult;
}

void CChampionshipMgr::OnSharedTeamLoaded(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    if (!Done(pResult))
    {
        Forget(m_pLoadingTeam);
        return m_sharedTeamResult.Complete(false, nullptr, -1);
    }
    m_sharedTeamResult.Complete(true, m_pLoadingTeam, -1);
    m_sharedTeamCache[m_strTeamUser] = m_pLoadingTeam->GetDataID();
}

TKeloLatentResult<CChampionshipMgr::TSharedTeamMap>* CChampionshipMgr::GetSharedTeamArray(
    const std::map<std::string, std::string>& users)
{
    TKeloLatentResult<TSharedTeamMap>* pResult = StartOrBusy(m_sharedTeamArrayResult);
    if (pResult != &m_sharedTeamArrayResult)
        return pResult;
    m_arrayTeams.clear();
    m_arrayLoads.clear();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    std::vector<std::pair<CKeloLatentResult*, std::string>> loads;
    for (const auto& [strUser, strEntity] : users)
    {
        if (const CSharedTeamData* pTeam = Cached<CSharedTeamData>(m_sharedTeamCache, strUser))
        {
            m_arrayTeams[strUser] = pTeam;
            continue;
        }
        CSharedTeamData* pTeam = Keep(std::make_shared<CSharedTeamData>());
        CKeloLatentResult* pLoad = pMgr ? pMgr->RequestEntity("sharedTeam", strUser, strEntity, pTeam) : nullptr;
        if (pLoad != nullptr)
            m_arrayLoads[pLoad] = {strUser, pTeam};
    }
    if (m_arrayLoads.empty())
    {
        m_sharedTeamArrayResult.Complete(true, m_arrayTeams, -1);
        return &m_sharedTeamArrayResult;
    }
    const auto pending = m_arrayLoads;
    for (const auto& [pLoad, entry] : pending)
        m_awaited.Listen(pLoad, this, &CChampionshipMgr::OnArrayTeamLoaded);
    return &m_sharedTeamArrayResult;
}

void CChampionshipMgr::OnArrayTeamLoaded(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    const auto it = m_arrayLoads.find(pResult);
    if (it == m_arrayLoads.end())
        return;
    const auto [strUser, pTeam] = it->second;
    m_arrayLoads.erase(it);
    if (Done(pResult))
    {
        m_arrayTeams[strUser] = pTeam;
        m_sharedTeamCache[strUser] = pTeam->GetDataID();
    }
    else
    {
        g_pLogFunc("WARN", "CChampionshipMgr: the published team of \"%s\" could not be read", strUser.c_str());
        Forget(pTeam);
    }
    if (m_arrayLoads.empty())
        m_sharedTeamArrayResult.Complete(true, m_arrayTeams, -1);
}

TKeloLatentResult<const CMPBlackBoardData*>* CChampionshipMgr::GetMPBlackBoard(const std::string& strUserID,
                                                                               const std::string& strEntityID)
{
    TKeloLatentResult<const CMPBlackBoardData*>* pResult = StartOrBusy(m_blackBoardResult);
    if (pResult != &m_blackBoardResult)
        return pResult;
    const std::string strKey = strUserID.empty() ? strEntityID : strUserID;
    if (const CMPBlackBoardData* pBlackBoard = Cached<CMPBlackBoardData>(m_blackBoardCache, strKey))
    {
        m_blackBoardResult.Complete(true, pBlackBoard, -1);
        return &m_blackBoardResult;
    }
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    m_pLoadingBlackBoard = Keep(std::make_shared<CMPBlackBoardData>());
    CKeloLatentResult* pLoad =
        pMgr ? pMgr->RequestEntity("mpBlackBoard", strKey, strEntityID, m_pLoadingBlackBoard) : nullptr;
    if (pLoad == nullptr)
        m_blackBoardResult.Complete(false, nullptr, -1);
    else
        m_awaited.Listen(pLoad, this, &CChampionshipMgr::OnBlackBoardLoaded);
    return &m_blackBoardResult;
}

void CChampionshipMgr::OnBlackBoardLoaded(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    if (!Done(pResult))
    {
        Forget(m_pLoadingBlackBoard);
        return m_blackBoardResult.Complete(false, nullptr, pResult->GetError());
    }
    m_blackBoardResult.Complete(true, m_pLoadingBlackBoard, -1);
    m_blackBoardCache[m_pLoadingBlackBoard->GetUserId()] = m_pLoadingBlackBoard->GetDataID();
}
