/*
 * Gives the logged account a login name and password through one back end call. OnAccept checks
 * the fields and sends the pair, and m_awaited tracks the wait, during which both buttons are
 * ignored. OnChanged then either stores the pair as the device's credentials and answers true, or
 * shows an error and leaves the popup open for another try. Closing without a change fails the
 * pending result.
 */
#include "classes/client/view/gui/account/CAccountCreateLoginPasswordPopup.h"

#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

std::string CAccountCreateLoginPasswordPopup::OpenFromScript(const std::vector<std::string>& args)
{
    if (!args.empty())
        return "CAccountCreateLoginPasswordPopup takes nothing";
    // Show returns a result even when nothing opens, so only a pending one means the popup is up.
    // The script gets an empty text for success and a message otherwise.
    return Show()->GetState() == CKeloLatentObject::STATE_PENDING ? "" : "the login popup cannot be opened now";
}

bool CAccountCreateLoginPasswordPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!TResultPopup::Init(info))
        return false;
    using AccountPopups::Localize;
    using AccountPopups::SetLabel;
    setTouchEnabled(false);
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_ADD_LOGIN_PASS_TITLE##"));
    SetLabel(m_pLoginLabel, "##IDS_LOGIN_LABEL##");
    SetLabel(m_pExplanation, "##IDS_CREATEACOUNT_LOGIN_PASS_DESC##");
    // The login field borrows the e-mail preset, any character and 35 at most; what counts as a
    // login name is decided by IsValidLoginName in OnAccept.
    if (m_pLogin != nullptr)
        (void)m_pLogin->Init(AccountPopups::EmailInput("##IDS_DEFAULT_LOGIN##"));
    m_passwords.Init(AccountPopups::PasswordInput());
    (void)SetupButton(m_pClose, "", nullptr);
    (void)SetupButton(m_pAccept, Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    return true;
}

void CAccountCreateLoginPasswordPopup::Release()
{
    // The wait's handler holds a bare pointer to this popup, so it is cancelled before the base
    // lets go. The destructor calls Release too, so a second run must do no harm.
    m_awaited.Cancel();
    TResultPopup::Release();
}

CSceneLayer::TLayerInfo CAccountCreateLoginPasswordPopup::GetLayerInfo()
{
    TLayerInfo info;
    info.kind = kKindPopup;
    return info;
}

sg2d::extension::SEL_SGControlHandler
CAccountCreateLoginPasswordPopup::onResolveSGBSGControlSelector(sg2d::SGObject*, sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onAccept"))
        return sgcontrol_selector(CAccountCreateLoginPasswordPopup::OnAccept);
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CAccountCreateLoginPasswordPopup::OnClose);
    return nullptr;
}

bool CAccountCreateLoginPasswordPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName,
                                                                 sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The password fields get the first look at each name; only what they do not claim goes to the
    // table below.
    if (m_passwords.Bind(pName, pNode))
        return true;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"email_lbl", Slot(m_pLoginLabel)},
                                {"input01", Slot(m_pLogin)},
                                {"blabla_lbl", Slot(m_pExplanation)},
                                {"closeButton", Slot(m_pClose)},
                                {"aceptarButton", Slot(m_pAccept)}});
}

void CAccountCreateLoginPasswordPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // One change at a time: a second press during the wait would send another pair while the first
    // is still undecided.
    if (m_awaited.IsRunning() || IsClosing())
        return;
    const std::string strLogin = AccountPopups::TextOf(m_pLogin);
    if (!GameUtils::IsValidLoginName(strLogin))
        return AccountPopups::ShowErrorKey("##IDS_LOGINERROR_EMAIL_INVALID##");
    // Copied into the handler together with the login, so the credentials stored later are the
    // very pair that was sent, even if the fields are edited during the wait.
    const std::string strPassword = m_passwords.GetPassword();
    if (const char* szError = m_passwords.NewPasswordError())
        return AccountPopups::ShowErrorKey(szError);
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (pServer == nullptr)
        return AccountPopups::ShowErrorKey("##IDS_LOGIN_ALREADY_EXISTS##");
    // The back end takes the token first, then the id.
    AccountPopups::Await(m_awaited, pServer->ChangeUserInternalToken(strPassword, strLogin),
                         [this, strLogin, strPassword](bool bDone, CKeloLatentResult*)
                         { OnChanged(bDone, strLogin, strPassword); });
}

// The device's credentials change only after the back end has confirmed; storing them earlier
// would leave the device with a pair the account does not know if the call failed. Without a game
// service nothing is stored, but the answer is still true.
void CAccountCreateLoginPasswordPopup::OnChanged(bool bDone, const std::string& strLogin,
                                                 const std::string& strPassword)
{
    // A call that gave no result also ends here, since Await reports it as not done.
    if (!bDone)
        return AccountPopups::ShowErrorKey("##IDS_LOGIN_ALREADY_EXISTS##");
    // The device logs in with the new pair from now on: the old token no longer opens the account.
    if (CGameService* pService = CGameService::GetInstance())
        pService->SetCredentials({"internal", strLogin, strPassword});
    (void)Answer(true, kPopThis);
}

void CAccountCreateLoginPasswordPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    // Closing is refused during the wait, because the back end may still accept the pair and the
    // device must then store it.
    if (m_awaited.IsRunning() || IsClosing())
        return;
    // The result is failed only if the close went ahead; a refused close leaves the popup and its
    // pending answer as they were.
    if (Close(kPopThis))
        FailPending();
}
