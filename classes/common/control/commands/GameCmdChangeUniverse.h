#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Moves the player to another game world and waits for the data manager's change (which refreshes mail and
// offers and saves at once when the mailbox asks for it); a failed or refused change fails the command.
class CGameCmdChangeUniverse : public CGameCommand
{
public:
    struct SCUInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string universe;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    std::string m_strUniverse;
};
