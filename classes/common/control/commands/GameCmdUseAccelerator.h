#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Takes time off a running task: an accelerator item's seconds, or (without an item) the whole time left, paid
// with the item from the locker or with premium currency.
class CGameCmdUseAccelerator : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        // -1: no item, the task finishes at once for premium currency.
        int32_t itemId = -1;
        int32_t taskDataId = -1;
        bool usePremium = false;
        // 0 with an item: the price of its shop pack.
        int32_t price = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for a task that is not the player's, without a locker unit, or with premium when the item has no
    // price or the player holds too little.
    int CanExecute() override;
    void Execute() override;

private:
    TInitInfo m_info;
};
