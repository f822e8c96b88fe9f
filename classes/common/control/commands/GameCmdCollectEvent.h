#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Pays the rewards of the reward step an event reached, once.
class CGameCmdCollectEvent : public CGameCommand
{
public:
    struct TSTInitInfo : public CGameCommand::TInitInfoBase
    {
        TSTInitInfo() { mode = kModeSaveNow; }
        std::string eventKey;
    };

    bool Init(const TInitInfoBase& info) override;
    // Only for an event not yet collected that reached a step; a ranked event only once it has ended, when its
    // position is final.
    int CanExecute() override;
    void Execute() override;

private:
    std::string m_strEventKey;
};
