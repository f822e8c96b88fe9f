/*
 * Keeps a record's identity and its place in the data manager's registry in step. Init and the
 * snapshot load take the same path: leave the registry under the old identity, set the universe
 * and the IDs, then register under the new one. The registered flag they share with the destructor
 * lets Unregister be called repeatedly while only the first call reaches the manager. The
 * definition pointer is a cache, dropped when either path sets the definition ID and filled again
 * by GetDef.
 */
#include "classes/common/data/CGameObjectData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"

namespace
{
// Registers the record, or logs why it cannot be.
void Register(CGameObjectData* pRecord, const std::string& strUniverse, bool bNewID, const char* szWhere)
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (pMgr == nullptr)
    {
        g_pLogFunc("ERROR", "%s: no data manager: the record is not registered", szWhere);
        return;
    }
    pMgr->RegisterObjData(pRecord, strUniverse, bNewID);
}
} // namespace

CGameObjectData::~CGameObjectData()
{
    // Overrides no longer run in a base destructor, so a derived record that owns children has to
    // call its own Unregister from its own destructor.
    CGameObjectData::Unregister();
}

bool CGameObjectData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!handler.HasJSON())
        return false;
    handler.SaveProperty("dataID", static_cast<int>(m_nDataID));
    if (m_nDefID != -1)
        handler.SaveProperty("defID", static_cast<int>(m_nDefID));
    return true;
}

bool CGameObjectData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    Unregister();
    if (!handler.HasJSON())
        return false;
    m_bRegistered = true;
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    m_strRegistryUniverse = pMgr ? pMgr->GetLoadingUniverse() : std::string();
    int nValue = 0;
    handler.LoadProperty("dataID", nValue, 0);
    m_nDataID = nValue;
    // SaveToSnapshot leaves out a definition ID of -1, so an absent key reads back as -1.
    handler.LoadProperty("defID", nValue, -1);
    m_nDefID = nValue;
    m_pDef = nullptr;
    Register(this, m_strRegistryUniverse, false, "CGameObjectData::LoadFromSnapshot()");
    if (m_nDefID > 0 && GetDef() == nullptr)
        return false;
    return true;
}

bool CGameObjectData::LoadFromSnapshot(const std::string& strOwner, CDataSnapshot::CObjectItemHandler& handler)
{
    if (CGameDataMgr* pMgr = CGameDataMgr::GetInstance())
        pMgr->SetLoadingUniverse(strOwner.empty() ? CGameDataMgr::GetLoggedUserId() : strOwner);
    return LoadFromSnapshot(handler);
}

bool CGameObjectData::Init(const TInitInfo& info)
{
    Unregister();
    m_bRegistered = true;
    m_nDefID = info.defID;
    m_pDef = nullptr;
    m_strRegistryUniverse =
        info.transient ? std::string(CGameDataMgr::kTransientUniverse) : CGameDataMgr::GetLoggedUserId();
    Register(this, m_strRegistryUniverse, true, "CGameObjectData::Init()");
    return m_bRegistered;
}

void CGameObjectData::Unregister()
{
    if (!m_bRegistered)
        return;
    // Without a manager there is no registry to leave, but the flag is still lowered.
    if (CGameDataMgr* pMgr = CGameDataMgr::GetInstance())
        pMgr->UnregisterObjData(this);
    m_bRegistered = false;
}

const CGameObjectDef* CGameObjectData::GetDef() const
{
    if (m_pDef == nullptr)
    {
        // A lookup that finds nothing leaves the cache null, so the next call tries again.
        if (CGameContentMgr* pContent = CGameContentMgr::GetInstance())
            m_pDef = pContent->GetDef(m_nDefID);
    }
    return m_pDef;
}
