/*
 * Shows a developer login form and turns what was typed into one set of credentials for whoever
 * opened it. Init fills the fields, ValueOf reads them back without the placeholder, and the login
 * handlers end in Finish, which answers and closes. A login that would make a new guest may go
 * through a question first. The reset is a chain of callbacks: question, login, reading the user,
 * then cutting the user's link to its game. The button handlers start nothing while IsBusy holds.
 */
#include "classes/client/view/gui/account/CDebugLoginPopup.h"

#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

using KeloServer::CKeloServer;

namespace
{
// Init shows this text and ValueOf compares with the same constant. If the two differed, the shown
// text would be taken for a typed id or e-mail.
constexpr const char* kEmptyText = "<empty>";
constexpr int kAnyCharacter = 4;

// The field's value; the "<empty>" shown in an untouched field is no value.
std::string ValueOf(CSGBTextInput* pInput)
{
    std::string strText = pInput != nullptr ? pInput->GetText() : std::string();
    return strText == kEmptyText ? std::string() : strText;
}

// The default token of the internal login, from the settings (the start-up's own default).
std::string PresetToken()
{
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    return pConfig != nullptr ? pConfig->m_localConfig.internalLoginToken : std::string();
}

CConfirmationPopup::TResult* Ask(const char* szTitle, const char* szText, const char* szAccept)
{
    CConfirmationPopup::TBPInitInfo info;
    info.title = szTitle;
    info.text = szText;
    info.acceptText = szAccept;
    info.cancelText = "##IDS_BT_BACK##";
    return CConfirmationPopup::Show(info);
}

// The checks run from left to right, so a failed or null result never reaches the cast and the
// dereference. A question that was answered with a cancel gives false as well.
bool Accepted(bool bDone, CKeloLatentResult* pResult)
{
    return bDone && pResult != nullptr && *static_cast<CConfirmationPopup::TResult*>(pResult)->GetResult();
}
} // namespace

// Sorts credentials back into the form by the type strings the login handlers write: type
// "internal" with identifier 42 puts 42 into internalId and the secret into internalToken. For
// "internal2" just the identifier is kept, and an unknown type leaves all fields empty.
CDebugLoginPopup::TPopupInitInfo CDebugLoginPopup::InfoFor(const TCredentials& credentials)
{
    TPopupInitInfo info;
    if (credentials.strType == "internal")
    {
        info.internalId = credentials.strIdentifier;
        info.internalToken = credentials.strSecret;
    }
    else if (credentials.strType == "email")
    {
        info.email = credentials.strIdentifier;
        info.password = credentials.strSecret;
    }
    else if (credentials.strType == "internal2")
        info.internal2Id = credentials.strIdentifier;
    return info;
}

bool CDebugLoginPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!TResultPopup::Init(info))
        return false;
    const auto& popupInfo = static_cast<const TPopupInitInfo&>(info);
    WidgetBinding::SetText(m_pTitle, "Debug Login");
    // One set of input options for the five fields in turn: each field changes only what it names.
    CSGBTextInput::STIInitInfo input;
    const auto Setup = [&input](CSGBTextInput* pInput)
    {
        if (pInput != nullptr)
            (void)pInput->Init(input);
    };
    // An empty value gets the placeholder and clearOnBegin; a filled one stays in the field for
    // editing. The placeholder is not taken out of the shared options again, so it carries over to
    // later fields.
    const auto Optional = [&input](const std::string& strValue)
    {
        input.text = strValue;
        input.clearOnBegin = strValue.empty();
        if (strValue.empty())
            input.placeholder = kEmptyText;
    };
    Optional(popupInfo.internalId);
    input.maxLength = 45;
    Setup(m_pId);
    // The opener's token goes before the configured one. clearOnBegin must return to false here,
    // as an empty id has just set it to true.
    input.text = popupInfo.internalToken.empty() ? PresetToken() : popupInfo.internalToken;
    input.clearOnBegin = false;
    input.maxLength = 50;
    input.password = true;
    Setup(m_pToken);
    // maxLength stays at the token's 50 for this field and the two after it, and the filterMode
    // set below holds for them too. The password flag has to be switched for each.
    Optional(popupInfo.email);
    input.password = false;
    input.filterMode = kAnyCharacter;
    Setup(m_pEmail);
    Optional(popupInfo.password);
    input.password = true;
    Setup(m_pPassword);
    // Here "<empty>" is the text itself and is not cleared on begin, so it stays until it is
    // deleted; ValueOf still reads it as no value.
    input.text = popupInfo.internal2Id.empty() ? std::string(kEmptyText) : popupInfo.internal2Id;
    input.clearOnBegin = false;
    input.password = false;
    Setup(m_pInternal2);
    (void)SetupButton(m_pLogin, "Login", nullptr);
    (void)SetupButton(m_pInternal2Login, "Login with internalToken2", nullptr);
    (void)SetupButton(m_pReset, "Reset User", nullptr);
    return true;
}

