/*
 * Carries the user id and match number of the match to start, refuses either one at -1, and
 * returns a result that adds no fields of its own.
 */
#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/CMatchData.h"

// Makes a pending match the current one and marks it started.
class CGameCmdStartMatch : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        CMatchData::TMatchUID key;
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override
    {
        // Both halves are required: user 7 with match -1 is refused.
        return m_key.localUserID != -1 && m_key.matchNumber != -1 ? kCanExecute : kCannotExecute;
    }
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    CMatchData::TMatchUID m_key;
    TCmdResult m_result;
};
