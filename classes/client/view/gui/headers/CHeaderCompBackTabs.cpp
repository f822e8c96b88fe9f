/*
 * Wires a back button and two tab buttons taken from the layout: the tabs are handed to the base
 * through InitTabs, while the back button removes the scene's top layer. The layout must have
 * assigned the buttons before Init, which passes their current pointers on.
 */
#include "classes/client/view/gui/headers/CHeaderCompBackTabs.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/common/IGameLocalization.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

using namespace sg2d;

CHeaderCompBackTabs::~CHeaderCompBackTabs()
{
    CBaseSGBLayer::Release();
}

bool CHeaderCompBackTabs::Init(const THTInitInfo& info)
{
    if (!InitTabs(info, {m_buttons[0], m_buttons[1]}))
        return IsInitialised();
    CCustomButton::Setup(m_pBackButton, "", true, sgcontrol_selector(CHeaderCompBackTabs::OnBack), this);
    return IsInitialised();
}

// A null key gives an empty title, and an index without a button is ignored.
void CHeaderCompBackTabs::SetTabTitle(int nIndex, const char* szTextKey)
{
    if (CCustomButton* pButton = GetTabButton(nIndex))
        pButton->SetTitle(IGameLocalization::Get().Localize(szTextKey ? szTextKey : ""));
}

void CHeaderCompBackTabs::OnBack(SGObject*, unsigned int)
{
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->RemoveLayer(nullptr);
}

bool CHeaderCompBackTabs::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    // A null name becomes "", which matches none of the three names and so goes on to the base.
    const char* szName = pName ? pName->getCString() : "";
    if (std::strcmp(szName, "backBtn") == 0)
        m_pBackButton = dynamic_cast<CCustomButton*>(pNode);
    else if (std::strcmp(szName, "tab1Btn") == 0)
        m_buttons[0] = dynamic_cast<CCustomButton*>(pNode);
    else if (std::strcmp(szName, "tab2Btn") == 0)
        m_buttons[1] = dynamic_cast<CCustomButton*>(pNode);
    else
        return CTabsHeaderBase::onAssignSGBMemberVariable(pTarget, pName, pNode);
    return true;
}
