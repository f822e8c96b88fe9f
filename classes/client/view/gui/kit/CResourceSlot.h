#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/sgTypes.h"

#include <string>

class CShadowLabel;

namespace sg2d
{
class SGParticleSystemQuad;
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// One requirement of a requirement list: its icon, what is needed, how much or which level, and what the player
// holds, coloured as met or not; a row with a tooltip text marks itself and opens the tooltip when tapped.
class CResourceSlot : public TTypedInit<CResourceSlot, CBaseSGBSlot>
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CResourceSlot>::kName; }
        std::string typeText;
        std::string needText;
        std::string haveText;
        std::string tooltipText;
        // Handed over: the row adds it to its icon holder and gives it back at Release.
        sg2d::SGNode* icon = nullptr;
        sg2d::sgColor3B haveColour = {255, 255, 255};
        bool naturalIconSize = false;
    };

    ~CResourceSlot() override;

    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void ShowSelected();
    void ShowUnselected();

    const std::string& GetTooltipText() const { return m_strTooltip; }
    CShadowLabel* GetTypeLabel() const { return m_pType; }
    CShadowLabel* GetNeedLabel() const { return m_pNeed; }
    CShadowLabel* GetHaveLabel() const { return m_pHave; }
    sg2d::SGNode* GetIconContainer() const { return m_pIconContainer; }
    sg2d::SGSprite* GetInfoMark() const { return m_pInfoUnread; }
    bool IsSelectedShown() const;

private:
    void OnTooltipClosed(int);
    void DropIcon();

    std::string m_strTooltip;
    sg2d::SGRef<sg2d::SGNode> m_pIcon;
    sg2d::SGPoint m_typePosition;
    bool m_bTypeMoved = false;
    sg2d::SGNode* m_pIconContainer = nullptr;
    CShadowLabel* m_pType = nullptr;
    CShadowLabel* m_pNeed = nullptr;
    CShadowLabel* m_pHave = nullptr;
    sg2d::SGParticleSystemQuad* m_pParticles = nullptr;
    sg2d::extension::SGScale9Sprite* m_pSelect = nullptr;
    sg2d::extension::SGScale9Sprite* m_pNoSelect = nullptr;
    sg2d::SGSprite* m_pInfoUnread = nullptr;
    TEventListener<int> m_tooltipListener;
};
