/*
 * Checks the typed fields, asks the server to change the password and reports the outcome.
 * OnAccept() starts the request in m_awaited, OnChanged() updates the stored login and shows a
 * message, and reading that message answers the popup with an empty string. A refused change
 * leaves the popup open for another try. Both waits capture this popup, so Release() cancels them
 * first.
 */
#include "classes/client/view/gui/account/CChangePasswordPopup.h"

#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

bool CChangePasswordPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!TResultPopup::Init(info))
        return false;
    using AccountPopups::Localize;
    using AccountPopups::SetLabel;
    setTouchEnabled(false);
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_CHANGEPASS_TITLE##"));
    // When a parent answers for the player, the caption asks for the parent's address.
    SetLabel(m_pEmailCaption, AccountPopups::ParentAnswers() ? "##IDS_PARENT_EMAIL_LABEL##" : "##IDS_EMAIL_LABEL##");
    SetLabel(m_pCurrentLabel, "##IDS_LOGIN_CURRENTPASS_LABEL##");
    SetLabel(m_pExplanation, "##IDS_CHANGEPASS_BLABLA##");
    if (m_pEmail != nullptr)
        (void)m_pEmail->Init(AccountPopups::EmailInput("##IDS_DEFAULTEMAIL##"));
    if (m_pCurrent != nullptr)
        (void)m_pCurrent->Init(AccountPopups::PasswordInput());
    m_passwords.Init(AccountPopups::PasswordInput());
    (void)SetupButton(m_pClose, "", nullptr);
    (void)SetupButton(m_pBack, "", nullptr);
    (void)SetupButton(m_pAccept, Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    return true;
}

void CChangePasswordPopup::Release()
{
    m_message.Cancel();
    m_awaited.Cancel();
    TResultPopup::Release();
}

CSceneLayer::TLayerInfo CChangePasswordPopup::GetLayerInfo()
{
    // Starts from the sliding screen's settings and changes only the kind, so the slide is kept.
    TLayerInfo info = SlidingScreenInfo();
    info.kind = kKindPopup;
    return info;
}

sg2d::extension::SEL_SGControlHandler CChangePasswordPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                          sg2d::SGString* pName)
{
    // The spelling "onAcept" is the name compared with the layout's; correcting it on this side
    // alone would leave the button without a handler.
    if (WidgetBinding::Is(pName, "onAcept"))
        return sgcontrol_selector(CChangePasswordPopup::OnAccept);
    if (WidgetBinding::Is(pName, "onClose") || WidgetBinding::Is(pName, "onBack"))
        return sgcontrol_selector(CChangePasswordPopup::OnClose);
    return nullptr;
}

bool CChangePasswordPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The new password fields claim their own names first; only names they do not take reach the
    // table below.
    if (m_passwords.Bind(pName, pNode))
        return true;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"mailLbl", Slot(m_pEmailCaption)},
                                {"input00", Slot(m_pEmail)},
                                {"passActual_lbl", Slot(m_pCurrentLabel)},
                                {"input01", Slot(m_pCurrent)},
                                {"blabla_lbl", Slot(m_pExplanation)},
                                {"closeButton", Slot(m_pClose)},
                                {"aceptarButton", Slot(m_pAccept)},
                                {"atrasButton", Slot(m_pBack)}});
}

void CChangePasswordPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // Besides a running request, an unread success message also blocks a press, since the change
    // has already been made by then.
    if (m_awaited.IsRunning() || m_message.IsWaiting() || IsClosing())
        return;
    const std::string strEmail = AccountPopups::TextOf(m_pEmail);
    const std::string strPassword = m_passwords.GetPassword();
    // The address is judged before the passwords and only the first error is shown, so a bad
    // address hides a password mistake until it is corrected.
    const char* szError = AccountPopups::EmailError(strEmail);
    if (szError == nullptr)
        szError = m_passwords.ChangedPasswordError();
    if (szError != nullptr)
        return AccountPopups::ShowErrorKey(szError);
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (pServer == nullptr)
        return AccountPopups::ShowErrorKey("##IDS_CHANGEPASSWORD_INVALID_OLD_PASSWORD##");
    // The address and new password are captured by value, so OnChanged() stores exactly what was
    // sent even if the fields were edited meanwhile.
    AccountPopups::Await(
        m_awaited,
        pServer->ChangeUserEmailAuth(strEmail.c_str(), strPassword.c_str(), AccountPopups::TextOf(m_pCurrent).c_str()),
        [this, strEmail, strPassword](bool bDone, CKeloLatentResult*) { OnChanged(bDone, strEmail, strPassword); });
}

void CChangePasswordPopup::OnChanged(bool bDone, const std::string& strEmail, const std::string& strPassword)
{
    // Every failure gets the wrong-password text, whatever its cause, and the result stays
    // pending.
    if (!bDone)
        return AccountPopups::ShowErrorKey("##IDS_CHANGEPASSWORD_INVALID_OLD_PASSWORD##");
    // Done before the message is shown, so the stored login is already up to date if the player
    // never confirms it.
    KeepCredentials(strEmail, strPassword);
    (void)m_message.Show(AccountPopups::Localize("##IDS_CHANGEPASSWORD_OK##"),
                         [this] { (void)Answer(std::string(), kPopTop); });
}

void CChangePasswordPopup::KeepCredentials(const std::string& strEmail, const std::string& strPassword)
{
    CGameService* pService = CGameService::GetInstance();
    if (pService == nullptr)
        return;
    CGameService::SCredentials credentials = pService->GetCredentials();
    // Only a stored e-mail login for this same address is touched. The comparison is exact, so an
    // address that differs in letter case counts as another one and keeps its old secret.
    if (credentials.strType != "email" || credentials.strIdentifier != strEmail)
        return;
    // This edits a local copy, so it takes effect only through SetCredentials(); the other fields
    // are passed back as they were.
    credentials.strSecret = strPassword;
    pService->SetCredentials(credentials);
}

void CChangePasswordPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    // Leaving is refused while the request runs, because cancelling it would lose the answer and
    // leave the stored login with the old password.
    if (m_awaited.IsRunning() || IsClosing())
        return;
    if (Close(kPopTop))
        FailPending();
}
