#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Opens a new league of the player's division with the player as its first member and creates its entity,
// writable by everyone and administered by the creator.
class CGameCmdCreateLeague : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        std::string text;
    };

    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    void OnCreated(CKeloLatentResult* pCreated);

    TCmdResult m_result;
};
