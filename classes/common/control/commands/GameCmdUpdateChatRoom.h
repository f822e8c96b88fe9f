#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

// Reloads the current room; with the refresh flag it also refreshes the room's user count and saves it.
class CGameCmdUpdateChatRoom : public CGameCmdSharedSave
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        bool refresh = false;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

private:
    bool m_bRefresh = false;
};
