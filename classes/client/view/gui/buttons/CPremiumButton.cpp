/*
 * Fills a button layout with a text, a price and a nested button. Init runs the base Init first,
 * then pushes the caller's info into the child widgets that onAssignSGBMemberVariable binds by
 * layout name.
 */
#include "classes/client/view/gui/buttons/CPremiumButton.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"

CPremiumButton::~CPremiumButton()
{
    CBaseSGBLayer::Release();
}

bool CPremiumButton::Init(const CSceneLayer::TInitInfo& info)
{
    // The caller must pass an SBTInitInfo, since the base reference is read as that type.
    const SBTInitInfo& buttonInfo = WidgetBinding::InfoAs<SBTInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    SetText(buttonInfo.mainText);
    SetPrice(buttonInfo.price);
    // The nested button's own result is dropped and does not decide the return value.
    if (m_pButton)
        (void)m_pButton->Init(buttonInfo.button);
    return IsInitialised();
}

bool CPremiumButton::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"button", WidgetBinding::Slot(m_pButton)},
                                {"mainLbl", WidgetBinding::Slot(m_pMainLabel)},
                                {"price", WidgetBinding::Slot(m_pPrice)}});
}

void CPremiumButton::SetText(const std::string& strText)
{
    WidgetBinding::SetText(m_pMainLabel, strText);
}

void CPremiumButton::SetPrice(int nPrice)
{
    WidgetBinding::SetText(m_pPrice, std::to_string(nPrice));
}
