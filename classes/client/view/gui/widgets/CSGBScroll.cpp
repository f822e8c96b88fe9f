/*
 * Places a content node, named by the layout, inside a scroll layer the size of this node.
 * OnSGBPropertyString stores the content's name and the direction, and Init reads both, so they
 * have to be set before it uses them. Init gets the content from the view director; Release
 * returns it to the pool first and then removes the scroll layer.
 */
#include "classes/client/view/gui/widgets/CSGBScroll.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CBaseScrollLayer.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

bool CSGBScroll::Init(const CSceneLayer::TInitInfo& info)
{
    const TSGBScrollInitInfo& scrollInfo = WidgetBinding::InfoAs<TSGBScrollInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    m_pContent.reset(pDirector != nullptr ? pDirector->GetOrCreateNode(m_strContainer.c_str(), this) : nullptr);
    // Missing content is not a failure: Init goes on with a content size equal to the view size.
    if (m_pContent == nullptr)
        g_pLogFunc("WARN", "CSGBScroll::Init(): no content \"%s\": an empty scroll", m_strContainer.c_str());
    CBaseScrollLayer::TScrollInitInfo config;
    config.viewSize = getContentSize();
    config.contentSize = m_pContent != nullptr ? m_pContent->getContentSize() : getContentSize();
    config.direction = m_nDirection;
    config.container = m_pContent;
    config.inertia = scrollInfo.inertia;
    config.bounce = scrollInfo.bounce;
    config.exactBounds = scrollInfo.exactBounds;
    config.bounceMargin = scrollInfo.bounceMargin;
    m_pScrollLayer = sg2d::SGRef<CBaseScrollLayer>::adopt(new CBaseScrollLayer());
    (void)m_pScrollLayer->Init(config);
    addChild(m_pScrollLayer);
    return m_bInitialised;
}

void CSGBScroll::Release()
{
    if (!m_bInitialised)
        return;
    if (m_pContent != nullptr)
    {
        // The local reference holds the content until ReturnToPool has finished with it.
        const sg2d::SGRef<CBaseSGBLayer> pContent = std::move(m_pContent);
        CBaseSGBLayer::ReturnToPool(pContent);
    }
    if (m_pScrollLayer != nullptr)
    {
        m_pScrollLayer->removeFromParentAndCleanup(true);
        m_pScrollLayer.reset();
    }
    CBaseSGBLayer::Release();
}

bool CSGBScroll::OnSGBPropertyString(const char* szName, sg2d::SGString* pValue)
{
    const char* szValue = pValue != nullptr ? pValue->getCString() : "";
    if (std::strcmp(szName, "container") == 0)
        m_strContainer = szValue;
    else if (std::strcmp(szName, "direction") == 0)
    {
        // The index in this array is the stored direction, so "both" gives 2. An unknown or null
        // value matches nothing and leaves m_nDirection as it was.
        const char* const names[] = {"horizontal", "vertical", "both"};
        for (int i = 0; i < 3; ++i)
            if (std::strcmp(szValue, names[i]) == 0)
                m_nDirection = i;
    }
    // Unknown property names are also reported as handled, unlike in CGenericScrollList.
    return true;
}
