#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenTabs.h"

class CHeaderCompBackTabs;
class CProfileEditShield;
class CProfileEditShirt;
class CProfileLayer;
class CTabsContainer;

// The club-appearance screen: the crest editor and the kit editor under a back header with two tabs. Both
// editors change the appearance page's working copy; storing it is the appearance page's.
class CProfileKitLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    struct SPKInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CProfileLayer* pProfileLayer = nullptr;
        bool bOpenKitTab = false;
    };
    // What Screens::Open<CProfileKitLayer> takes.
    using TInfo = SPKInitInfo;

    CProfileKitLayer();
    ~CProfileKitLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    // The pages hand their changes up before the screen goes.
    void OnPopBegin() override;
    CSceneLayer::TLayerInfo GetLayerInfo() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CTabsContainer* GetTabs() const { return m_tabs.GetContainer(); }
    CHeaderCompBackTabs* GetHeader() const;
    CProfileEditShield* GetShieldPage() const;
    CProfileEditShirt* GetShirtPage() const;

private:
    CSceneLayer* GetPage(size_t uIndex) const;

    CScreenTabs m_tabs;
};
