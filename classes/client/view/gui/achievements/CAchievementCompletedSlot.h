/*
 * Declares the row that shows a single earned achievement, filled once from the definition handed
 * over in its init info.
 */
#pragma once

#include "classes/client/view/gui/widgets/CExpandableSlot.h"

class CAchievementDef;
class CShadowLabel;

// One earned achievement of the obtained page.
class CAchievementCompletedSlot : public CExpandableSlot
{
public:
    static constexpr const char* kSlotType = "AchievementCompletedSlot";

    struct TACSInitInfo : public CExpandableSlot::TESlotInitInfo
    {
        // May be null: Init then succeeds and fills nothing in.
        const CAchievementDef* pAchievementDef = nullptr;
    };

    ~CAchievementCompletedSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    const CAchievementDef* GetDef() const { return m_pDef; }
    CShadowLabel* GetNameLabel() const { return m_pName; }
    CShadowLabel* GetDescriptionLabel() const { return m_pDescription; }

private:
    sg2d::SGNode* m_pIcon = nullptr;
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    // Borrowed and not deleted here, so it must outlive the row's use; null before Init and after
    // Release.
    const CAchievementDef* m_pDef = nullptr;
};
