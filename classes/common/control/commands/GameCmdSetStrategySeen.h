#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Notes that the player has looked at the duel rival's strategy.
class CGameCmdSetStrategySeen : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t duelDataID = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without the duel record.
    int CanExecute() override;
    void Execute() override;

private:
    int32_t m_nDuelDataID = -1;
};
