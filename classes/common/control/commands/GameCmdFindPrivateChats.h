#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Loads every private chat of the player, with the other player's shared profile, into the private chat
// manager; chats of a listed pair replace the listed records.
class CGameCmdFindPrivateChats : public CGameCommand
{
public:
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        std::string text;
    };

    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

    // The filter of the chats of the main-data id in the game world.
    static std::string MakeFilter(const std::string& strUniverse, const std::string& strMainDataID);

private:
    void OnFound(CKeloLatentResult* pFound);

    TCmdResult m_result;
};
