#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <map>
#include <string>

class CPowerupSpark;
class CShadowLabel;

// The production panel of the profile information: the shops' income and the members' fees a day.
class CProfileInfoSlotProduction : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CProfileInfoSlotProduction>::kName; }
    };

    ~CProfileInfoSlotProduction() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // A label by its layout name; null when the layout lacks it.
    CShadowLabel* GetLabel(const std::string& strName) const;
    CPowerupSpark* GetSpark() const { return m_pSpark; }

private:
    std::map<std::string, CShadowLabel*> m_labels;
    CPowerupSpark* m_pSpark = nullptr;
};
