#pragma once

#include "classes/common/control/commands/CGameCmdMgr.h"

class CKeloLatentResult;

// How a screen hands a command to the command manager and reads what it answered.
namespace ScreenCommands
{
// Whether there is a command manager to take commands (a game service runs).
inline bool Available()
{
    return CGameCmdMgr::GetInstance() != nullptr;
}
// Whether the command would run now: false without a command manager.
template <class TCommand, class TInfo> bool CanIssue(const TInfo& info)
{
    return Available() && CGameCmdMgr::CanExecute<TCommand>(info) == CGameCommand::kCanExecute;
}
// The command added, its result; null when there is no command manager or the command refused itself.
template <class TCommand, class TInfo> CGameCommand::TResult* Issue(const TInfo& info)
{
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    return pCommands != nullptr ? pCommands->AddCommand<TCommand>(info) : nullptr;
}
// Added only when the command would run now; null otherwise.
template <class TCommand, class TInfo> CGameCommand::TResult* IssueIfAllowed(const TInfo& info)
{
    return CanIssue<TCommand>(info) ? Issue<TCommand>(info) : nullptr;
}

// The command's own result record behind a latent result; null for a pending, foreign or empty result.
const CGameCommand::TCmdResultBase* ResultRecord(CKeloLatentResult* pResult);
template <class TRecord> const TRecord* ResultOf(CKeloLatentResult* pResult)
{
    return dynamic_cast<const TRecord*>(ResultRecord(pResult));
}

// The popup that tells the player an operation went wrong, with the report link.
void ShowError();
} // namespace ScreenCommands
