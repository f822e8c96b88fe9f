/*
 * Asks for the e-mail and password of an existing account and restarts the game with them. The
 * layout's nodes and button handlers are matched by name, and Init then fills the bound widgets,
 * so binding must be done by the time the base Init returns. Accepting answers true and hands the
 * pair to AccountPopups::RestartWith; closing answers false. A failed check shows an error and
 * leaves the popup open with its answer still pending.
 */
#include "classes/client/view/gui/account/CAccountAssociatePopup.h"

#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/account/CForgotPasswordPopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

bool CAccountAssociatePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!TResultPopup::Init(info))
        return false;
    using AccountPopups::Localize;
    using AccountPopups::SetLabel;
    setTouchEnabled(false);
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_ASSOCACCOUNT_TITLE##"));
    // Decided once, here: a change in the age check while the popup is open does not alter the
    // caption.
    SetLabel(m_pEmailCaption, AccountPopups::ParentAnswers() ? "##IDS_PARENT_EMAIL_LABEL##" : "##IDS_EMAIL_LABEL##");
    SetLabel(m_pPasswordCaption, "##IDS_PASS_LABEL##");
    if (m_pEmail != nullptr)
        (void)m_pEmail->Init(AccountPopups::EmailInput("##IDS_DEFAULTEMAIL##"));
    if (m_pPassword != nullptr)
        (void)m_pPassword->Init(AccountPopups::DefaultPasswordInput());
    (void)SetupButton(m_pRemember, Localize("##IDS_ASSOCACCOUNT_PASSREMEMBER##").c_str(), nullptr);
    (void)SetupButton(m_pClose, "", nullptr);
    (void)SetupButton(m_pAccept, Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    return true;
}

sg2d::extension::SEL_SGControlHandler CAccountAssociatePopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                            sg2d::SGString* pName)
{
    // These names must match the layout's; a name not listed gets no handler.
    if (WidgetBinding::Is(pName, "onAccept"))
        return sgcontrol_selector(CAccountAssociatePopup::OnAccept);
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CAccountAssociatePopup::OnClose);
    if (WidgetBinding::Is(pName, "onRemember"))
        return sgcontrol_selector(CAccountAssociatePopup::OnRemember);
    return nullptr;
}

bool CAccountAssociatePopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"email_lbl", Slot(m_pEmailCaption)},
                                {"input01", Slot(m_pEmail)},
                                {"pass_lbl", Slot(m_pPasswordCaption)},
                                {"input02", Slot(m_pPassword)},
                                {"blabla_lbl", Slot(m_pRemember)},
                                {"closeButton", Slot(m_pClose)},
                                {"aceptarButton", Slot(m_pAccept)}});
}

void CAccountAssociatePopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // A press while the popup is closing, or when no answer is owed, must not begin another
    // restart.
    if (IsClosing() || !IsAnswering())
        return;
    const std::string strEmail = AccountPopups::TextOf(m_pEmail);
    // The e-mail is checked first, so with both fields wrong only its error is shown.
    if (const char* szError = AccountPopups::EmailError(strEmail))
        return AccountPopups::ShowErrorKey(szError);
    // The default text is a hint: taken as the password it would log in with it and forget the guest account.
    if (const char* szError = AccountPopups::TypedPasswordError(m_pPassword))
        return AccountPopups::ShowErrorKey(szError);
    // Only an empty field or the untouched hint has been refused so far; whether the pair opens an
    // account shows when the start-up logs in with it.
    const std::string strPassword = AccountPopups::TextOf(m_pPassword);
    // The popup goes with the scene the restart replaces: the answer is given first, so that its release owes
    // nothing.
    AnswerPending(true);
    // The order matters, as all three are plain strings: the kind of login, then the id, then the
    // password. The kind is "email" here and "internal" in CAccountCreateLoginPasswordPopup.
    AccountPopups::RestartWith({"email", strEmail, strPassword});
}

// Closing is a proper answer here: the waiting caller hears false, not a failed result.
void CAccountAssociatePopup::OnClose(sg2d::SGObject*, unsigned int)
{
    (void)Answer(false, kPopThis);
}

void CAccountAssociatePopup::OnRemember(sg2d::SGObject*, unsigned int)
{
    // The forgotten-password popup is opened without following its result, and this popup's own
    // answer stays pending meanwhile.
    if (IsClosing())
        return;
    CForgotPasswordPopup::Show(CForgotPasswordPopup::TPopupInitInfo());
}
