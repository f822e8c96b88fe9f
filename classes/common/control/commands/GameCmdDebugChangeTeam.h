#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CTeamDef;

// Developer builds only: the player's club takes the name, crest and kit of a predefined team, and a new team
// record of that definition becomes the player's team.
class CGameCmdDebugChangeTeam : public CGameCommand
{
public:
    struct SGCCTInitInfo : public CGameCommand::TInitInfoBase
    {
        const CTeamDef* teamDef = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;

private:
    const CTeamDef* m_pTeamDef = nullptr;
};
