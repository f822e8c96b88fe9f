/*
 * Builds the two editor pages, crest and kit, and puts them under one tabbed header. Init makes
 * the pages in a fixed order, and the page getters find them again by that order, so the two must
 * change together. The owner from the set-up data is passed to both pages, and when the screen is
 * popped each is asked to hand its changes up.
 */
#include "classes/client/view/gui/profile/CProfileKitLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/headers/CHeaderCompBackTabs.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CProfileEditShield.h"
#include "classes/client/view/gui/profile/CProfileEditShirt.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"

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
    // The set-up runs inside this call, so the lambdas in Init may capture their local set-up data
    // by reference.
    if (!init(pPage))
    {
        g_pLogFunc("WARN", "CProfileKitLayer: %s did not initialise", szName);
        // A page that failed goes back here, since the caller only sees null and could not return
        // it.
        CBaseSGBLayer::ReturnUnheld(pPage);
        return nullptr;
    }
    ScreenKit::Poolable(pPage, szName);
    return pPage;
}
} // namespace

CProfileKitLayer::CProfileKitLayer() : m_tabs(CScreenTabs::Of<CHeaderCompBackTabs>("header"))
{
}

CProfileKitLayer::~CProfileKitLayer()
{
    CProfileKitLayer::Release();
}

bool CProfileKitLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* pInfo = dynamic_cast<const SPKInitInfo*>(&info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Without working tabs the screen still opens, but no page is made, and GetShieldPage and
    // GetShirtPage then have nothing to find.
    if (!m_tabs.Init())
        return true;
    CProfileLayer* pOwner = pInfo != nullptr ? pInfo->pProfileLayer : nullptr;
    // The crest page is added first and the kit page second, which makes them index 0 and 1 for
    // the getters and for SelectTab.
    CProfileEditShield::TProfileInfo shield;
    shield.pProfileLayer = pOwner;
    m_tabs.AddPage(MakePage<CProfileEditShield>(TLayoutClassName<CProfileEditShield>::kName,
                                                [&shield](CProfileEditShield* p) { return p->InitEditor(shield); }),
                   "##IDS_PROFILE_SHIELD##");
    CProfileEditShirt::TProfileInfo shirt;
    shirt.pProfileLayer = pOwner;
    m_tabs.AddPage(MakePage<CProfileEditShirt>(TLayoutClassName<CProfileEditShirt>::kName,
                                               [&shirt](CProfileEditShirt* p) { return p->InitElement(shirt); }),
                   "##IDS_PROFILE_CLOTHES##");
    // The first tab is always selected, then the kit tab replaces it if the opener asked for it.
    m_tabs.SelectFirst();
    CHeaderCompBackTabs* pHeader = GetHeader();
    if (pInfo != nullptr && pInfo->bOpenKitTab && pHeader != nullptr)
        pHeader->SelectTab(1);
    return true;
}

void CProfileKitLayer::Release()
{
    // A second Release, such as the destructor's after an earlier one, stops here.
    if (!IsInitialised())
        return;
    m_tabs.Release();
    CBaseSGBLayer::Release();
}

void CProfileKitLayer::OnPopBegin()
{
    CBaseSGBLayer::OnPopBegin();
    // Both pages are asked, not just the one on show, as changes may wait in either.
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

bool CProfileKitLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return m_tabs.Bind(pName, pNode);
}

CHeaderCompBackTabs* CProfileKitLayer::GetHeader() const
{
    return m_tabs.GetHeaderAs<CHeaderCompBackTabs>();
}

CProfileEditShield* CProfileKitLayer::GetShieldPage() const
{
    // The cast gives null if another kind of page stands at this index, so callers must check.
    return dynamic_cast<CProfileEditShield*>(GetPage(0));
}

CProfileEditShirt* CProfileKitLayer::GetShirtPage() const
{
    return dynamic_cast<CProfileEditShirt*>(GetPage(1));
}

CSceneLayer* CProfileKitLayer::GetPage(size_t uIndex) const
{
    const CTabsContainer* pTabs = GetTabs();
    // A missing container or an index past the last page gives null instead of reading outside the
    // list.
    return pTabs != nullptr && uIndex < pTabs->GetPages().size() ? pTabs->GetPages()[uIndex] : nullptr;
}
