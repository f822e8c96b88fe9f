#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CCardData;

// Buys a player card for premium currency, at its offer price when it is an offer; the hire market's cards can
// be dropped with it.
class CGameCmdBuyCard : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t cardDefId = -1;
        bool isOffer = false;
        bool clearMarket = false;
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        CCardData* card = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without a known card and for a price the player cannot pay.
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    int32_t m_nCardDefID = -1;
    bool m_bClearMarket = false;
    int32_t m_nPrice = 0;
    TCmdResult m_result;
};
