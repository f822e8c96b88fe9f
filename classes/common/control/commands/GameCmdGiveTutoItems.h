#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Gives the items of a tutorial action that is not done yet.
class CGameCmdGiveTutoItems : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t actionId = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;

private:
    int32_t m_nActionId = 0;
};
