#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <map>

// Changes the player's resources and items in bulk; refused when a resource or item would fall below 0.
class CGameCmdModifyPlayer : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t coins = 0;
        int32_t XP = 0;
        int32_t premium = 0;
        int32_t prestige = 0;
        int32_t fans = 0;
        int32_t members = 0;
        int32_t tickets = 0;
        int32_t leaguePoints = 0;
        int32_t rewardDaysBack = 0;
        int32_t consecutiveDaysAdd = 0;
        int32_t teamCardXP = 0;
        // Item or resource ID -> signed amount.
        std::map<int32_t, int32_t> items;
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TInitInfo m_info;
    TCmdResult m_result;
};
