/*
 * Ties a tab bar to a page container, both found by name in a layout. The bar's concrete type is
 * known only to two function pointers chosen at construction: one casts the bound node, the other
 * runs that type's Init. Binding comes first, then Init, AddPage and SelectFirst, and the calls
 * tolerate a missing part.
 */
#include "classes/client/view/gui/kit/CScreenTabs.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"

CScreenTabs::CScreenTabs() : CScreenTabs("cabeceraTabs", &AsHeader<CHeaderCompTabs>, &InitHeader<CHeaderCompTabs>)
{
}

CScreenTabs::CScreenTabs(const char* szHeaderName, TAsHeader asHeader, TInitHeader initHeader)
    : m_szHeaderName(szHeaderName), m_asHeader(asHeader), m_initHeader(initHeader)
{
}

bool CScreenTabs::Bind(sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{m_szHeaderName, HeaderSlot().slot}, {"tabsContainer", ContainerSlot().slot}});
}

TFieldSlot<CTabsHeaderBase> CScreenTabs::HeaderSlot()
{
    return {[this](sg2d::SGNode* pHeader)
            {
                // A node of the wrong type leaves the header null and returns false, while a null
                // node clears the header and returns true.
                m_pHeader = m_asHeader(pHeader);
                return m_pHeader != nullptr || pHeader == nullptr;
            }};
}

TFieldSlot<CTabsContainer> CScreenTabs::ContainerSlot()
{
    return {WidgetBinding::Slot(m_pContainer)};
}

bool CScreenTabs::Init()
{
    // The bar is initialised before the container, which receives it just below and may receive
    // null when the layout has no bar.
    if (m_pHeader != nullptr)
        m_initHeader(m_pHeader);
    if (m_pContainer == nullptr)
        return false;
    CTabsContainer::TTCInfo container;
    container.header = m_pHeader;
    (void)m_pContainer->Init(container);
    return true;
}

void CScreenTabs::AddPage(CSceneLayer* pPage, const std::string& strTitleKey)
{
    if (m_pContainer != nullptr)
        (void)m_pContainer->AddTab({pPage, strTitleKey, 0});
}

void CScreenTabs::SelectFirst()
{
    if (m_pContainer != nullptr)
        m_pContainer->SelectTab(0);
}

void CScreenTabs::Release()
{
    if (m_pContainer != nullptr)
        m_pContainer->Release();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
}

CHeaderCompTabs* CScreenTabs::GetHeader() const
{
    return GetHeaderAs<CHeaderCompTabs>();
}
