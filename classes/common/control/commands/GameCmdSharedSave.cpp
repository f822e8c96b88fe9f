#include "classes/common/control/commands/GameCmdSharedSave.h"

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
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
                                    const std::string& strOwner, Settled fnSettled, Change fnChange, Done fnDone,
                                    int nAlsoDone)
{
    m_strOwner = strOwner;
    RunShared(szType, pRecord, strID,
              [this, fnSettled = std::move(fnSettled), fnChange = std::move(fnChange), fnDone = std::move(fnDone),
               nAlsoDone]() {
                  if (fnSettled && fnSettled())
                  {
                      // The handler may start the next shared save, which replaces this pass.
                      const Done fnLocal = fnDone;
                      return fnLocal();
                  }
                  if (!fnChange())
                      return Fail("the change was refused");
                  Write(SaveRecord(), fnDone, nAlsoDone);
              });
}

void CGameCmdSharedSave::RunShared(const char* szType, CGameObjectData* pRecord, const std::string& strID,
                                   Pass fnPass)
{
    m_szType = szType;
    m_pRecord = pRecord;
    m_strID = strID;
    m_fnPass = std::move(fnPass);
    if (m_strOwner.empty())
        m_strOwner = CGameDataMgr::kTransientUniverse;
    SetStatus(kWaiting, -1);
    if (m_pRecord == nullptr)
        return Fail("no record");
    m_fnPass();
}

CKeloLatentResult* CGameCmdSharedSave::SaveRecord() const
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    return pStorage ? pStorage->SaveEntity(m_szType, m_strID.c_str(), m_pRecord) : nullptr;
}

void CGameCmdSharedSave::Write(CKeloLatentResult* pWrite, Done fnDone, int nAlsoDone)
{
    m_fnDone = std::move(fnDone);
    m_nAlsoDone = nAlsoDone;
    WaitFor(pWrite, [this](CKeloLatentResult* pAnswer) { OnWritten(pAnswer); });
}

void CGameCmdSharedSave::Fail(const char* szWhy)
{
    g_pLogFunc("WARN", "CGameCmdSharedSave: %s %s not written: %s", m_szType ? m_szType : "?", m_strID.c_str(),
               szWhy);
    SetStatus(kFailed, -1);
}

void CGameCmdSharedSave::OnWritten(CKeloLatentResult* pWrite)
{
    if (IsDone(pWrite) || (pWrite != nullptr && m_nAlsoDone != 0 && pWrite->GetError() == m_nAlsoDone))
    {
        const Done fnDone = std::move(m_fnDone);
        fnDone();
        return;
    }
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (pWrite == nullptr || pWrite->GetError() != kConflict || pMgr == nullptr)
        return Fail("the write failed");
    WaitFor(pMgr->RequestEntity(m_szType, m_strOwner, m_strID, m_pRecord),
            [this](CKeloLatentResult* pLoad) { OnReloaded(pLoad); });
}

void CGameCmdSharedSave::OnReloaded(CKeloLatentResult* pLoad)
{
    if (!IsDone(pLoad))
        return Fail("the reload failed");
    m_fnPass();
}
