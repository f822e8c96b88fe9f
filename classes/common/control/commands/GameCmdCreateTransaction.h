#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CTransactionData;

// Records a store transaction in the main record while the payments service verifies it.
class CGameCmdCreateTransaction : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        // Passes to the main record when the command executes.
        CTransactionData* transaction = nullptr;
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override { return m_pTransaction != nullptr ? kCanExecute : kCannotExecute; }
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    CTransactionData* m_pTransaction = nullptr;
    TCmdResult m_result;
};
