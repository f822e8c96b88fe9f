/*
 * Searches the game world's chat rooms and adds each one found to the chat manager's candidates.
 * Execute sends the filter that CChatData builds, with an empty world name when there is no main
 * record, and OnFound turns the reply's array into room records. A failed reply, or one that is no
 * array, fails the command; an empty array succeeds and adds nothing.
 */
#include "classes/common/control/commands/GameCmdFindChatRoom.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CChatMgr.h"

#include <cjson/cJSON.h>

void CGameCmdFindChatRoom::Execute()
{
    SetStatus(kWaiting, -1);
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    const CMainData* pMain = CommandRecords::Main();
    const std::string strFilter = CChatData::MakeFindFilter(pMain ? pMain->GetGameWorld() : std::string());
    WaitFor(pStorage ? pStorage->FindEntities("chat", strFilter.c_str(), -1, -1, "", "ASC") : nullptr,
            [this](CKeloLatentResult* pFound) { OnFound(pFound); });
}

void CGameCmdFindChatRoom::OnFound(CKeloLatentResult* pFound)
{
    const auto* pReply = static_cast<TKeloLatentResult<std::string>*>(pFound);
    CChatMgr* pChat = CChatMgr::GetInstance();
    // The chat manager is checked before rooms are made, so each new room has a list to go into.
    if (pReply == nullptr || pReply->GetState() != CKeloLatentObject::STATE_DONE || !pReply->GetResult() ||
        pChat == nullptr)
        return SetStatus(kFailed, -1);
    CJson::Ptr json = CJson::Parse(*pReply->GetResult());
    if (!cJSON_IsArray(json.get()))
        return SetStatus(kFailed, -1);
    for (cJSON* pElement = json->child; pElement != nullptr; pElement = pElement->next)
    {
        // Elements that are no objects are skipped without failing the rest.
        if (!cJSON_IsObject(pElement))
            continue;
        auto* pRoom = new CChatData();
        CDataSnapshot::CObjectItemHandler handler(pElement);
        (void)pRoom->LoadFromSnapshot(CGameDataMgr::kTransientUniverse, handler);
        pChat->GetRoomCandidates().push_back(pRoom);
    }
    SetStatus(kExecuted, -1);
}
