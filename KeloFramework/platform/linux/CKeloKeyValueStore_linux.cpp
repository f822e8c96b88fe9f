#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"

#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloSafeFile.h"

std::unique_ptr<CKeloKeyValueStore_linux> CKeloKeyValueStore_linux::Create(const std::string& strFileName)
{
    std::unique_ptr<CKeloKeyValueStore_linux> pStore(new CKeloKeyValueStore_linux());
    pStore->Load(strFileName);
    return pStore;
}

CKeloKeyValueStore_linux::~CKeloKeyValueStore_linux()
{
    if (m_bInitialized)
        Release();
}

bool CKeloKeyValueStore_linux::Load(const std::string& strFileName)
{
    CKeloKeyValueStore::Load(strFileName);
    return m_bInitialized;
}

void CKeloKeyValueStore_linux::Release()
{
    if (m_bInitialized)
        CKeloKeyValueStore::Release();
}

bool CKeloKeyValueStore_linux::ReadFile(const std::string& strFileName, std::string& strOut)
{
    return CKeloSafeFile::Read(GetStorageDirectory() + "/" + strFileName, strOut) == CKeloSafeFile::EReadResult::Read;
}

bool CKeloKeyValueStore_linux::WriteFile(const std::string& strFileName, const std::string& strText)
{
    return CKeloSafeFile::WriteAtomically(GetStorageDirectory() + "/" + strFileName, strText);
}

std::string CKeloKeyValueStore_linux::GetStorageDirectory()
{
    return CKeloPlatformPaths::GetUserDataDir().string();
}

void CKeloKeyValueStore_linux::KeepFileAside(const std::string& strFileName)
{
    CKeloSafeFile::KeepAside(GetStorageDirectory() + "/" + strFileName);
}
