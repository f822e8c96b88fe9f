#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <map>
#include <string>

class CProfileInfoSlotGeneralBar;
class CShadowLabel;

// The general panel of the profile information: level, experience with its bar, ranking, cards and ticket
// recovery.
class CProfileInfoSlotGeneral : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CProfileInfoSlotGeneral>::kName; }
    };

    ~CProfileInfoSlotGeneral() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // A label by its layout name; null when the layout lacks it.
    CShadowLabel* GetLabel(const std::string& strName) const;
    CProfileInfoSlotGeneralBar* GetBar() const { return m_pBar; }

private:
    std::map<std::string, CShadowLabel*> m_labels;
    CProfileInfoSlotGeneralBar* m_pBar = nullptr;
};
