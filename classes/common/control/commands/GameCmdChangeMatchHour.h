#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

// Moves one match time of the league (the row's time for the pair), paying one match-time token once saved.
// Refused without a token; rows outside the league's taken rows fail it.
class CGameCmdChangeMatchHour : public CGameCmdSharedSave
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t row = 0;
        int32_t column = 0;
        int32_t time = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;

private:
    TInitInfo m_info;
};
