#include "KeloFramework/platform/linux/CKeloNotificationsMgr_linux.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

struct CKeloNotificationsMgr_linux::SStore
{
    uint64_t nNextId = 1;
    int32_t nBadgeNumber = 0;
    std::vector<SScheduledNotification> entries;
};

namespace
{
const char* const kAppFolder = "KeloFootball";
const char* const kStoreFileName = "notifications.json";
const char* const kDefaultSound = "default";
// Ids stay exact in a JSON number up to 2^53.
const double kMaxId = 9007199254740992.0;

// The user data folder: $XDG_DATA_HOME/<application>/, or ~/.local/share/<application>/ when that is unset or
// not absolute. Kept private until the shared platform paths take over.
fs::path UserDataFolder()
{
    const char* szDataHome = std::getenv("XDG_DATA_HOME");
    if (szDataHome && szDataHome[0] == '/')
        return fs::path(szDataHome) / kAppFolder;
    const char* szHome = std::getenv("HOME");
    if (szHome && szHome[0] == '/')
        return fs::path(szHome) / ".local" / "share" / kAppFolder;
    return {};
}

// The device's time zone: TZ when set, else the zone /etc/localtime points at, else UTC.
std::string DeviceTimeZone()
{
    const char* szTz = std::getenv("TZ");
    if (szTz && szTz[0] != '\0')
        return szTz[0] == ':' ? szTz + 1 : szTz;
    std::error_code ec;
    const std::string strTarget = fs::read_symlink("/etc/localtime", ec).string();
    const size_t nPos = strTarget.find("zoneinfo/");
    if (!ec && nPos != std::string::npos)
        return strTarget.substr(nPos + std::strlen("zoneinfo/"));
    return "UTC";
}

bool ReadWhole(const fs::path& file, std::string& strOut)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    strOut = text.str();
    return !in.bad();
}

// Writes the text to a temporary file beside the target (mode 0600) and renames it over the target, so that a
// crash leaves either the old file or the new one.
bool WriteFileAtomically(const fs::path& file, const std::string& strText, std::string& strError)
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
    {
        strError = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::string strTemp = file.string() + ".XXXXXX";
    const int fd = mkostemp(strTemp.data(), O_CLOEXEC);
    if (fd < 0)
    {
        strError = "cannot create a temporary file: " + std::string(std::strerror(errno));
        return false;
    }
    bool bOk = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    for (size_t nDone = 0; bOk && nDone < strText.size();)
    {
        const ssize_t nWritten = write(fd, strText.data() + nDone, strText.size() - nDone);
        if (nWritten < 0 && errno == EINTR)
            continue;
        bOk = nWritten > 0;
        nDone += bOk ? static_cast<size_t>(nWritten) : 0;
    }
    bOk = bOk && fsync(fd) == 0;
    const int nError = errno;
    bOk = (close(fd) == 0) && bOk;
    if (bOk && std::rename(strTemp.c_str(), file.c_str()) == 0)
        return true;
    strError = "cannot write " + file.string() + ": " + std::strerror(bOk ? errno : nError);
    unlink(strTemp.c_str());
    return false;
}

bool ReadInteger(const cJSON* pObject, const char* szKey, double fMin, double fMax, double& fOut)
{
    const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
    if (!cJSON_IsNumber(pItem) || !std::isfinite(pItem->valuedouble))
        return false;
    fOut = pItem->valuedouble;
    return fOut == std::floor(fOut) && fOut >= fMin && fOut <= fMax;
}

bool ReadText(const cJSON* pObject, const char* szKey, std::string& strOut)
{
    const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
    if (!cJSON_IsString(pItem))
        return false;
    strOut = pItem->valuestring;
    return true;
}

bool ReadEntry(const cJSON* pItem, CKeloNotificationsMgr_linux::SScheduledNotification& entry)
{
    double fId = 0, fFireTime = 0, fBadge = 0;
    if (!cJSON_IsObject(pItem) || !ReadInteger(pItem, "id", 1, kMaxId, fId) ||
        !ReadInteger(pItem, "fireTime", INT32_MIN, INT32_MAX, fFireTime) ||
        !ReadInteger(pItem, "badge", INT32_MIN, INT32_MAX, fBadge) || !ReadText(pItem, "text", entry.strText) ||
        !ReadText(pItem, "timeZone", entry.strTimeZone) || !ReadText(pItem, "sound", entry.strSound))
        return false;
    entry.nId = static_cast<uint64_t>(fId);
    entry.nFireTime = static_cast<int32_t>(fFireTime);
    entry.nBadgeNumber = static_cast<int32_t>(fBadge);
    return true;
}

