#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <string>

class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// One chat line: the sender's nick (a link to his public profile when the layout makes it one), the time of day and
// the text, filtered of forbidden words; the row grows downward with a long text. An icon tells a line of the
// public room from one of a private conversation.
class CChatSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "chatSlot";

    struct TCSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TCSInitInfo() { slotType = kSlotType; }
        std::string nick;
        // Already formatted as hours and minutes.
        std::string time;
        std::string text;
        std::string userId;
        std::string mainDataId;
        bool isPrivate = false;
    };

    ~CChatSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    bool IsPrivate() const { return m_bPrivate; }
    CShadowLabel* GetNickLabel() const { return m_pNick; }
    CShadowLabel* GetTimeLabel() const { return m_pTime; }
    CShadowLabel* GetTextLabel() const { return m_pText; }
    sg2d::SGNode* GetInnerNode() const { return m_pInner; }
    sg2d::SGSprite* GetGlobalIcon() const { return m_pGlobalIcon; }
    sg2d::SGSprite* GetPrivateIcon() const { return m_pPrivateIcon; }

private:
    bool m_bPrivate = false;
    CShadowLabel* m_pNick = nullptr;
    CShadowLabel* m_pTime = nullptr;
    CShadowLabel* m_pText = nullptr;
    sg2d::SGNode* m_pInner = nullptr;
    sg2d::SGSprite* m_pGlobalIcon = nullptr;
    sg2d::SGSprite* m_pPrivateIcon = nullptr;
};
