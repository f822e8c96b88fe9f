#pragma once

#include "KeloFramework/classes/core/TEvent.h"

#include <string>

// The process's default notification centre: platform code posts named notifications with the object that sent
// them; listeners connect to the signal and pick the names they want.
class CKeloNotificationCenter
{
public:
    struct SNotification
    {
        std::string strName;
        const void* pObject = nullptr;
    };

    static TEvent<const SNotification&>& GetSignal();
    static void Post(const std::string& strName, const void* pObject);
};
