#pragma once

#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CLeagueDayStepPanel.h"

#include <vector>

class CGenericScrollList;
class CLeagueBoardSlotRow;

namespace sg2d::extension
{
class SGScale9Sprite;
}

// The league table of the table page: a header line and one line per club in table order, in a list of its own
// sized to hold them all; the lines step together between matchdays.
class CLeagueBoardSlot : public CLeagueDayStepPanel
{
public:
    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeagueBoardSlot>::kName; }
    };

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Line 0 is the header, line p the table position p.
    const std::vector<CLeagueBoardSlotRow*>& GetRows() const { return m_rows; }

protected:
    std::vector<CLeagueDayStepRow*> SteppingRows() const override;

private:
    std::vector<CLeagueBoardSlotRow*> m_rows;
    CGenericScrollList* m_pList = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBack = nullptr;
};
