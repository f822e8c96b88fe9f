#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <vector>

class CGenericScrollList;

namespace sg2d::extension
{
class SGScale9Sprite;
}

// The prize table of the table page: one line per final place, wide for the first three, in a list of its own
// sized to hold them all.
class CLeaguePrizesSlot : public CBaseSGBSlot
{
public:
    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeaguePrizesSlot>::kName; }
    };

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The lines by place.
    const std::vector<CBaseSGBSlot*>& GetLines() const { return m_lines; }

private:
    std::vector<CBaseSGBSlot*> m_lines;
    CGenericScrollList* m_pList = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBack = nullptr;
};
