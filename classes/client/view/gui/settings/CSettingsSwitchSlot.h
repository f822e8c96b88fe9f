#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// A radio row of the settings: rows of one setting id form a group, a tap selects this row and unselects the
// group's other; the selection is announced on SelectedEvent. Tapping the selected row does nothing.
class CSettingsSwitchSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CSettingsSwitchSlot>::kName; }
        TSlotInitInfo(int nSettingId, int nValue, std::string strText, bool bSelected)
            : settingId(nSettingId), value(nValue), text(std::move(strText)), selected(bSelected)
        {
            slotType = TLayoutClassName<CSettingsSwitchSlot>::kName;
        }
        int settingId = -1;
        int value = -1;
        std::string text;
        bool selected = false;
    };

    static TEvent<CSettingsSwitchSlot*>& SelectedEvent();

    ~CSettingsSwitchSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnTapped() override;

    // Selects the row without announcing it.
    void Select(bool bSelected);

    int GetSettingId() const { return m_nSettingId; }
    int GetValue() const { return m_nValue; }
    bool IsSelected() const { return m_bSelected; }
    CShadowLabel* GetNameLabel() const { return m_pName; }
    sg2d::SGSprite* GetSelectPoint() const { return m_pSelectPoint; }

private:
    void OnOtherSelected(CSettingsSwitchSlot* pRow);

    int m_nSettingId = -1;
    int m_nValue = -1;
    bool m_bSelected = false;
    CShadowLabel* m_pName = nullptr;
    sg2d::SGSprite* m_pSelectPoint = nullptr;
    TEventListener<CSettingsSwitchSlot*> m_selectedListener;
};
