#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/CMatchData.h"

// Creates the match record of the player's team against a rival's team record and files it as pending.
class CGameCmdPrepareMatch : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        // The rival's team record in "TRANSIENT".
        int32_t visitorTeamId = -1;
        // The player's team record.
        int32_t localTeamId = -1;
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        CMatchData::TMatchUID key;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override { return m_nVisitorTeamId != -1 ? kCanExecute : kCannotExecute; }
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    int32_t m_nVisitorTeamId = -1;
    int32_t m_nLocalTeamId = -1;
    TCmdResult m_result;
};
