#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "KeloFramework/classes/server/CKeloServer.h"

#include <string>

// The popups of the start-up chain: the error, confirmation and basic popups, and the account popups (the
// association, the e-mail confirmation, the welcome popup that picks a world and the developers' login). The screens
// register their implementation; CStartupPopupsDefault stands in until then.
class IStartupPopups
{
public:
    virtual ~IStartupPopups() = default;

    // Texts already localized; the result completes when the popup closes.
    virtual CKeloLatentResult* ShowError(const std::string& strText) = 0;
    // Keys, localized by the popup; done with true when accepted.
    virtual TKeloLatentResult<bool>* ShowConfirmation(const char* szTitle, const char* szText, const char* szAccept,
                                                      const char* szCancel) = 0;
    virtual TKeloLatentResult<bool>* ShowBasic(const char* szTitle, const char* szText, const char* szButton) = 0;
    // Done with true when the popup installed new credentials and restarted the start-up itself.
    virtual TKeloLatentResult<bool>* ShowAccountAssociate() = 0;
    virtual CKeloLatentResult* ShowMailConfirm() = 0;
    // Done with the universe the player joins.
    virtual TKeloLatentResult<std::string>* ShowUniverseJoin(int nLanguage) = 0;
    // The developers' login (developer builds ask it), filled with the stored credentials: done with the
    // credentials to log in with, failed when they are not to be used.
    using TCredentials = KeloServer::CKeloServer::SLoginCredentials;
    virtual TKeloLatentResult<TCredentials>* ShowDebugLogin(const TCredentials& stored) = 0;

    static IStartupPopups& Get();
    static void Register(IStartupPopups* pPopups);
};
