/*
 * Serves the account popups with functions that keep no state of their own. Input presets are
 * built afresh on each call, and the checks answer with an error's text key or null, so a caller
 * can hand the answer straight to ShowErrorKey. Waits run through a CScreenCommand that the caller
 * owns. Lookups of the game's singletons give null, false or an empty text when the singleton is
 * absent. RestartWith replaces the login itself, and its steps depend on their order.
 */
#include "classes/client/view/gui/account/AccountPopups.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/system/IGameServiceView.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

namespace AccountPopups
{
namespace
{
constexpr int kAnyCharacter = 4;
} // namespace

CSGBTextInput::STIInitInfo EmailInput(const char* szDefaultKey)
{
    CSGBTextInput::STIInitInfo input;
    // The default goes in as real text, not as a placeholder; clearOnBegin is what removes it when
    // editing begins.
    input.text = GameUtils::Localize(szDefaultKey);
    input.clearOnBegin = true;
    input.maxLength = 35;
    input.filterMode = kAnyCharacter;
    return input;
}

CSGBTextInput::STIInitInfo PasswordInput()
{
    CSGBTextInput::STIInitInfo input;
    input.placeholder = GameUtils::Localize("##IDS_DEFAULTPASS##");
    input.clearOnBegin = true;
    input.password = true;
    input.maxLength = 25;
    input.filterMode = kAnyCharacter;
    return input;
}

CSGBTextInput::STIInitInfo DefaultPasswordInput()
{
    CSGBTextInput::STIInitInfo input = PasswordInput();
    // The hint moves from placeholder to text, so the field is no longer empty before the player
    // types. A popup using this preset has to check it with TypedPasswordError, which tells the
    // untouched hint from a typed password.
    input.text.swap(input.placeholder);
    return input;
}

CSGBTextInput::STIInitInfo CodeInput()
{
    // No filter mode is set here, so the struct's own default applies, unlike in the e-mail and
    // password presets.
    CSGBTextInput::STIInitInfo input;
    input.text = GameUtils::Localize("##IDS_DEFAULTCODE##");
    input.clearOnBegin = true;
    input.maxLength = 25;
    return input;
}

CSGBTextInput::STIInitInfo NickInput(const std::string& strNick)
{
    CSGBTextInput::STIInitInfo input;
    input.text = strNick;
    input.clearOnBegin = true;
    input.maxLength = 15;
    return input;
}

const char* EmailError(const std::string& strEmail)
{
    return GameUtils::IsValidEmail(strEmail) ? nullptr : "##IDS_LOGINERROR_EMAIL_INVALID##";
}

const char* TypedPasswordError(CSGBTextInput* pInput)
{
    // A missing input is not unedited, but TextOf gives an empty text for it, so it is refused all
    // the same.
    const bool bUnedited = pInput != nullptr && pInput->HasInitialText();
    return bUnedited || TextOf(pInput).empty() ? "##IDS_LOGINERROR_PASS_INVALID##" : nullptr;
}

const char* NewPasswordError(const std::string& strPassword, const std::string& strRepeated)
{
    // The order decides which error shows: two different passwords that are both invalid give the
    // mismatch here, while ChangedPasswordError reports the first one as invalid.
    if (strPassword != strRepeated)
        return "##IDS_LOGINERROR_PASS_MISMATCH##";
    return GameUtils::IsValidPassword(strPassword) ? nullptr : "##IDS_LOGINERROR_PASS_INVALID##";
}

const char* ChangedPasswordError(const std::string& strPassword, const std::string& strRepeated)
{
    if (!GameUtils::IsValidPassword(strPassword))
        return "##IDS_LOGINERROR_PASS_INVALID##";
    return strPassword == strRepeated ? nullptr : "##IDS_LOGINERROR_PASS_MISMATCH##";
}

void ShowError(const std::string& strText)
{
    CErrorPopup::TBPInitInfo info;
    info.text = strText;
    (void)CErrorPopup::Show(info);
}

void ShowErrorKey(const char* szKey)
{
    ShowError(GameUtils::Localize(szKey));
}

CScreenCommand::TOptions SceneBlock()
{
    CScreenCommand::TOptions options = CScreenCommand::Quiet();
    options.blockScene = true;
    return options;
}

void Await(CScreenCommand& command, CKeloLatentResult* pResult, CScreenCommand::THandler handler)
{
    // When Follow does not take the call, the handler runs before Await returns and with a null
    // result, so handlers must test the flag before touching the result. An empty handler is
    // skipped.
    if (!command.Follow(pResult, handler, SceneBlock()) && handler)
        handler(false, nullptr);
}

CKeloLatentResult* NextOrFailed(CScreenCommand& command, CKeloLatentResult* pResult,
                                const std::function<void()>& failed)
{
    if (pResult == nullptr)
    {
        // The command is cancelled before the failure is told, so the failure code finds the chain
        // already stopped. The function must not be empty, as it is called unchecked, and the null
        // is still returned afterwards.
        command.Cancel();
        failed();
    }
    return pResult;
}

CSceneLayer::TLayerInfo SlideInLayerInfo(bool bSlideIn)
{
    CSceneLayer::TLayerInfo info = WidgetBinding::PopupLayerInfo(CSceneLayer::kKindPopup);
    info.hidesPrevious = bSlideIn;
    info.transition = bSlideIn ? 1 : 0;
    info.slideBoth = bSlideIn;
    return info;
}

std::string TextOf(CSGBTextInput* pInput)
{
    return pInput != nullptr ? pInput->GetText() : std::string();
}

void SetLabel(sg2d::SGLabelTTF* pLabel, const char* szKey)
{
    if (pLabel != nullptr)
        pLabel->setString(GameUtils::Localize(szKey).c_str());
}

bool ParentAnswers()
{
    CTerms* pTerms = CTerms::GetInstance();
    // Both an unfinished and a failed age check count: only a finished check that passed gives
    // false. Without CTerms the player is taken to answer alone.
    return pTerms != nullptr && (pTerms->IsAgeVerificationPending() || !pTerms->IsAgeVerified());
}

CKeloKeyValueStore* Store()
{
    CGameService* pService = CGameService::GetInstance();
    return pService != nullptr ? pService->GetKeyValueStore() : nullptr;
}

KeloServer::CUserInfo* LoggedUser()
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    return pServer != nullptr ? pServer->GetLoggedUser() : nullptr;
}

