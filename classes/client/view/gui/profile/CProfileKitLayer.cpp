#include "classes/client/view/gui/profile/CProfileKitLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/headers/CHeaderCompBackTabs.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CProfileEditShield.h"
#include "classes/client/view/gui/profile/CProfileEditShirt.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"

using WidgetBinding::Slot;

namespace
{
// A page got by its name and initialised through its own set-up, or null (logged by the maker).
template <class TPage, class TInit> TPage* MakePage(const char* szName, TInit init)
{
    TPage* pPage = GetOrCreateLayer<TPage>(CGameViewDirector::Get(), szName, nullptr);
    if (pPage == nullptr)
    {
        g_pLogFunc("WARN", "CProfileKitLayer: %s cannot be had", szName);
        return nullptr;
    }
    if (!init(pPage))
    {
        g_pLogFunc("WARN", "CProfileKitLayer: %s did not initialise", szName);
        CBaseSGBLayer::ReturnUnheld(pPage);
        return nullptr;
    }
    ScreenKit::Poolable(pPage, szName);
    return pPage;
}
} // namespace

CProfileKitLayer::~CProfileKitLayer()
{
    CProfileKitLayer::Release();
}

bool CProfileKitLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* pInfo = dynamic_cast<const SPKInitInfo*>(&info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pHeader != nullptr)
        (void)m_pHeader->Init(CHeaderCompBackTabs::THTInitInfo());
    if (m_pTabs == nullptr)
        return true;
    CTabsContainer::TTCInfo container;
    container.header = m_pHeader;
    (void)m_pTabs->Init(container);
    CProfileLayer* pOwner = pInfo != nullptr ? pInfo->pProfileLayer : nullptr;
    CProfileEditShield::TProfileInfo shield;
    shield.pProfileLayer = pOwner;
    (void)m_pTabs->AddTab(
        {MakePage<CProfileEditShield>(TLayoutClassName<CProfileEditShield>::kName,
                                      [&shield](CProfileEditShield* p) { return p->InitEditor(shield); }),
         "##IDS_PROFILE_SHIELD##"});
    CProfileEditShirt::TProfileInfo shirt;
    shirt.pProfileLayer = pOwner;
    (void)m_pTabs->AddTab(
        {MakePage<CProfileEditShirt>(TLayoutClassName<CProfileEditShirt>::kName,
                                     [&shirt](CProfileEditShirt* p) { return p->InitElement(shirt); }),
         "##IDS_PROFILE_CLOTHES##"});
    m_pTabs->SelectTab(0);
    if (pInfo != nullptr && pInfo->bOpenKitTab && m_pHeader != nullptr)
        m_pHeader->SelectTab(1);
    return true;
}

void CProfileKitLayer::Release()
{
    if (!IsInitialised())
        return;
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    if (m_pTabs != nullptr)
        m_pTabs->Release();
    CBaseSGBLayer::Release();
}

void CProfileKitLayer::OnPopBegin()
{
    CBaseSGBLayer::OnPopBegin();
    if (CProfileEditShield* pShield = GetShieldPage())
        pShield->HandUp();
    if (CProfileEditShirt* pShirt = GetShirtPage())
        pShirt->HandUp();
}

CSceneLayer::TLayerInfo CProfileKitLayer::GetLayerInfo()
{
    return SlidingScreenInfo();
}

THeaderConfig CProfileKitLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeTitle;
    config.cityName = ProfileScreens::Localize("##IDS_PROFILE_LOOK_HEADER##");
    config.title = ProfileScreens::Localize("##IDS_WTT_EDIT##");
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

bool CProfileKitLayer::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode, {{"tabsContainer", Slot(m_pTabs)}, {"header", Slot(m_pHeader)}}))
        return true;
    return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
}

CProfileEditShield* CProfileKitLayer::GetShieldPage() const
{
    return m_pTabs != nullptr && !m_pTabs->GetPages().empty()
               ? dynamic_cast<CProfileEditShield*>(m_pTabs->GetPages()[0])
               : nullptr;
}

CProfileEditShirt* CProfileKitLayer::GetShirtPage() const
{
    return m_pTabs != nullptr && m_pTabs->GetPages().size() > 1
               ? dynamic_cast<CProfileEditShirt*>(m_pTabs->GetPages()[1])
               : nullptr;
}
