#pragma once

#include "sg2d/base_nodes/SGNode.h"

#include <cstdint>
#include <optional>
#include <string>

class CTextInput;

namespace sg2d
{
class SGMenuItemImage;
}

// Developer builds only: a panel over the team screen to load a predefined team by its ID into the player's club
// and to save the squad on the pitch back into it.
class CDebugTeamEdition : public sg2d::SGNode
{
public:
    ~CDebugTeamEdition() override;

    static CDebugTeamEdition* Create();

    void onEnter() override;

    void OnLoadPressed(sg2d::SGObject* pSender = nullptr);
    void OnSavePressed(sg2d::SGObject* pSender = nullptr);

    // The text's leading digits as an ID: 0 without any, nothing (logged) beyond 32 bits.
    static std::optional<int32_t> ParseTeamID(const std::string& strText);

    bool IsInitialised() const { return m_bInitialised; }
    CTextInput* GetTextInput() const { return m_pInput; }
    sg2d::SGMenuItemImage* GetLoadItem() const { return m_pLoad; }
    sg2d::SGMenuItemImage* GetSaveItem() const { return m_pSave; }

private:
    void Build();

    bool m_bInitialised = false;
    CTextInput* m_pInput = nullptr;
    sg2d::SGMenuItemImage* m_pLoad = nullptr;
    sg2d::SGMenuItemImage* m_pSave = nullptr;
};
