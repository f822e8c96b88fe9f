/*
 * Builds a chat room on the client, makes it the current one at once and then creates its entity
 * on the back end. The room therefore has no id from the back end until the reply arrives, and the
 * reply must allow for the current room having changed in the meantime.
 */
#include "classes/common/control/commands/GameCmdCreateChatRoom.h"

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CMainData.h"

void CGameCmdCreateChatRoom::Execute()
{
    SetStatus(kWaiting, -1);
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = CommandRecords::Main();
    if (pMgr == nullptr || pMgr->GetStorageMgr() == nullptr)
        return SetStatus(kFailed, -1);
    CChatData::TChatDataInitInfo info;
    // Without a main record the room goes to the default game world.
    info.universe = pMain ? pMain->GetGameWorld() : std::string(CGameDataMgr::kDefaultGameWorld);
    auto* pRoom = new CChatData();
    (void)pRoom->Init(info);
    (void)pRoom->Join();
    // Initialised and joined before this call, so the current room already has the player in it,
    // as does the record sent to the back end below.
    pMgr->SetCurrentChat(pRoom);
    // Only the creator administers the room; every client must rewrite it.
    const SEntityAcl acl{{}, {"ALL"}, {IGameServerInfo::Get().GetLoggedUserId()}};
    WaitFor(pMgr->GetStorageMgr()->CreateEntity("chat", pRoom, &acl),
            [this, pRoom](CKeloLatentResult* pCreated)
            {
                const auto* pID = static_cast<TKeloLatentResult<std::string>*>(pCreated);
                CGameDataMgr* pData = CGameDataMgr::GetInstance();
                if (pID == nullptr || pID->GetState() != CKeloLatentObject::STATE_DONE || !pID->GetResult())
                    return SetStatus(kFailed, -1);
                m_strRoomID = *pID->GetResult();
                // The captured pointer is compared before it is used: if another room became
                // current during the wait, this one may no longer exist and is left alone. The
                // command still keeps the new id for GetRoomID.
                if (pData != nullptr && pData->GetCurrentChat() == pRoom)
                    pRoom->SetID(m_strRoomID);
                SetStatus(kExecuted, -1);
            });
}
