/*
 * Keeps the selection of a tab header and acts on it. InitTabs stores the buttons and connects the
 * first three to click handlers, which lead to SelectTab; that updates the button states, fires
 * the change event and brings the page layer back on top.
 */
#include "classes/client/view/gui/headers/CTabsHeaderBase.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "sg2d/cocoa/SGRef.h"

using namespace sg2d;
using namespace sg2d::extension;

bool CTabsHeaderBase::InitTabs(const THTInitInfo& info, std::vector<CCustomButton*> buttons)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    m_nSelected = 0;
    m_pPageLayer = info.pageLayer;
    m_tabButtons = std::move(buttons);
    const SEL_SGControlHandler handlers[] = {sgcontrol_selector(CTabsHeaderBase::OnTab0),
                                             sgcontrol_selector(CTabsHeaderBase::OnTab1),
                                             sgcontrol_selector(CTabsHeaderBase::OnTab2)};
    // There are three handlers, so buttons past the third would get no click handler here.
    for (size_t i = 0; i < m_tabButtons.size() && i < 3; ++i)
        CCustomButton::Setup(m_tabButtons[i], "", true, handlers[i], this);
    return true;
}

CCustomButton* CTabsHeaderBase::GetTabButton(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_tabButtons.size()))
        return nullptr;
    return m_tabButtons[static_cast<size_t>(nIndex)];
}

void CTabsHeaderBase::SetTabEnabled(int nIndex, bool bEnabled)
{
    if (CCustomButton* pButton = GetTabButton(nIndex))
        pButton->SetEnabled(bEnabled);
}

void CTabsHeaderBase::ApplyButtonStates(int nIndex)
{
    // Two tabs: any selection but the second one marks the first.
    if (m_tabButtons.size() == 2)
        nIndex = nIndex == 1 ? 1 : 0;
    // The selected tab's button is disabled and the others enabled. With three tabs an index
    // outside 0 to 2 leaves all three enabled.
    for (int j = 0; j < static_cast<int>(m_tabButtons.size()); ++j)
        SetTabEnabled(j, j != nIndex);
}

void CTabsHeaderBase::SelectTab(int nIndex)
{
    // Stored before the event, so that listeners asking for the selected tab get the new one.
    m_nSelected = nIndex;
    ApplyButtonStates(nIndex);
    // A listener may let go of this header; the reference keeps it alive while m_pPageLayer is
    // read after the event.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    OnTabChanged.Fire(this);
    if (m_pPageLayer != nullptr)
        if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
            pScene->PopToLayer(m_pPageLayer);
}
