#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Marks the team of an event record as saved; without the record nothing changes.
class CGameCmdSaveEventTeam : public CGameCommand
{
public:
    struct TSTInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string eventKey;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    std::string m_strEventKey;
};
