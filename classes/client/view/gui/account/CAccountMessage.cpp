/*
 * Opens the shared message popup and connects to its accept event only once it is open, replacing
 * any earlier wait.
 */
#include "classes/client/view/gui/account/CAccountMessage.h"

#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/framework/Screens.h"

bool CAccountMessage::Show(const std::string& strText, std::function<void()> onRead)
{
    Cancel();
    CLoginBasicPopup::TBPInitInfo info;
    info.text = strText;
    if (Screens::Open<CLoginBasicPopup>(info) == nullptr)
        return false;
    m_onRead = std::move(onRead);
    m_listener.Connect(CLoginBasicPopup::OnAccepted(), this, &CAccountMessage::OnAccepted);
    return true;
}

void CAccountMessage::Cancel()
{
    m_listener.Disconnect();
    m_onRead = nullptr;
}

void CAccountMessage::OnAccepted(CLoginBasicPopup*)
{
    // Moved out before Cancel() clears it and called last, so the handler may start a new message.
    std::function<void()> onRead = std::move(m_onRead);
    Cancel();
    if (onRead)
        onRead();
}
