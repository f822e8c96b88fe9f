#pragma once

#include "classes/client/view/gui/widgets/CExpandableSlot.h"

#include <map>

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

// A category of the pending page: its next achievement with the progress toward it; opened, every achievement
// of the category, the current one marked.
class CAchievementCatSlot : public CExpandableSlot
{
public:
    static constexpr const char* kSlotType = "AchievementCatSlot";
    // Achievements of this category count seconds: their goal reads in hours.
    static constexpr int kHoursCategory = 9;

    struct TACSInitInfo : public CExpandableSlot::TESlotInitInfo
    {
        int nCategory = 0;
    };

    // The first achievement in id order not yet earned that has a definition; null when there is none.
    static const CAchievementDef* FirstPending(const std::map<int, bool>& achievements);

    ~CAchievementCatSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void Expand() override;
    void Collapse(bool bClearChildren) override;

    void Refresh();
    void UpdateProgress();

    int GetCategory() const { return m_nCategory; }
    const CAchievementDef* GetCurrentDef() const { return m_pCurrentDef; }
    CShadowLabel* GetNameLabel() const { return m_pName; }
    CShadowLabel* GetDescriptionLabel() const { return m_pDescription; }
    CShadowLabel* GetCountLabel() const { return m_pCount; }
    sg2d::extension::SGScale9Sprite* GetBar() const { return m_pBar; }
    float GetBarWidth() const { return m_fBarWidth; }

private:
    // The category's entry of the record, null when it has left the pending map.
    const std::map<int, bool>* Pending() const;

    sg2d::SGNode* m_pIcon = nullptr;
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pCount = nullptr;
    sg2d::SGSprite* m_pPlus = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBarStart = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBar = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBarEnd = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBackOpen = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBackClosed = nullptr;
    int m_nCategory = 0;
    const CAchievementDef* m_pCurrentDef = nullptr;
    float m_fBarWidth = -1.0f;
};
