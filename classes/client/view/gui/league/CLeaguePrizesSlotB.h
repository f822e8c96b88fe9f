/*
 * Declares the narrow prize line, obtained from GetOrCreate() and set up for one place by its
 * typed Init().
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CShadowLabel;

namespace sg2d::extension
{
class SGScale9Sprite;
}

// A prize line of the fourth place on: the league points the place awards, on red when it takes them away.
class CLeaguePrizesSlotB : public TTypedInit<CLeaguePrizesSlotB, CBaseSGBSlot>
{
public:
    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // The default place is 3, the fourth, which is the first place that the prize table gives
        // to this kind of line.
        TLSInitInfo() { slotType = TLayoutClassName<CLeaguePrizesSlotB>::kName; }
        explicit TLSInitInfo(int nPlace) : place(nPlace) { slotType = TLayoutClassName<CLeaguePrizesSlotB>::kName; }
        int place = 3; // 0-based final place
    };

    static CLeaguePrizesSlotB* GetOrCreate();

    // Returns false when the base slot cannot be initialised; the prize table then leaves the line
    // out.
    [[nodiscard]] bool Init(const TLSInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::extension::SGScale9Sprite* GetGrey() const { return m_pGrey; }
    sg2d::extension::SGScale9Sprite* GetRed() const { return m_pRed; }

private:
    CShadowLabel* m_pPosition = nullptr;
    CShadowLabel* m_pPositionTh = nullptr;
    CShadowLabel* m_pPrize = nullptr;
    // Backgrounds of which Init() shows one: this for zero or more points, m_pRed for a loss of
    // points.
    sg2d::extension::SGScale9Sprite* m_pGrey = nullptr;
    sg2d::extension::SGScale9Sprite* m_pRed = nullptr;
};
