/*
 * Sends a chat line to the current room and writes a log entry for it. Init() cuts the text to
 * length, CanExecute() needs a room with an id and some text, and Execute() opens a server batch,
 * starts the shared save of the room, creates the log entity and commits the batch.
 */
#include "classes/common/control/commands/GameCmdChatSendMessage.h"

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CChatLogData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CChatMgr.h"

bool CGameCmdChatSendMessage::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
    {
        // Cut here, so CanExecute() tests the text for emptiness as it will be sent.
        m_strText = dynamic_cast<const TInitInfo&>(info).text;
        (void)GameUtils::CutUtf8(m_strText, CChatMsgData::kMaxTextChars, false);
    }
    return IsInitialised();
}

int CGameCmdChatSendMessage::CanExecute()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CChatData* pRoom = pMgr ? pMgr->GetCurrentChat() : nullptr;
    return pRoom != nullptr && !pRoom->GetID().empty() && !m_strText.empty() ? kCanExecute : kCannotExecute;
}

void CGameCmdChatSendMessage::Execute()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CChatData* pRoom = pMgr ? pMgr->GetCurrentChat() : nullptr;
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    // A non-null pRoom can only come from a non-null pMgr, so the order of these tests lets the
    // last one use pMgr directly.
    if (pRoom == nullptr || pServer == nullptr || pMgr->GetStorageMgr() == nullptr)
        return SetStatus(kFailed, -1);
    (void)pServer->BeginBatch();
    SaveShared(
        "chat", pRoom, pRoom->GetID(),
        [this, pRoom]()
        {
            pRoom->AddMessage(m_strText);
            return true;
        },
        [this]()
        {
            // The chat manager is optional: without it the messages are not synced, but the
            // command still completes.
            if (CChatMgr* pChat = CChatMgr::GetInstance())
                pChat->SyncMessages();
            SetStatus(kExecuted, -1);
        });
    const CMainData* pMain = CommandRecords::Main();
    CChatLogData::TChatLogDataInitInfo logInfo;
    logInfo.message = pRoom->GetMessages().Last();
    // Without a main record the log entry carries an empty universe.
    logInfo.universe = pMain ? pMain->GetGameWorld() : std::string();
    CChatLogData log;
    // The entity is created only when the log record accepts its data; a refusal does not alter
    // the command's status.
    if (log.Init(logInfo))
        (void)pMgr->GetStorageMgr()->CreateEntity("chatLog", &log, nullptr);
    (void)pServer->CommitBatch();
}
