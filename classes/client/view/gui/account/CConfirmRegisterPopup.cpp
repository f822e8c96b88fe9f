/*
 * Completes an e-mail registration with the mailed code and a password. OnAccept runs three steps
 * as one chain in m_awaited: set the e-mail login on the server, write the user record, give the
 * registration gift. Each step has a handler for its outcome, and a failed gift does not undo the
 * registration. After the success message, a player who never changed the nick is shown
 * CChangePopup, and Finish then answers and returns to the first layer. The answer is true on each
 * way out except a request for a new code, which gives false.
 */
#include "classes/client/view/gui/account/CConfirmRegisterPopup.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/client/system/MobileAppTracking.h"
#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/account/CAccountCreatePopup.h"
#include "classes/client/view/gui/account/CChangePopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/common/control/commands/GameCmdGiveCreationGems.h"
#include "classes/common/data/CMainData.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

bool CConfirmRegisterPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popupInfo = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    using AccountPopups::Localize;
    setTouchEnabled(false);
    // Kept whole because later steps still read it: the address for the server and the user
    // record, slideBoth for the layer, and the two flags for ReopenCreate.
    m_info = popupInfo;
    m_bValidated = false;
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_CONFIRMREGISTER_TITLE##"));
    WidgetBinding::SetText(m_pCodeLabel, Localize("##IDS_CONFIRMREGISTER_CODELABEL##"));
    if (m_pCode != nullptr)
        (void)m_pCode->Init(AccountPopups::CodeInput());
    m_passwords.Init(AccountPopups::PasswordInput());
    AccountPopups::SetLabel(m_pExplanation, "##IDS_CREATEACOUNT_DESC##");
    (void)SetupButton(m_pResend, Localize("##IDS_CONFIRMREGISTER_RESENDCODEBUTTON##").c_str(), nullptr);
    (void)SetupButton(m_pAnotherEmail, Localize("##IDS_CONFIRMREGISTER_ANOTHEREMAIL##").c_str(), nullptr);
    (void)SetupButton(m_pClose, "", nullptr);
    (void)SetupButton(m_pAccept, Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    return true;
}

void CConfirmRegisterPopup::Release()
{
    // The message and the chain both capture this, so they are cancelled before the base class
    // releases.
    m_message.Cancel();
    m_awaited.Cancel();
    TResultPopup::Release();
}

CSceneLayer::TLayerInfo CConfirmRegisterPopup::GetLayerInfo()
{
    TLayerInfo info = WidgetBinding::PopupLayerInfo(kKindPopup);
    info.hidesPrevious = true;
    info.slideBoth = m_info.slideBoth;
    return info;
}

sg2d::extension::SEL_SGControlHandler CConfirmRegisterPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                           sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CConfirmRegisterPopup::OnClose);
    if (WidgetBinding::Is(pName, "onAccept"))
        return sgcontrol_selector(CConfirmRegisterPopup::OnAccept);
    if (WidgetBinding::Is(pName, "onAnotherEmail"))
        return sgcontrol_selector(CConfirmRegisterPopup::OnAnotherEmail);
    if (WidgetBinding::Is(pName, "onResendCode"))
        return sgcontrol_selector(CConfirmRegisterPopup::OnResendCode);
    return nullptr;
}

bool CConfirmRegisterPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The password fields take their own names first; the table handles the rest.
    if (m_passwords.Bind(pName, pNode))
        return true;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"label01_lbl", Slot(m_pCodeLabel)},
                                {"input", Slot(m_pCode)},
                                {"label02_lbl", Slot(m_pLabel02)},
                                {"label03_lbl", Slot(m_pLabel03)},
                                {"blabla_lbl", Slot(m_pExplanation)},
                                {"usarOtroButton", Slot(m_pAnotherEmail)},
                                {"reenviarButton", Slot(m_pResend)},
                                {"closeButton", Slot(m_pClose)},
                                {"aceptarButton", Slot(m_pAccept)}});
}

void CConfirmRegisterPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // The scene block lasts for the whole chain, so this test covers all three steps. After them
    // m_bValidated refuses, because the code has already been used.
    if (m_awaited.IsSceneBlocked() || m_bValidated || IsClosing())
        return;
    const std::string strPassword = m_passwords.GetPassword();
    // A password that fails the check ends here, before the chain starts and without a server
    // request.
    if (const char* szError = m_passwords.NewPasswordError())
        return AccountPopups::ShowErrorKey(szError);
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (pServer == nullptr)
        return AccountPopups::ShowError("Unknown Error");
    // The block is held from the address's confirmation to the registration gift.
    CScreenCommand::TChain chain;
    // The order matters: the user record is written only after the server took the code, and the
    // gift comes only after the record. The password is captured by value, while the address and
    // the code are read when the first step runs.
    chain
        .ThenFollow(
            [this, pServer, strPassword](CKeloLatentResult*)
            {
                return pServer->SetUserEmailAuth(m_info.email.c_str(), strPassword.c_str(),
                                                 AccountPopups::TextOf(m_pCode).c_str());
            },
            [this](bool bDone, CKeloLatentResult* pResult) { OnEmailAuthSet(bDone, pResult); })
        .ThenFollow([this](CKeloLatentResult*) { return WriteUser(); },
                    [this](bool bDone, CKeloLatentResult*) { OnUserChanged(bDone); })
        .ThenFollow([this](CKeloLatentResult*) { return GiveCreationGems(); },
                    [this](bool bDone, CKeloLatentResult*) { OnCreationGemsGiven(bDone); });
    // If the chain does not start, its handler is called by hand. The null result becomes -1 there
    // and ends in "Unknown Error".
    if (!m_awaited.Run(std::move(chain), AccountPopups::SceneBlock()))
        OnEmailAuthSet(false, nullptr);
}

void CConfirmRegisterPopup::OnEmailAuthSet(bool bDone, CKeloLatentResult* pResult)
{
    // Success also needs the server and a logged user, because WriteUser works on both. Returning
    // without a cancel lets the chain go on.
    if (bDone && KeloServer::CKeloServer::GetInstance() != nullptr && AccountPopups::LoggedUser() != nullptr)
        return;
    // Ends the chain, so WriteUser does not run after a failure.
    m_awaited.Cancel();
    const int nError = pResult != nullptr ? pResult->GetError() : -1;
    if (nError == KeloServer::HTTP_UNAUTHORIZED)
        return AccountPopups::ShowErrorKey("##IDS_CHANGEPASSWORDWITHCODE_INCORRECT_CODE##");
    if (nError == KeloServer::HTTP_NOT_FOUND)
        return AccountPopups::ShowErrorKey("##IDS_VALIDATIONCODE_EXPIRED##");
    AccountPopups::ShowError("Unknown Error");
}

// Second step of the chain. It changes the local record and the stored texts first and then sends
// the record to the server, so the local changes are already made if that request fails.
CKeloLatentResult* CConfirmRegisterPopup::WriteUser()
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    KeloServer::CUserInfo* pUser = AccountPopups::LoggedUser();
    if (pServer == nullptr || pUser == nullptr)
        return nullptr;
    // The server has taken the code by now, so the registration no longer counts as pending,
    // whatever becomes of the steps below.
    ClearPending();
    pUser->authentications["email"].userId = m_info.email;
    pUser->authentications["email"].token.clear();
    pUser->custom["credentialsApproved"] = "true";
    // A missing store or a failed save does not stop the registration; a failed save is only
    // logged.
    if (CKeloKeyValueStore* pStore = AccountPopups::Store())
    {
        pStore->SetString("email", m_info.email);
        if (!pStore->SaveToFile())
            g_pLogFunc("WARN", "CConfirmRegisterPopup::OnEmailAuthSet(): the account's address was not saved");
    }
    // The last argument gives this step the same failure path as its handler in the chain.
    return AccountPopups::NextOrFailed(m_awaited, pServer->ChangeUser(*pUser), [this] { OnUserChanged(false); });
}

void CConfirmRegisterPopup::OnUserChanged(bool bDone)
{
    // m_bValidated is still false at this point, so it does not keep the player from accepting
    // again.
    if (!bDone)
        return AccountPopups::ShowErrorKey("##IDS_CONFIRMREGISTER_ERROR_UPDATING_USER##");
    // Tracked once the user record is saved and before the gift, so a failed gift does not lose
    // the registration.
    if (MobileAppTracking* pTracking = MobileAppTracking::GetInstance())
        pTracking->TrackRegistration();
    // The gift is a game command and can't be issued without these. The registration is complete
    // all the same, so the chain is cancelled before the gift step and the popup answers true,
    // with no message and no nick change.
    if (ScreenKit::MainData() == nullptr || !ScreenCommands::Available())
    {
        m_awaited.Cancel();
        AnswerPending(true);
    }
}

