/*
 * Declares the wide prize line, which is obtained from GetOrCreate() and then set up for one place
 * by its typed Init().
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CShadowLabel;

// A prize line of the first three places: the trophy, the item prize of the place and its league points.
class CLeaguePrizesSlotA : public TTypedInit<CLeaguePrizesSlotA, CBaseSGBSlot>
{
public:
    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeaguePrizesSlotA>::kName; }
        explicit TLSInitInfo(int nPlace) : place(nPlace) { slotType = TLayoutClassName<CLeaguePrizesSlotA>::kName; }
        int place = 0; // 0-based final place
    };

    static CLeaguePrizesSlotA* GetOrCreate();

    ~CLeaguePrizesSlotA() override;

    // Takes the concrete init info, since the place has to be known to fill the line. A false
    // result means that the line must not be used.
    [[nodiscard]] bool Init(const TLSInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGNode* GetNode(const char* szName) const;

private:
    // Shown for place 0 only, while m_pSecond is shown for the other two places.
    sg2d::SGNode* m_pFirst = nullptr;
    sg2d::SGNode* m_pSecond = nullptr;
    // This node and m_pIconNode hold children made by Init(); anything else added to them is lost
    // at the next Init() or Release().
    sg2d::SGNode* m_pPrizeNode = nullptr;
    sg2d::SGNode* m_pIconNode = nullptr;
    CShadowLabel* m_pPosition1 = nullptr;
    CShadowLabel* m_pPosition2 = nullptr;
    CShadowLabel* m_pPosition2Th = nullptr;
    CShadowLabel* m_pPrize = nullptr;
    CShadowLabel* m_pPoints = nullptr;
};
