#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

// Writes the score of the player's league match of the day into the shared league and, once saved, moves the
// player's next league day on and pays the gate money. An entry already played (a reload can bring one) is not
// counted twice: the command then ends done without writing.
class CGameCmdSendResult : public CGameCmdSharedSave
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t myGoals = 0;
        int32_t rivalGoals = 0;
        bool played = true;
        bool simulated = false;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    void ResultPass();
    void OnSaved();

    TInitInfo m_info;
};
