#include "classes/common/control/commands/GameCmdSharedSave.h"

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/data/CGameDataMgr.h"

namespace
{
constexpr int kConflict = 409;

bool IsDone(const CKeloLatentResult* pResult)
{
    return pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_DONE;
}
} // namespace

void CGameCmdSharedSave::SaveShared(const char* szType, CGameObjectData* pRecord, const std::string& strID,
                                    Change fnChange, Done fnDone)
{
    SaveShared(szType, pRecord, strID, CGameDataMgr::kTransientUniverse, nullptr, std::move(fnChange),
               std::move(fnDone));
}

void CGameCmdSharedSave::SaveShared(const char* szType, CGameObjectData* pRecord, const std::string& strID,
                                    const std::string& strOwner, Settled fnSettled, Change fnChange, Done fnDone)
{
    m_szType = szType;
    m_pRecord = pRecord;
    m_strID = strID;
    m_strOwner = strOwner;
    m_fnSettled = std::move(fnSettled);
    m_fnChange = std::move(fnChange);
    m_fnDone = std::move(fnDone);
    SetStatus(kWaiting, -1);
    if (m_pRecord == nullptr)
        return SetStatus(kFailed, -1);
    ChangeAndSave();
}

void CGameCmdSharedSave::ChangeAndSave()
{
    if (m_fnSettled && m_fnSettled())
        return EndLoop();
    if (!m_fnChange())
        return SetStatus(kFailed, -1);
    Save();
}

void CGameCmdSharedSave::Save()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    WaitFor(pStorage ? pStorage->SaveEntity(m_szType, m_strID.c_str(), m_pRecord) : nullptr,
            [this](CKeloLatentResult* pSave) { OnSaved(pSave); });
}

void CGameCmdSharedSave::OnSaved(CKeloLatentResult* pSave)
{
    if (IsDone(pSave))
        return EndLoop();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (pSave == nullptr || pSave->GetError() != kConflict || pMgr == nullptr)
        return SetStatus(kFailed, -1);
    WaitFor(pMgr->RequestEntity(m_szType, m_strOwner, m_strID, m_pRecord),
            [this](CKeloLatentResult* pLoad) { OnReloaded(pLoad); });
}

void CGameCmdSharedSave::OnReloaded(CKeloLatentResult* pLoad)
{
    if (!IsDone(pLoad))
        return SetStatus(kFailed, -1);
    ChangeAndSave();
}

void CGameCmdSharedSave::EndLoop()
{
    // The handler may start the next shared save, which replaces the stored one.
    const Done fnDone = std::move(m_fnDone);
    fnDone();
}
