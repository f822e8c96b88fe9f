#include "classes/common/game/CChampionshipMgr.h"

#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CMatch.h"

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
    return IsInitialised();
}

void CChampionshipMgr::Release()
{
    if (!IsInitialised())
        return;
    m_pPreparing = nullptr;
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
