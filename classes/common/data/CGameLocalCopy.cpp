#include "classes/common/data/CGameLocalCopy.h"

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"

CGameLocalCopy::CGameLocalCopy(std::function<CMainData*()> mainRecord, std::function<void()> written)
    : m_mainRecord(std::move(mainRecord)), m_written(std::move(written))
{
}

CGameLocalCopy::~CGameLocalCopy()
{
    CKeloSaveBatch::Drop(this);
}

bool CGameLocalCopy::WriteNow()
{
    CKeloKeyValueStore* pStore = IContentSettings::Get().GetKeyValueStore();
    CMainData* pMain = m_mainRecord();
    CDataSnapshot snapshot;
    if (pStore == nullptr)
        g_pLogFunc("ERROR", "CGameDataMgr: no key-value store for the local copy of the game");
    if (pStore == nullptr || pMain == nullptr || !snapshot.SetStorageItem(pMain))
    {
        m_strFailure = pStore == nullptr ? "there is no store on this device" : "there is no game to save";
        return false;
    }
    std::string strText;
    snapshot.GetStorageItem(pMain->GetStorageKey())->ToString(strText, false);
    const bool bKept = m_strFailure.empty() && strText == m_strText && !pStore->HasHeldSave();
    m_strText = strText;
    // The copy is read through DecryptString: a marker in any of its texts is written escaped.
    EscapeMarkersInJson(strText);
    if (bKept && pStore->GetString(CGameDataMgr::kLocalKey, "") == strText)
        return true;
    pStore->SetString(CGameDataMgr::kLocalKey, strText);
    // The player's progress reaches the disk with the save, batch or not, and its failure is told.
    if (pStore->SaveToFileNow())
    {
        m_strFailure.clear();
        m_written();
        return true;
    }
    m_strFailure = pStore->GetLastError();
    g_pLogFunc("ERROR", "CGameDataMgr::SaveGame(): the key-value store could not be written: %s", m_strFailure.c_str());
    return false;
}

CKeloLatentResult* CGameLocalCopy::Keep()
{
    if (m_bKeepWaiting)
        return m_keeps.back().get();
    // Keeps whose listeners were all told are done with, unless one is still telling them (a listener keeps again).
    if (m_nTelling == 0)
        m_keeps.clear();
    m_keeps.push_back(std::make_unique<CKeloLatentResult>());
    CKeloLatentResult* pKeep = m_keeps.back().get();
    (void)pKeep->Start();
    m_bKeepWaiting = true;
    if (CKeloSaveBatch::IsOpen())
        CKeloSaveBatch::Prepare(this, [this] { WriteKept(); });
    else
        WriteKept();
    return pKeep;
}

void CGameLocalCopy::Flush()
{
    if (!m_bKeepWaiting)
        return;
    CKeloSaveBatch::Drop(this);
    WriteKept();
}

void CGameLocalCopy::WriteKept()
{
    if (!m_bKeepWaiting)
        return;
    m_bKeepWaiting = false;
    CKeloLatentResult* pKeep = m_keeps.back().get();
    // A game that went meanwhile has nothing left to keep: no failure of the device's file.
    const bool bWritten = m_mainRecord() != nullptr && WriteNow();
    ++m_nTelling;
    pKeep->Complete(bWritten, -1);
    --m_nTelling;
}
