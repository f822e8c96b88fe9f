#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Gives a newly created account its premium reward, once: refused when the main record says it was given.
class CGameCmdGiveCreationGems : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
    };

    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TCmdResult m_result;
};
