#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Asks the back end whether the user ever made a verified purchase and notes it in the main record.
class CGameCmdCheckSomePurchaseDone : public CGameCommand
{
public:
    void Execute() override;

    // {"userId":"<id>","verified":true}
    static std::string MakeFilter(const std::string& strUserID);
};
