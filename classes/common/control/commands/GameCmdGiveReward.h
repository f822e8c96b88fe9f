/*
 * Declares the command that empties one building's shop income and reports the coins through
 * GetResult.
 */
#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Collects the income an income building earned since its last collection.
class CGameCmdGiveReward : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t buildingDataID = -1;
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        int32_t coins = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    int32_t m_nBuildingDataID = -1;
    // GetResult hands out a pointer to this member, so that pointer is valid only while the
    // command lives.
    TCmdResult m_result;
};
