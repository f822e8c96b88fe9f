#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// The free ticket regeneration: one ticket per elapsed generation period, up to the maximum.
class CGameCmdGenerateTickets : public CGameCommand
{
public:
    void Execute() override;
};
