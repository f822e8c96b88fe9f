#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Injures a card for a drawn number of days, or heals it for its recovery cost in premium currency.
class CGameCmdModifyInjury : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t cardDataID = -1;
        // False injures, true heals.
        bool heal = false;
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        // Days of the injury just given; unset when healing.
        int32_t injuryDays = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for a card that is not the player's, and a healing whose cost the premium does not cover.
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    int32_t GetRecoveryCost() const;

    int32_t m_nCardDataID = -1;
    bool m_bHeal = false;
    TCmdResult m_result;
};
