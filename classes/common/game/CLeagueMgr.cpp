#include "classes/common/game/CLeagueMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CGameWorld.h"

TEvent<CLeagueMgr*> CLeagueMgr::ms_OnLeagueMatchDue;

namespace
{
CChampionshipMgrData* RecordOfWorld()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pMgr ? pMgr->GetWorldData() : nullptr;
    const CCityData* pCity = pWorld ? pWorld->GetCityData() : nullptr;
    return pCity ? pCity->GetChampionshipMgrData() : nullptr;
}
} // namespace

CLeagueMgr::CLeagueMgr() = default;

CLeagueMgr::~CLeagueMgr()
{
    CLeagueMgr::Release();
    m_finishedListener.Disconnect();
}

bool CLeagueMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    const auto* pInfo = dynamic_cast<const TLInitInfo*>(&info);
    if (pInfo == nullptr)
    {
        g_pLogFunc("ERROR", "CLeagueMgr::Init(): the init info is not a league manager's");
        CGameObject::Release();
        return false;
    }
    m_pOwner = pInfo->owner;
    InitLeague();
    SetTickEnabled(true);
    m_bPlayingLeagueMatch = false;
    m_iLastNotifiedDay = -1;
    m_finishedListener.Connect(CChampionship::ms_OnMatchFinished, this, &CLeagueMgr::OnChampionshipMatchFinished);
    return IsInitialised();
}

void CLeagueMgr::Release()
{
    if (m_pLoading != nullptr)
        m_pLoading->RemoveListenersOf(this);
    m_pLoading = nullptr;
    if (!IsInitialised())
        return;
    m_league.Release();
    CGameObject::Release();
}

void CLeagueMgr::InitLeague()
{
    CChampionshipMgrData* pRecord = m_pOwner ? m_pOwner->GetChampionshipMgrData() : nullptr;
    CLeagueData* pLeague = pRecord ? &pRecord->GetLeagueData() : nullptr;
    if (pLeague != nullptr && pLeague->IsRegistered())
    {
        (void)m_league.Init(TInitInfoBase(pLeague->GetDef<CLeagueDef>(), pLeague));
        return;
    }
    const CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    (void)m_league.Init(TInitInfoBase(pPlayer ? pPlayer->GetLeagueDef() : nullptr, nullptr));
}

TKeloLatentResult<IStorableObject*>* CLeagueMgr::LoadLeague()
{
    const CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    CChampionshipMgrData* pRecord = RecordOfWorld();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (pPlayer == nullptr || pPlayer->GetLeagueID().empty() || pRecord == nullptr || pMgr == nullptr)
        return nullptr;
    if (!pRecord->GetLeagueData().IsRegistered())
        (void)pRecord->InitLeagueData();
    TKeloLatentResult<IStorableObject*>* pLoad = pMgr->RequestEntity("LEAGUE", CGameDataMgr::kTransientUniverse,
                                                                     pPlayer->GetLeagueID(), &pRecord->GetLeagueData());
    CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    if (pLoad != nullptr && pLeagues != nullptr && !pLoad->IsReady())
    {
        pLeagues->m_pLoading = pLoad;
        AddListener(pLoad, pLeagues, &CLeagueMgr::OnLeagueLoaded);
    }
    return pLoad;
}

void CLeagueMgr::OnLeagueLoaded(CKeloLatentResult* pResult)
{
    m_pLoading = nullptr;
    if (pResult->GetState() != CKeloLatentObject::STATE_DONE)
        g_pLogFunc("WARN", "CLeagueMgr::LoadLeague(): the player's league was not loaded (error %d)",
                   pResult->GetError());
    if (IsInitialised())
        InitLeague();
}

std::unique_ptr<CTeamData> CLeagueMgr::NewBotTeam(const std::string& strTeamDefID, bool bLocal)
{
    const int32_t nDefID = GameUtils::ToInt(strTeamDefID);
    if (RecordLookup::FindDef<CTeamDef>(nDefID) == nullptr)
    {
        g_pLogFunc("WARN", "CLeagueMgr::NewBotTeam(): no team definition \"%s\"", strTeamDefID.c_str());
        return nullptr;
    }
    CTeamData::TTeamInitInfo info;
    info.defID = nDefID;
    info.transient = true;
    info.isLocal = bLocal;
    return std::unique_ptr<CTeamData>(CGameObjectData::Create<CTeamData>(info));
}

CTeamData* CLeagueMgr::MakeBotTeam(const std::string& strTeamDefID, bool bLocal)
{
    std::unique_ptr<CTeamData> pTeam = NewBotTeam(strTeamDefID, bLocal);
    if (pTeam == nullptr)
        return nullptr;
    m_matchTeams.push_back(std::move(pTeam));
    return m_matchTeams.back().get();
}

void CLeagueMgr::ClearMatchTeams()
{
    m_matchTeams.clear();
}

void CLeagueMgr::OnChampionshipMatchFinished(CChampionship* pChampionship)
{
    const CChampionshipDef* pDef = pChampionship ? pChampionship->GetChampionshipDef() : nullptr;
    if (pDef != nullptr && pDef->GetChampionshipType() == CChampionshipDef::kLeague)
        m_bPlayingLeagueMatch = false;
}

void CLeagueMgr::Tick()
{
    if (m_pOwner == nullptr || !m_pOwner->HasLeague())
        return;
    const CLeagueData* pLeague = m_league.GetLeagueData();
    const int nRow = pLeague->FindPlayerByUserId(IGameServerInfo::Get().GetLoggedUserId());
    const int nRival = nRow >= 0 ? pLeague->GetScheduleEntry(nRow, pLeague->GetCurrentDay()) : -1;
    if (nRival < 0 || m_bPlayingLeagueMatch)
        return;
    if (pLeague->GetMatchTime(nRow, nRival) <= RecordLookup::Now() && !pLeague->IsTodayMatchPlayed() &&
        pLeague->GetDay() != m_iLastNotifiedDay)
    {
        m_iLastNotifiedDay = pLeague->GetDay();
        ms_OnLeagueMatchDue.Fire(nullptr);
    }
}