void CDebugLoginPopup::Release()
{
    // The callbacks capture this, so both commands are cancelled before the base class releases; a
    // late answer must not reach a popup that is gone.
    m_question.Cancel();
    m_request.Cancel();
    TResultPopup::Release();
}

sg2d::extension::SEL_SGControlHandler CDebugLoginPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                      sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onLoginInternal"))
        return sgcontrol_selector(CDebugLoginPopup::OnLoginInternal);
    if (WidgetBinding::Is(pName, "onLoginInternal2"))
        return sgcontrol_selector(CDebugLoginPopup::OnLoginInternal2);
    if (WidgetBinding::Is(pName, "onLoginEmail"))
        return sgcontrol_selector(CDebugLoginPopup::OnLoginEmail);
    if (WidgetBinding::Is(pName, "onReset"))
        return sgcontrol_selector(CDebugLoginPopup::OnReset);
    return nullptr;
}

bool CDebugLoginPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", Slot(m_pTitle)},
                                {"idLabel", Slot(m_pIdCaption)},
                                {"idInput", Slot(m_pId)},
                                {"internalLabel", Slot(m_pTokenCaption)},
                                {"internalInput", Slot(m_pToken)},
                                {"loginBtn", Slot(m_pLogin)},
                                {"emailLabel", Slot(m_pEmailCaption)},
                                {"emailInput", Slot(m_pEmail)},
                                {"passLabel", Slot(m_pPasswordCaption)},
                                {"passInput", Slot(m_pPassword)},
                                {"loginBtnmail", Slot(m_pEmailLogin)},
                                {"internal2Label", Slot(m_pInternal2Caption)},
                                {"internal2Input", Slot(m_pInternal2)},
                                {"internal2Btn", Slot(m_pInternal2Login)},
                                {"resetButton", Slot(m_pReset)}});
}

// A popup that is closing or no longer answering counts as busy too, so a second tap during the
// close cannot answer again.
bool CDebugLoginPopup::IsBusy() const
{
    return m_question.IsRunning() || m_request.IsRunning() || IsClosing() || !IsAnswering();
}

void CDebugLoginPopup::OnLoginInternal(sg2d::SGObject*, unsigned int)
{
    LoginAfterGuestCheck(ValueOf(m_pId), {"internal", ValueOf(m_pId), ValueOf(m_pToken)});
}

void CDebugLoginPopup::OnLoginInternal2(sg2d::SGObject*, unsigned int)
{
    LoginAfterGuestCheck(ValueOf(m_pInternal2), {"internal2", ValueOf(m_pInternal2), ""});
}

// The login's own field is left out of the search for another user. With an empty internal id and
// 77 in the internal-2 field, the question is asked; with 77 as the internal id, the login goes on
// at once; with all id and e-mail fields empty, the guest is made unasked.
void CDebugLoginPopup::LoginAfterGuestCheck(const std::string& strOwnId, const TCredentials& credentials)
{
    if (IsBusy())
        return;
    // An empty id makes a new guest: asked first when another login names the current user.
    const bool bOtherNamed =
        !ValueOf(m_pEmail).empty() || !ValueOf(credentials.strType == "internal" ? m_pInternal2 : m_pId).empty();
    if (!strOwnId.empty() || !bOtherNamed)
        return Finish(credentials, true);
    // The credentials are captured by value, since the answer may come after this method has
    // returned. Without an accept the popup stays open with its fields as they were.
    if (!m_question.Follow(
            Ask("Creacion de nuevo usuario",
                "\xC2\xBF"
                "Desea CREAR un nuevo usuario GUEST?. Perder\xC3\xA1 la referencia del usuario actual",
                "##IDS_BT_ACCEPT##"),
            [this, credentials](bool bDone, CKeloLatentResult* pResult)
            {
                if (Accepted(bDone, pResult))
                    Finish(credentials, true);
            },
            CScreenCommand::Quiet()))
        g_pLogFunc("WARN", "CDebugLoginPopup: the guest question could not be asked");
}

