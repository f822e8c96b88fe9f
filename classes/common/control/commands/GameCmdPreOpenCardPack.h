#pragma once

#include "classes/common/control/commands/GameCmdPackCommand.h"

#include <vector>

class CCardData;

// Draws the cards of a card pack of the locker without opening it; the same pack shows the same cards until
// it is opened.
class CGameCmdPreOpenCardPack : public CGameCmdPackCommand
{
public:
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        std::vector<CCardData*> cards;
    };

    // Refused for packs the locker does not hold.
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TCmdResult m_result;
};
