#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CVList;

// The pending page: one row per category that still has an achievement to earn.
class CAchievementPendingList : public CBaseSGBLayer
{
public:
    ~CAchievementPendingList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CVList* GetList() const { return m_pList; }

private:
    CVList* m_pList = nullptr;
};
