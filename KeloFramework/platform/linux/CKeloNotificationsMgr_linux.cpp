/*
 * Keeps the scheduled notifications and the badge number together in one JSON file. A change takes
 * a copy of the whole store from Current, edits it and hands it to Keep, which saves at once or,
 * when waiting is allowed and a save batch is open, parks it in m_pHeld until WriteHeld runs.
 * While m_pHeld is set the file is behind it, so reads and changes must start from Current and not
 * from Load. Otherwise the file is read again for each call.
 */
#include "KeloFramework/platform/linux/CKeloNotificationsMgr_linux.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloSafeFile.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

// The whole content of the file. The next id is stored beside the entries, so cancelling a
// notification does not free its id for reuse.
struct CKeloNotificationsMgr_linux::SStore
{
    uint64_t nNextId = 1;
    int32_t nBadgeNumber = 0;
    std::vector<SScheduledNotification> entries;
    // The file holds exactly this: read whole, or missing while this is empty.
    bool bAsOnDisk = false;
};

namespace
{
const char* const kStoreFileName = "notifications.json";
const char* const kDefaultSound = "default";
// Ids stay exact in a JSON number up to 2^53.
const double kMaxId = 9007199254740992.0;

// The device's time zone: TZ when set, else the zone /etc/localtime points at, else UTC.
std::string DeviceTimeZone()
{
    const char* szTz = std::getenv("TZ");
    // A leading colon is a permitted form of TZ; it is dropped so that the bare zone name is
    // stored, as in ":Europe/Paris" to "Europe/Paris".
    if (szTz && szTz[0] != '\0')
        return szTz[0] == ':' ? szTz + 1 : szTz;
    // With an error code, an /etc/localtime that is missing or not a link falls through to UTC
    // instead of throwing.
    std::error_code ec;
    const std::string strTarget = fs::read_symlink("/etc/localtime", ec).string();
    const size_t nPos = strTarget.find("zoneinfo/");
    // A link to "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris".
    if (!ec && nPos != std::string::npos)
        return strTarget.substr(nPos + std::strlen("zoneinfo/"));
    return "UTC";
}

// Accepts a finite whole number from fMin to fMax, which lets callers cast it to an integer type
// without loss. fOut counts only when this returns true: 1.5 is written to it and then refused.
bool ReadInteger(const cJSON* pObject, const char* szKey, double fMin, double fMax, double& fOut)
{
    const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
    if (!CJson::IsNumber(pItem) || !std::isfinite(pItem->valuedouble))
        return false;
    fOut = pItem->valuedouble;
    return fOut == std::floor(fOut) && fOut >= fMin && fOut <= fMax;
}

bool ReadText(const cJSON* pObject, const char* szKey, std::string& strOut)
{
    const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
    if (!CJson::IsString(pItem))
        return false;
    strOut = pItem->valuestring;
    return true;
}

// All six keys are required. The texts are read straight into the entry, so it may be partly
// filled when this returns false, and the caller must drop it.
bool ReadEntry(const cJSON* pItem, CKeloNotificationsMgr_linux::SScheduledNotification& entry)
{
    double fId = 0, fFireTime = 0, fBadge = 0;
    if (!CJson::IsObject(pItem) || !ReadInteger(pItem, "id", 1, kMaxId, fId) ||
        !ReadInteger(pItem, "fireTime", -kMaxId, kMaxId, fFireTime) ||
        !ReadInteger(pItem, "badge", INT32_MIN, INT32_MAX, fBadge) || !ReadText(pItem, "text", entry.strText) ||
        !ReadText(pItem, "timeZone", entry.strTimeZone) || !ReadText(pItem, "sound", entry.strSound))
        return false;
    entry.nId = static_cast<uint64_t>(fId);
    entry.nFireTime = static_cast<int64_t>(fFireTime);
    entry.nBadgeNumber = static_cast<int32_t>(fBadge);
    return true;
}

// Must write the same keys that ReadEntry asks for, or the entry is skipped at the next load. The
// caller owns the returned item; Save gives it to the list, which is freed with the root.
cJSON* WriteEntry(const CKeloNotificationsMgr_linux::SScheduledNotification& entry)
{
    cJSON* pItem = cJSON_CreateObject();
    cJSON_AddNumberToObject(pItem, "id", static_cast<double>(entry.nId));
    cJSON_AddStringToObject(pItem, "text", entry.strText.c_str());
    cJSON_AddNumberToObject(pItem, "fireTime", static_cast<double>(entry.nFireTime));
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

CKeloNotificationsMgr_linux::CKeloNotificationsMgr_linux() = default;

CKeloNotificationsMgr_linux::~CKeloNotificationsMgr_linux()
{
    (void)WriteHeld();
    // The callback given to Hold captures this, so it is withdrawn before the object goes. The
    // held store has been written just above.
    CKeloSaveBatch::Drop(this);
    if (m_bIsOk)
        Release();
}

void CKeloNotificationsMgr_linux::ScheduleNotification(const std::string& strText, int64_t nFireTime)
{
    const fs::path file = GetStoreFile();
    SStore store = Current(file);
    if (static_cast<double>(store.nNextId) > kMaxId)
    {
        g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::ScheduleNotification(): no notification id left in %s",
                   file.c_str());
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
    // Copied rather than moved, because the log line below still needs the entry after the store
    // has been handed on.
    store.entries.push_back(entry);
    if (!Keep(file, std::move(store), "ScheduleNotification"))
        return;
    g_pLogFunc("INFO",
               "CKeloNotificationsMgr_linux::ScheduleNotification(): notification %llu at %lld (%s), badge %d: %s",
               static_cast<unsigned long long>(entry.nId), static_cast<long long>(entry.nFireTime),
               entry.strTimeZone.c_str(), entry.nBadgeNumber, entry.strText.c_str());
}

void CKeloNotificationsMgr_linux::CancelAllNotifications()
{
    const fs::path file = GetStoreFile();
    SStore store = Current(file);
    // Taken before the list is cleared, for the log. A store that differs from the file, because
    // it is held or the file was damaged, is written even when the count is 0.
    const size_t nCount = store.entries.size();
    // Nothing scheduled and no badge: the file stays as it is.
    const bool bChange = !store.bAsOnDisk || nCount != 0 || store.nBadgeNumber != 0;
    // The next id is left alone: after cancelling 1, 2 and 3, the next notification is 4.
    store.entries.clear();
    store.nBadgeNumber = 0;
    // With no change Keep is not called, and that counts as success.
    if (!bChange || Keep(file, std::move(store), "CancelAllNotifications"))
        g_pLogFunc("INFO", "CKeloNotificationsMgr_linux::CancelAllNotifications(): cancelled %zu notification(s)",
                   nCount);
}

std::vector<CKeloNotificationsMgr_linux::SScheduledNotification>
CKeloNotificationsMgr_linux::GetScheduledNotifications() const
{
    // Includes changes still held for a batch, so a caller sees what it has just scheduled.
    return Current(GetStoreFile()).entries;
}

bool CKeloNotificationsMgr_linux::CancelNotification(uint64_t nId)
{
    const fs::path file = GetStoreFile();
    SStore store = Current(file);
    const auto it = std::find_if(store.entries.begin(), store.entries.end(),
                                 [nId](const SScheduledNotification& entry) { return entry.nId == nId; });
    if (it == store.entries.end())
    {
        g_pLogFunc("WARN", "CKeloNotificationsMgr_linux::CancelNotification(): no notification %llu",
                   static_cast<unsigned long long>(nId));
        return false;
    }
    store.entries.erase(it);
    // The last argument rules out waiting, so true means the file has been written. Changes held
    // earlier go with it, since the store began as a copy of them.
    if (!Keep(file, std::move(store), "CancelNotification", false))
        return false;
    g_pLogFunc("INFO", "CKeloNotificationsMgr_linux::CancelNotification(): cancelled notification %llu",
               static_cast<unsigned long long>(nId));
    return true;
}

int32_t CKeloNotificationsMgr_linux::GetApplicationBadgeNumber() const
{
    return Current(GetStoreFile()).nBadgeNumber;
}

bool CKeloNotificationsMgr_linux::SetApplicationBadgeNumber(int32_t nBadgeNumber)
{
    const fs::path file = GetStoreFile();
    SStore store = Current(file);
    // The value is stored as given, negative ones included, and written at once even inside a
    // batch.
    store.nBadgeNumber = nBadgeNumber;
    return Keep(file, std::move(store), "SetApplicationBadgeNumber", false);
}

fs::path CKeloNotificationsMgr_linux::GetStoreFile() const
{
    return CKeloPlatformPaths::GetUserDataDir() / kStoreFileName;
}

CKeloNotificationsMgr_linux::SStore CKeloNotificationsMgr_linux::Current(const fs::path& file) const
{
    // Gives a copy either way, so an edit has no effect until it is passed to Keep.
    return m_pHeld ? *m_pHeld : Load(file);
}

// Takes the edited store and returns whether it was kept. Only a caller that leaves bMayWait on
// can have its write delayed.
bool CKeloNotificationsMgr_linux::Keep(const fs::path& file, SStore store, const char* szCaller, bool bMayWait)
{
    // The edited store no longer matches the file. Without this, an emptied store held for a batch
    // could look like one that needs no write.
    store.bAsOnDisk = false;
    if (!bMayWait || !CKeloSaveBatch::IsOpen())
    {
        // The held copy is out of date now: the store being saved was built from it and has its
        // changes.
        m_pHeld.reset();
        return Save(file, store, szCaller);
    }
    // Replaces an earlier held store without losing its changes, because Current handed that one
    // out as the starting point. Many changes in a batch thus end in one write.
    m_pHeld = std::make_unique<SStore>(std::move(store));
    CKeloSaveBatch::Hold(this, [this] { return WriteHeld(); });
    // True here means kept in memory; the write comes later and may still fail in WriteHeld.
    return true;
}

bool CKeloNotificationsMgr_linux::WriteHeld()
{
    // Normal inside a batch: an immediate save clears m_pHeld but leaves the callback registered.
    if (!m_pHeld)
        return true;
    // Moved out first, so m_pHeld is empty whatever Save returns and a second call does not write
    // again.
    const std::unique_ptr<SStore> pHeld = std::move(m_pHeld);
    return Save(GetStoreFile(), *pHeld, "WriteHeld");
}

// A missing file is an empty store; a damaged one is logged and read as far as it makes sense, and the next
// change replaces it.
CKeloNotificationsMgr_linux::SStore CKeloNotificationsMgr_linux::Load(const fs::path& file)
{
    SStore store;
    std::string strText;
    CKeloSafeFile::RemoveLeftovers(file);
    const CKeloSafeFile::EReadResult eRead = CKeloSafeFile::Read(file, strText);
    if (eRead == CKeloSafeFile::EReadResult::Missing)
    {
        store.bAsOnDisk = true;
        return store;
    }
    // An unreadable file also gives an empty store, but bAsOnDisk stays false, unlike for a
    // missing one.
    if (eRead != CKeloSafeFile::EReadResult::Read)
    {
        g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::Load(): cannot read %s", file.c_str());
        return store;
    }
    const CJson::Ptr pRoot = CJson::Parse(strText);
    double fNextId = 1, fBadge = 0;
    // Looked up before the root is checked: cJSON returns null for a null object, and the array
    // test below then fails.
    const cJSON* pList = cJSON_GetObjectItemCaseSensitive(pRoot.get(), "notifications");
    // The top level is all or nothing: a fault here gives an empty store with ids starting at 1,
    // while a bad entry further down costs that entry alone.
    if (!CJson::IsObject(pRoot.get()) || !CJson::IsArray(pList) ||
        !ReadInteger(pRoot.get(), "nextId", 1, kMaxId + 1, fNextId) ||
        !ReadInteger(pRoot.get(), "badge", INT32_MIN, INT32_MAX, fBadge))
    {
        g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::Load(): not a notification file: %s", file.c_str());
        return store;
    }
    store.nNextId = static_cast<uint64_t>(fNextId);
    store.nBadgeNumber = static_cast<int32_t>(fBadge);
    store.bAsOnDisk = true;
    const cJSON* pItem = nullptr;
    cJSON_ArrayForEach(pItem, pList)
    {
        SScheduledNotification entry;
        if (!ReadEntry(pItem, entry))
        {
            g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::Load(): skipped a malformed entry in %s", file.c_str());
            // The skipped entry is still in the file, so the two differ and the next cancel-all
            // rewrites it.
            store.bAsOnDisk = false;
            continue;
        }
        // Keeps new ids above those in the list even when the stored number lags: with a next id
        // of 3 and an entry 7, it becomes 8.
        store.nNextId = std::max(store.nNextId, entry.nId + 1);
        store.entries.push_back(std::move(entry));
    }
    return store;
}

// Writes the whole store each time, never a part. szCaller goes into the log, so a failure names
// the operation that wanted the change.
bool CKeloNotificationsMgr_linux::Save(const fs::path& file, const SStore& store, const char* szCaller)
{
    const CJson::Ptr pRoot(cJSON_CreateObject());
    cJSON_AddNumberToObject(pRoot.get(), "nextId", static_cast<double>(store.nNextId));
    cJSON_AddNumberToObject(pRoot.get(), "badge", store.nBadgeNumber);
    cJSON* pList = cJSON_AddArrayToObject(pRoot.get(), "notifications");
    // A root that could not be created shows up here too, since cJSON returns null when adding to
    // a null object.
    if (pList == nullptr)
    {
        g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::%s(): cannot build the notification file", szCaller);
        return false;
    }
    for (const SScheduledNotification& entry : store.entries)
        cJSON_AddItemToArray(pList, WriteEntry(entry));
    if (CKeloSafeFile::WriteAtomically(file, CJsonPrinter::Print(pRoot.get(), true) + "\n"))
        return true;
    // Nothing is retried: the caller gets false and the next call reads the file again.
    g_pLogFunc("ERROR", "CKeloNotificationsMgr_linux::%s(): change not kept: cannot write %s", szCaller, file.c_str());
    return false;
}
