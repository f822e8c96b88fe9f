/*
 * Shows one mail picked by its position among the inbox's rows and runs the actions on it. Init
 * stores the inbox and position, and ShowMail then looks the mail up and refills the whole layer;
 * OnUp and OnDown change the position and call it again. Deleting and claiming run as commands
 * whose callbacks close the layer and have the inbox update itself, while replying opens the new
 * mail popup. The mail belongs to the mailbox, so m_pMail goes null when the mail is deleted and
 * the actions check it first.
 */
#include "classes/client/view/gui/mail/CMailOpenLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CMailTextSlot.h"
#include "classes/client/view/gui/kit/MailScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/mail/CMailGiftSlot.h"
#include "classes/client/view/gui/mail/CMailInboxLayer.h"
#include "classes/client/view/gui/mail/CMailInboxSlot.h"
#include "classes/client/view/gui/mail/CMailNewPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/control/commands/GameCmdClaimMailReward.h"
#include "classes/common/control/commands/GameCmdDeleteMail.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMailMgrData.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;
using sg2d::extension::SGControlButton;
using WidgetBinding::Slot;

namespace
{
// Shown and enabled together, or hidden and disabled.
void Offer(SGControlButton* pButton, bool bOffered)
{
    if (pButton == nullptr)
        return;
    pButton->setVisible(bOffered);
    pButton->setEnabled(bOffered);
}

// The titles are set once in Init; ShowMail afterwards only shows or hides the buttons.
void Title(SGControlButton* pButton, const char* szTextId)
{
    if (pButton != nullptr)
        GameUtils::SetButtonTitle(pButton, MailScreens::Localize(szTextId).c_str());
}
} // namespace

CMailOpenLayer::~CMailOpenLayer()
{
    CMailOpenLayer::Release();
}

bool CMailOpenLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const TMOInfo& openInfo = WidgetBinding::InfoAs<TMOInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // The inbox, the position, the deletion listener and the content list must all be ready before
    // ShowMail below, which looks up the row through the first two and adds slots to the list.
    m_pInbox = openInfo.inbox;
    m_nPosition = openInfo.position;
    m_deleted.Disconnect();
    if (CMailMgrData* pMailbox = MailScreens::Mailbox())
        m_deleted.Connect(pMailbox->m_OnMailDeleted, this, &CMailOpenLayer::OnMailDeleted);
    if (m_pContent != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchScroll;
        (void)m_pContent->Init(list);
    }
    Title(m_pDelete, "##IDS_MAIL_ERASE##");
    Title(m_pReply, "##IDS_MAIL_RESPON##");
    Title(m_pClaim, "##IDS_MAIL_CLAIM##");
    ShowMail();
    return true;
}

void CMailOpenLayer::Release()
{
    if (!IsInitialised())
        return;
    // Both callbacks hold this layer, so the commands are cancelled before its members are taken
    // down.
    m_delete.Cancel();
    m_claim.Cancel();
    if (m_pContent != nullptr)
    {
        m_pContent->RemoveAllSlots();
        m_pContent->Release();
    }
    m_pInbox = nullptr;
    m_pMail = nullptr;
    m_deleted.Disconnect();
    CBaseSGBLayer::Release();
}

bool CMailOpenLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGButtonBorrar", Slot(m_pDelete)},
                                {"SGButtonReenviar", Slot(m_pClaim)},
                                {"SGButtonResponder", Slot(m_pReply)},
                                {"m_backBtn", Slot(m_pBack)},
                                {"SGControlButtonUp", Slot(m_pUp)},
                                {"SGControlButtonDown", Slot(m_pDown)},
                                {"SGNodeVlistContenido", Slot(m_pContent)},
                                {"SGLabelEnviadoPor", Slot(m_pSender)},
                                {"SGLabelDe", Slot(m_pFromCaption)},
                                {"SGLabelAsunto", Slot(m_pSubject)},
                                {"SGLabelFecha", Slot(m_pDate)},
                                {"SGSpriteUpPressed", Slot(m_pUpGrey)},
                                {"SGSpriteDownPressed", Slot(m_pDownGrey)},
                                {"regalo", Slot(m_pGift)},
                                {"regaloOpen", Slot(m_pGiftOpen)},
                                {"TBXOpen", Slot(m_pEnvelopeOpen)}});
}

sg2d::extension::SEL_SGControlHandler CMailOpenLayer::onResolveSGBSGControlSelector(SGObject*, SGString* pName)
{
    struct SHandler
    {
        const char* szName;
        sg2d::extension::SEL_SGControlHandler handler;
    };
    // The names must match those the layout uses, odd spellings included: "oDownPressed" has no n,
    // and "onForward" leads to the claim. A name not in the table gives a null handler.
    static const SHandler kHandlers[] = {{"BackCb", sgcontrol_selector(CMailOpenLayer::OnBack)},
                                         {"onUpPressed", sgcontrol_selector(CMailOpenLayer::OnUp)},
                                         {"oDownPressed", sgcontrol_selector(CMailOpenLayer::OnDown)},
                                         {"onDelete", sgcontrol_selector(CMailOpenLayer::OnDelete)},
                                         {"onForward", sgcontrol_selector(CMailOpenLayer::OnClaim)},
                                         {"onReply", sgcontrol_selector(CMailOpenLayer::OnReply)}};
    for (const SHandler& entry : kHandlers)
        if (WidgetBinding::Is(pName, entry.szName))
            return entry.handler;
    return nullptr;
}

