/*
 * Declares the gift row of a mail, whose icon holders and name labels are parallel arrays: index n
 * in both belongs to giftIDs[n].
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <array>
#include <cstdint>

class CShadowLabel;

// The gifts of a mail: up to three shop packs, each its icon and name (never the amount).
class CMailGiftSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "mailRecompensaSlot";
    // Sizes the three arrays, but the Bind list names indices 0 to 2 by hand and must change with
    // it.
    static constexpr int kGifts = 3;

    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // 0: no gift.
        std::array<int32_t, kGifts> giftIDs{};
    };

    ~CMailGiftSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetTitle() const { return m_pTitle; }
    // An index outside 0 to 2 throws, a negative one too, as it becomes a huge size_t.
    sg2d::SGNode* GetIconHolder(int n) const { return m_icons.at(static_cast<size_t>(n)); }
    CShadowLabel* GetNameLabel(int n) const { return m_names.at(static_cast<size_t>(n)); }

private:
    CShadowLabel* m_pTitle = nullptr;
    std::array<sg2d::SGNode*, kGifts> m_icons{};
    std::array<CShadowLabel*, kGifts> m_names{};
};
