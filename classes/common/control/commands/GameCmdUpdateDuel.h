#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CDuelData;

// Sets a duel up again for another type, rival quality or jackpot (and the player's current team).
class CGameCmdUpdateDuel : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t type = 0;
        int32_t duelDataID = -1;
        int32_t rivalQuality = 0;
        int32_t jackpot = 0;
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        CDuelData* duel = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without the duel record.
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TInitInfo m_info;
    TCmdResult m_result;
};
