/*
 * Wraps a single CCustomButton from a layout and passes its init info, enabled state and title on
 * to it, doing nothing where the layout has no such button.
 */
#include "classes/client/view/gui/buttons/CNormalButton.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"

CNormalButton::~CNormalButton()
{
    CBaseSGBLayer::Release();
}

bool CNormalButton::Init(const CSceneLayer::TInitInfo& info)
{
    const SBTInitInfo& buttonInfo = WidgetBinding::InfoAs<SBTInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pButton)
        (void)m_pButton->Init(buttonInfo.button);
    return IsInitialised();
}

bool CNormalButton::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"button", WidgetBinding::Slot(m_pButton)}});
}

void CNormalButton::SetEnabled(bool bEnabled)
{
    if (m_pButton)
        m_pButton->SetEnabled(bEnabled);
}

void CNormalButton::SetTitle(const std::string& strTitle)
{
    // Shown as given once the inner button has labels; before that it is taken as a text key.
    if (m_pButton)
        m_pButton->SetTitle(strTitle);
}
