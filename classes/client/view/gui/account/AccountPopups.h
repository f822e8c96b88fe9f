#pragma once

#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"

#include <functional>
#include <string>

class CKeloKeyValueStore;
namespace sg2d
{
class SGLabelTTF;
}
namespace KeloServer
{
class CUserInfo;
}

// What the account popups share: their text input presets, their input checks and the way they report an error.
namespace AccountPopups
{
// An e-mail or a login: the default text given (a text key, localized), any character, 35 at most.
CSGBTextInput::STIInitInfo EmailInput(const char* szDefaultKey);
// A password: masked, under its localized placeholder, any character, 25 at most.
CSGBTextInput::STIInitInfo PasswordInput();
// The same with the localized default text shown (masked) in place of the placeholder until editing begins.
CSGBTextInput::STIInitInfo DefaultPasswordInput();
// A validation code: the localized default code, 25 at most.
CSGBTextInput::STIInitInfo CodeInput();
// A nick: the current one, 15 at most.
CSGBTextInput::STIInitInfo NickInput(const std::string& strNick);

// The text key of the first failing check; null when the input passes.
const char* EmailError(const std::string& strEmail);
// A password field left empty or still showing its default text (the hint, never a password) is refused.
const char* TypedPasswordError(CSGBTextInput* pInput);
// The repetition is compared first, then the password's length.
const char* NewPasswordError(const std::string& strPassword, const std::string& strRepeated);
// The password's length first, then the repetition.
const char* ChangedPasswordError(const std::string& strPassword, const std::string& strRepeated);

// The error popup over the scene, with the text as given; the account popup underneath stays as it was.
void ShowError(const std::string& strText);
// The same, with the text localized from a key.
void ShowErrorKey(const char* szKey);

// How an account popup waits for the back end: the running scene blocked (there may be no city yet), no wait popup
// and no error popup, its handlers say what went wrong.
CScreenCommand::TOptions SceneBlock();
// Waits so for one back end call; a call that gives no result is heard at once as failed.
void Await(CScreenCommand& command, CKeloLatentResult* pResult, CScreenCommand::THandler handler);
// A chain's next step: the call's result, or, when it gives none, the chain stopped and the failure heard at once.
CKeloLatentResult* NextOrFailed(CScreenCommand& command, CKeloLatentResult* pResult,
                                const std::function<void()>& failed);

// The layer info of a popup that, sliding in, hides the layer below and slides over it; else it opens over it.
CSceneLayer::TLayerInfo SlideInLayerInfo(bool bSlideIn);

// The text of a text id in the player's language.
using GameUtils::Localize;
// The input's text; empty without the input.
std::string TextOf(CSGBTextInput* pInput);
// Sets a plain label (null: nothing) to the localized key.
void SetLabel(sg2d::SGLabelTTF* pLabel, const char* szKey);
// Whether a parent answers for the player: the age check is under way or did not pass.
bool ParentAnswers();
// The game service's key-value store; null before the game service.
CKeloKeyValueStore* Store();
// The logged user; null when nobody is logged.
KeloServer::CUserInfo* LoggedUser();
// Sets the key-value store's text and saves the store (logged when it cannot be written).
void StoreText(const char* szKey, const std::string& strValue);
// The two-letter code of the game's language.
std::string LanguageCode();
// Logs in anew: the credentials become those of the next login, a new start-up replaces the running scene, the
// running game is stopped (and saved) before the stored login is forgotten.
void RestartWith(const KeloServer::CKeloServer::SLoginCredentials& credentials);
} // namespace AccountPopups
