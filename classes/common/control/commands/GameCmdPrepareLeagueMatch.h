#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/CMatchData.h"

class CTeamData;

// Turns the two teams of a league match into a pending match record of the match manager's record.
class CGameCmdPrepareLeagueMatch : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        CTeamData* homeTeam = nullptr;
        CTeamData* awayTeam = nullptr;
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        CMatchData::TMatchUID key;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TCmdResult m_result;
    CTeamData* m_pHomeTeam = nullptr;
    CTeamData* m_pAwayTeam = nullptr;
};
