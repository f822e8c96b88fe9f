#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Adds to the progress of one event; an event that is gone by then is left alone.
class CGameCmdModifyEvent : public CGameCommand
{
public:
    struct SGCMEInitInfo : public CGameCommand::TInitInfoBase
    {
        SGCMEInitInfo() { mode = kModeSaveSoon; }
        std::string eventKey;
        int32_t delta = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

    const std::string& GetEventKey() const { return m_strEventKey; }

private:
    std::string m_strEventKey;
    int32_t m_nDelta = 0;
};
