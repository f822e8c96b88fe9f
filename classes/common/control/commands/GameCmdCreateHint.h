#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Starts the record of a hint that is neither held nor dismissed for good.
class CGameCmdCreateHint : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t hintId = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;

private:
    int32_t m_nHintId = 0;
};
