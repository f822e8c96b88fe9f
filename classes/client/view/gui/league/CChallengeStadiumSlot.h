/*
 * Declares a list slot with three widgets that come from its layout and a button that can be
 * rewired whenever its list changes.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CCustomBMFontLabel;
class CCustomButton;
class CShadowLabel;

// The stadium's challenge row: always open; its button opens the challenge screen.
class CChallengeStadiumSlot : public CBaseSGBSlot
{
public:
    struct TCSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // The slot type is the name the class is registered under, so whoever fills in this info
        // need not set it.
        TCSInitInfo() { slotType = TLayoutClassName<CChallengeStadiumSlot>::kName; }
    };

    ~CChallengeStadiumSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnAddedToList() override;

    // The parameters follow the control callback signature; their defaults allow a direct call
    // without an event.
    void OpenChallengeScreen(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CCustomButton* GetPlayButton() const { return m_pPlayButton; }

private:
    void WireButton();

    // These stay null until the layout binding assigns them, so code must allow for a missing
    // widget, as WireButton does.
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CCustomButton* m_pPlayButton = nullptr;
};
