/*
 * Shows one explanatory text and hands the real work to the account creation popup. OnAccept()
 * opens that popup and follows its result in m_create; OnRegistered() then either answers or
 * closes and fails this popup. While m_create is running, both buttons are ignored, so the outcome
 * comes from the creation popup alone.
 */
#include "classes/client/view/gui/account/CAccountMailConfirmPopup.h"

#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/account/CAccountCreatePopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/kit/CMailTextSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "extensions/GUI/SGControlButton.h"

bool CAccountMailConfirmPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!TResultPopup::Init(info))
        return false;
    using AccountPopups::Localize;
    setTouchEnabled(false);
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_ACCOUNT_MAIL_CONFIRM_TITLE##"));
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchScroll;
        (void)m_pList->Init(list);
        // Emptied first, so that the explanation is the only slot in the list.
        m_pList->RemoveAllSlots();
        CMailTextSlot::TSlotInitInfo text;
        text.slotType = CMailTextSlot::kSlotType;
        text.text = Localize("##IDS_EMAIL_REREGISTER_EXPLANATION##");
        text.received = true;
        (void)m_pList->AddSlot(text, false);
    }
    (void)SetupButton(m_pClose, "", nullptr);
    (void)SetupButton(m_pAccept, Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    return true;
}

void CAccountMailConfirmPopup::Release()
{
    // The followed callback captures this popup, so it is cancelled before the base class is
    // released.
    m_create.Cancel();
    TResultPopup::Release();
}

CSceneLayer::TLayerInfo CAccountMailConfirmPopup::GetLayerInfo()
{
    TLayerInfo info;
    info.kind = kKindPopup;
    return info;
}

sg2d::extension::SEL_SGControlHandler CAccountMailConfirmPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                              sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onAccept"))
        return sgcontrol_selector(CAccountMailConfirmPopup::OnAccept);
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CAccountMailConfirmPopup::OnClose);
    return nullptr;
}

bool CAccountMailConfirmPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"vList", Slot(m_pList)},
                                {"closeButton", Slot(m_pClose)},
                                {"aceptarButton", Slot(m_pAccept)}});
}

void CAccountMailConfirmPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // A press counts only while this popup still owes an answer, is not closing and has no
    // creation popup open.
    if (m_create.IsRunning() || IsClosing() || !IsAnswering())
        return;
    // If the creation popup cannot be followed, no callback would come, so the failure is reported
    // at once and this popup does not stay waiting.
    if (!m_create.Follow(
            CAccountCreatePopup::Show(CAccountCreatePopup::TPopupInitInfo()),
            [this](bool bDone, CKeloLatentResult*) { OnRegistered(bDone); }, CScreenCommand::Quiet()))
        OnRegistered(false);
}

void CAccountMailConfirmPopup::OnRegistered(bool bDone)
{
    // The credentials are default-constructed: listeners learn from the answer that registration
    // succeeded, not how to log in.
    if (bDone)
    {
        (void)Answer(KeloServer::CKeloServer::SLoginCredentials(), kPopThis);
        return;
    }
    if (Close(kPopThis))
        FailPending();
}

void CAccountMailConfirmPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    // Closing now would fail the result while the creation popup can still succeed.
    if (m_create.IsRunning())
        return;
    if (Close(kPopThis))
        FailPending();
}
