#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Renames a card, spending one of the cost item when it names one.
class CGameCmdModifyCard : public CGameCommand
{
public:
    struct TGCMCInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t cardDataID = -1;
        std::string name;
        std::string surname;
        // -1: free.
        int32_t costItemID = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for a card that is not the player's, or when the cost item is not held.
    int CanExecute() override;
    void Execute() override;

    const TGCMCInitInfo& GetInfo() const { return m_info; }

private:
    TGCMCInitInfo m_info;
};
