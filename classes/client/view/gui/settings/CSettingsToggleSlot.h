#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CCustomButton;
class CShadowLabel;

namespace sg2d::extension
{
class SGScale9Sprite;
}

// An on/off row of the settings: a caption, the state text and a band lit while on. A tap flips it and announces
// the row on OnToggled; whoever listens applies the setting of the row's key.
class CSettingsToggleSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CSettingsToggleSlot>::kName; }
        TSlotInitInfo(int32_t nKey, std::string strTextId, bool bOn) : key(nKey), textId(std::move(strTextId)), on(bOn)
        {
            slotType = TLayoutClassName<CSettingsToggleSlot>::kName;
        }
        int32_t key = -1;
        std::string textId;
        bool on = false;
    };

    // Every row's taps, after the row took its new state.
    static TEvent<CSettingsToggleSlot*>& OnToggled();

    ~CSettingsToggleSlot() override;

    void onEnter() override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnAddedToList() override;

    // Shows the state; nothing when it is already shown, unless forced. Announces nothing.
    void SetState(bool bOn, bool bForce);
    void OnToggle(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int32_t GetKey() const { return m_nKey; }
    bool IsOn() const { return m_bOn; }
    CShadowLabel* GetNameLabel() const { return m_pName; }
    CShadowLabel* GetStateLabel() const { return m_pState; }
    sg2d::extension::SGScale9Sprite* GetHighlightBand() const { return m_pHighlight; }
    CCustomButton* GetToggleButton() const { return m_pToggle; }

private:
    int32_t m_nKey = -1;
    bool m_bOn = false;
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pState = nullptr;
    sg2d::extension::SGScale9Sprite* m_pHighlight = nullptr;
    CCustomButton* m_pToggle = nullptr;
};
