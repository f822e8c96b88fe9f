#pragma once

#include "classes/client/view/gui/scenes/CStartupPopupsDefault.h"

#include <functional>

// The start-up popups of the game: the error, confirmation and basic popups on the widget popups, the welcome
// screen for a player without a world; the other account popups answer as the defaults do. Every result ends: a popup that cannot be shown or goes away unanswered
// fails it.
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
    static bool IsWelcomeShown() { return ms_bWelcomeShown; }
    static void Uninstall();

    CKeloLatentResult* ShowError(const std::string& strText) override;
    TKeloLatentResult<bool>* ShowConfirmation(const char* szTitle, const char* szText, const char* szAccept,
                                              const char* szCancel) override;
    TKeloLatentResult<bool>* ShowBasic(const char* szTitle, const char* szText, const char* szButton) override;
    TKeloLatentResult<std::string>* ShowUniverseJoin(int nLanguage) override;

private:
    static TWelcomeScreen& WelcomeScreen();
    static inline bool ms_bWelcomeShown = true;
};
