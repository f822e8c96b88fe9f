#pragma once

#include "classes/common/control/commands/GameCmdMailCommand.h"

#include <string>
#include <vector>

// Deletes mails of the page on the back end.
class CGameCmdDeleteMail : public CGameCmdMailCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::vector<std::string> mailIDs;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    std::vector<std::string> m_mailIDs;
};
