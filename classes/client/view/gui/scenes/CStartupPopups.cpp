/*
 * Answers the start-up's questions with widget popups, and passes the account, welcome and debug
 * login questions to functions that the screens register. Each registered function lives in a
 * function-local static reached through its accessor, so the setters and the Show methods share
 * one object. While a function is not set, the CStartupPopupsDefault version answers, so the
 * caller gets a result either way.
 */
#include "classes/client/view/gui/scenes/CStartupPopups.h"

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/common/TGameServiceInstance.h"

namespace
{
using TInstance = TGameServiceInstance<IStartupPopups, CStartupPopups>;
} // namespace

void CStartupPopups::Install()
{
    // Installing and uninstalling go through the same TInstance alias, which ties this class to
    // the IStartupPopups interface.
    TInstance::Install();
}

void CStartupPopups::Uninstall()
{
    TInstance::Uninstall();
}

CKeloLatentResult* CStartupPopups::ShowError(const std::string& strText)
{
    CErrorPopup::TBPInitInfo info;
    info.text = strText;
    return CErrorPopup::Show(info);
}

TKeloLatentResult<bool>* CStartupPopups::ShowConfirmation(const char* szTitle, const char* szText, const char* szAccept,
                                                          const char* szCancel)
{
    CConfirmationPopup::TBPInitInfo info;
    info.title = GameUtils::Localize(szTitle);
    info.text = GameUtils::Localize(szText);
    info.acceptText = szAccept;
    info.cancelText = szCancel;
    return CConfirmationPopup::Show(info);
}

TKeloLatentResult<bool>* CStartupPopups::ShowBasic(const char* szTitle, const char* szText, const char* szButton)
{
    CBasicPopup::TBPInitInfo info;
    info.title = GameUtils::Localize(szTitle);
    info.text = GameUtils::Localize(szText);
    info.buttonText = GameUtils::Localize(szButton);
    return CBasicPopup::Show(info);
}

CStartupPopups::TWelcomeScreen& CStartupPopups::WelcomeScreen()
{
    // The static is built on the first call, so a screen may register its function at any time,
    // even during static initialisation. The other accessors work the same way.
    static TWelcomeScreen s_show;
    return s_show;
}

TKeloLatentResult<std::string>* CStartupPopups::ShowUniverseJoin(int nLanguage)
{
    // Both tests are needed: the flag can switch the welcome screen off while a function is
    // registered, and calling an empty std::function would throw.
    if (!ms_bWelcomeShown || !WelcomeScreen())
        return CStartupPopupsDefault::ShowUniverseJoin(nLanguage);
    return WelcomeScreen()(nLanguage);
}

CStartupPopups::TAssociateScreen& CStartupPopups::AssociateScreen()
{
    static TAssociateScreen s_show;
    return s_show;
}

CStartupPopups::TMailConfirmScreen& CStartupPopups::MailConfirmScreen()
{
    static TMailConfirmScreen s_show;
    return s_show;
}

void CStartupPopups::SetAccountScreens(TAssociateScreen associate, TMailConfirmScreen mailConfirm)
{
    // Both functions are replaced together; passing an empty one brings back the default answer
    // for that screen.
    AssociateScreen() = std::move(associate);
    MailConfirmScreen() = std::move(mailConfirm);
}

TKeloLatentResult<bool>* CStartupPopups::ShowAccountAssociate()
{
    return AssociateScreen() ? AssociateScreen()() : CStartupPopupsDefault::ShowAccountAssociate();
}

CKeloLatentResult* CStartupPopups::ShowMailConfirm()
{
    return MailConfirmScreen() ? MailConfirmScreen()() : CStartupPopupsDefault::ShowMailConfirm();
}

CStartupPopups::TDebugLoginScreen& CStartupPopups::DebugLoginScreen()
{
    static TDebugLoginScreen s_show;
    return s_show;
}

TKeloLatentResult<IStartupPopups::TCredentials>* CStartupPopups::ShowDebugLogin(const TCredentials& stored)
{
    return DebugLoginScreen() ? DebugLoginScreen()(stored) : CStartupPopupsDefault::ShowDebugLogin(stored);
}
