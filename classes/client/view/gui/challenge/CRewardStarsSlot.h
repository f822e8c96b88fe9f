/*
 * Declares a list slot that keeps a copy of its reward and pointers to the layout nodes that
 * display it.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// A reward of a challenge result: the item's icon, its amount and name, and up to three stars.
class CRewardStarsSlot : public TTypedInit<CRewardStarsSlot, CBaseSGBSlot>
{
public:
    static constexpr int kStars = 3;

    struct SRSSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // The slot type is set on construction, so a caller fills in only the reward's own values.
        SRSSInitInfo() { slotType = TLayoutClassName<CRewardStarsSlot>::kName; }
        int itemId = 0;
        int amount = 0;
        // 0 to 3.
        int stars = 0;
    };

    ~CRewardStarsSlot() override;

    [[nodiscard]] bool Init(const SRSSInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    const SRSSInitInfo& GetInfo() const { return m_info; }
    CShadowLabel* GetLabel() const { return m_pLabel; }
    sg2d::SGNode* GetIconContainer() const { return m_pIconContainer; }
    // An index outside 0 to 2 gives null, as does a star the layout did not bind, so callers check
    // the result.
    sg2d::SGSprite* GetStar(int nIndex) const { return nIndex >= 0 && nIndex < kStars ? m_stars[nIndex] : nullptr; }

private:
    // A copy, so GetInfo stays valid after the caller's reward is gone.
    SRSSInitInfo m_info;
    // This pointer and the ones below stay null until the layout binds them, which is why Init
    // tests each before use.
    CShadowLabel* m_pLabel = nullptr;
    sg2d::SGNode* m_pIconContainer = nullptr;
    sg2d::SGSprite* m_stars[kStars] = {};
};
