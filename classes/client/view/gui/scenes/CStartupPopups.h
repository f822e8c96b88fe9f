#pragma once

#include "classes/client/view/gui/scenes/CStartupPopupsDefault.h"

// The start-up popups of the game: the error, confirmation and basic popups on the widget popups; the account
// popups answer as the defaults do. Every result ends: a popup that cannot be shown or goes away unanswered
// fails it.
class CStartupPopups final : public CStartupPopupsDefault
{
public:
    // Registers the one instance for the start-up chain (null-safe to call again).
    static void Install();
    static void Uninstall();

    CKeloLatentResult* ShowError(const std::string& strText) override;
    TKeloLatentResult<bool>* ShowConfirmation(const char* szTitle, const char* szText, const char* szAccept,
                                              const char* szCancel) override;
    TKeloLatentResult<bool>* ShowBasic(const char* szTitle, const char* szText, const char* szButton) override;
};
