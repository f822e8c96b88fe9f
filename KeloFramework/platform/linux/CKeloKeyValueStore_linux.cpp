/*
 * Backs the key-value store with files in the user data folder, passing reads, writes and
 * set-aside copies to CKeloSafeFile. ReadFile notes in m_bRefused whether the file was refused,
 * and that flag then blocks KeepFileAside and makes Load release the store again.
 */
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloSafeFile.h"

std::unique_ptr<CKeloKeyValueStore_linux> CKeloKeyValueStore_linux::Create(const std::string& strFileName)
{
    std::unique_ptr<CKeloKeyValueStore_linux> pStore(new CKeloKeyValueStore_linux());
    pStore->Load(strFileName);
    return pStore;
}

// Once the base destructor runs, virtual calls no longer reach this class's WriteFile, so a held
// save has to be written here.
CKeloKeyValueStore_linux::~CKeloKeyValueStore_linux()
{
    // A save asked for inside a batch still open reaches the file before the store goes.
    if (HasHeldSave() && !SaveToFileNow())
        g_pLogFunc("ERROR", "CKeloKeyValueStore_linux: the held save of %s could not be written",
                   m_strFileName.c_str());
    if (m_bInitialized)
        Release();
}

bool CKeloKeyValueStore_linux::Load(const std::string& strFileName)
{
    m_bRefused = false;
    CKeloKeyValueStore::Load(strFileName);
    // Calls the base Release directly, which skips the m_bInitialized test of the override.
    if (m_bRefused)
        CKeloKeyValueStore::Release();
    return m_bInitialized;
}

void CKeloKeyValueStore_linux::Release()
{
    if (m_bInitialized)
        CKeloKeyValueStore::Release();
}

bool CKeloKeyValueStore_linux::ReadFile(const std::string& strFileName, std::string& strOut)
{
    const std::string strPath = GetStorageDirectory() + "/" + strFileName;
    CKeloSafeFile::RemoveLeftovers(strPath);
    const CKeloSafeFile::EReadResult eResult = CKeloSafeFile::Read(strPath, strOut, kMaxFileBytes);
    // A refused file and a missing one both return false; the flag is what tells them apart
    // afterwards.
    m_bRefused = eResult == CKeloSafeFile::EReadResult::Refused;
    return eResult == CKeloSafeFile::EReadResult::Read;
}

bool CKeloKeyValueStore_linux::WriteFile(const std::string& strFileName, const std::string& strText)
{
    return CKeloSafeFile::WriteAtomically(GetStorageDirectory() + "/" + strFileName, strText, &m_strLastError);
}

std::string CKeloKeyValueStore_linux::GetStorageDirectory()
{
    return CKeloPlatformPaths::GetUserDataDir().string();
}

std::string CKeloKeyValueStore_linux::KeepFileAside(const std::string& strFileName, const char* szKind)
{
    if (m_bRefused)
        return "";
    return CKeloSafeFile::KeepAside(GetStorageDirectory() + "/" + strFileName, szKind);
}
