#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CGenericScrollList;

namespace sg2d::extension
{
class SGControlButton;
}

// The profile's information page: the general, resources, production and account panels in a scrolling list,
// read from the player when the page is made.
class CProfileInfoLayer : public CBaseSGBLayer
{
public:
    ~CProfileInfoLayer() override;

    void onEnter() override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The boost and statistics buttons lead nowhere yet.
    void OnShowStats(sg2d::SGObject* = nullptr, unsigned int = 0) {}
    void OnShowPowerups(sg2d::SGObject* = nullptr, unsigned int = 0) {}

    CGenericScrollList* GetList() const { return m_pList; }

private:
    CGenericScrollList* m_pList = nullptr;
    sg2d::extension::SGControlButton* m_pBoost = nullptr;
    sg2d::extension::SGControlButton* m_pStats = nullptr;
};