cJSON* WriteEntry(const CKeloNotificationsMgr_linux::SScheduledNotification& entry)
{
    cJSON* pItem = cJSON_CreateObject();
    cJSON_AddNumberToObject(pItem, "id", static_cast<double>(entry.nId));
    cJSON_AddStringToObject(pItem, "text", entry.strText.c_str());
    cJSON_AddNumberToObject(pItem, "fireTime", entry.nFireTime);
    cJSON_AddStringToObject(pItem, "timeZone", entry.strTimeZone.c_str());
    cJSON_AddNumberToObject(pItem, "badge", entry.nBadgeNumber);
    cJSON_AddStringToObject(pItem, "sound", entry.strSound.c_str());
    return pItem;
}
} // namespace

std::unique_ptr<CKeloNotificationsMgr_linux> CKeloNotificationsMgr_linux::Create()
{
    std::unique_ptr<CKeloNotificationsMgr_linux> pMgr(new CKeloNotificationsMgr_linux());
    (void)pMgr->Init();
    return pMgr;
}

CKeloNotificationsMgr_linux::~CKeloNotificationsMgr_linux()
{
    if (m_bIsOk)
        Release();
}

bool CKeloNotificationsMgr_linux::Init()
{
    CKeloNotificationsMgr::Init();
    const fs::path folder = UserDataFolder();
    if (folder.empty())
    {
        g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::Init(): no user data folder: neither XDG_DATA_HOME nor "
                            "HOME is an absolute path");
        m_bIsOk = false;
        return false;
    }
    m_storeFile = folder / kStoreFileName;
    return m_bIsOk;
}

void CKeloNotificationsMgr_linux::Release()
{
    if (m_bIsOk)
        CKeloNotificationsMgr::Release();
}

void CKeloNotificationsMgr_linux::ScheduleNotification(const std::string& strText, int32_t nFireTime)
{
    if (!HasStore("ScheduleNotification"))
        return;
    SStore store = Load();
    if (static_cast<double>(store.nNextId) > kMaxId)
    {
        g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::ScheduleNotification(): no notification id left in %s",
                   m_storeFile.c_str());
        return;
    }
    SScheduledNotification entry;
    entry.nId = store.nNextId++;
    entry.strText = strText;
    entry.nFireTime = nFireTime;
    entry.strTimeZone = DeviceTimeZone();
    // The badge is read once per call: notifications scheduled together all show the same next number.
    entry.nBadgeNumber = store.nBadgeNumber == INT32_MAX ? INT32_MAX : store.nBadgeNumber + 1;
    entry.strSound = kDefaultSound;
    store.entries.push_back(entry);
    if (!Save(store, "ScheduleNotification"))
        return;
    g_pLogFunc("INFO",
               "CKeloNotificationsMgr_linux::ScheduleNotification(): notification %llu at %d (%s), badge %d: %s",
               static_cast<unsigned long long>(entry.nId), entry.nFireTime, entry.strTimeZone.c_str(),
               entry.nBadgeNumber, entry.strText.c_str());
}

void CKeloNotificationsMgr_linux::CancelAllNotifications()
{
    if (!HasStore("CancelAllNotifications"))
        return;
    SStore store = Load();
    const size_t nCount = store.entries.size();
    store.entries.clear();
    store.nBadgeNumber = 0;
    if (Save(store, "CancelAllNotifications"))
        g_pLogFunc("INFO", "CKeloNotificationsMgr_linux::CancelAllNotifications(): cancelled %zu notification(s)",
                   nCount);
}

std::vector<CKeloNotificationsMgr_linux::SScheduledNotification>
CKeloNotificationsMgr_linux::GetScheduledNotifications() const
{
    if (!HasStore("GetScheduledNotifications"))
        return {};
    return Load().entries;
}

