/*
 * Puts the heading text handed over by the popup into the label that the layout binds as "titulo".
 */
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopupTitleSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"

CSafetyBoxInfoPopupTitleSlot::~CSafetyBoxInfoPopupTitleSlot()
{
    CBaseSGBLayer::Release();
}

bool CSafetyBoxInfoPopupTitleSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& heading = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    // Set as received, with no lookup here, so callers such as AddHeading must pass text that is
    // ready to show.
    WidgetBinding::SetText(m_pTitle, heading.title);
    return true;
}

bool CSafetyBoxInfoPopupTitleSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName,
                                                             sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"titulo", WidgetBinding::Slot(m_pTitle)}});
}
