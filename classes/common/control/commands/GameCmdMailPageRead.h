#pragma once

#include "classes/common/control/commands/GameCmdMailCommand.h"

// Reads one page of the inbox into the mailbox.
class CGameCmdMailPageRead : public CGameCmdMailCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t pageIndex = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    int32_t m_nPageIndex = 0;
};
