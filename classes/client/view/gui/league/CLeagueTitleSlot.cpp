/*
 * Fills a one-label row: the layout supplies the label under its member name, and Init writes the
 * caller's text into it.
 */
#include "classes/client/view/gui/league/CLeagueTitleSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"

bool CLeagueTitleSlot::Init(const TLSInitInfo& title)
{
    // The label is written only once the base has set the slot up.
    if (!CBaseSGBSlot::Init(title) || !IsInitialised())
        return false;
    WidgetBinding::SetText(m_pTitle, title.text);
    return true;
}

bool CLeagueTitleSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"Titulo", WidgetBinding::Slot(m_pTitle)}});
}
