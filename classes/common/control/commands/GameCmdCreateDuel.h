#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

class CDuelData;

// Files a pending duel against a rival in the player's duel book, or sets up again the one already there.
class CGameCmdCreateDuel : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string rivalUserID;
        std::string rivalUserDataID;
        int32_t rivalQuality = 0;
        int32_t jackpot = 0;
        int32_t type = 0;
        int32_t revengeReportID = -1;
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        CDuelData* duel = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without the duel book, the duel definition or a rival.
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TInitInfo m_info;
    TCmdResult m_result;
};
