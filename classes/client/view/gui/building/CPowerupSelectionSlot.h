/*
 * Declares the child row that an opened modifier row adds for each pack. The base slot handles the
 * common item members, and this class adds the use and premium buttons, the price and the unseen
 * badge. Init must run before the handlers, since it sets the unseen count they work with.
 */
#pragma once

#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/widgets/CBaseItemSlot.h"

class CCounterNotifier;
class CCustomButton;

namespace sg2d::extension
{
class SGControlButton;
}

// One power-up of an opened modifier row: what the player holds of it, how many arrived unseen, and a button to
// use one, or to buy one with gems and use it.
class CPowerupSelectionSlot : public CBaseItemSlot
{
public:
    struct TSlotInitInfo : public CBaseItemSlot::TSlotInitInfo
    {
        // Fills in this class's layout name, leaving the order and the item to the caller.
        TSlotInitInfo() { slotType = TLayoutClassName<CPowerupSelectionSlot>::kName; }
    };

    ~CPowerupSelectionSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnUseButton(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPremiumButton(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetNewCount() const { return m_nNewCount; }
    // Returns -1 when the row has no pack.
    int GetPowerupId() const;
    sg2d::extension::SGControlButton* GetUseButton() const { return m_pUseButton; }
    CCustomButton* GetPremiumButton() const { return m_pPremiumButton; }
    sg2d::SGNode* GetPremiumNode() const { return m_pPremiumNode; }
    CCounterNotifier* GetNotifier() const { return m_pNotifier; }

private:
    void ShowButtons();

    // The row's own countdown, separate from the player's count, which Init has already reset.
    int m_nNewCount = 0;
    sg2d::extension::SGControlButton* m_pUseButton = nullptr;
    CCustomButton* m_pPremiumButton = nullptr;
    // Node that is shown or hidden for the premium choice, rather than the button itself.
    sg2d::SGNode* m_pPremiumNode = nullptr;
    CShadowLabel* m_pPrice = nullptr;
    CCounterNotifier* m_pNotifier = nullptr;
};
