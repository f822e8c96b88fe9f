#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

class CLeagueData;

// Moves one match time of the league (the row's time for the pair), paying one match-time token once saved.
// Refused without a token; rows outside the league's taken rows fail it. A time that was not saved is taken back
// from the league record.
class CGameCmdChangeMatchHour : public CGameCmdSharedSave
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t row = 0;
        int32_t column = 0;
        int32_t time = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;

protected:
    void OnSaveFailed() override;

private:
    TInitInfo m_info;
    // The league changed by the last pass and the time it held before (as loaded).
    CLeagueData* m_pChanged = nullptr;
    int32_t m_nPreviousTime = -1;
};
