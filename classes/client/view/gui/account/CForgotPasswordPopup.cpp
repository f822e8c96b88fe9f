/*
 * Takes an e-mail address, has a reset code mailed to it and hands over to the popup that takes
 * the code. Each step starts the next from its callback: OnAccept checks the address and sends,
 * OnCodeSent shows a message, and closing that message opens the code popup. A failed send leaves
 * this popup open for another try. Once the code popup is done, its outcome decides whether one
 * layer or the whole stack above the first layer closes.
 */
#include "classes/client/view/gui/account/CForgotPasswordPopup.h"

#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/account/CChangePasswordWithCodePopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

namespace
{
// The kind of code the back end mails for a password reset.
constexpr int kResetPasswordCode = 1;
} // namespace

// The adult template needs all of it: terms present, no verification pending and the age verified.
// In doubt the underage one is used, for example while a verification is pending. Without a config
// the default settings serve; the string is returned by value, so it outlives those local
// defaults.
std::string CForgotPasswordPopup::MailTemplate()
{
    const CGlobalConfig::SGameSettings defaults;
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    const CGlobalConfig::SGameSettings& settings = pConfig != nullptr ? pConfig->m_appConfig.game_settings : defaults;
    CTerms* pTerms = CTerms::GetInstance();
    const bool bAdult = pTerms != nullptr && !pTerms->IsAgeVerificationPending() && pTerms->IsAgeVerified();
    return bAdult ? settings.changePasswordMailTemplate : settings.changePasswordMailUnderageTemplate;
}

bool CForgotPasswordPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!TResultPopup::Init(info))
        return false;
    using AccountPopups::Localize;
    using AccountPopups::SetLabel;
    setTouchEnabled(false);
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_FORGOTPASS_TITLE##"));
    SetLabel(m_pDescription, "##IDS_FORGOTPASS_DESC##");
    SetLabel(m_pEmailCaption, AccountPopups::ParentAnswers() ? "##IDS_PARENT_EMAIL_LABEL##" : "##IDS_EMAIL_LABEL##");
    if (m_pEmail != nullptr)
        (void)m_pEmail->Init(AccountPopups::EmailInput("##IDS_DEFAULTEMAIL##"));
    (void)SetupButton(m_pAccept, Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    (void)SetupButton(m_pBack, "", nullptr);
    return true;
}

// The callbacks of all three steps capture this, so they are cancelled before the base class lets
// go of the popup.
void CForgotPasswordPopup::Release()
{
    m_message.Cancel();
    m_awaited.Cancel();
    m_codePopup.Cancel();
    TResultPopup::Release();
}

CSceneLayer::TLayerInfo CForgotPasswordPopup::GetLayerInfo()
{
    TLayerInfo info = SlidingScreenInfo();
    info.kind = kKindPopup;
    return info;
}

sg2d::extension::SEL_SGControlHandler CForgotPasswordPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                          sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onAccept"))
        return sgcontrol_selector(CForgotPasswordPopup::OnAccept);
    if (WidgetBinding::Is(pName, "onBack"))
        return sgcontrol_selector(CForgotPasswordPopup::OnBack);
    return nullptr;
}

bool CForgotPasswordPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"label01_lbl", Slot(m_pDescription)},
                                {"email_lbl", Slot(m_pEmailCaption)},
                                {"input01", Slot(m_pEmail)},
                                {"aceptarButton", Slot(m_pAccept)},
                                {"atrasButton", Slot(m_pBack)}});
}

void CForgotPasswordPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // One guard for the whole chain: a tap is ignored while the code is being sent, its message is
    // shown or the code popup is open, so no second code is requested meanwhile.
    if (m_awaited.IsRunning() || m_message.IsWaiting() || m_codePopup.IsRunning() || IsClosing())
        return;
    const std::string strEmail = AccountPopups::TextOf(m_pEmail);
    // EmailError gives the text key of the problem, or null for an address that may be sent.
    if (const char* szError = AccountPopups::EmailError(strEmail))
        return AccountPopups::ShowErrorKey(szError);
    // Cleared before the request goes out, so the stored value stays empty even when the sending
    // fails.
    AccountPopups::StoreText("emailConfirmationPending", "");
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (pServer == nullptr)
        return AccountPopups::ShowErrorKey("##IDS_LOGINERROR_EMAIL_NOTFOUND##");
    AccountPopups::Await(m_awaited,
                         pServer->SendValidationCodeToEmail(strEmail.c_str(), kResetPasswordCode, MailTemplate(),
                                                            AccountPopups::LanguageCode()),
                         [this](bool bDone, CKeloLatentResult*) { OnCodeSent(bDone); });
}

// Every failure is shown as an address that was not found, whatever its cause, just as a missing
// server is in OnAccept.
void CForgotPasswordPopup::OnCodeSent(bool bDone)
{
    if (!bDone)
        return AccountPopups::ShowErrorKey("##IDS_LOGINERROR_EMAIL_NOTFOUND##");
    (void)m_message.Show(AccountPopups::Localize("##IDS_FORGOTPASS_VALIDATIONCODE_SENT##"),
                         [this] { OpenCodePopup(); });
}

void CForgotPasswordPopup::OpenCodePopup()
{
    CChangePasswordWithCodePopup::TPopupInitInfo info;
    info.email = AccountPopups::TextOf(m_pEmail);
    info.slide = true;
    // If the code popup cannot be followed, no callback will come. Calling the handler with false
    // closes this popup as if the player had left the code popup.
    if (!m_codePopup.Follow(
            CChangePasswordWithCodePopup::Show(info),
            [this](bool bDone, CKeloLatentResult*) { OnCodePopupClosed(bDone); }, CScreenCommand::Quiet()))
        OnCodePopupClosed(false);
}

void CForgotPasswordPopup::OnCodePopupClosed(bool bDone)
{
    // Only bDone counts here; the value in the code popup's result is not read.
    if (!bDone)
    {
        // The code popup pops itself; this popup is the next layer in the same frame.
        (void)Answer(false, kPopTop);
        return;
    }
    // The pending answer is given first, because the pop below takes this popup's own layer away
    // with the others.
    AnswerPending(true);
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopToFirstLayer();
}

void CForgotPasswordPopup::OnBack(sg2d::SGObject*, unsigned int)
{
    // Going back is refused just while the code is being sent.
    if (m_awaited.IsRunning())
        return;
    (void)Answer(false, kPopTop);
}
