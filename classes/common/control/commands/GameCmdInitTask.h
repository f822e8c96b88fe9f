#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/CTaskData.h"

#include <memory>

// Starts a timed task of a building with its start info (which the command takes over).
class CGameCmdInitTask : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        // Taken over by the command's Init; an info no command took frees it with itself. Mutable because
        // commands are initialised from a const info.
        mutable std::unique_ptr<CTaskData::TStartInfo> startInfo;
    };

    CGameCmdInitTask() = default;
    ~CGameCmdInitTask() override;

    bool Init(const TInitInfoBase& info) override;
    // Refused for a missing task, a running one, a start of a type no area serves unless premium, and costs the
    // player cannot pay.
    int CanExecute() override;
    void Execute() override;

private:
    std::unique_ptr<CTaskData::TStartInfo> m_pStartInfo;
    CTaskData* m_pTask = nullptr;
};
