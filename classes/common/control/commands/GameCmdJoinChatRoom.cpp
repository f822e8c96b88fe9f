/*
 * Makes the first room candidate the current chat and joins it through the shared save.
 */
#include "classes/common/control/commands/GameCmdJoinChatRoom.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/game/CChatMgr.h"

void CGameCmdJoinChatRoom::Execute()
{
    CChatMgr* pChat = CChatMgr::GetInstance();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    // An empty candidate list must end here, as front() needs at least one entry.
    if (pChat == nullptr || pMgr == nullptr || pChat->GetRoomCandidates().empty())
    {
        g_pLogFunc("WARN", "CGameCmdJoinChatRoom::Execute(): no room to join");
        return SetStatus(kFailed, -1);
    }
    CChatData* pRoom = pChat->GetRoomCandidates().front();
    pMgr->SetCurrentChat(pRoom);
    // The last callback uses this command, so it must still exist when the save finishes.
    SaveShared(
        "chat", pRoom, pRoom->GetID(), [pRoom]() { return pRoom->Join(); }, [this]() { SetStatus(kExecuted, -1); });
}
