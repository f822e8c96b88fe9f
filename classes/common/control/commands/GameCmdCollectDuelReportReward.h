#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <cstddef>
#include <functional>
#include <vector>

// Pays the player, as the defender, what every uncollected duel report gives or takes, marks the reports
// collected and saves them locally and on the back end.
class CGameCmdCollectDuelReportReward : public CGameCommand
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
    void SaveNextBatch();

    TCmdResult m_result;
    std::vector<std::function<void()>> m_saves;
    size_t m_nNextSave = 0;
};
