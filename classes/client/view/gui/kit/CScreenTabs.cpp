#include "classes/client/view/gui/kit/CScreenTabs.h"

#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"

bool CScreenTabs::Bind(sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"cabeceraTabs", Slot(m_pHeader)}, {"tabsContainer", Slot(m_pContainer)}});
}

bool CScreenTabs::Init()
{
    if (m_pHeader != nullptr)
        (void)m_pHeader->Init(CHeaderCompTabs::THTInitInfo());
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
