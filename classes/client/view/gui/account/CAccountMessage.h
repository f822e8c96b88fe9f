#pragma once

#include "KeloFramework/classes/core/TEventListener.h"

#include <functional>
#include <string>

class CLoginBasicPopup;

// A message an account popup shows and then waits to be read. The one-message popup is shared and tells every
// listener of every accept, so the wait hears only the first accept after its own message and then stops.
class CAccountMessage
{
public:
    CAccountMessage() = default;
    CAccountMessage(const CAccountMessage&) = delete;
    CAccountMessage& operator=(const CAccountMessage&) = delete;

    // Shows the text (as given); the handler runs once, when it was read. False, nothing waiting, when the message
    // could not be shown.
    bool Show(const std::string& strText, std::function<void()> onRead);
    void Cancel();

    bool IsWaiting() const { return m_listener.IsConnected(); }

private:
    void OnAccepted(CLoginBasicPopup* pPopup);

    TEventListener<CLoginBasicPopup*> m_listener;
    std::function<void()> m_onRead;
};
