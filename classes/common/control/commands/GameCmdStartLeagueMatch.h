#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <memory>

class CSharedTeamData;
class CTeamData;

// Gathers the two teams of a league match between two rows: the player's selected team, a rival's published
// team (through the championship manager's cache) or a bot's team built from its team definition. Refused
// unless the league runs and both rows are taken rows, the rival's not empty.
class CGameCmdStartLeagueMatch : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t row = 0;
        int32_t rivalRow = 0;
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        const CSharedTeamData* sharedTeam = nullptr;
        CTeamData* homeTeam = nullptr;
        CTeamData* awayTeam = nullptr;
        int32_t row = 0;
        int32_t rivalRow = 0;
    };

    ~CGameCmdStartLeagueMatch() override;

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    void OnRivalTeam(CKeloLatentResult* pAnswer);
    void TeamStep();

    TCmdResult m_result;
    std::unique_ptr<CSharedTeamData> m_pEmptyTeam;
};
