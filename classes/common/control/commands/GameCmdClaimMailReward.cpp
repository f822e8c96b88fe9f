/*
 * Pays out a mail's gifts in three steps that must keep their order: grant and note, save the
 * game, then claim the mail on the back end. Init copies what is needed from the mail, so the
 * later steps work from the id and the gift map and not from the mail object. The mailbox's list
 * of granted ids is what links a run to later ones: CanExecute refuses an id found there.
 */
#include "classes/common/control/commands/GameCmdClaimMailReward.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/RecordLookup.h"

std::map<int32_t, int32_t> CGameCmdClaimMailReward::GrantableGifts(const CMailData& mail)
{
    std::map<int32_t, int32_t> gifts;
    // Gifts on a mail sent by a player are logged and dropped, so that one player cannot hand out
    // items to another through this command.
    if (mail.GetType() == CMailData::kPlayerMail)
    {
        if (!mail.GetGifts().empty())
            g_pLogFunc("WARN", "CGameCmdClaimMailReward: mail %s from a player: its gifts are not granted",
                       mail.GetID().c_str());
        return gifts;
    }
    // When a mail wraps an internal one, the inner gifts are used instead of the outer ones; the
    // two are not added together.
    const CMailData& source = mail.GetInternalMail() ? *mail.GetInternalMail() : mail;
    for (const auto& [nKey, nAmount] : source.GetGifts())
    {
        // A gift needs a positive amount and a known shop pack. With pack 5 defined, the gifts {5:
        // 3, 7: 0} give {5: 3}, and the other is logged and skipped.
        if (nAmount > 0 && RecordLookup::FindDef<CShopPackDef>(nKey) != nullptr)
            gifts[nKey] = nAmount;
        else
            g_pLogFunc("WARN", "CGameCmdClaimMailReward: mail %s: gift %d of amount %d skipped", mail.GetID().c_str(),
                       nKey, nAmount);
    }
    return gifts;
}

bool CGameCmdClaimMailReward::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    // Without a mail the id stays empty, which CanExecute later refuses.
    if (const CMailData* pMail = dynamic_cast<const TInitInfo&>(info).mail)
    {
        m_strMailID = pMail->GetID();
        m_bClaimed = pMail->IsClaimed();
        m_gifts = GrantableGifts(*pMail);
    }
    return IsInitialised();
}

int CGameCmdClaimMailReward::CanExecute()
{
    const CMailMgrData* pMailbox = Mailbox();
    if (pMailbox == nullptr || m_strMailID.empty())
        return kCannotExecute;
    // The two tests cover different cases: the flag is the mail's own state as Init saw it, while
    // the mailbox's note also catches gifts that were granted but whose claim did not go through.
    if (m_bClaimed || pMailbox->IsGiftGranted(m_strMailID))
    {
        g_pLogFunc("WARN", "CGameCmdClaimMailReward::CanExecute(): mail %s was claimed already", m_strMailID.c_str());
        return kCannotExecute;
    }
    return kCanExecute;
}

void CGameCmdClaimMailReward::Execute()
{
    CMailMgrData* pMailbox = Mailbox();
    IGameServiceLink& service = IGameServiceLink::Get();
    CGameCmdMgr* pCmdMgr = service.GetCmdMgr();
    if (pMailbox == nullptr || pCmdMgr == nullptr)
        return SetStatus(kFailed, -1);
    SetStatus(kExecuted, -1);
    CGameCmdModifyPlayer::TInitInfo grant;
    grant.mode = CGameCommand::kModeSaveSoon;
    grant.items = m_gifts;
    (void)pCmdMgr->AddCommand<CGameCmdModifyPlayer>(grant);
    // Noted before SaveGame is called, so the save that holds the grant also holds the note; saved
    // apart, a break between them could pay twice or not at all.
    pMailbox->AddGiftGranted(m_strMailID);
    SetStatus(kWaiting, -1);
    WaitFor(service.SaveGame(true), [this](CKeloLatentResult* pSave) { OnSaved(pSave); });
}

void CGameCmdClaimMailReward::OnSaved(CKeloLatentResult* pSave)
{
    CMailMgrData* pMailbox = Mailbox();
    // The mail is claimed only after the save is done, so a failed save does not leave it marked
    // claimed with the gifts lost.
    if (pSave == nullptr || pSave->GetState() != CKeloLatentObject::STATE_DONE || pMailbox == nullptr)
        return SetStatus(kFailed, -1);
    WaitForAnswer(pMailbox->ClaimMail(m_strMailID));
}
