/*
 * Declares the list slot for a single achievement and the info it is built from. The caller fills
 * SASInitInfo and passes it to Init, which keeps the achievement pointer and the earned flag;
 * MarkCurrent and the getters work from those afterwards.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

class CAchievementDef;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}
namespace sg2d::extension
{
class SGScale9Sprite;
}

// One achievement of an opened category: earned ones ticked and joined, the current one highlighted.
class CAchievementSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "AchievementSlot";

    // Init casts the general info it gets to this type, so a slot of this kind must be given one.
    struct SASInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        const CAchievementDef* pAchievementDef = nullptr;
        bool bAchieved = false;
    };

    ~CAchievementSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void MarkCurrent();

    const CAchievementDef* GetDef() const { return m_pDef; }
    bool IsAchieved() const { return m_bAchieved; }
    CShadowLabel* GetNameLabel() const { return m_pName; }
    CShadowLabel* GetDescriptionLabel() const { return m_pDescription; }
    sg2d::SGSprite* GetCheck() const { return m_pCheck; }
    sg2d::extension::SGScale9Sprite* GetCurrentBack() const { return m_pBackPending; }

private:
    sg2d::SGNode* m_pIcon = nullptr;
    sg2d::SGNode* m_pTopJoin = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBotJoin = nullptr;
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    sg2d::SGSprite* m_pCheck = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBackPending = nullptr;
    // Not owned: the definition must outlive the slot's use of it. Null before Init and again
    // after Release.
    const CAchievementDef* m_pDef = nullptr;
    bool m_bAchieved = false;
};
