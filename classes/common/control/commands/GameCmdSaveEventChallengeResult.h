#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Keeps the best stars of one stage of an event challenge.
class CGameCmdSaveEventChallengeResult : public CGameCommand
{
public:
    struct TSTInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t stars = 0;
        std::string eventKey;
        int32_t rivalIndex = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    int32_t m_nStars = 0;
    std::string m_strEventKey;
    int32_t m_nRivalIndex = -1;
};
