#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CFormationDef;
class CStrategyDef;

// Sets the selected team's formation and strategy, counting the changes in the player's statistics.
class CGameCmdChangeFormation : public CGameCommand
{
public:
    // The quest update's kind when neither the formation nor the strategy changed (0 formation, 1 strategy).
    static constexpr int kNoChange = 2;

    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t formationID = -1;
        int32_t strategyID = -1;
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for an unknown formation or strategy, or without a selected team.
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    const CFormationDef* m_pFormation = nullptr;
    const CStrategyDef* m_pStrategy = nullptr;
    TCmdResult m_result;
};
