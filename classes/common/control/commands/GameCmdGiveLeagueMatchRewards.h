#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// The rewards shown at the end of a league match: coins, league points, experience by outcome, the win streak,
// prestige by the streak factor and the members' reaction.
class CGameCmdGiveLeagueMatchRewards : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t coins = 0;
        int32_t leaguePoints = 0;
        int32_t prestige = 0;
        int32_t angerValue = 0;
        // 2 won, 1 draw, 0 lost.
        int32_t outcome = 0;
    };

    // Gate money in whole coins, never short of what the crowd paid.
    static int32_t GateMoney(int32_t nAttendance, float fCoinsPerSpectator);

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    TInitInfo m_info;
};
