#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

// Starts an open league: its free rows go to bots and it runs. A league another member started meanwhile ends
// the command done; a division without bot teams fails it.
class CGameCmdStartLeague : public CGameCmdSharedSave
{
public:
    void Execute() override;

private:
    void StartPass();
};