THeaderConfig CMailOpenLayer::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(MailScreens::Localize("##IDS_GEN_MAIL##"));
}

std::string CMailOpenLayer::BodyText(const CMailData& mail)
{
    std::string strText = mail.GetText();
    // With an expiry the text gains an empty line and then, in brackets, the caption and the date;
    // an expiry of zero or less leaves the text as it is.
    if (mail.GetExpireAtCustom() > 0)
        strText += "\n\n(" + MailScreens::Localize("##IDS_MAIL_EXPIRATION_DATE##") + " " +
                   CMailData::DateText(mail.GetExpireAtCustom()) + ")";
    return strText;
}

void CMailOpenLayer::ShowMail()
{
    // The mail is looked up again on each call, since the position may have changed. A missing
    // inbox, row or mail all end in the null case below.
    CMailInboxSlot* pRow = m_pInbox != nullptr ? m_pInbox->GetSlot(m_nPosition) : nullptr;
    m_pMail = pRow != nullptr ? pRow->GetMail() : nullptr;
    // The layer is reused from mail to mail, so what the previous one left is hidden first and its
    // slots removed; the code below then only turns on what this mail needs.
    Offer(m_pClaim, false);
    Offer(m_pDelete, false);
    GameUtils::SetVisible(m_pGift, false);
    GameUtils::SetVisible(m_pGiftOpen, false);
    GameUtils::SetVisible(m_pEnvelopeOpen, false);
    if (m_pContent != nullptr)
        m_pContent->RemoveAllSlots();
    if (m_pMail == nullptr)
    {
        g_pLogFunc("WARN", "CMailOpenLayer::ShowMail(): no mail at position %d", m_nPosition);
        Offer(m_pReply, false);
        return;
    }
    const CMailData& mail = *m_pMail;
    const bool bPlayerMail = mail.GetType() == CMailData::kPlayerMail;
    if (m_pSender != nullptr)
    {
        m_pSender->SetText(mail.GetShownFrom());
        m_pSender->SetProfileKeys(mail.GetFromUserID(), mail.GetFromUserDataID());
        // Only another player's name opens a profile.
        m_pSender->SetLinkMode(bPlayerMail ? CShadowLabel::kNick : CShadowLabel::kPlainText);
    }
    WidgetBinding::SetText(m_pFromCaption, MailScreens::Localize("##IDS_MAIL_COMPOSE_FROM##"));
    WidgetBinding::SetText(m_pSubject, mail.GetSubject());
    WidgetBinding::SetText(m_pDate, mail.GetDateText());

    CMailTextSlot::TSlotInitInfo text;
    text.slotType = CMailTextSlot::kSlotType;
    text.text = BodyText(mail);
    text.received = true;
    if (m_pContent != nullptr)
        (void)m_pContent->AddSlot(text, false);
    const bool bGifts = MailScreens::ShowsGifts(mail);
    if (bGifts)
    {
        // Unclaimed gifts offer the claim and no deletion; once they are claimed the delete button
        // takes its place.
        Offer(mail.IsClaimed() ? m_pDelete : m_pClaim, true);
        GameUtils::SetVisible(mail.IsClaimed() ? m_pGiftOpen : m_pGift, true);
        CMailGiftSlot::TSlotInitInfo gifts;
        gifts.slotType = CMailGiftSlot::kSlotType;
        // With gifts under the ids 4, 7, 9, 12 and 15 the slot gets 4, 7 and 9. With fewer than
        // kShownGifts the loop stops at the end of the gifts and the other entries keep their
        // initial value.
        auto it = mail.GetGifts().begin();
        for (int i = 0; i < kShownGifts && it != mail.GetGifts().end(); ++i, ++it)
            gifts.giftIDs[static_cast<size_t>(i)] = it->first;
        if (m_pContent != nullptr)
            (void)m_pContent->AddSlot(gifts, false);
    }
    else
    {
        if (!mail.GetGifts().empty())
            g_pLogFunc("WARN", "CMailOpenLayer::ShowMail(): gifts of player mail %s ignored", mail.GetID().c_str());
        Offer(m_pDelete, true);
        // Uses the read state from before MarkRead below, so a mail that is still unread when
        // shown gets no open envelope this time.
        GameUtils::SetVisible(m_pEnvelopeOpen, mail.GetInternalMail() != nullptr && mail.IsRead());
    }
    if (!mail.IsRead())
        MailScreens::MarkRead(mail.GetID());

    // m_pInbox needs no check here: the mail was found through it, and without a mail the method
    // has already returned.
    const int nRows = m_pInbox->GetSlotCount();
    // Up leads to higher positions and down to lower ones. With 5 rows, down is disabled at
    // position 0 and up at position 4, as 4 + 1 equals 5; with a single row both are. The grey
    // sprites follow the same two tests.
    if (m_pDown != nullptr)
        m_pDown->setEnabled(m_nPosition != 0);
    if (m_pUp != nullptr)
        m_pUp->setEnabled(m_nPosition + 1 != nRows);
    GameUtils::SetVisible(m_pDownGrey, m_nPosition == 0);
    GameUtils::SetVisible(m_pUpGrey, m_nPosition == nRows - 1);
    Offer(m_pReply, bPlayerMail);
}

