#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Puts a user on the player's block list (by user id and nick), unless one of them is there already.
class CGameCmdBlockUser : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string userID;
        std::string nick;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

protected:
    std::string m_strUserID;
    std::string m_strNick;
};
