/*
 * Shows the items of one category as a sliding screen that leaves the previous screen unhidden.
 * Init runs the CItemList set-up first and then the header's, GetHeaderConfig names the category
 * for the city header, and Release takes the back header down before the list.
 */
#include "classes/client/view/gui/shop/CShopBackList.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CItemDef.h"

CShopBackList::~CShopBackList()
{
    CShopBackList::Release();
}

bool CShopBackList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CItemList::Init(info))
        return false;
    // The header is optional: a layout that binds none still initialises.
    if (m_pHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        header.popOnBack = true;
        (void)m_pHeader->Init(header);
    }
    return true;
}

void CShopBackList::Release()
{
    if (IsInitialised() && m_pHeader != nullptr)
        m_pHeader->Release();
    CItemList::Release();
}

CSceneLayer::TLayerInfo CShopBackList::GetLayerInfo()
{
    TLayerInfo info = SlidingScreenInfo();
    info.hidesPrevious = false;
    return info;
}

bool CShopBackList::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The base list gets first claim on a layout name; only a name it does not take is tried
    // against the header.
    return CItemList::onAssignSGBMemberVariable(pTarget, pName, pNode) ||
           WidgetBinding::Bind(pName, pNode, {{"header", WidgetBinding::Slot(m_pHeader)}});
}

THeaderConfig CShopBackList::GetHeaderConfig()
{
    IGameLocalization& texts = IGameLocalization::Get();
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeTitle;
    config.cityName = texts.Localize(CItemDef::GetShopCategoryText(GetCategory()));
    config.title = texts.Localize("##IDS_GEN_SHOP##");
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}
