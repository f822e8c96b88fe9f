#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

// Ends the player's season: settles the final standing (league points, prizes, titles, strike record), marks
// the player gone from the league (which closes it) and saves it, or deletes it once every member is gone. A
// player without a row only has the league cleared, with no rewards and no write.
class CGameCmdExitLeague : public CGameCmdSharedSave
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
    };

    int CanExecute() override;
    void Execute() override;

private:
    void ExitPass();
    void OnExited();
};
