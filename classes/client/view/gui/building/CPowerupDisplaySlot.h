/*
 * Declares a list row that is both an expandable slot and a tickable object. The init info brings
 * the modifier in, the layout binding fills the widget pointers, and the tick switch and the
 * listener keep the shown values current between Init and Release.
 */
#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/widgets/CExpandableSlot.h"
#include "classes/common/data/CPlayerDataEvents.h"

class CCounterNotifier;
class CModifierDef;
class CShadowLabel;
class CTimerComponent;

namespace sg2d
{
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The row of one modifier in the power-up list: its name, description and icon, the power-ups the player holds,
// its remaining active time and the power-ups received unseen; it opens into one row per power-up to use.
class CPowerupDisplaySlot : public CExpandableSlot, public IKeloTickable
{
public:
    // Marks the modifier's own icon among the children of m_pIcon, so Release can remove just that
    // one.
    static constexpr int kIconTag = -100;

    struct TSlotInitInfo : public CExpandableSlot::TESlotInitInfo
    {
        // Sets the slot type to this class's layout name, so a caller need not fill it in.
        TSlotInitInfo() { slotType = TLayoutClassName<CPowerupDisplaySlot>::kName; }
        const CModifierDef* modifier = nullptr;
    };

    ~CPowerupDisplaySlot() override;

    void SetSGBName(const char* szName) override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void Expand() override;
    void Collapse(bool bClearChildren) override;
    // Works only while m_ticking is on, which Init and Release control.
    void Tick() override { UpdateState(); }

    void UpdateState();

    const CModifierDef* GetModifier() const { return m_pModifier; }
    CShadowLabel* GetHeldLabel() const { return m_pHeld; }
    CTimerComponent* GetTimer() const { return m_pTimer; }
    CCounterNotifier* GetNotifier() const { return m_pNotifier; }
    sg2d::SGNode* GetActiveEffect() const { return m_pActive; }
    sg2d::SGSprite* GetPlus() const { return m_pPlus; }

private:
    void OnItemSpent(const CPlayerDataEvents::SResourceEvent& event);
    void ShowHeld();

    // Not owned: Init borrows it from the init info and Release sets it back to null.
    const CModifierDef* m_pModifier = nullptr;
    CTickSwitch m_ticking{this};
    // Holds the connection to the resource loss event; Release cuts it before the modifier is
    // cleared.
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_spentListener;
    // This and the widget pointers below are filled by name from the layout and stay null if the
    // layout lacks the name, so check them before use.
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pHeld = nullptr;
    sg2d::SGNode* m_pIcon = nullptr;
    CTimerComponent* m_pTimer = nullptr;
    CCounterNotifier* m_pNotifier = nullptr;
    sg2d::SGNode* m_pActive = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBackCollapsed = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBackExpanded = nullptr;
    sg2d::SGSprite* m_pPlus = nullptr;
};
