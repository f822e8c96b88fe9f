/*
 * Runs a row of four tab buttons in which the disabled button is the selected one. Init titles the
 * buttons and marks the starting tab; a press goes through Pressed, which marks the tab and then
 * has the owner show it. No separate field holds the selection: it is read back from the buttons.
 */
#include "classes/client/view/gui/profile/CProfileTabsComponent.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/profile/CProfileEditShieldItem.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "extensions/GUI/SGControlButton.h"

#include <string>

namespace
{
// The order must match the tab numbers that the press handlers use, 0 to 3. Init reads one title
// for each button, so the table needs as many entries as m_buttons.
const char* const kTitles[] = {"##IDS_PERS_SIGIL_LAYER_BASE##", "##IDS_PERS_SIGIL_LAYER_ORN##",
                               "##IDS_PERS_SIGIL_LAYER_BLAS##", "##IDS_PERS_SIGIL_LAYER_ALL##"};
}

CProfileTabsComponent::~CProfileTabsComponent()
{
    CProfileTabsComponent::Release();
}

bool CProfileTabsComponent::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* pInfo = dynamic_cast<const TProfileInfo*>(&info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pOwner = pInfo != nullptr ? pInfo->pOwner : nullptr;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        (void)SetupButton(m_buttons[i], ProfileScreens::Localize(kTitles[i]).c_str(), nullptr);
    // Marks the starting tab without calling the owner's ShowTab; only a press does that.
    SelectTab(pInfo != nullptr ? pInfo->nTab : 0);
    return true;
}

void CProfileTabsComponent::Release()
{
    m_pOwner = nullptr;
    CBaseSGBLayer::Release();
}

bool CProfileTabsComponent::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (WidgetBinding::Is(pName, ("btn" + std::to_string(i + 1)).c_str()))
        {
            // A node of another class is stored as null, and the loops below skip it.
            m_buttons[i] = dynamic_cast<sg2d::extension::SGControlButton*>(pNode);
            return true;
        }
    return false;
}

sg2d::extension::SEL_SGControlHandler CProfileTabsComponent::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                           sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "OnBasePressed"))
        return sgcontrol_selector(CProfileTabsComponent::OnBasePressed);
    if (WidgetBinding::Is(pName, "OnOrnamentPressed"))
        return sgcontrol_selector(CProfileTabsComponent::OnOrnamentPressed);
    if (WidgetBinding::Is(pName, "OnBlazonPressed"))
        return sgcontrol_selector(CProfileTabsComponent::OnBlazonPressed);
    if (WidgetBinding::Is(pName, "OnAllPressed"))
        return sgcontrol_selector(CProfileTabsComponent::OnAllPressed);
    return nullptr;
}

void CProfileTabsComponent::SelectTab(int nTab)
{
    // Tab 2 disables the third button and enables the others. A number outside 0 to 3 enables all,
    // after which GetSelectedTab returns -1.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] != nullptr)
            m_buttons[i]->setEnabled(static_cast<int>(i) != nTab);
}

int CProfileTabsComponent::GetSelectedTab() const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] != nullptr && !m_buttons[i]->isEnabled())
            return static_cast<int>(i);
    return -1;
}

sg2d::extension::SGControlButton* CProfileTabsComponent::GetButton(int nTab) const
{
    return nTab >= 0 && nTab < 4 ? m_buttons[static_cast<size_t>(nTab)] : nullptr;
}

void CProfileTabsComponent::Pressed(int nTab)
{
    // Done first, so GetSelectedTab already gives the new tab while the owner's ShowTab runs.
    SelectTab(nTab);
    if (m_pOwner != nullptr)
        m_pOwner->ShowTab(nTab);
}
