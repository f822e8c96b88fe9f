/*
 * Repeats a caller's pass over a record until its write gets through. Run stores the job and
 * starts the pass, which hands its write to Write; OnWritten then finishes, fails, or goes through
 * Reload back to RunPass. One set of members holds the current job, so callbacks that may start
 * another are copied or moved out before they are called.
 */
#include "classes/common/data/CConflictSaveLoop.h"

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/data/CGameDataMgr.h"

namespace
{

} // namespace

void CConflictSaveLoop::Run(const char* szType, CGameObjectData* pRecord, const std::string& strID,
                            const std::string& strOwner, Pass fnPass, Failed fnFailed, bool bReloadFirst)
{
    // Comes first so that a late answer to the previous job cannot act on the members set below.
    m_waits.DropAll();
    m_szType = szType;
    m_pRecord = pRecord;
    m_strID = strID;
    m_strOwner = strOwner.empty() ? std::string(CGameDataMgr::kTransientUniverse) : strOwner;
    m_fnPass = std::move(fnPass);
    m_fnFailed = std::move(fnFailed);
    if (m_pRecord == nullptr)
        return Fail("no record");
    if (bReloadFirst)
        return Reload();
    RunPass();
}

void CConflictSaveLoop::RunPass()
{
    // The pass may start the next loop, which replaces this one's.
    const Pass fnPass = m_fnPass;
    fnPass();
}

CKeloLatentResult* CConflictSaveLoop::SaveRecord() const
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    return pStorage ? pStorage->SaveEntity(m_szType, m_strID.c_str(), m_pRecord) : nullptr;
}

void CConflictSaveLoop::Write(CKeloLatentResult* pWrite, Done fnDone, int nAlsoDone)
{
    m_fnDone = std::move(fnDone);
    m_nAlsoDone = nAlsoDone;
    m_waits.Wait(pWrite, [this](CKeloLatentResult* pAnswer) { OnWritten(pAnswer); });
}

void CConflictSaveLoop::Fail(const char* szWhy, int nError)
{
    // The handler may start the next loop, which replaces this one's.
    const Failed fnFailed = m_fnFailed;
    if (fnFailed)
        fnFailed(szWhy, nError);
}

void CConflictSaveLoop::OnWritten(CKeloLatentResult* pWrite)
{
    // A caller can name one error code that counts as success; 0 switches this off. It is tested
    // before the conflict, so naming HTTP_CONFLICT would end the loop instead of reloading.
    if (CKeloLatentResult::IsDone(pWrite) ||
        (pWrite != nullptr && m_nAlsoDone != 0 && pWrite->GetError() == m_nAlsoDone))
    {
        // Moved to a local because the handler may call Run and Write, which assign m_fnDone anew.
        const Done fnDone = std::move(m_fnDone);
        return fnDone();
    }
    if (pWrite == nullptr || pWrite->GetError() != KeloServer::HTTP_CONFLICT)
        return Fail("the write failed", pWrite ? pWrite->GetError() : -1);
    Reload();
}

void CConflictSaveLoop::Reload()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    m_waits.Wait(pMgr ? pMgr->RequestEntity(m_szType, m_strOwner, m_strID, m_pRecord) : nullptr,
                 [this](CKeloLatentResult* pLoad)
                 {
                     if (!CKeloLatentResult::IsDone(pLoad))
                         return Fail("the reload failed");
                     RunPass();
                 });
}
