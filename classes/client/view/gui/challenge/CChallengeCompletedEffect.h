#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// The win or lose banner of the challenge result: a green or red glow, a cheer or a boo and its caption.
class CChallengeCompletedEffect : public TTypedInit<CChallengeCompletedEffect, CBaseSGBLayer>
{
public:
    static constexpr const char* kWonTimeline = "completed";
    static constexpr const char* kLostTimeline = "no completed";

    struct TCCEInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool success = false;
    };

    [[nodiscard]] bool Init(const TCCEInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Plays the banner's timeline, chosen by the glow on show (the red one: lost), and calls back when it ends.
    // False when the layout lacks that timeline: nothing plays and no call comes.
    bool Play(sg2d::SGObject* pTarget, sg2d::SEL_CallFunc callback);
    // The timeline Play would run now.
    const char* GetTimeline() const;

    sg2d::SGSprite* GetGreenGlow() const { return m_pGreenGlow; }
    sg2d::SGSprite* GetRedGlow() const { return m_pRedGlow; }
    CShadowLabel* GetCaption() const { return m_pCaption; }

private:
    sg2d::SGSprite* m_pGreenGlow = nullptr;
    sg2d::SGSprite* m_pRedGlow = nullptr;
    CShadowLabel* m_pCaption = nullptr;
};
