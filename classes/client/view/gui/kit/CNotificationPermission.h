#pragma once

#include <functional>

class Notifications;

// The notification permission every screen that asks for it shares: where it lives, whether the system lets it be
// asked for and refused, and where the player's answer to its question goes, whichever screen asked it.
class CNotificationPermission
{
public:
    // The permission service and who hears the answer; the system manager's own unless set (an empty answer
    // handler and a null service restore them).
    struct SPermission
    {
        Notifications* notifications = nullptr;
        std::function<void(int)> onAnswer;
    };
    static void Set(SPermission permission);

    // The system lets notifications be asked for and refused; without a permission service it does not.
    static bool HasModel();
    // Without a permission to ask for, notifications are always allowed.
    static bool IsAuthorized();
    // Whether the player allowed them, by an answer or as the permission stood when last read.
    static bool WasGranted() { return ms_bGranted; }
    static void SetGranted(bool bGranted) { ms_bGranted = bGranted; }

    // Hears each answer before the permission's handler (the settings' row that asked the question); null for none.
    static void SetQuestionOwner(std::function<void(bool)> onAnswer);
    // The player's answer to the notification question, wherever it was asked.
    static void OnAnswer(bool bAnswer);

private:
    static inline bool ms_bGranted = false;
};
