#pragma once

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/common/control/commands/CGameCommand.h"

#include <initializer_list>
#include <string>

class CMailData;
class CMailMgrData;

// What the mail screens share: the mailbox, who may write player mail and commands sent unwatched by the game.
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
// The command's info finished locally (save mode 0) and with no input block: mail commands are not watched.
template <class TInfo> TInfo Unwatched(TInfo info)
{
    info.mode = CGameCommand::kModeLocal;
    info.blockInput = false;
    return info;
}
// Marks the mail read when the command allows it; not watched.
void MarkRead(const std::string& strMailID);
} // namespace MailScreens
