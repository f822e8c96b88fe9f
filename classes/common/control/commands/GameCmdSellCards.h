#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Sells surplus copies of a card for coins; at least one copy always stays.
class CGameCmdSellCards : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t cardDataID = -1;
        int32_t amount = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for an amount below 1, a card that is not the player's, or an amount not below the copies held.
    int CanExecute() override;
    void Execute() override;

    int32_t GetCardDataID() const { return m_nCardDataID; }
    int32_t GetAmount() const { return m_nAmount; }

private:
    int32_t m_nCardDataID = -1;
    int32_t m_nAmount = 0;
};