void CMailOpenLayer::Close()
{
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}

void CMailOpenLayer::OnBack(SGObject*, unsigned int)
{
    // Copied before Close, because removing the layer may run Release, which sets m_pInbox to
    // null; after Close only the local copy is used.
    CMailInboxLayer* pInbox = m_pInbox;
    Close();
    if (pInbox != nullptr)
        pInbox->ReadPage();
}

void CMailOpenLayer::OnUp(SGObject*, unsigned int)
{
    // The range is not checked here: ShowMail disables the up button at the last row, and the down
    // button at position 0 for OnDown.
    ++m_nPosition;
    ShowMail();
}

void CMailOpenLayer::OnDown(SGObject*, unsigned int)
{
    --m_nPosition;
    ShowMail();
}

void CMailOpenLayer::OnDelete(SGObject*, unsigned int)
{
    if (m_pMail == nullptr || m_delete.IsRunning())
        return;
    CGameCmdDeleteMail::TInitInfo erase;
    // The command gets the id and not the pointer, as the mail itself is gone once its deletion
    // starts.
    erase.mailIDs = {m_pMail->GetID()};
    // No wait popup; a refused deletion says nothing, a failed one logs and shows the error popup.
    (void)m_delete.Run<CGameCmdDeleteMail>(
        MailScreens::Unwatched(erase),
        [this](bool bDone, CKeloLatentResult*)
        {
            if (!bDone)
            {
                g_pLogFunc("WARN", "CMailOpenLayer::OnDelete(): the mail was not deleted");
                ScreenCommands::ShowError();
                return;
            }
            // Taken before Close for the same reason as in OnBack. The inbox is refreshed only
            // after a deletion that succeeded; a failed one has left the layer open above.
            CMailInboxLayer* pInbox = m_pInbox;
            Close();
            if (pInbox != nullptr)
                pInbox->Refresh();
        },
        CScreenCommand::Quiet());
}

void CMailOpenLayer::OnClaim(SGObject*, unsigned int)
{
    // Repeats the conditions under which ShowMail offers the claim button, and ignores a tap while
    // a claim is running.
    if (m_pMail == nullptr || m_pMail->IsClaimed() || !MailScreens::ShowsGifts(*m_pMail) || m_claim.IsRunning())
        return;
    CGameCmdClaimMailReward::TInitInfo claim;
    claim.mail = m_pMail;
    CScreenCommand::TOptions options;
    options.waitPopup = false;
    // Input is held back without a wait popup; IsBlockingInput reports this state for as long as
    // the command keeps it.
    options.blockCity = true;
    // A refused claim (its gifts granted already) ends as a failed one, without leaving input blocked.
    if (!m_claim.Run<CGameCmdClaimMailReward>(
            MailScreens::Unwatched(claim), [this](bool bDone, CKeloLatentResult*) { OnClaimEnded(bDone); }, options))
        g_pLogFunc("WARN", "CMailOpenLayer::OnClaim(): the claim of mail %s was refused", m_pMail->GetID().c_str());
}

void CMailOpenLayer::OnClaimEnded(bool bDone)
{
    // After a failed claim the layer stays open on the same mail, and the claim can be tried
    // again.
    if (!bDone)
        return;
    CMailInboxLayer* pInbox = m_pInbox;
    Close();
    if (pInbox != nullptr)
        pInbox->ReadPage();
}

void CMailOpenLayer::OnReply(SGObject*, unsigned int)
{
    // Hands over GetFrom and not the shown name, so that the popup can send to the whole nick even
    // when its field shows it cut. The prefix is added each time: "Hello" becomes "RE:Hello", and
    // a reply to that "RE:RE:Hello".
    if (m_pMail == nullptr || m_pMail->GetType() != CMailData::kPlayerMail)
        return;
    (void)Screens::Open<CMailNewPopup>({m_pMail->GetFrom(), "RE:" + m_pMail->GetSubject()});
}

void CMailOpenLayer::OnMailDeleted(CMailData* pMail)
{
    // From here on delete, claim and reply do nothing until ShowMail finds another mail; the
    // position stays as it was.
    if (pMail != nullptr && pMail == m_pMail)
        m_pMail = nullptr;
}
