#include "classes/common/data/CConflictSaveLoop.h"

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

CKeloLatentResult* CConflictSaveLoop::Run(const char* szType, CGameObjectData* pRecord, const std::string& strID,
                                          const std::string& strOwner, Change fnChange, bool bReloadFirst)
{
    m_waits.DropAll();
    if (m_result.GetState() == CKeloLatentObject::STATE_PENDING)
        m_result.Complete(false, -1);
    m_result.Reset();
    if (!m_result.Start())
        return CKeloLatentResult::FailShared();
    m_szType = szType;
    m_pRecord = pRecord;
    m_strID = strID;
    m_strOwner = strOwner;
    m_fnChange = std::move(fnChange);
    if (m_pRecord == nullptr)
        Finish(false, -1);
    else if (bReloadFirst)
        Reload();
    else if (!m_fnChange())
        Finish(false, -1);
    else
        Save();
    return &m_result;
}

void CConflictSaveLoop::Save()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    m_waits.Wait(pStorage ? pStorage->SaveEntity(m_szType, m_strID.c_str(), m_pRecord) : nullptr,
                 [this](CKeloLatentResult* pSave) { OnSaved(pSave); });
}

void CConflictSaveLoop::Reload()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    m_waits.Wait(pMgr ? pMgr->RequestEntity(m_szType, m_strOwner, m_strID, m_pRecord) : nullptr,
                 [this](CKeloLatentResult* pLoad) { OnReloaded(pLoad); });
}

void CConflictSaveLoop::OnSaved(CKeloLatentResult* pSave)
{
    if (IsDone(pSave))
        return Finish(true, 0);
    if (pSave != nullptr && pSave->GetError() == kConflict)
        return Reload();
    Finish(false, pSave ? pSave->GetError() : -1);
}

void CConflictSaveLoop::OnReloaded(CKeloLatentResult* pLoad)
{
    if (!IsDone(pLoad) || !m_fnChange())
        return Finish(false, -1);
    Save();
}

void CConflictSaveLoop::Finish(bool bOk, int nError)
{
    if (m_result.GetState() == CKeloLatentObject::STATE_PENDING)
        m_result.Complete(bOk, nError);
}
