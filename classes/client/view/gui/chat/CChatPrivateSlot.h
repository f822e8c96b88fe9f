#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <string>

class CChatLayer;
class CSharedProfileData;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// One private conversation of the player's list: the other player's crest and nick, the first message's text and
// date. A tap opens the conversation; in edit mode the row sits 30 points right with a check box a tap toggles.
class CChatPrivateSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "chatPrivadoSlot";
    // How far edit mode moves a row to the right, in points.
    static constexpr float kEditShift = 30.0f;

    struct TCSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TCSInitInfo() { slotType = kSlotType; }
        std::string lastText;
        std::string date;
        // Not owned.
        const CSharedProfileData* profile = nullptr;
        CChatLayer* owner = nullptr;
        int index = 0;
    };

    ~CChatPrivateSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnTapped() override;

    void EnterEditMode();

    bool OpensOnTap() const { return m_bOpensOnTap; }
    bool IsTicked() const { return m_bTicked; }
    int GetIndex() const { return m_iIndex; }
    const CSharedProfileData* GetProfile() const { return m_pProfile; }
    CShadowLabel* GetNickLabel() const { return m_pNick; }
    CShadowLabel* GetTextLabel() const { return m_pText; }
    CShadowLabel* GetDateLabel() const { return m_pDate; }
    sg2d::SGNode* GetCheckbox() const { return m_pCheckbox; }
    sg2d::SGSprite* GetTick() const { return m_pTick; }
    sg2d::SGNode* GetCrestHolder() const { return m_pCrestHolder; }

private:
    bool m_bOpensOnTap = true;
    bool m_bTicked = false;
    CChatLayer* m_pOwner = nullptr;
    const CSharedProfileData* m_pProfile = nullptr;
    int m_iIndex = 0;

    sg2d::SGNode* m_pCheckbox = nullptr;
    sg2d::SGSprite* m_pTick = nullptr;
    sg2d::SGNode* m_pCrestHolder = nullptr;
    CShadowLabel* m_pNick = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pDate = nullptr;
};
