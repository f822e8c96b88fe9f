#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

// Adds the player to the open league found; the member that completes it fills the free rows with bots. A
// league that started or closed meanwhile clears the player's league and fails.
class CGameCmdJoinLeague : public CGameCmdSharedSave
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
    };

    int CanExecute() override;
    void Execute() override;

private:
    bool Join();
    void OnJoined();
};
