/*
 * Builds a panel from a CFooterHeader handle and a content layer chosen by name, and passes news
 * between them. The layout's properties supply the content name and the top position, which Init
 * then uses. The handle moves this node and reports back through OnOpened and OnClosed. If the
 * content is a CBuildingPowerUps, its changes flow the other way, to the badge and counter on the
 * handle.
 */
#include "classes/client/view/gui/building/CFooterNode.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CFooterHeader.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

using namespace sg2d;

CFooterNode::~CFooterNode()
{
    CFooterNode::Release();
}

bool CFooterNode::Init(const CSceneLayer::TInitInfo& info)
{
    const TFInitInfo& footerInfo = WidgetBinding::InfoAs<TFInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    m_pHandle.reset(GetOrCreateLayer<CFooterHeader>(pDirector, this));
    if (m_pHandle != nullptr)
    {
        CFooterHeader::TFHinitInfo handleInfo;
        handleInfo.touchEnabled = true;
        handleInfo.title = footerInfo.title;
        // The handle is a child of the node it moves, so it travels along with the panel and the
        // content.
        handleInfo.target = this;
        handleInfo.topPos = m_nTopPos;
        addChild(m_pHandle);
        if (!m_pHandle->Init(handleInfo))
            g_pLogFunc("WARN", "CFooterNode::Init(): the handle did not initialise");
    }
    // An empty or unbuilt name never reaches the director; the panel then keeps its handle but has
    // no content.
    const bool bBuilt = !m_strContent.empty() && CityScreens::IsBuilt(m_strContent.c_str());
    m_pContent.reset(pDirector && bBuilt ? pDirector->GetOrCreateNode(m_strContent.c_str(), this) : nullptr);
    if (m_pContent == nullptr)
    {
        g_pLogFunc("WARN", "CFooterNode::Init(): content %s cannot be had: the panel stays empty",
                   m_strContent.c_str());
        return IsInitialised();
    }
    addChild(m_pContent);
    if (!m_pContent->Init(footerInfo.contentInfo ? *footerInfo.contentInfo : CBaseSGBLayer::TSGBInitInfo()))
        g_pLogFunc("WARN", "CFooterNode::Init(): content %s did not initialise", m_strContent.c_str());
    // Hangs the content below the panel's origin: one 500 high sits at y -500, out of sight while
    // the panel is at 0, and comes fully into view once the panel has risen by 500.
    m_pContent->setPosition(SGPoint(0, -m_pContent->getContentSize().height));
    if (auto* pPowerUps = dynamic_cast<CBuildingPowerUps*>(m_pContent.get()))
        m_powerUpsListener.Connect(pPowerUps->OnChanged, this, &CFooterNode::OnPowerUpsChanged);
    return IsInitialised();
}

void CFooterNode::Release()
{
    if (IsInitialised())
    {
        // The event belongs to the content, so the listener lets go before the content is dropped.
        m_powerUpsListener.Disconnect();
        GameUtils::DropHeldLayer(m_pHandle);
        GameUtils::DropHeldLayer(m_pContent);
    }
    CBaseSGBLayer::Release();
}

bool CFooterNode::OnSGBPropertyString(const char* szName, SGString* pValue)
{
    if (std::strcmp(szName, "content") != 0)
        return CBaseSGBLayer::OnSGBPropertyString(szName, pValue);
    // A null value clears the name, which Init treats as no content.
    m_strContent = pValue ? pValue->getCString() : "";
    return true;
}

bool CFooterNode::OnSGBPropertyInteger(const char* szName, int nValue)
{
    if (std::strcmp(szName, "topPos") != 0)
        return CBaseSGBLayer::OnSGBPropertyInteger(szName, nValue);
    m_nTopPos = nValue;
    return true;
}

// Called as the opening slide starts. The opened flag also makes later changes keep the counter at
// 0 while the panel is up.
void CFooterNode::OnOpened()
{
    if (auto* pPowerUps = dynamic_cast<CBuildingPowerUps*>(m_pContent.get()))
        pPowerUps->SetOpened(true);
    if (m_pHandle != nullptr && m_pContent != nullptr)
        m_pHandle->SetCounter(0);
}

// With 2 unseen and 5 held, a closed panel shows 2 on the badge and 5 on the counter; an opened
// one still gets the 2 but a counter of 0.
void CFooterNode::OnPowerUpsChanged(CBuildingPowerUps* pPowerUps)
{
    if (m_pHandle == nullptr)
        return;
    m_pHandle->SetBadgeCount(pPowerUps->GetNewCount());
    m_pHandle->SetCounter(pPowerUps->IsOpened() ? 0 : pPowerUps->GetHeldCount());
}

// Called once the closing slide has arrived, so an opened detail view is put away only when the
// panel is already down.
void CFooterNode::OnClosed()
{
    if (auto* pPowerUps = dynamic_cast<CBuildingPowerUps*>(m_pContent.get()))
    {
        pPowerUps->SetOpened(false);
        pPowerUps->CloseDetail();
    }
}