bool CKeloNotificationsMgr_linux::CancelNotification(uint64_t nId)
{
    if (!HasStore("CancelNotification"))
        return false;
    SStore store = Load();
    const auto it = std::find_if(store.entries.begin(), store.entries.end(),
                                 [nId](const SScheduledNotification& entry) { return entry.nId == nId; });
    if (it == store.entries.end())
    {
        g_pLogFunc("WARN", "CKeloNotificationsMgr_linux::CancelNotification(): no notification %llu",
                   static_cast<unsigned long long>(nId));
        return false;
    }
    store.entries.erase(it);
    if (!Save(store, "CancelNotification"))
        return false;
    g_pLogFunc("INFO", "CKeloNotificationsMgr_linux::CancelNotification(): cancelled notification %llu",
               static_cast<unsigned long long>(nId));
    return true;
}

int32_t CKeloNotificationsMgr_linux::GetApplicationBadgeNumber() const
{
    return HasStore("GetApplicationBadgeNumber") ? Load().nBadgeNumber : 0;
}

bool CKeloNotificationsMgr_linux::SetApplicationBadgeNumber(int32_t nBadgeNumber)
{
    if (!HasStore("SetApplicationBadgeNumber"))
        return false;
    SStore store = Load();
    store.nBadgeNumber = nBadgeNumber;
    return Save(store, "SetApplicationBadgeNumber");
}

bool CKeloNotificationsMgr_linux::HasStore(const char* szCaller) const
{
    if (!m_storeFile.empty())
        return true;
    g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::%s(): no notification file: Init found no user data folder",
               szCaller);
    return false;
}

// A missing file is an empty store; a damaged one is logged and read as far as it makes sense, and the next
// change replaces it.
CKeloNotificationsMgr_linux::SStore CKeloNotificationsMgr_linux::Load() const
{
    SStore store;
    std::error_code ec;
    if (!fs::exists(m_storeFile, ec))
        return store;
    std::string strText;
    if (!ReadWhole(m_storeFile, strText))
    {
        g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::Load(): cannot read %s", m_storeFile.c_str());
        return store;
    }
    cJSON* pRoot = cJSON_Parse(strText.c_str());
    double fNextId = 1, fBadge = 0;
    const cJSON* pList = cJSON_GetObjectItemCaseSensitive(pRoot, "notifications");
    if (!cJSON_IsObject(pRoot) || !cJSON_IsArray(pList) || !ReadInteger(pRoot, "nextId", 1, kMaxId + 1, fNextId) ||
        !ReadInteger(pRoot, "badge", INT32_MIN, INT32_MAX, fBadge))
    {
        g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::Load(): not a notification file: %s", m_storeFile.c_str());
        cJSON_Delete(pRoot);
        return store;
    }
    store.nNextId = static_cast<uint64_t>(fNextId);
    store.nBadgeNumber = static_cast<int32_t>(fBadge);
    const cJSON* pItem = nullptr;
    cJSON_ArrayForEach(pItem, pList)
    {
        SScheduledNotification entry;
        if (!ReadEntry(pItem, entry))
        {
            g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::Load(): skipped a malformed entry in %s",
                       m_storeFile.c_str());
            continue;
        }
        store.nNextId = std::max(store.nNextId, entry.nId + 1);
        store.entries.push_back(std::move(entry));
    }
    cJSON_Delete(pRoot);
    return store;
}

bool CKeloNotificationsMgr_linux::Save(const SStore& store, const char* szCaller) const
{
    cJSON* pRoot = cJSON_CreateObject();
    cJSON_AddNumberToObject(pRoot, "nextId", static_cast<double>(store.nNextId));
    cJSON_AddNumberToObject(pRoot, "badge", store.nBadgeNumber);
    cJSON* pList = cJSON_AddArrayToObject(pRoot, "notifications");
    for (const SScheduledNotification& entry : store.entries)
        cJSON_AddItemToArray(pList, WriteEntry(entry));
    char* szText = cJSON_Print(pRoot);
    cJSON_Delete(pRoot);
    if (szText == nullptr)
    {
        g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::%s(): cannot print the notification file", szCaller);
        return false;
    }
    const std::string strText = std::string(szText) + "\n";
    cJSON_free(szText);
    std::string strError;
    if (WriteFileAtomically(m_storeFile, strText, strError))
        return true;
    g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::%s(): %s", szCaller, strError.c_str());
    return false;
}
