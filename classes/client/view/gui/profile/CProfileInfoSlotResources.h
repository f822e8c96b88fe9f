#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <map>
#include <string>

class CShadowLabel;

// The resources panel of the profile information: prestige, coins, tickets, members and fans.
class CProfileInfoSlotResources : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CProfileInfoSlotResources>::kName; }
    };

    ~CProfileInfoSlotResources() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // A label by its layout name; null when the layout lacks it.
    CShadowLabel* GetLabel(const std::string& strName) const;

private:
    std::map<std::string, CShadowLabel*> m_labels;
};
