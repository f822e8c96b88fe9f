#pragma once

#include "classes/client/view/gui/scenes/IStartupPopups.h"

#include <vector>

struct SServerInfoView;

// The start-up popups while no screen provides them: every popup is logged and ends at once: the error popup
// closes, confirmations are declined, the association popup is answered by the error popup in its place, the
// e-mail confirmation ends done, the welcome popup picks a world by the servers list's rule and the developers'
// login answers the stored credentials. The game's popups (CStartupPopups) keep its account popups.
class CStartupPopupsDefault : public IStartupPopups
{
public:
    CKeloLatentResult* ShowError(const std::string& strText) override;
    TKeloLatentResult<bool>* ShowConfirmation(const char* szTitle, const char* szText, const char* szAccept,
                                              const char* szCancel) override;
    TKeloLatentResult<bool>* ShowBasic(const char* szTitle, const char* szText, const char* szButton) override;
    TKeloLatentResult<bool>* ShowAccountAssociate() override;
    CKeloLatentResult* ShowMailConfirm() override;
    TKeloLatentResult<std::string>* ShowUniverseJoin(int nLanguage) override;
    TKeloLatentResult<TCredentials>* ShowDebugLogin(const TCredentials& stored) override;

    struct SWorld
    {
        std::string id;
        int language = 0;
        int priority = 0;
    };
    // The player's language's worlds of the highest priority (-1 at least), else the open worlds' (language -1 or
    // 99999); one of them by the draw (draw(n) answers 0 to n - 1); empty when there is none.
    static std::string PickWorld(const std::vector<SWorld>& worlds, int nLanguage, int (*fnDraw)(int));
    // The pick over the servers list, drawn with the game's random numbers (what Play would answer).
    static std::string ChooseWorld(int nLanguage);

private:
    CKeloLatentResult m_error;
    TKeloLatentResult<bool> m_choice;
    CKeloLatentResult m_mail;
    TKeloLatentResult<std::string> m_universe;
    TKeloLatentResult<TCredentials> m_login;
};
