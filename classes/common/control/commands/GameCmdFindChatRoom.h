#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Loads the open rooms of the game world into the chat manager's candidates.
class CGameCmdFindChatRoom : public CGameCommand
{
public:
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        std::string text;
    };

    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    void OnFound(CKeloLatentResult* pFound);

    TCmdResult m_result;
};
