#include "classes/client/view/gui/account/AccountPopups.h"

#include "classes/client/view/gui/widgets/CErrorPopup.h"

#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CGameService.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/GameUtils.h"

namespace AccountPopups
{
namespace
{
constexpr int kAnyCharacter = 4;
} // namespace

CSGBTextInput::STIInitInfo EmailInput(const char* szDefaultKey)
{
    CSGBTextInput::STIInitInfo input;
    input.text = Localize(szDefaultKey);
    input.clearOnBegin = true;
    input.maxLength = 35;
    input.filterMode = kAnyCharacter;
    return input;
}

CSGBTextInput::STIInitInfo PasswordInput()
{
    CSGBTextInput::STIInitInfo input;
    input.placeholder = Localize("##IDS_DEFAULTPASS##");
    input.clearOnBegin = true;
    input.password = true;
    input.maxLength = 25;
    input.filterMode = kAnyCharacter;
    return input;
}

CSGBTextInput::STIInitInfo CodeInput()
{
    CSGBTextInput::STIInitInfo input;
    input.text = Localize("##IDS_DEFAULTCODE##");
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

const char* NewPasswordError(const std::string& strPassword, const std::string& strRepeated)
{
    if (strPassword != strRepeated)
        return "##IDS_LOGINERROR_PASS_MISMATCH##";
    return GameUtils::IsValidPassword(strPassword) ? nullptr : "##IDS_LOGINERROR_PASS_INVALID##";
}

void ShowError(const std::string& strText)
{
    CErrorPopup::TBPInitInfo info;
    info.text = strText;
    (void)CErrorPopup::Show(info);
}

void ShowErrorKey(const char* szKey)
{
    ShowError(Localize(szKey));
}

std::string Localize(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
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
} // namespace AccountPopups
