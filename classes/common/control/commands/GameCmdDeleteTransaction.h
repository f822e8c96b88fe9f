#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

class CTransactionData;

// Removes the first recorded transaction of the pattern's id and provider from the main record.
class CGameCmdDeleteTransaction : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        // The search pattern; it stays the caller's.
        const CTransactionData* transaction = nullptr;
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override { return m_bHasPattern ? kCanExecute : kCannotExecute; }
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    bool m_bHasPattern = false;
    std::string m_strTransactionID;
    int32_t m_nProvider = 0;
    TCmdResult m_result;
};
