#include "KeloFramework/classes/core/CKeloKeyValueStore.h"

#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloLog.h"

namespace
{
const char kUnreadable[] = "unreadable";
} // namespace

CKeloKeyValueStore::~CKeloKeyValueStore()
{
    CKeloSaveBatch::Drop(this);
}

bool CKeloKeyValueStore::Load(const std::string& strFileName)
{
    // A save still held belongs to the map as it was before this load.
    if (m_bSaveHeld)
        (void)SaveToFileNow();
    Release();
    m_strFileName = strFileName;
    m_strKeptAside.clear();
    std::string strText;
    if (ReadFile(m_strFileName, strText))
    {
        std::string strPlain;
        DecryptString(strText, strPlain);
        if (ParseStoredTextJson(strPlain, m_values))
        {
            m_bHasData = true;
        }
        else
        {
            g_pLogFunc("ERROR", "CKeloKeyValueStore::Load(): file holds no JSON object: %s", m_strFileName.c_str());
            m_strKeptAside = KeepFileAside(m_strFileName, kUnreadable);
        }
    }
    else
    {
        // A missing file is nothing to keep; anything else in its place (a symbolic link that leads nowhere) is.
        m_strKeptAside = KeepFileAside(m_strFileName, kUnreadable);
    }
    m_bInitialized = true;
    return true;
}

std::string CKeloKeyValueStore::StartAnew(const char* szKind)
{
    m_strKeptAside = KeepFileAside(m_strFileName, szKind);
    m_values.clear();
    m_bHasData = false;
    return m_strKeptAside;
}

void CKeloKeyValueStore::Release()
{
    m_bInitialized = false;
}

bool CKeloKeyValueStore::SaveToFile()
{
    if (!CKeloSaveBatch::IsOpen())
        return SaveToFileNow();
    m_strLastError.clear();
    // Refused now rather than at the batch's end, so that the caller learns it.
    std::string strJson;
    if (!PrintForFile(strJson))
        return false;
    m_bSaveHeld = true;
    // Written before the batch's other files: a batch cut short then leaves the store ahead of them, never an account
    // no store names; the user defaults, whose copy the store carries, are brought level at the next start.
    CKeloSaveBatch::HoldFirst(this, [this] { return !m_bSaveHeld || SaveToFileNow(); });
    return true;
}

bool CKeloKeyValueStore::SaveToFileNow()
{
    m_strLastError.clear();
    std::string strJson;
    if (!PrintForFile(strJson))
        return false;
    std::string strScrambled;
    EncryptString(strJson, strScrambled);
    std::string strCheck;
    DecryptString(strScrambled, strCheck);
    if (strCheck != strJson)
    {
        g_pLogFunc("FATAL", "%s", "Error en encryptado. AVISAR Y NO INTERRUMPIR LA EJECUCION!!!!. NO DEJARLO PASAR!!!");
        m_strLastError = "the scrambled text does not give the store back";
        return false;
    }
    if (WriteFile(m_strFileName, strScrambled))
    {
        m_bSaveHeld = false;
        return true;
    }
    if (m_strLastError.empty())
        m_strLastError = m_strFileName + " could not be written";
    return false;
}

bool CKeloKeyValueStore::PrintForFile(std::string& strJson)
{
    if (m_strFileName.empty())
        return Refuse("no file name: the store was never loaded");
    // Any text may hold a scrambling marker (another player's nick, for one): it is written escaped.
    strJson = PrintStoredTextJson(m_values);
    EscapeMarkersInJson(strJson);
    const uint64_t uScrambledBytes = ScrambledSize(strJson.size());
    if (uScrambledBytes > kMaxFileBytes)
        return Refuse(m_strFileName + " would take " + std::to_string(uScrambledBytes) + " bytes, more than the " +
                      std::to_string(kMaxFileBytes) + " a load reads: not written");
    return true;
}

bool CKeloKeyValueStore::Refuse(const std::string& strWhy)
{
    g_pLogFunc("ERROR", "CKeloKeyValueStore::SaveToFile(): %s", strWhy.c_str());
    m_strLastError = strWhy;
    return false;
}

void CKeloKeyValueStore::SetString(const std::string& strKey, const std::string& strValue)
{
    m_values[strKey] = strValue;
}

void CKeloKeyValueStore::SetBool(const std::string& strKey, bool bValue)
{
    SetString(strKey, BoolToStoredText(bValue));
}

void CKeloKeyValueStore::SetInt(const std::string& strKey, int32_t nValue)
{
    SetString(strKey, IntToStoredText(nValue));
}

void CKeloKeyValueStore::SetUInt(const std::string& strKey, uint32_t uValue)
{
    SetString(strKey, UIntToStoredText(uValue));
}

std::string CKeloKeyValueStore::GetString(const std::string& strKey, const std::string& strDefault) const
{
    const auto it = m_values.find(strKey);
    return it != m_values.end() ? it->second : strDefault;
}

bool CKeloKeyValueStore::GetBool(const std::string& strKey, bool bDefault) const
{
    const auto it = m_values.find(strKey);
    return it != m_values.end() ? StoredTextToBool(it->second) : bDefault;
}

int32_t CKeloKeyValueStore::GetInt(const std::string& strKey, int32_t nDefault) const
{
    const auto it = m_values.find(strKey);
    return it != m_values.end() ? StoredTextToInt(it->second) : nDefault;
}

uint32_t CKeloKeyValueStore::GetUInt(const std::string& strKey, uint32_t uDefault) const
{
    const auto it = m_values.find(strKey);
    return it != m_values.end() ? StoredTextToUInt(it->second) : uDefault;
}

bool CKeloKeyValueStore::HasKey(const std::string& strKey) const
{
    return m_values.count(strKey) != 0;
}

void CKeloKeyValueStore::Remove(const std::string& strKey)
{
    m_values.erase(strKey);
}

void CKeloKeyValueStore::Clear()
{
    m_values.clear();
}
