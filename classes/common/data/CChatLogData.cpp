/*
 * Turns one chat line into a log entry for saving. Init copies the text and the universe, while
 * the time and the sender are asked of the server only in SaveToSnapshot.
 */
#include "classes/common/data/CChatLogData.h"

#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CChatMsgData.h"

bool CChatLogData::Init(const TInitInfo& info)
{
    const auto* pInfo = dynamic_cast<const TChatLogDataInitInfo*>(&info);
    // Fails without a message and leaves the fields untouched. The pointer is used only during
    // this call, so the line need not outlive it.
    if (pInfo == nullptr || pInfo->message == nullptr)
        return false;
    m_strMessage = pInfo->message->GetText();
    m_strUniverse = pInfo->universe;
    return true;
}

bool CChatLogData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    IGameServerInfo& server = IGameServerInfo::Get();
    handler.SaveProperty("time", static_cast<int>(server.GetServerTime()));
    handler.SaveProperty("senderUserId", server.GetLoggedUserId().c_str());
    handler.SaveProperty("message", m_strMessage.c_str());
    handler.SaveProperty("universe", m_strUniverse.c_str());
    return true;
}

bool CChatLogData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler&)
{
    return false;
}
