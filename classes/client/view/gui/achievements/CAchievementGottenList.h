/*
 * Declares the page that lists the earned achievements and sums them up in a count and a bar, all
 * worked out in Init.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CShadowLabel;
class CVList;

namespace sg2d::extension
{
class SGScale9Sprite;
}

// The obtained page: every earned achievement of categories 0 to 36 under a bar of earned over defined.
class CAchievementGottenList : public CBaseSGBLayer
{
public:
    ~CAchievementGottenList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CVList* GetList() const { return m_pList; }
    CShadowLabel* GetDescription() const { return m_pDescription; }
    CShadowLabel* GetCount() const { return m_pCount; }
    sg2d::extension::SGScale9Sprite* GetBar() const { return m_pBar; }
    float GetBarWidth() const { return m_fBarWidth; }

private:
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pCount = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBar = nullptr;
    // Bound from the layout and may stay null; Init then still fills the count and the bar.
    CVList* m_pList = nullptr;
    // Full width of the bar as the layout has it; -1 until measured, since 0 could be a real
    // width.
    float m_fBarWidth = -1.0f;
};
