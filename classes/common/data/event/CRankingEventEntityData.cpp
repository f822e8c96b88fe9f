/*
 * Fills, saves and reads one player's score record for one event. Init starts a fresh record for
 * the logged-in user, and the snapshot pair moves the fields to and from storage. The id is read
 * back but not written here, so a fresh record has none until SetID or a load supplies it.
 */
#include "classes/common/data/event/CRankingEventEntityData.h"

#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/RecordLookup.h"

bool CRankingEventEntityData::Init(const TInitInfo& info)
{
    // The reference cast throws std::bad_cast on any other info type, before the base class is
    // initialised.
    const auto& entityInfo = dynamic_cast<const TRERDInitInfo&>(info);
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    m_strUniverse = pMain ? pMain->GetGameWorld() : std::string(CGameDataMgr::kDefaultGameWorld);
    m_strEventID = entityInfo.eventID;
    m_strUserDataID = IGameServerInfo::Get().GetLoggedUserProperty("mainDataID");
    const CGameContentMgr* pContent = RecordLookup::Content();
    const CPlayerDef* pPlayerDef = pContent ? pContent->GetPlayerDef() : nullptr;
    // Milliseconds: at second 1000 with a duration of 5000 the record expires at 1005000. Without
    // a player definition it expires at the moment of creation.
    m_fExpireAt = RecordLookup::Now() * 1000.0 + (pPlayerDef ? pPlayerDef->GetRankingDuration() : 0.0);
    m_nAmount = 0;
    return IsRegistered();
}

bool CRankingEventEntityData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("eventDataId", m_strEventID.c_str());
    handler.SaveProperty("universe", m_strUniverse.c_str());
    handler.SaveProperty("expireAt", m_fExpireAt);
    handler.SaveProperty("amount", static_cast<int>(m_nAmount));
    handler.SaveProperty("userDataID", m_strUserDataID.c_str());
    return true;
}

bool CRankingEventEntityData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    handler.LoadProperty("id", m_strID, "");
    handler.LoadProperty("eventDataId", m_strEventID, "");
    handler.LoadProperty("universe", m_strUniverse, CGameDataMgr::kDefaultGameWorld);
    handler.LoadProperty("expireAt", m_fExpireAt, 0.0);
    handler.LoadProperty("userDataID", m_strUserDataID, "");
    // Read through a plain int, the type SaveToSnapshot writes, then stored in the fixed-width
    // field.
    int nAmount = 0;
    handler.LoadProperty("amount", nAmount, 0);
    m_nAmount = nAmount;
    return bResult;
}
