#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

class CFormationDef;
class CStrategyDef;

// Sets the formation and strategy of the team of an event record; no counters, quests or shared team.
class CGameCmdChangeFormationEventTeam : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        TInitInfo() { blockInput = true; }
        int32_t formationID = -1;
        int32_t strategyID = -1;
        std::string eventKey;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for a formation or strategy the content does not define.
    int CanExecute() override;
    // Without the event record nothing changes.
    void Execute() override;

private:
    const CFormationDef* m_pFormation = nullptr;
    const CStrategyDef* m_pStrategy = nullptr;
    std::string m_strEventKey;
};
