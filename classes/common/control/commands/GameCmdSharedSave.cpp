/*
 * Runs the apply-and-write cycle for commands that change a shared record. SaveShared packs the
 * settled check, the change and the write into one pass, and RunShared sets the command waiting
 * and gives that pass to the conflict loop. The loop may call it again after a reload, so a pass
 * must be repeatable.
 */
#include "classes/common/control/commands/GameCmdSharedSave.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CGameDataMgr.h"

namespace
{
const char* const kAnswer = "CGameCmdSharedSave: the answer of a shared save";
} // namespace

void CGameCmdSharedSave::SaveShared(const char* szType, CGameObjectData* pRecord, const std::string& strID,
                                    Change fnChange, Done fnDone)
{
    // Without a settled check the change is applied on every pass.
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
               nAlsoDone]()
              {
                  if (fnSettled && fnSettled())
                  {
                      // The handler may start the next shared save, which replaces this pass.
                      const Done fnLocal = fnDone;
                      return fnLocal();
                  }
                  if (!fnChange())
                      return Fail("the change was refused");
                  // fnDone is copied, not moved, because a conflict runs this same pass again and
                  // needs it once more.
                  Write(SaveRecord(), fnDone, nAlsoDone);
              });
}

void CGameCmdSharedSave::RunShared(const char* szType, CGameObjectData* pRecord, const std::string& strID, Pass fnPass)
{
    SetStatus(kWaiting, -1);
    // The owner is taken out and cleared, so a later direct RunShared does not inherit the one
    // SaveShared left.
    const std::string strOwner = m_strOwner;
    m_strOwner.clear();
    // The loop's answers run inside the command's guard, as its run does.
    m_loop.Run(
        szType, pRecord, strID, strOwner, [this, fnPass = std::move(fnPass)]() { Guard(kAnswer, fnPass); },
        [this](const char* szWhy, int) { Fail(szWhy); });
}

CKeloLatentResult* CGameCmdSharedSave::SaveRecord() const
{
    return m_loop.SaveRecord();
}

void CGameCmdSharedSave::Write(CKeloLatentResult* pWrite, Done fnDone, int nAlsoDone)
{
    m_loop.Write(
        pWrite, [this, fnDone = std::move(fnDone)]() { Guard(kAnswer, fnDone); }, nAlsoDone);
}

void CGameCmdSharedSave::Fail(const char* szWhy)
{
    g_pLogFunc("WARN", "CGameCmdSharedSave: %s %s not written: %s", m_loop.GetType(), m_loop.GetID().c_str(), szWhy);
    // The derived command takes its change back before the failed status is set.
    OnSaveFailed();
    SetStatus(kFailed, -1);
}
