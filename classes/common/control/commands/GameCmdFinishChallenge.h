#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Stores a challenge match's outcome in its record, counts first plays and opens what follows.
class CGameCmdFinishChallenge : public CGameCommand
{
public:
    struct SGCFCInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t challengeDataID = -1;
        int32_t stars = 0;
        bool completed = false;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without the challenge record.
    int CanExecute() override;
    void Execute() override;

private:
    SGCFCInitInfo m_info;
};
