#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Records the last news item the player has seen.
class CGameCmdChangeLastNewShown : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t newsId = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    int32_t m_nNewsId = 0;
};
