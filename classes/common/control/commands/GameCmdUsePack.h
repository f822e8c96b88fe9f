#pragma once

#include "classes/common/control/commands/GameCmdPackCommand.h"

#include <map>

// Opens a shop pack or a safety box of the locker and grants what it holds.
class CGameCmdUsePack : public CGameCmdPackCommand
{
public:
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        std::map<int32_t, int32_t> fixedGains;
        std::map<int32_t, int32_t> randomGains;
    };

    // Refused for card packs and for packs the locker does not hold.
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TCmdResult m_result;
};
