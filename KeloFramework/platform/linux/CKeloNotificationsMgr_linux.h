#pragma once

#include "KeloFramework/classes/notifications/CKeloNotificationsMgr.h"

#include <filesystem>
#include <memory>
#include <vector>

// The Linux scheduler: keeps the scheduled notifications in a file of the user data folder, so that they outlive
// the process and can be listed and withdrawn by a later run, and logs each one as it is scheduled.
class CKeloNotificationsMgr_linux : public CKeloNotificationsMgr
{
public:
    // One scheduled notification as the system keeps it.
    struct SScheduledNotification
    {
        uint64_t nId = 0;
        std::string strText;
        int64_t nFireTime = 0;
        std::string strTimeZone;
        // The application's badge number when it was scheduled, plus 1.
        int32_t nBadgeNumber = 0;
        std::string strSound;
    };

    // A new scheduler, already initialised; the caller owns it.
    static std::unique_ptr<CKeloNotificationsMgr_linux> Create();
    ~CKeloNotificationsMgr_linux() override;

    void ScheduleNotification(const std::string& strText, int64_t nFireTime) override;
    void CancelAllNotifications() override;

    // Every scheduled notification, in the order they were scheduled.
    std::vector<SScheduledNotification> GetScheduledNotifications() const;
    // Withdraws one notification; false when none has that id or the change cannot be kept.
    [[nodiscard]] bool CancelNotification(uint64_t nId);

    int32_t GetApplicationBadgeNumber() const;
    [[nodiscard]] bool SetApplicationBadgeNumber(int32_t nBadgeNumber);

    // The file holding the scheduled notifications, in the user data folder (made when missing).
    std::filesystem::path GetStoreFile() const;

private:
    struct SStore;

    CKeloNotificationsMgr_linux();

    // The notifications as they stand: those a save batch holds, else the file's.
    SStore Current(const std::filesystem::path& file) const;
    // Saves the changed notifications, or, when the caller may wait and a save batch (CKeloSaveBatch) is open, holds
    // them for the batch's end; a save at once takes the held ones with it.
    [[nodiscard]] bool Keep(const std::filesystem::path& file, SStore store, const char* szCaller,
                            bool bMayWait = true);
    [[nodiscard]] bool WriteHeld();
    static SStore Load(const std::filesystem::path& file);
    [[nodiscard]] static bool Save(const std::filesystem::path& file, const SStore& store, const char* szCaller);

    std::unique_ptr<SStore> m_pHeld;
};
