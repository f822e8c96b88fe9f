#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CShadowLabel;

// One card of a result's experience section: its name, its level and the experience it earned in the match.
class CFinishCardXpSlot : public TTypedInit<CFinishCardXpSlot, CBaseSGBSlot>
{
public:
    // The gap between the name and the level that follows it.
    static constexpr float kLevelGap = 7.0f;

    struct FCXSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        FCXSInitInfo() { slotType = TLayoutClassName<CFinishCardXpSlot>::kName; }
        std::string name;
        int level = 0;
        bool levelledUp = false;
        int experience = 0;
    };

    ~CFinishCardXpSlot() override;

    [[nodiscard]] bool Init(const FCXSInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetNameLabel() const { return m_pName; }
    CShadowLabel* GetLevelLabel() const { return m_pLevel; }
    CShadowLabel* GetXpLabel() const { return m_pXp; }

private:
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pLevel = nullptr;
    CShadowLabel* m_pXp = nullptr;
};
