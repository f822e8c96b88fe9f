#pragma once

#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"

#include <initializer_list>
#include <string>

class CMailData;
class CMailMgrData;

// What the mail screens share: the mailbox, who may write player mail, commands added unwatched by the game and
// the error popup of a failed mail operation.
namespace MailScreens
{
// The text of a text id in the player's language.
using GameUtils::Localize;
// The text with its placeholders "%s1", "%s2", ... replaced by the arguments in order; an argument's own text is
// never searched again.
std::string LocalizeArgs(const char* szTextId, std::initializer_list<std::string> arguments);
// The main record's mailbox, or null before a game is loaded.
CMailMgrData* Mailbox();
// Player mail needs the terms service with the player's age verified and no verification pending.
bool CanWritePlayerMail();
// Whether the mail's gifts are shown and claimable: a player mail never carries any, so gifts on one are ignored.
bool ShowsGifts(const CMailData& mail);
// The command added with save mode 0 and no input block when the manager runs; null otherwise.
template <class TCommand, class TInfo> CGameCommand::TResult* Add(TInfo info)
{
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    if (pCommands == nullptr)
        return nullptr;
    info.mode = CGameCommand::kModeLocal;
    info.blockInput = false;
    return pCommands->AddCommand<TCommand>(info);
}
// Added only when the command would run now.
template <class TCommand, class TInfo> CGameCommand::TResult* AddIfAllowed(TInfo info)
{
    info.mode = CGameCommand::kModeLocal;
    info.blockInput = false;
    if (CGameCmdMgr::GetInstance() == nullptr || CGameCmdMgr::CanExecute<TCommand>(info) != CGameCommand::kCanExecute)
        return nullptr;
    return Add<TCommand>(info);
}
// Marks the mail read when the command allows it; not watched.
void MarkRead(const std::string& strMailID);
// The error popup of a mail operation that went wrong on the back end, with the report button.
void ShowOperationError();
} // namespace MailScreens
