#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Pays the player the rewards of the finished duel (and its prize) and clears every duel of the book.
class CGameCmdCollectDuelReward : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t duelDataID = -1;
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        int32_t membersLost = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without the duel record and for a duel still set up or being played; a duel of an older saved game,
    // whose state is unknown, is collected.
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    int32_t m_nDuelDataID = -1;
    TCmdResult m_result;
};
