/*
 * Switches the four paging buttons of a list on and off and writes its page label. Bind fills the
 * arrays from the layout's names, and Show or Disable then sets each button together with its grey
 * picture. It keeps no page number, so the owner calls Show after every page change.
 */
#include "classes/client/view/gui/kit/CPageButtons.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MailScreens.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>

using WidgetBinding::Slot;

bool CPageButtons::Bind(sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGControlButtonIzqFin", Slot(m_buttons[kFirst])},
                                {"SGControlButtonIzq", Slot(m_buttons[kPrevious])},
                                {"SGControlButtonDer", Slot(m_buttons[kNext])},
                                {"SGControlButtonDerFin", Slot(m_buttons[kLast])},
                                {"SGSpriteIzqFinPressed", Slot(m_greyed[kFirst])},
                                {"SGSpriteIzqPressed", Slot(m_greyed[kPrevious])},
                                {"SGSpriteDerPressed", Slot(m_greyed[kNext])},
                                {"SGSpriteDerFinPressed", Slot(m_greyed[kLast])},
                                {"SGLabelPagina", Slot(m_pLabel)}});
}

void CPageButtons::Show(int nPage, int nPages)
{
    const bool bBack = nPage > 1;
    const bool bForward = nPage != nPages;
    // The enum order matters: indexes below kNext lead back and the rest lead forward. On page 1
    // of 3 the first two are off and the last two on.
    for (int i = 0; i < kButtonCount; ++i)
        SetUsable(i, i < kNext ? bBack : bForward);
    WidgetBinding::SetText(
        m_pLabel, MailScreens::LocalizeArgs("##IDS_MAIL_ORDER##", {std::to_string(nPage), std::to_string(nPages)}));
}

void CPageButtons::Disable()
{
    for (int i = 0; i < kButtonCount; ++i)
        SetUsable(i, false);
}

// A layout may lack a button or its picture; each is checked separately.
void CPageButtons::SetUsable(int nIndex, bool bUsable)
{
    if (sg2d::extension::SGControlButton* pButton = m_buttons[static_cast<size_t>(nIndex)])
        pButton->setEnabled(bUsable);
    if (sg2d::SGSprite* pGrey = m_greyed[static_cast<size_t>(nIndex)])
        pGrey->setVisible(!bUsable);
}
