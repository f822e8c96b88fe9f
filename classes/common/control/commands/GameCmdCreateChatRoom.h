#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Creates a room of the game world with the player in it and makes it the current room.
class CGameCmdCreateChatRoom : public CGameCommand
{
public:
    void Execute() override;
    const std::string& GetRoomID() const { return m_strRoomID; }

private:
    std::string m_strRoomID;
};
