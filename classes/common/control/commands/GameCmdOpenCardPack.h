#pragma once

#include "classes/common/control/commands/GameCmdPackCommand.h"

// Keeps the drawn cards of a card pack of the locker and takes the pack out of it.
class CGameCmdOpenCardPack : public CGameCmdPackCommand
{
public:
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
    };

    // Refused for packs the locker does not hold.
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TCmdResult m_result;
};
