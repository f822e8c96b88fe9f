#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/TTeamProfile.h"

// Replaces the club profile (name, crest, kit, trophies), spending the profile item it costs, if any.
class CGameCmdChangePlayerProfile : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        TTeamProfile profile;
        // -1: free.
        int32_t profileItemId = -1;
        int32_t questValue = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;

private:
    TInitInfo m_info;
};
