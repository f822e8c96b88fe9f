#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

#include <string>

// Appends a line of the player's to the current room, saves the room and logs the line; a room changed by
// another client meanwhile is reloaded and the line appended to it once.
class CGameCmdChatSendMessage : public CGameCmdSharedSave
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string text;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without a room or text.
    int CanExecute() override;
    void Execute() override;

private:
    std::string m_strText;
};
