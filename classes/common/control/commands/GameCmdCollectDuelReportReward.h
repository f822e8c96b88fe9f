#pragma once

#include "classes/common/control/commands/GameCmdTellCollectedDuelReports.h"

// Pays the player, as the defender, what every uncollected duel report gives or takes, marks the reports
// collected and saves them locally and on the back end.
class CGameCmdCollectDuelReportReward : public CGameCmdTellCollectedDuelReports
{
public:
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        int32_t membersLost = 0;
    };

    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TCmdResult m_result;
};
