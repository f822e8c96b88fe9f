/*
 * Holds the settings as text in a map in memory and saves the whole map as one JSON file. Setters
 * only change the map and mark it dirty; Synchronize writes it, or holds the write while a save
 * batch is open. When a key-value store is attached, the same text goes into the store before the
 * file, so after a cut between the two the store has the newer values and KeepCopyIn takes them
 * back. That store is used up to the final save on destruction, so it must live that long or be
 * detached with null.
 */
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloSafeFile.h"

namespace
{
std::filesystem::path FilePath()
{
    return CKeloPlatformPaths::GetUserDataDir() / CKeloUserDefaults_linux::kFileName;
}
} // namespace

std::unique_ptr<CKeloUserDefaults_linux> CKeloUserDefaults_linux::Create()
{
    std::unique_ptr<CKeloUserDefaults_linux> pDefaults(new CKeloUserDefaults_linux());
    if (!pDefaults->Init())
        return nullptr;
    return pDefaults;
}

CKeloUserDefaults_linux::~CKeloUserDefaults_linux()
{
    if (m_bInitialized)
        Release();
    // The batch's actions capture this object, so they must be gone before it is; this comes after
    // Release, which may still save.
    CKeloSaveBatch::Drop(this);
}

bool CKeloUserDefaults_linux::Init()
{
    // A write still held belongs to the values as they were before this load.
    if (m_bWriteHeld)
        (void)SynchronizeNow(); // a failure is logged
    CKeloUserDefaults::Init();
    // The base's Release is called, not this class's own, which could save over a file that was
    // not loaded.
    if (!LoadFile())
        CKeloUserDefaults::Release();
    return m_bInitialized;
}

void CKeloUserDefaults_linux::Release()
{
    if (m_bInitialized)
        (void)SynchronizeNow(); // a failure is logged; the values stay in memory
    CKeloUserDefaults::Release();
}

bool CKeloUserDefaults_linux::Synchronize()
{
    // With nothing changed, SynchronizeNow returns at once and clears any held mark; without a
    // batch it writes now.
    if (!m_bDirty || !CKeloSaveBatch::IsOpen())
        return SynchronizeNow();
    m_bWriteHeld = true;
    // The copy goes into the store's own write of the batch, which comes before the file's.
    if (m_pCopyStore != nullptr)
        CKeloSaveBatch::Prepare(this, [this] { PutCopy(); });
    // The write may have been made before the batch ends, by Release for example. The mark is then
    // clear, and the action reports success without writing again.
    CKeloSaveBatch::Hold(this, [this] { return !m_bWriteHeld || SynchronizeNow(); });
    return true;
}

// Call it after Init and before changing values: a copy that differs replaces the whole map, not
// single keys. The copy wins because it is written before the file. A missing or unparsable copy
// leaves the values as loaded, and null only detaches the store.
void CKeloUserDefaults_linux::KeepCopyIn(CKeloKeyValueStore* pStore)
{
    m_pCopyStore = pStore;
    KeloStringMap copy;
    if (pStore == nullptr || !pStore->HasKey(kCopyKey) || !ParseStoredTextJson(pStore->GetString(kCopyKey, ""), copy) ||
        copy == m_values)
        return;
    g_pLogFunc("INFO", "CKeloUserDefaults_linux: %s is behind the store: its values are taken from the store's copy",
               kFileName);
    m_values = std::move(copy);
    m_bDirty = true;
    (void)SynchronizeNow(); // a failure is logged; the store keeps the copy for the next start
}

void CKeloUserDefaults_linux::PutCopy()
{
    // Printed when the batch calls, not when Synchronize did, so changes made in between are
    // included.
    m_pCopyStore->SetString(kCopyKey, PrintStoredTextJson(m_values));
    (void)m_pCopyStore->SaveToFile(); // a refusal is logged and keeps the file from being written
}

// Skips the store's save only when it has this very text, no save of it is waiting and its last
// error is empty; otherwise the text is set and saved at once. False keeps SynchronizeNow from
// writing the file ahead of the copy.
bool CKeloUserDefaults_linux::CopyWritten(const std::string& strText)
{
    if (m_pCopyStore == nullptr)
        return true;
    const bool bCopied = m_pCopyStore->GetString(kCopyKey, "") == strText;
    if (bCopied && !m_pCopyStore->HasHeldSave() && m_pCopyStore->GetLastError().empty())
        return true;
    m_pCopyStore->SetString(kCopyKey, strText);
    return m_pCopyStore->SaveToFileNow();
}

