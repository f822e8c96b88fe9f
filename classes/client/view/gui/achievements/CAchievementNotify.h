#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CShadowLabel;

// The short notice that slides over the city when an achievement or an album prize is won: its icon, its name
// and a ding. It takes itself away when its timeline has run, and lets the city scene show the next one.
class CAchievementNotify : public CBaseSGBLayer
{
public:
    static constexpr const char* kTimeline = "Default Timeline";

    struct SANInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string strTitle;
        // Shown in the icon holder; the notice takes it in.
        sg2d::SGNode* pIcon = nullptr;
        // An achievement, not an album prize.
        bool bAchievement = true;
    };

    ~CAchievementNotify() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnTimelineDone();

    bool IsAchievement() const { return m_bAchievement; }
    sg2d::SGNode* GetIconHolder() const { return m_pIconHolder; }
    CShadowLabel* GetNameLabel() const { return m_pName; }

private:
    bool m_bAchievement = true;
    bool m_bDone = false;
    sg2d::SGNode* m_pIconHolder = nullptr;
    CShadowLabel* m_pName = nullptr;
};
