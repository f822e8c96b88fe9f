/*
 * Declares a mailbox command that takes a mail ID at Init and has that mail marked read in
 * Execute.
 */
#pragma once

#include "classes/common/control/commands/GameCmdMailCommand.h"

#include <string>

// Marks a mail of the page read.
class CGameCmdReadMail : public CGameCmdMailCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string mailID;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    std::string m_strMailID;
};