bool CKeloUserDefaults_linux::SynchronizeNow()
{
    if (!m_bDirty)
    {
        m_bWriteHeld = false;
        return true;
    }
    const std::string strText = PrintStoredTextJson(m_values);
    // The order matters, and a failed copy stops the file's write. On failure both marks stay set,
    // so a later call tries again.
    if (!CopyWritten(strText) || !CKeloSafeFile::WriteAtomically(FilePath(), strText))
        return false;
    m_bDirty = false;
    m_bWriteHeld = false;
    return true;
}

// A missing file is a normal first start with no values. A damaged one, or one without a JSON
// object, is renamed aside, so that the next save does not overwrite it, and the values start
// empty. Only a refused file gives false: it is left in place and m_values is not touched.
bool CKeloUserDefaults_linux::LoadFile()
{
    const std::filesystem::path path = FilePath();
    std::string strText;
    KeloStringMap values;
    // Needs no result: it does nothing unless this process holds the folder's lock.
    CKeloSafeFile::RemoveLeftovers(path);
    const CKeloSafeFile::EReadResult eResult = CKeloSafeFile::Read(path, strText);
    if (eResult == CKeloSafeFile::EReadResult::Refused)
        return false;
    bool bUsable = eResult == CKeloSafeFile::EReadResult::Missing;
    if (eResult == CKeloSafeFile::EReadResult::Read)
    {
        bUsable = ParseStoredTextJson(strText, values);
        if (!bUsable)
            g_pLogFunc("ERROR", "CKeloUserDefaults_linux::Init(): file holds no JSON object: %s", kFileName);
    }
    if (!bUsable)
        (void)CKeloSafeFile::KeepAside(path);
    m_values = std::move(values);
    m_bDirty = false;
    return true;
}

void CKeloUserDefaults_linux::SetString(const char* szKey, const char* szValue)
{
    // Setting the value a key holds already changes nothing, so the next Synchronize need not write.
    const char* szText = szValue != nullptr ? szValue : "";
    const auto it = m_values.find(szKey);
    if (it != m_values.end() && it->second == szText)
        return;
    // A null value is stored as an empty text, so the key exists afterwards and HasKey returns
    // true.
    m_values[szKey] = szText;
    m_bDirty = true;
}

void CKeloUserDefaults_linux::SetBool(const char* szKey, bool bValue)
{
    SetString(szKey, BoolToStoredText(bValue).c_str());
}

void CKeloUserDefaults_linux::SetInt(const char* szKey, int32_t nValue)
{
    SetString(szKey, IntToStoredText(nValue).c_str());
}

void CKeloUserDefaults_linux::SetUInt(const char* szKey, uint32_t uValue)
{
    SetString(szKey, UIntToStoredText(uValue).c_str());
}

std::string CKeloUserDefaults_linux::GetString(const char* szKey, const char* szDefault) const
{
    const auto it = m_values.find(szKey);
    if (it != m_values.end())
        return it->second;
    return szDefault != nullptr ? szDefault : "";
}

bool CKeloUserDefaults_linux::GetBool(const char* szKey, bool bDefault) const
{
    // The default is turned into stored text and back, so that stored and default values take the
    // same path. GetInt and GetUInt do likewise.
    return StoredTextToBool(GetString(szKey, BoolToStoredText(bDefault).c_str()));
}

int32_t CKeloUserDefaults_linux::GetInt(const char* szKey, int32_t nDefault) const
{
    return StoredTextToInt(GetString(szKey, IntToStoredText(nDefault).c_str()));
}

uint32_t CKeloUserDefaults_linux::GetUInt(const char* szKey, uint32_t uDefault) const
{
    return StoredTextToUInt(GetString(szKey, UIntToStoredText(uDefault).c_str()));
}

bool CKeloUserDefaults_linux::HasKey(const char* szKey) const
{
    return m_values.count(szKey) != 0;
}

void CKeloUserDefaults_linux::Remove(const char* szKey)
{
    if (m_values.erase(szKey) != 0)
        m_bDirty = true;
}

void CKeloUserDefaults_linux::RemoveWithPrefix(const char* szPrefix)
{
    const std::string strPrefix = szPrefix;
    // The keys are ordered, so those with the prefix stand together from lower_bound on, and the
    // first other key ends the loop. erase returns the next entry, which is why the loop has no
    // step of its own. An empty prefix removes every key.
    for (auto it = m_values.lower_bound(strPrefix); it != m_values.end() && it->first.starts_with(strPrefix);)
    {
        it = m_values.erase(it);
        m_bDirty = true;
    }
    (void)Synchronize(); // a failure is logged; the values stay in memory
}

void CKeloUserDefaults_linux::RemoveAll()
{
    // Clearing an empty map is no change, so it does not cause a write by itself.
    if (!m_values.empty())
        m_bDirty = true;
    m_values.clear();
    (void)Synchronize(); // a failure is logged; the values stay in memory
}
