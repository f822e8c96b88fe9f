/*
 * Owns the match, challenge, duel and league records and carries them through their life together
 * with the streak list. Init or LoadFromSnapshot sets up the first three, but the league record is
 * filled only by InitLeagueData and is left out of the snapshot. It therefore has to be built
 * again after a load, once the local player and the main record are available. Unregister takes
 * the members down before the base part.
 */
#include "classes/common/data/CChampionshipMgrData.h"

#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CGameRandomizer.h"

// The qualified call states what a destructor does in any case: it runs this class's version, not
// an override of a derived class.
CChampionshipMgrData::~CChampionshipMgrData()
{
    CChampionshipMgrData::Unregister();
}

bool CChampionshipMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    const TInitInfo memberInfo(-1, false);
    (void)m_matchMgrData.Init(memberInfo);
    (void)m_challengeMgrData.Init(memberInfo);
    (void)m_duelMgrData.Init(memberInfo);
    // Clearing first keeps the list at five values when Init runs again; without a randomizer all
    // five are 0.
    m_streak.clear();
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    for (int i = 0; i < kStreakLength; ++i)
        m_streak.push_back(pRandom ? pRandom->GetRandomInt(0, 2) : 0);
    return IsRegistered();
}

bool CChampionshipMgrData::InitLeagueData()
{
    // The same member object is reused, so the old league is unregistered before the new division
    // is set. Without a local player the definition id is -1, and without a main record the
    // universe is empty.
    m_leagueData.Unregister();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    CLeagueData::TLeagueDataInitInfo leagueInfo;
    leagueInfo.defID = pPlayer ? pPlayer->GetLeagueDefID() : -1;
    leagueInfo.transient = true;
    leagueInfo.universe = pMgr && pMgr->GetMainData() ? pMgr->GetMainData()->GetGameWorld() : std::string();
    return m_leagueData.Init(leagueInfo);
}

void CChampionshipMgrData::Unregister()
{
    if (!IsRegistered())
        return;
    m_challengeMgrData.Unregister();
    m_matchMgrData.Unregister();
    m_duelMgrData.Unregister();
    m_leagueData.Unregister();
    CGameObjectData::Unregister();
}

bool CChampionshipMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("matchMgr", m_matchMgrData);
    handler.SaveProperty("challengeMgr", m_challengeMgrData);
    handler.SaveProperty("duelMgr", m_duelMgrData);
    CDataSnapshot::CArrayItemHandler streak = handler.SaveInnerArray("streak");
    for (int32_t nValue : m_streak)
        streak.SaveElement(static_cast<int>(nValue));
    return true;
}

bool CChampionshipMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    const struct
    {
        const char* szKey;
        CGameObjectData* pRecord;
    } members[] = {{"matchMgr", &m_matchMgrData}, {"challengeMgr", &m_challengeMgrData}, {"duelMgr", &m_duelMgrData}};
    // A key that is absent from the snapshot leaves its member as it was.
    for (const auto& member : members)
    {
        CDataSnapshot::CObjectItemHandler inner = handler.LoadInnerObject(member.szKey);
        if (inner.HasJSON())
            (void)member.pRecord->LoadFromSnapshot(inner);
    }
    // Covers a snapshot without "duelMgr" as well as one whose duel part did not end in a
    // registered record.
    if (!m_duelMgrData.IsRegistered())
        (void)m_duelMgrData.Init(TInitInfo(-1, false));
    m_streak.clear();
    const CDataSnapshot::CArrayItemHandler streak = handler.LoadInnerArray("streak");
    // The stored length is taken as it is, not forced to kStreakLength; a missing array leaves the
    // list empty.
    const int nCount = streak.HasJSON() ? streak.Length() : 0;
    for (int i = 0; i < nCount; ++i)
    {
        int nValue = 0;
        streak.LoadElement(i, nValue, 0);
        m_streak.push_back(nValue);
    }
    return IsRegistered();
}
