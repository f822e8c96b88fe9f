#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

#include <string>

// Makes the chat manager's first candidate the current room and counts the player in.
class CGameCmdJoinChatRoom : public CGameCmdSharedSave
{
public:
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        std::string text;
    };

    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TCmdResult m_result;
};
