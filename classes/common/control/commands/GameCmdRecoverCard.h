#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Restores a healthy card's energy with an energy-recovery item.
class CGameCmdRecoverCard : public CGameCommand
{
public:
    static constexpr int32_t kRecoveryItem = 132;

    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t cardDataID = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;

private:
    int32_t m_nCardDataID = -1;
};
