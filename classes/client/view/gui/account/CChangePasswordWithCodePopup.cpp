/*
 * Sets a new password on an e-mail account with the help of a mailed code. Init fills the labels
 * and fields, OnAccept checks the passwords and sends the request, and OnReset takes the server's
 * result. On success the local login data are updated and a message is shown; once it is read,
 * OnChangedRead answers the popup and restarts with the new credentials. Closing or cancelling
 * fails the pending result instead. The request and the message both call back into this object,
 * so Release has to cancel them.
 */
#include "classes/client/view/gui/account/CChangePasswordWithCodePopup.h"

#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

namespace
{
// Gives a text key for the two errors that have their own wording. Any other code gives nullptr,
// among them the -1 that OnAccept passes when there is no result, and OnReset then shows "Unknown
// Error".
const char* ResetErrorKey(int nError)
{
    switch (nError)
    {
    case KeloServer::HTTP_UNAUTHORIZED:
        return "##IDS_CHANGEPASSWORDWITHCODE_INCORRECT_CODE##";
    case KeloServer::HTTP_NOT_FOUND:
        return "##IDS_VALIDATIONCODE_EXPIRED##";
    default:
        return nullptr;
    }
}
} // namespace

bool CChangePasswordWithCodePopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popupInfo = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    using AccountPopups::Localize;
    using AccountPopups::SetLabel;
    m_strEmail = popupInfo.email;
    m_bSlide = popupInfo.slide;
    m_bChanged = false;
    setTouchEnabled(false);
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_CHANGEPASSWORDWITHCODE_TITLE##"));
    WidgetBinding::SetText(m_pCodeLabel, Localize("##IDS_CHANGEPASSWORDWITHCODE_CODELABEL##"));
    SetLabel(m_pExplanation, "##IDS_CHANGEPASSWORDWITHCODE_DESC##");
    CSGBTextInput::STIInitInfo code = AccountPopups::CodeInput();
    if (m_pCode != nullptr)
        (void)m_pCode->Init(code);
    // The password fields keep the code's character filter.
    CSGBTextInput::STIInitInfo password = AccountPopups::PasswordInput();
    password.filterMode = code.filterMode;
    m_passwords.Init(password);
    (void)SetupButton(m_pClose, "", nullptr);
    (void)SetupButton(m_pAccept, Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    // The resolver below knows no name for the cancel button, so its handler and target are set
    // here.
    CCustomButton::Setup(m_pCancel, "##IDS_BT_CANCEL##", true,
                         sgcontrol_selector(CChangePasswordWithCodePopup::OnCancel), this);
    return true;
}

void CChangePasswordWithCodePopup::Release()
{
    // Both hold lambdas that capture this, so they are cancelled before the base class lets go of
    // the popup. The destructor calls Release too, so a second run must do no harm.
    m_message.Cancel();
    m_awaited.Cancel();
    TResultPopup::Release();
}

CSceneLayer::TLayerInfo CChangePasswordWithCodePopup::GetLayerInfo()
{
    TLayerInfo info;
    info.kind = kKindPopup;
    info.slideBoth = m_bSlide;
    return info;
}

sg2d::extension::SEL_SGControlHandler CChangePasswordWithCodePopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                                  sg2d::SGString* pName)
{
    // The string is compared with the name handed in, so its spelling has to stay the same as on
    // the side that sends it.
    if (WidgetBinding::Is(pName, "onAcept"))
        return sgcontrol_selector(CChangePasswordWithCodePopup::OnAccept);
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CChangePasswordWithCodePopup::OnClose);
    return nullptr;
}

bool CChangePasswordWithCodePopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName,
                                                             sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The password fields are asked first; a name they do not take goes on to the table.
    if (m_passwords.Bind(pName, pNode))
        return true;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"codigo_lbl", Slot(m_pCodeLabel)},
                                {"input01", Slot(m_pCode)},
                                {"blabla_lbl", Slot(m_pExplanation)},
                                {"closeButton", Slot(m_pClose)},
                                {"aceptarButton", Slot(m_pAccept)},
                                {"cancelButton", Slot(m_pCancel)}});
}

void CChangePasswordWithCodePopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // m_bChanged keeps the popup from sending the code a second time after a success, even when
    // the message is no longer waiting.
    if (m_awaited.IsRunning() || m_message.IsWaiting() || m_bChanged || IsClosing())
        return;
    // Copied into the lambda by value, so the restart uses the password that was sent, whatever
    // the field holds by then.
    const std::string strPassword = m_passwords.GetPassword();
    if (const char* szError = m_passwords.NewPasswordError())
        return AccountPopups::ShowErrorKey(szError);
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (pServer == nullptr)
        return AccountPopups::ShowError("Unknown Error");
    AccountPopups::Await(
        m_awaited,
        pServer->ResetPassword(m_strEmail.c_str(), strPassword.c_str(), AccountPopups::TextOf(m_pCode).c_str()),
        [this, strPassword](bool bDone, CKeloLatentResult* pResult)
        { OnReset(bDone, pResult != nullptr ? pResult->GetError() : -1, strPassword); });
}

void CChangePasswordWithCodePopup::OnReset(bool bDone, int nError, const std::string& strPassword)
{
    if (!bDone)
    {
        const char* szKey = ResetErrorKey(nError);
        return szKey != nullptr ? AccountPopups::ShowErrorKey(szKey) : AccountPopups::ShowError("Unknown Error");
    }
    if (KeloServer::CUserInfo* pUser = AccountPopups::LoggedUser())
    {
        // Only the address is filled in; the token is emptied and both times go to 0, so nothing
        // of an earlier login stays in them.
        KeloServer::SUserAuthentication& email = pUser->authentications["email"];
        email.userId = m_strEmail;
        email.token.clear();
        email.createdAt = 0;
        email.updatedAt = 0;
    }
    // The stored texts are written even when no user is logged in and the block above was skipped.
    AccountPopups::StoreText("emailConfirmationPending", "");
    AccountPopups::StoreText("email", m_strEmail);
    // Set before the message is shown, because the result of Show is ignored and OnAccept must
    // refuse from here on in either case.
    m_bChanged = true;
    // Only this popup's own message goes on: another popup's accepted message leaves the change waiting.
    (void)m_message.Show(AccountPopups::Localize("##IDS_CHANGEPASSWORDWITHCODE_PASSWORDCHANGED##"),
                         [this, strPassword] { OnChangedRead(strPassword); });
}

void CChangePasswordWithCodePopup::OnChangedRead(const std::string& strPassword)
{
    // Taken before the answer goes out, so the address for the restart does not depend on the
    // member after listeners have run.
    const std::string strEmail = m_strEmail;
    AnswerPending(std::string());
    AccountPopups::RestartWith({"email", strEmail, strPassword});
}

void CChangePasswordWithCodePopup::OnCancel(sg2d::SGObject*, unsigned int)
{
    if (m_awaited.IsRunning() || IsClosing())
        return;
    // Cleared before Close is tried, so it stays cleared even when Close refuses.
    AccountPopups::StoreText("emailConfirmationPending", "");
    m_bChanged = false;
    // The result fails only once the popup has really closed; otherwise it stays pending with the
    // popup still open.
    if (Close(kPopTop))
        FailPending();
}

// Leaves like OnCancel but keeps the stored pending confirmation.
void CChangePasswordWithCodePopup::OnClose(sg2d::SGObject*, unsigned int)
{
    if (m_awaited.IsRunning() || IsClosing())
        return;
    if (Close(kPopTop))
        FailPending();
}
