/*
 * Writes a price into a label and passes the nested button info on to an embedded button, both
 * bound by name from the layout.
 */
#include "classes/client/view/gui/shop/CPremiumShopButton.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"

#include <string>

CPremiumShopButton::~CPremiumShopButton()
{
    CBaseSGBLayer::Release();
}

bool CPremiumShopButton::Init(const CSceneLayer::TInitInfo& info)
{
    const TPSBInitInfo& buttonInfo = WidgetBinding::InfoAs<TPSBInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    WidgetBinding::SetText(m_pPrice, std::to_string(buttonInfo.price));
    // The button is optional: a layout without one still initialises, and its button info is then
    // unused.
    if (m_pButton != nullptr)
        (void)m_pButton->Init(buttonInfo.button);
    return true;
}

bool CPremiumShopButton::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    (void)WidgetBinding::Bind(pName, pNode,
                              {{"button", WidgetBinding::Slot(m_pButton)}, {"precio", WidgetBinding::Slot(m_pPrice)}});
    return false;
}
