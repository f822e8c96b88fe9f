#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Starts or extends the timed modifier of a power-up on the player (or on the selected team for a team
// power-up), paid with a unit from the locker or with premium currency at its shop pack's price.
class CGameCmdUsePowerup : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t powerupId = -1;
        bool usePremium = false;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for an unknown power-up, without a locker unit, or with premium when no shop pack prices it or the
    // player holds too little.
    int CanExecute() override;
    void Execute() override;

private:
    TInitInfo m_info;
    // -1 when no shop pack sells the power-up.
    int32_t m_nPrice = -1;
};
