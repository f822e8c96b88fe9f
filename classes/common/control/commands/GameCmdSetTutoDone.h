#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Marks a tutorial action done and completes the hint tied to it.
class CGameCmdSetTutoDone : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t actionId = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;

    // The hint a finished tutorial completes: the one whose "tutoId" is the action, else one on a building whose
    // "tutoId" is the action; null when none.
    static const class CHintDef* FindActionHint(int32_t nActionId);

private:
    int32_t m_nActionId = 0;
};
