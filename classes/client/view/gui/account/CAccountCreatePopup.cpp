/*
 * Registers an e-mail address in steps driven by the scene's events. OnAccept() checks the address
 * and starts a chain in m_awaited that mails the code and then calls WriteUser(). When the write
 * succeeds, m_message waits for the player, and OnCodeSentRead() reuses m_awaited to follow the
 * confirmation popup, whose outcome reaches OnConfirmed(). A failed send leaves this popup open
 * for another try, while a failed user write or confirmation fails the pending result. The
 * callbacks capture this popup, so Release() has to cancel them before the base class is released.
 */
#include "classes/client/view/gui/account/CAccountCreatePopup.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/account/CConfirmRegisterPopup.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

namespace
{
// Gives a pointer into the config singleton, not a copy, or null when there is no singleton;
// callers bring their own fallback.
const CGlobalConfig::SGameSettings* Settings()
{
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    return pConfig != nullptr ? &pConfig->m_appConfig.game_settings : nullptr;
}
} // namespace

// Picks the adult template only if the terms exist, no age check is pending and the age is
// verified. Each other case takes the underage one: with no CTerms instance bAdult is false.
// Without a config the template comes from default-constructed settings, and returning by value
// keeps the text valid after that local is gone.
std::string CAccountCreatePopup::MailTemplate()
{
    const CGlobalConfig::SGameSettings defaults;
    const CGlobalConfig::SGameSettings& settings = Settings() != nullptr ? *Settings() : defaults;
    CTerms* pTerms = CTerms::GetInstance();
    const bool bAdult = pTerms != nullptr && !pTerms->IsAgeVerificationPending() && pTerms->IsAgeVerified();
    return bAdult ? settings.registerNewMailTemplate : settings.registerNewMailUnderageTemplate;
}

bool CAccountCreatePopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popupInfo = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    using AccountPopups::Localize;
    m_bNoCommercial = popupInfo.noCommercial;
    setTouchEnabled(false);
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_CREATEACOUNT_TITLE##"));
    // The widgets start null and are filled by onAssignSGBMemberVariable(), so a layout that lacks
    // one is tolerated by these tests. The "(*)" is added after localising and is not part of the
    // looked-up key.
    if (m_pEmailCaption != nullptr)
        m_pEmailCaption->setString(
            (Localize(AccountPopups::ParentAnswers() ? "##IDS_PARENT_EMAIL_LABEL##" : "##IDS_EMAIL_LABEL##") + "(*)")
                .c_str());
    if (m_pEmail != nullptr)
        (void)m_pEmail->Init(AccountPopups::EmailInput("##IDS_DEFAULTEMAIL##"));
    if (m_pMessage != nullptr)
    {
        m_pMessage->SetText(Localize("##IDS_EMAIL_HASHED##"));
        // Clicking the message text opens the privacy page through this connection, which
        // Release() drops.
        m_privacyListener.Connect(m_pMessage->m_clickEvent, this, &CAccountCreatePopup::OnPrivacy);
    }
    (void)SetupButton(m_pClose, "", nullptr);
    (void)SetupButton(m_pAccept, Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    CTerms* pTerms = CTerms::GetInstance();
    // Only this case sets and shows the advice; otherwise the label keeps whatever state the
    // layout gave it.
    if (m_pAdvice != nullptr && pTerms != nullptr && pTerms->IsNameRealSensitive())
    {
        m_pAdvice->setString(Localize("##IDS_MAIL_REALNAME_ADV##").c_str());
        m_pAdvice->setVisible(true);
    }
    return true;
}

// Also called by the destructor, so it must stand being run again on an already released popup.
void CAccountCreatePopup::Release()
{
    m_privacyListener.Disconnect();
    m_message.Cancel();
    m_awaited.Cancel();
    TResultPopup::Release();
}

CSceneLayer::TLayerInfo CAccountCreatePopup::GetLayerInfo()
{
    TLayerInfo info = WidgetBinding::PopupLayerInfo(kKindPopup);
    info.hidesPrevious = true;
    return info;
}

sg2d::extension::SEL_SGControlHandler CAccountCreatePopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                         sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CAccountCreatePopup::OnClose);
    if (WidgetBinding::Is(pName, "onAccept"))
        return sgcontrol_selector(CAccountCreatePopup::OnAccept);
    return nullptr;
}

bool CAccountCreatePopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The names are the layout's own and must match it exactly; a renamed entry would leave its
    // member null and its setup in Init() skipped.
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"email_lbl", Slot(m_pEmailCaption)},
                                {"input01", Slot(m_pEmail)},
                                {"messageLbl", Slot(m_pMessage)},
                                {"closeButton", Slot(m_pClose)},
                                {"aceptarButton", Slot(m_pAccept)},
                                {"advLbl", Slot(m_pAdvice)}});
}

void CAccountCreatePopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // A second press must not start another chain while the first blocks the scene, nor may one
    // start on a closing popup.
    if (m_awaited.IsSceneBlocked() || IsClosing())
        return;
    const std::string strEmail = m_pEmail != nullptr ? m_pEmail->GetText() : std::string();
    // EmailError() gives a text key for a bad address and null for a good one, so nothing is sent
    // or stored until the address passes.
    if (const char* szError = AccountPopups::EmailError(strEmail))
        return AccountPopups::ShowErrorKey(szError);
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (pServer == nullptr)
        return AccountPopups::ShowErrorKey("##IDS_CREATEACOUNT_ERROR_SENDING_CODE##");
    CLocalizationMgr* pLanguages = CLocalizationMgr::GetInstance();
    // Without a localisation manager the language code is sent empty.
    const std::string strLanguage =
        pLanguages != nullptr ? CLocalizationMgr::GetLanguageCode(pLanguages->GetLanguage()) : std::string();
    // The block is held from the code's sending to the user's writing.
    CScreenCommand::TChain chain;
    // The order matters: WriteUser() stores the pending registration, so it may only follow a code
    // that was sent. The address and language are captured by value because the steps can run
    // after this handler has returned.
    chain
        .ThenFollow([pServer, strEmail, strLanguage](CKeloLatentResult*)
                    { return pServer->SendValidationCodeToEmail(strEmail.c_str(), 0, MailTemplate(), strLanguage); },
                    [this](bool bDone, CKeloLatentResult* pResult) { OnCodeSent(bDone, pResult); })
        .ThenFollow([this](CKeloLatentResult*) { return WriteUser(); },
                    [this](bool bDone, CKeloLatentResult* pResult) { OnUserWritten(bDone, pResult); });
    // A chain that did not start is reported as a failed send; the null result selects the general
    // error text.
    if (!m_awaited.Run(std::move(chain), AccountPopups::SceneBlock()))
        OnCodeSent(false, nullptr);
}

void CAccountCreatePopup::OnCodeSent(bool bDone, CKeloLatentResult* pResult)
{
    // Returning without cancelling lets the chain go on to WriteUser(), which needs both the
    // server and the logged user.
    if (bDone && KeloServer::CKeloServer::GetInstance() != nullptr && AccountPopups::LoggedUser() != nullptr)
        return;
    // Cancelling keeps the second step from running, so no pending registration is stored for a
    // code that failed.
    m_awaited.Cancel();
    // The back end's 403 is read as an address already in use; other errors, and a null result,
    // get the general message.
    const bool bTaken = pResult != nullptr && pResult->GetError() == KeloServer::HTTP_FORBIDDEN;
    AccountPopups::ShowErrorKey(bTaken ? "##IDS_CREATEACOUNT_ERROR_EMAIL_ALREADY_USED##"
                                       : "##IDS_CREATEACOUNT_ERROR_SENDING_CODE##");
}

CKeloLatentResult* CAccountCreatePopup::WriteUser()
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    KeloServer::CUserInfo* pUser = AccountPopups::LoggedUser();
    // Looked up again because this runs as a later step than OnCodeSent(); leaving here stores
    // nothing.
    if (pServer == nullptr || pUser == nullptr)
        return nullptr;
    // The pending state is saved before the user is written, so it stays on the device even if
    // that write fails. A failed save is only logged and does not stop the registration.
    if (CKeloKeyValueStore* pStore = AccountPopups::Store())
    {
        pStore->SetString("emailConfirmationPending", m_pEmail != nullptr ? m_pEmail->GetText() : std::string());
        pStore->SetBool("passwordConfirmationPending", true);
        if (!pStore->SaveToFile())
            g_pLogFunc("WARN", "CAccountCreatePopup::OnCodeSent(): the pending registration was not saved");
    }
    // Changes the logged user's record in place, before the server has answered; the flag is
    // stored as text, "true" or "false".
    pUser->custom["noCommercial"] = m_bNoCommercial ? "true" : "false";
    return AccountPopups::NextOrFailed(m_awaited, pServer->ChangeUser(*pUser),
                                       [this] { OnUserWritten(false, nullptr); });
}

void CAccountCreatePopup::OnUserWritten(bool bDone, CKeloLatentResult*)
{
    // The confirmation popup is not opened here but from the message's handler, once the text was
    // read.
    if (bDone)
    {
        (void)m_message.Show(AccountPopups::Localize("##IDS_CREATEACOUNT_CODE_SENT##"), [this] { OnCodeSentRead(); });
        return;
    }
    AccountPopups::ShowErrorKey("##IDS_CREATEACOUNT_ERROR_UPDATING_USER##");
    FailPending();
}

// The confirmation gets the address as the field holds it now, along with the commercial choice
// this popup was opened with.
void CAccountCreatePopup::OnCodeSentRead()
{
    CConfirmRegisterPopup::TPopupInitInfo info;
    info.email = m_pEmail != nullptr ? m_pEmail->GetText() : std::string();
    info.noCommercial = m_bNoCommercial;
    info.reopenCreate = false;
    info.slideBoth = true;
    (void)m_awaited.Follow(
        CConfirmRegisterPopup::Show(info),
        [this](bool bDone, CKeloLatentResult* pResult) { OnConfirmed(bDone, pResult); }, CScreenCommand::Quiet());
}

void CAccountCreatePopup::OnConfirmed(bool bDone, CKeloLatentResult* pResult)
{
    // Tested first because the result is only dereferenced when the confirmation is done.
    if (!bDone)
        return FailPending();
    // The cast holds because OnCodeSentRead() follows a CConfirmRegisterPopup result; no other
    // kind may be routed here. The bool inside is checked too, so a done result holding false does
    // not answer this popup.
    if (*static_cast<CConfirmRegisterPopup::TResult*>(pResult)->GetResult())
        AnswerPending(true);
}

void CAccountCreatePopup::OnPrivacy(CShadowLabel*)
{
    const CGlobalConfig::SGameSettings* pSettings = Settings();
    CGameService::OpenURL(pSettings != nullptr ? pSettings->QZPrivacyURL : std::string(),
                          "CAccountCreatePopup::OnPrivacy()");
}

void CAccountCreatePopup::OnClose(sg2d::SGObject*, unsigned int)
{
    // The result is failed only if Close() reports true, so a refused close leaves it pending.
    if (Close(kPopThis))
        FailPending();
}