void StoreText(const char* szKey, const std::string& strValue)
{
    CKeloKeyValueStore* pStore = Store();
    if (pStore == nullptr)
        return;
    pStore->SetString(szKey, strValue);
    // A failed save is only logged, so the caller does not learn of it; the log names the key and
    // leaves out the value.
    if (!pStore->SaveToFile())
        g_pLogFunc("ERROR", "AccountPopups::StoreText(): the key-value store could not be written (%s)", szKey);
}

std::string LanguageCode()
{
    CLocalizationMgr* pLanguages = CLocalizationMgr::GetInstance();
    return pLanguages != nullptr ? CLocalizationMgr::GetLanguageCode(pLanguages->GetLanguage()) : std::string();
}

void RestartWith(const KeloServer::CKeloServer::SLoginCredentials& credentials)
{
    CGameService* pService = CGameService::GetInstance();
    // Without the service nothing is changed and the running scene stays; the caller gets no sign
    // of it beyond the log.
    if (pService == nullptr)
    {
        g_pLogFunc("ERROR", "AccountPopups::RestartWith(): no game service");
        return;
    }
    // Set before the restart is asked for, so that the new start-up already finds these
    // credentials.
    pService->SetCredentials(credentials);
    IGameServiceView::Get().RestartFromStartupScene();
    // The old game is stopped and saved while its keys still name it; only then is the last user forgotten.
    pService->StopGame();
    pService->ResetStoredLogin();
}
} // namespace AccountPopups
