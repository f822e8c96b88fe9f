#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Creates the day's daily quest set (a random one of the player's tier for -1).
class CGameCmdCreateDaily : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t dailyIndex = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    int32_t m_nDailyIndex = -1;
};
