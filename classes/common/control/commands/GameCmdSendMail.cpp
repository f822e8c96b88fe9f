/*
 * Sends a mail to a player named by nick, in three steps: Execute looks up the shared profile for
 * the nick, OnRecipient takes the user ID from it and sends the mail, and OnSent notifies the
 * recipient. Init stores and shortens the texts, and Execute filters them for forbidden words. The
 * command stays waiting until a callback sets it to executed or failed.
 */
#include "classes/common/control/commands/GameCmdSendMail.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CSocialNotificationMgr.h"

#include <cjson/cJSON.h>

bool CGameCmdSendMail::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& sendInfo = dynamic_cast<const TInitInfo&>(info);
    m_strRecipientNick = sendInfo.recipientNick;
    m_strSubject = sendInfo.subject;
    // Both texts are cut to their byte limits right after copying, so CanExecute tests the
    // shortened ones.
    m_strText = sendInfo.text;
    (void)GameUtils::CutUtf8(m_strSubject, CMailData::kMaxSubjectBytes, true);
    (void)GameUtils::CutUtf8(m_strText, CMailData::kMaxTextBytes, true);
    return IsInitialised();
}

int CGameCmdSendMail::CanExecute()
{
    return !m_strSubject.empty() && !m_strText.empty() && Mailbox() != nullptr ? kCanExecute : kCannotExecute;
}

// The nick is free text, so the JSON printer writes it instead of it being pasted in raw; a quote
// character would otherwise end the string early.
std::string CGameCmdSendMail::MakeRecipientFilter(const std::string& strUniverse, const std::string& strNick)
{
    std::string strFilter = "{\"universe\":";
    CJsonPrinter::AppendString(strFilter, strUniverse);
    strFilter += ",\"nick\":";
    CJsonPrinter::AppendString(strFilter, strNick);
    return strFilter + "}";
}

void CGameCmdSendMail::Execute()
{
    SetStatus(kWaiting, -1);
    IGameLocalization& localization = IGameLocalization::Get();
    (void)localization.ReplaceForbiddenWords(m_strSubject);
    (void)localization.ReplaceForbiddenWords(m_strText);
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    const CMainData* pMain = CommandRecords::Main();
    const std::string strFilter =
        MakeRecipientFilter(pMain ? pMain->GetGameWorld() : std::string(), m_strRecipientNick);
    WaitFor(pStorage ? pStorage->FindEntities("sharedProfile", strFilter.c_str(), -1, -1, "", "ASC") : nullptr,
            [this](CKeloLatentResult* pFound) { OnRecipient(pFound); });
}

void CGameCmdSendMail::OnRecipient(CKeloLatentResult* pFound)
{
    const auto* pReply = static_cast<TKeloLatentResult<std::string>*>(pFound);
    // A missing, unfinished or empty reply becomes a null tree. The cJSON type tests accept null,
    // so these cases all end in the single failure branch below.
    CJson::Ptr json = pReply && pReply->GetState() == CKeloLatentObject::STATE_DONE && pReply->GetResult()
                          ? CJson::Parse(*pReply->GetResult())
                          : nullptr;
    // An empty array has a null child, which counts as no player found.
    const cJSON* pFirst = cJSON_IsArray(json.get()) ? json->child : nullptr;
    const cJSON* pUser = cJSON_IsObject(pFirst) ? cJSON_GetObjectItemCaseSensitive(pFirst, "userID") : nullptr;
    CMailMgrData* pMailbox = Mailbox();
    if (!cJSON_IsString(pUser) || pUser->valuestring[0] == '\0' || pMailbox == nullptr)
    {
        g_pLogFunc("WARN", "CGameCmdSendMail: no player of that nick");
        return SetStatus(kFailed, -1);
    }
    // Copied out of the JSON tree, which is freed when this method returns, because OnSent still
    // needs the ID.
    m_strRecipientUserID = pUser->valuestring;
    WaitFor(pMailbox->SendMail(m_strRecipientUserID, m_strSubject, m_strText),
            [this](CKeloLatentResult* pSent) { OnSent(pSent); });
}

void CGameCmdSendMail::OnSent(CKeloLatentResult* pSent)
{
    const auto* pMailID = static_cast<TKeloLatentResult<std::string>*>(pSent);
    if (pMailID == nullptr || pMailID->GetState() != CKeloLatentObject::STATE_DONE)
        return SetStatus(kFailed, -1);
    // The mail has already been sent here, so a missing notification manager does not fail the
    // command.
    if (CSocialNotificationMgr* pNotifications = CSocialNotificationMgr::GetInstance())
    {
        CSocialNotificationMgr::SNotification notification;
        notification.receiverId = m_strRecipientUserID;
        notification.type = 1;
        notification.relatedEntityId = pMailID->GetResult() ? *pMailID->GetResult() : std::string();
        (void)pNotifications->SendNotification(notification);
    }
    SetStatus(kExecuted, -1);
}
