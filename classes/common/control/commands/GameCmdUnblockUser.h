#pragma once

#include "classes/common/control/commands/GameCmdBlockUser.h"

// Takes the first entry of the user id or the nick off the player's block list.
class CGameCmdUnblockUser : public CGameCmdBlockUser
{
public:
    void Execute() override;
};
