#pragma once

#include "classes/client/view/gui/scenes/CStartupPopupsDefault.h"

#include <functional>

// The start-up popups of the game: the error, confirmation and basic popups on the widget popups, the welcome
// screen for a player without a world, the association and the e-mail confirmation. Every result ends: a popup that
// cannot be shown or goes away unanswered fails it.
class CStartupPopups final : public CStartupPopupsDefault
{
public:
    // Registers the one instance for the start-up chain (null-safe to call again).
    static void Install();
    // Whether the welcome screen is shown; when not, the proposed world is joined as Play would join it.
    static void SetWelcomeShown(bool bShown) { ms_bWelcomeShown = bShown; }
    // How the welcome screen is shown (the screens register it); without one the proposal is answered at once.
    using TWelcomeScreen = std::function<TKeloLatentResult<std::string>*(int nLanguage)>;
    static void SetWelcomeScreen(TWelcomeScreen show) { WelcomeScreen() = std::move(show); }
    // How the association and the e-mail confirmation are shown (the screens register them); without them the
    // defaults answer.
    using TAssociateScreen = std::function<TKeloLatentResult<bool>*()>;
    using TMailConfirmScreen = std::function<CKeloLatentResult*()>;
    static void SetAccountScreens(TAssociateScreen associate, TMailConfirmScreen mailConfirm);
    // How the developers' login is shown (developer builds register it); without it the default answers.
    using TDebugLoginScreen = std::function<TKeloLatentResult<TCredentials>*(const TCredentials& stored)>;
    static void SetDebugLoginScreen(TDebugLoginScreen show) { DebugLoginScreen() = std::move(show); }
    static bool IsWelcomeShown() { return ms_bWelcomeShown; }
    static void Uninstall();

    CKeloLatentResult* ShowError(const std::string& strText) override;
    TKeloLatentResult<bool>* ShowConfirmation(const char* szTitle, const char* szText, const char* szAccept,
                                              const char* szCancel) override;
    TKeloLatentResult<bool>* ShowBasic(const char* szTitle, const char* szText, const char* szButton) override;
    TKeloLatentResult<std::string>* ShowUniverseJoin(int nLanguage) override;
    TKeloLatentResult<bool>* ShowAccountAssociate() override;
    CKeloLatentResult* ShowMailConfirm() override;
    TKeloLatentResult<TCredentials>* ShowDebugLogin(const TCredentials& stored) override;

private:
    static TWelcomeScreen& WelcomeScreen();
    static TAssociateScreen& AssociateScreen();
    static TMailConfirmScreen& MailConfirmScreen();
    static TDebugLoginScreen& DebugLoginScreen();
    static inline bool ms_bWelcomeShown = true;
};
