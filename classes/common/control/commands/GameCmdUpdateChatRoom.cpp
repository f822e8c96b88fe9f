/*
 * Loads the current room again into its own record and, with the refresh flag, follows with a
 * shared save that updates the user count. The save starts only in the callback of a finished
 * load, and the status stays kWaiting until the last step has answered.
 */
#include "classes/common/control/commands/GameCmdUpdateChatRoom.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CGameDataMgr.h"

bool CGameCmdUpdateChatRoom::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_bRefresh = dynamic_cast<const TInitInfo&>(info).refresh;
    return IsInitialised();
}

void CGameCmdUpdateChatRoom::Execute()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CChatData* pRoom = pMgr ? pMgr->GetCurrentChat() : nullptr;
    // A room with an empty id cannot be requested, so it fails like a missing one.
    if (pRoom == nullptr || pRoom->GetID().empty())
    {
        g_pLogFunc("WARN", "CGameCmdUpdateChatRoom::Execute(): no room");
        return SetStatus(kFailed, -1);
    }
    SetStatus(kWaiting, -1);
    WaitFor(pMgr->RequestEntity("chat", CGameDataMgr::kTransientUniverse, pRoom->GetID(), pRoom),
            [this, pRoom](CKeloLatentResult* pLoad)
            {
                if (pLoad == nullptr || pLoad->GetState() != CKeloLatentObject::STATE_DONE)
                    return SetStatus(kFailed, -1);
                // Without the flag the command ends here, with nothing written back.
                if (!m_bRefresh)
                    return SetStatus(kExecuted, -1);
                SaveShared(
                    "chat", pRoom, pRoom->GetID(),
                    [pRoom]()
                    {
                        pRoom->UpdateUserCount();
                        return true;
                    },
                    [this]() { SetStatus(kExecuted, -1); });
            });
}
