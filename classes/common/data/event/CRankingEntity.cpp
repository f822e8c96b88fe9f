/*
 * Holds one player's league points for a universe and moves them to and from snapshots. Init fills
 * the record from the logged-in player, with fallbacks where the player, main data or player
 * definition is absent. Init and both setters raise the changed flag, while loading leaves it as
 * it was.
 */
#include "classes/common/data/event/CRankingEntity.h"

#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/RecordLookup.h"

bool CRankingEntity::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_strID = IGameServerInfo::Get().GetLoggedUserProperty("mainDataID");
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    // Without main data the universe is the default game world, the same fallback that loading
    // uses for a snapshot without one.
    m_strUniverse = pMain ? pMain->GetGameWorld() : std::string(CGameDataMgr::kDefaultGameWorld);
    const CGameContentMgr* pContent = RecordLookup::Content();
    const CPlayerDef* pPlayerDef = pContent ? pContent->GetPlayerDef() : nullptr;
    // The product is computed as a double, so it is not bound to the 32-bit range. A time of 1000
    // and a duration of 500 give 1000500; without a player definition nothing is added.
    m_fExpireAt = RecordLookup::Now() * 1000.0 + (pPlayerDef ? pPlayerDef->GetRankingDuration() : 0.0);
    const CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    m_nLeaguePoints = pPlayer ? pPlayer->GetLeaguePoints() : 0;
    m_bChanged = true;
    return IsRegistered();
}

void CRankingEntity::SetLeaguePoints(int32_t nPoints)
{
    m_nLeaguePoints = nPoints;
    m_bChanged = true;
}

void CRankingEntity::SetUniverse(const std::string& strUniverse)
{
    m_strUniverse = strUniverse;
    m_bChanged = true;
}

bool CRankingEntity::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("id", m_strID.c_str());
    handler.SaveProperty("universe", m_strUniverse.c_str());
    handler.SaveProperty("expireAt", m_fExpireAt);
    handler.SaveProperty("leaguePoints", static_cast<int>(m_nLeaguePoints));
    return true;
}

bool CRankingEntity::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    // When the base refuses the snapshot, the fields here keep their values.
    if (!bResult)
        return bResult;
    handler.LoadProperty("id", m_strID, "");
    handler.LoadProperty("universe", m_strUniverse, CGameDataMgr::kDefaultGameWorld);
    handler.LoadProperty("expireAt", m_fExpireAt, 0.0);
    int nPoints = 0;
    handler.LoadProperty("leaguePoints", nPoints, 0);
    m_nLeaguePoints = nPoints;
    return bResult;
}
