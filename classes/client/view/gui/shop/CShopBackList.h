#pragma once

#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/shop/CItemList.h"

class CHeaderCompBack;

// One further category's items as a screen of its own, with a back header that pops it.
class CShopBackList : public CItemList, public ICityHeaderConfigurator
{
public:
    // What Screens::Open<CShopBackList> takes.
    using TInfo = TSILInitInfo;

    ~CShopBackList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    CHeaderCompBack* GetHeader() const { return m_pHeader; }

private:
    CHeaderCompBack* m_pHeader = nullptr;
};
