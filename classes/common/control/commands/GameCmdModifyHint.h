/*
 * Declares the hint command, which carries a hint ID and an operation from Init through CanExecute
 * to Execute.
 */
#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Stops a hint's timer, starts it or dismisses the hint for good.
class CGameCmdModifyHint : public CGameCommand
{
public:
    // CanExecute tests these as a range, so a value added after kDismiss is refused until that
    // test is widened.
    enum EOperation : int32_t
    {
        kStopTimer = 0,
        kStartTimer = 1,
        kDismiss = 2,
    };

    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t hintId = 0;
        int32_t operation = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;

    int32_t GetHintId() const { return m_info.hintId; }
    int32_t GetOperation() const { return m_info.operation; }

private:
    TInitInfo m_info;
};
