/*
 * Declares one row of a screen list that is both a layout slot and a tickable object. Its widget
 * pointers start null and are filled by name through onAssignSGBMemberVariable(), while m_ticking
 * tells whether the row is currently being ticked. State, timer and button are readable from
 * outside, and OpenDuelScreen() has the signature of a control handler.
 */
#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <cstdint>

class CCustomBMFontLabel;
class CCustomButton;
class CShadowLabel;
class CTimerComponent;

// The stadium's duel row: locked below the duels' player level, counting down while the player's duel shield
// lasts, else open. Its button opens the duel screen.
class CDuelSlot : public CBaseSGBSlot, public IKeloTickable
{
public:
    enum EState
    {
        kLocked = 0,
        kShielded = 1,
        kAvailable = 2
    };

    struct TDSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Presets the inherited slotType with the layout name registered for CDuelSlot, so a
        // default-constructed struct already names the right slot.
        TDSInitInfo() { slotType = TLayoutClassName<CDuelSlot>::kName; }
    };

    ~CDuelSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnAddedToList() override;
    void Tick() override;

    // Both parameters have defaults, so code can call it directly as well as through a button
    // event.
    void OpenDuelScreen(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    EState GetState() const { return m_eState; }
    bool IsTicking() const { return m_ticking.IsOn(); }
    CCustomButton* GetPlayButton() const { return m_pPlayButton; }
    CShadowLabel* GetLockLabel() const { return m_pLockText; }
    CTimerComponent* GetTimer() const { return m_pTimer; }

private:
    void WireButton();

    // GetState() therefore reports kAvailable until another state is set.
    EState m_eState = kAvailable;
    int32_t m_nShieldEnd = 0;
    CTickSwitch m_ticking{this};

    CCustomBMFontLabel* m_pTitle = nullptr;
    CCustomButton* m_pPlayButton = nullptr;
    sg2d::SGNode* m_pLockedNode = nullptr;
    CShadowLabel* m_pLockedInfo = nullptr;
    CShadowLabel* m_pLockText = nullptr;
    sg2d::SGNode* m_pShieldNode = nullptr;
    CShadowLabel* m_pShieldInfo = nullptr;
    CShadowLabel* m_pShieldCaption = nullptr;
    CTimerComponent* m_pTimer = nullptr;
    sg2d::SGNode* m_pOpenNode = nullptr;
    CShadowLabel* m_pOpenInfo = nullptr;
};
