#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CShopPackDef;

// Buys a shop item for coins or premium currency (or grants one already paid for): packs and safety boxes go to
// the locker, anything else adds its resource.
class CGameCmdBuyItem : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t itemId = -1;
        bool alreadyPaid = false;
        // 0 or less: the definition's.
        int32_t price = 0;
        int32_t quantity = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for an unknown item, and for a price the player cannot pay.
    int CanExecute() override;
    void Execute() override;

private:
    void Charge();

    const CShopPackDef* m_pItem = nullptr;
    bool m_bAlreadyPaid = false;
    int32_t m_nPrice = 0;
    int32_t m_nQuantity = 0;
};
