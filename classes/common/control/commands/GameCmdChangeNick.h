#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

// Changes the nick and waits for a forced save of the game: the first change is free, every later one costs the
// balance's premium amount, charged once the save succeeded; a failed save restores the old nick.
class CGameCmdChangeNick : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string nick;
    };

    bool Init(const TInitInfoBase& info) override;
    // A repeat change is refused while the premium does not cover its cost.
    int CanExecute() override;
    void Execute() override;

private:
    void OnSaved(CKeloLatentResult* pSave);
    int32_t GetCost() const;

    std::string m_strNick;
    std::string m_strOldNick;
    bool m_bWasChanged = false;
};