CKeloLatentResult* CConfirmRegisterPopup::GiveCreationGems()
{
    CGameCmdGiveCreationGems::TInitInfo gems;
    gems.mode = CGameCommand::kModeSaveNow;
    // The chain already holds a scene block, so the command does not need its own, unlike the nick
    // command in CChangePopup.
    gems.blockInput = false;
    return AccountPopups::NextOrFailed(m_awaited, ScreenCommands::Issue<CGameCmdGiveCreationGems>(gems),
                                       [this] { OnCreationGemsGiven(false); });
}

void CConfirmRegisterPopup::OnCreationGemsGiven(bool bDone)
{
    // The account is registered and its code used whatever the gift did: the player goes on without it.
    if (!bDone)
        g_pLogFunc("WARN", "CConfirmRegisterPopup::OnCreationGemsGiven(): no registration gift (given before, or "
                           "its save failed)");
    // Set whether or not the gift came, and before the message, so OnAccept cannot send the used
    // code again.
    m_bValidated = true;
    (void)m_message.Show(AccountPopups::Localize("##IDS_VALIDATION_OK##"), [this] { OnValidationRead(); });
}

void CConfirmRegisterPopup::OnValidationRead()
{
    const CMainData* pMain = ScreenKit::MainData();
    // Only a player whose first change is still open is asked for a nick; with the nick already
    // changed, or without main data, the popup finishes at once.
    if (pMain != nullptr && !pMain->IsNickChanged())
        return ShowChangeNick();
    Finish();
}

// Opens the nick popup and follows its result with m_awaited, which is free again after the chain.
// The outcome is ignored: the registration finishes whether the nick was changed or not.
void CConfirmRegisterPopup::ShowChangeNick()
{
    const CMainData* pMain = ScreenKit::MainData();
    CChangePopup::TPopupInitInfo info;
    // Main data are tested again here; without them the field starts empty.
    info.nick = pMain != nullptr ? pMain->GetNick() : std::string();
    info.title = "##IDS_CHANGENICK_TITLE##";
    info.firstLabel = "##IDS_CHANGENICK_NICKLABEL##";
    info.secondLabel = "##IDS_CHANGENICK_DESCRIPTION##";
    (void)m_awaited.Follow(
        CChangePopup::Show(info), [this](bool, CKeloLatentResult*) { Finish(); }, CScreenCommand::Quiet());
}

// Reached straight from OnValidationRead or when the result of the nick popup ends.
void CConfirmRegisterPopup::Finish()
{
    AnswerPending(true);
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopToFirstLayer();
}

// Resets both pending marks and saves them together. Without a store there is nothing to reset,
// and a failed save is only logged.
void CConfirmRegisterPopup::ClearPending()
{
    CKeloKeyValueStore* pStore = AccountPopups::Store();
    if (pStore == nullptr)
        return;
    pStore->SetString("emailConfirmationPending", "");
    pStore->SetBool("passwordConfirmationPending", false);
    if (!pStore->SaveToFile())
        g_pLogFunc("WARN", "CConfirmRegisterPopup::ClearPending(): the cleared registration was not saved");
}

// Does nothing unless the opener asked for it. noCommercial is handed on, so the new popup opens
// with the same setting.
void CConfirmRegisterPopup::ReopenCreate()
{
    if (!m_info.reopenCreate)
        return;
    CAccountCreatePopup::TPopupInitInfo info;
    info.noCommercial = m_info.noCommercial;
    (void)CAccountCreatePopup::Show(info);
}

// Leaves the stored pending marks alone, unlike OnAnotherEmail.
void CConfirmRegisterPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    if (m_awaited.IsSceneBlocked() || IsClosing())
        return;
    // Popped first: a popup the answer's listener opens is not taken down with this chain.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopToFirstLayer();
    AnswerPending(true);
}

void CConfirmRegisterPopup::OnAnotherEmail(sg2d::SGObject*, unsigned int)
{
    if (m_awaited.IsSceneBlocked() || IsClosing())
        return;
    // Cleared before Close is tried, so the marks stay cleared even if the popup does not close.
    ClearPending();
    if (!Close(kPopTop))
        return;
    // The create popup is opened before the answer goes out, so a listener runs with it already in
    // place.
    ReopenCreate();
    AnswerPending(true);
}

void CConfirmRegisterPopup::OnResendCode(sg2d::SGObject*, unsigned int)
{
    if (m_awaited.IsSceneBlocked() || IsClosing())
        return;
    // Sends nothing itself: false tells the caller that a new code is wanted. The create popup
    // returns only if the answer was accepted.
    if (Answer(false, kPopTop))
        ReopenCreate();
}