// An empty e-mail does not make a guest, unlike an empty id: bDone is then false and Finish fails
// the pending answer.
void CDebugLoginPopup::OnLoginEmail(sg2d::SGObject*, unsigned int)
{
    if (IsBusy())
        return;
    const std::string strEmail = ValueOf(m_pEmail);
    Finish({"email", strEmail, ValueOf(m_pPassword)}, !strEmail.empty());
}

// Both ways out pop the top layer. With bDone the credentials become the answer; without it they
// are ignored, and the pending answer is failed only if Close returned true.
void CDebugLoginPopup::Finish(const TCredentials& credentials, bool bDone)
{
    if (bDone)
    {
        (void)Answer(credentials, kPopTop);
        return;
    }
    if (Close(kPopTop))
        FailPending();
}

bool CDebugLoginPopup::ResetCredentials(TCredentials& credentials)
{
    if (!ValueOf(m_pEmail).empty())
        credentials = {"email", ValueOf(m_pEmail), ValueOf(m_pPassword)};
    else if (!ValueOf(m_pId).empty())
        credentials = {"internal", ValueOf(m_pId), ValueOf(m_pToken)};
    else if (!ValueOf(m_pInternal2).empty())
        credentials = {"internal2", ValueOf(m_pInternal2), ""};
    else
        return false;
    return true;
}

void CDebugLoginPopup::OnReset(sg2d::SGObject*, unsigned int)
{
    if (IsBusy())
        return;
    // The fields are read after the accept, not at the tap. With no login filled in, the reset
    // ends here silently and the popup stays open.
    const auto onAnswer = [this](bool bDone, CKeloLatentResult* pResult)
    {
        TCredentials credentials;
        if (!Accepted(bDone, pResult) || !ResetCredentials(credentials))
            return;
        CKeloServer* pServer = CKeloServer::GetInstance();
        if (pServer == nullptr ||
            !m_request.Follow(
                pServer->Login(credentials),
                [this](bool bLoggedIn, CKeloLatentResult* pLogin) { OnResetLoggedIn(bLoggedIn, pLogin); },
                CScreenCommand::Quiet()))
            g_pLogFunc("WARN", "CDebugLoginPopup: the reset could not log in");
    };
    if (!m_question.Follow(
            Ask("Reset de usuario", "Desea RESETEAR el usuario y PERDER todo su progreso???", "!!!RESETEAR!!!"),
            onAnswer, CScreenCommand::Quiet()))
        g_pLogFunc("WARN", "CDebugLoginPopup: the reset question could not be asked");
}

void CDebugLoginPopup::OnResetLoggedIn(bool bDone, CKeloLatentResult* pResult)
{
    // A refused login leaves the popup as it is: another pair may be tried.
    if (!bDone || pResult == nullptr)
        return g_pLogFunc("WARN", "CDebugLoginPopup: the reset's login was refused");
    // The next request needs the user id from the login's result. It runs in m_request again, so
    // IsBusy covers that step as well.
    const auto* pLogin = static_cast<TKeloLatentResult<CKeloServer::SLoginInfo>*>(pResult);
    const std::string strUserID = pLogin->GetResult()->user.id;
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pServer == nullptr ||
        !m_request.Follow(
            pServer->GetUserInfo(strUserID), [this](bool bRead, CKeloLatentResult*) { OnResetUserRead(bRead); },
            CScreenCommand::Quiet()))
        g_pLogFunc("WARN", "CDebugLoginPopup: the reset could not read the user");
}

void CDebugLoginPopup::OnResetUserRead(bool bDone)
{
    if (!bDone)
        return g_pLogFunc("WARN", "CDebugLoginPopup: the reset could not read the user");
    CKeloServer* pServer = CKeloServer::GetInstance();
    // The object to change is the server's logged user, not the result of the read. It is held by
    // pointer, so the erase below works on that object itself.
    KeloServer::CUserInfo* pUser = pServer != nullptr ? pServer->GetLoggedUser() : nullptr;
    if (pUser == nullptr)
        return g_pLogFunc("WARN", "CDebugLoginPopup: the reset has no logged user");
    // The user loses its link to its game; the answer is not awaited.
    pUser->custom.erase("mainDataID");
    (void)pServer->ChangeUser(*pUser);
    // Finish ignores the credentials when bDone is false, so empty ones will do: the popup closes
    // and its opener gets a failed answer.
    Finish(TCredentials(), false);
}
