#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Collects the reward of a finished daily quest set; refused unless the set is finished and its reward not yet
// collected, so a second one grants nothing.
class CGameCmdCollectDaily : public CGameCommand
{
public:
    struct SGCCDInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t dailyDataId = -1;
        int32_t resourceId = 0;
        int32_t amount = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;

private:
    SGCCDInitInfo m_info;
};
