#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CShadowLabel;
class CVList;

// The stadium's page of the building screen: the way into the competitions, one row each for challenges, duels
// and the league. The rows keep themselves up to date.
class CStadiumLayer : public CBaseSGBLayer
{
public:
    ~CStadiumLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetCaption() const { return m_pCaption; }
    CVList* GetList() const { return m_pList; }

private:
    CShadowLabel* m_pCaption = nullptr;
    CVList* m_pList = nullptr;
};
