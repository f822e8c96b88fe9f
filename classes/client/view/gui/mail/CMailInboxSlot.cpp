/*
 * Fills one row of the mail list from a CMailData, picks the icon that tells its state, and turns
 * taps into opening or ticking. Init sets all of this up; EnterEditMode and LeaveEditMode then
 * switch what OnTapped does. The mail pointer is borrowed, so the row listens to the mailbox and
 * forgets the mail when it is deleted, while its labels keep their text.
 */
#include "classes/client/view/gui/mail/CMailInboxSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MailScreens.h"
#include "classes/client/view/gui/mail/CMailInboxLayer.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMailMgrData.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;
using WidgetBinding::Slot;

CMailInboxSlot::~CMailInboxSlot()
{
    CMailInboxSlot::Release();
}

bool CMailInboxSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    m_pMail = slotInfo.mail;
    // Drops an earlier connection first, so that a repeated Init does not keep the old one;
    // without a mailbox the row listens to nothing.
    m_deleted.Disconnect();
    if (CMailMgrData* pMailbox = MailScreens::Mailbox())
        m_deleted.Connect(pMailbox->m_OnMailDeleted, this, &CMailInboxSlot::OnMailDeleted);
    const CMailData* pMail = m_pMail;
    WidgetBinding::SetText(m_pSubject, pMail != nullptr ? pMail->GetSubject() : std::string());
    WidgetBinding::SetText(m_pSender, pMail != nullptr ? pMail->GetShownFrom() : std::string());
    WidgetBinding::SetText(m_pDate, pMail != nullptr ? pMail->GetDateText() : std::string());
    GameUtils::SetVisible(m_pMailOpen, false);
    GameUtils::SetVisible(m_pMailClose, false);
    // At most one of the four icons shows: gifts win over the envelope, and claimed or read picks
    // the open picture. An unread mail with unclaimed gifts shows just m_pGift. bGifts is true
    // only when there is a mail, which is why the next two lines use pMail without a check.
    const bool bGifts = pMail != nullptr && MailScreens::ShowsGifts(*pMail);
    GameUtils::SetVisible(m_pGift, bGifts && !pMail->IsClaimed());
    GameUtils::SetVisible(m_pGiftOpen, bGifts && pMail->IsClaimed());
    GameUtils::SetVisible(m_pEnvelope, !bGifts && pMail != nullptr && !pMail->IsRead());
    GameUtils::SetVisible(m_pEnvelopeOpen, !bGifts && pMail != nullptr && pMail->IsRead());
    GameUtils::SetVisible(m_pCheckbox, false);
    GameUtils::SetVisible(m_pTick, false);
    m_nIndex = slotInfo.index;
    m_pInbox = slotInfo.inbox;
    m_bNormalMode = true;
    m_bTicked = false;
    m_bShiftedLeft = false;
    return true;
}

void CMailInboxSlot::Release()
{
    if (!IsInitialised())
        return;
    m_pInbox = nullptr;
    m_pMail = nullptr;
    m_deleted.Disconnect();
    CBaseSGBSlot::Release();
}

bool CMailInboxSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    // m_pTick is the mark that follows m_bTicked, while m_pCheckbox is the node shown for as long
    // as edit mode lasts, so "SGSpriteCheckbox" and "checkboxNode" must not be swapped.
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelAsunto", Slot(m_pSubject)},
                                {"SGLabelDe", Slot(m_pSender)},
                                {"SGLabelFecha", Slot(m_pDate)},
                                {"SGSpriteMailOpen", Slot(m_pMailOpen)},
                                {"SGSpriteMailClose", Slot(m_pMailClose)},
                                {"spriteArrow", Slot(m_pArrow)},
                                {"SGSpriteCheckbox", Slot(m_pTick)},
                                {"regalo", Slot(m_pGift)},
                                {"regaloOpen", Slot(m_pGiftOpen)},
                                {"TBX", Slot(m_pEnvelope)},
                                {"TBXOpen", Slot(m_pEnvelopeOpen)},
                                {"checkboxNode", Slot(m_pCheckbox)}});
}

void CMailInboxSlot::OnTapped()
{
    if (m_pInbox == nullptr)
        return;
    if (m_bNormalMode)
    {
        m_pInbox->OpenMail(m_nIndex);
        return;
    }
    // SetTicked does not tell the inbox, so the tap does it, once the new state is set.
    SetTicked(!m_bTicked);
    m_pInbox->UpdateSelectionButtons();
}

void CMailInboxSlot::Shift(bool bIntoEdit)
{
    // Leaving edit mode twice (the rows, then the inbox) must not move a row twice.
    if (m_bShiftedLeft != bIntoEdit)
        return;
    // A row placed at x 100 and just initialised stays there on entering edit mode, goes to 70 on
    // leaving it and back to 100 on entering again.
    m_bShiftedLeft = !bIntoEdit;
    const SGPoint position = getPosition();
    setPosition(SGPoint(position.x + (bIntoEdit ? kEditShift : -kEditShift), position.y));
}

void CMailInboxSlot::EnterEditMode()
{
    Shift(true);
    GameUtils::SetVisible(m_pCheckbox, true);
    GameUtils::SetVisible(m_pArrow, false);
    m_bNormalMode = false;
}

void CMailInboxSlot::LeaveEditMode()
{
    Shift(false);
    GameUtils::SetVisible(m_pCheckbox, false);
    GameUtils::SetVisible(m_pArrow, true);
    m_bNormalMode = true;
    SetTicked(false);
}

void CMailInboxSlot::SetTicked(bool bTicked)
{
    m_bTicked = bTicked;
    GameUtils::SetVisible(m_pTick, bTicked);
}

void CMailInboxSlot::OnMailDeleted(CMailData* pMail)
{
    // Compares addresses only and never reads the mail; from here on GetMail returns null.
    if (pMail != nullptr && pMail == m_pMail)
        m_pMail = nullptr;
}
