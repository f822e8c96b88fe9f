/*
 * Describes one title row of a challenge list: a caller fills SCSTInitInfo and adds it to the
 * list, and Init receives that same record. CMainChallenge adds one of these ahead of the
 * challenge or stage row it belongs to.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CShadowLabel;

namespace sg2d
{
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The strip above a challenge row: its number (or "extra") and the two team names.
class CChallengeSlotTitle : public TTypedInit<CChallengeSlotTitle, CBaseSGBSlot>
{
public:
    static constexpr sg2d::sgColor3B kNormalColour = {51, 108, 154};
    static constexpr sg2d::sgColor3B kExtraColour = {197, 53, 2};

    struct SCSTInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Names the slot class in the shared base part of the info, so callers need not set it.
        SCSTInitInfo() { slotType = TLayoutClassName<CChallengeSlotTitle>::kName; }
        // Ready-made text such as "3/8", not an index.
        std::string number;
        std::string leftTeam;
        std::string rightTeam;
        // True for challenges listed after the episode's last required one; event stages leave it
        // false.
        bool extra = false;
    };

    [[nodiscard]] bool Init(const SCSTInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetNumber() const { return m_pNumber; }
    CShadowLabel* GetLeftTeam() const { return m_pLeftTeam; }
    CShadowLabel* GetRightTeam() const { return m_pRightTeam; }
    sg2d::extension::SGScale9Sprite* GetBar() const { return m_pBar; }

private:
    CShadowLabel* m_pNumber = nullptr;
    CShadowLabel* m_pLeftTeam = nullptr;
    CShadowLabel* m_pRightTeam = nullptr;
    CShadowLabel* m_pVersus = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBar = nullptr;
};
