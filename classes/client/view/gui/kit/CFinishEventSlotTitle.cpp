/*
 * Fills one heading row: the layout's "title" node is bound to a label, and Init puts the
 * localised text of the record's key into it.
 */
#include "classes/client/view/gui/kit/CFinishEventSlotTitle.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"

CFinishEventSlotTitle::~CFinishEventSlotTitle()
{
    // The base class is named, so this runs without virtual dispatch.
    CBaseSGBLayer::Release();
}

bool CFinishEventSlotTitle::Init(const FESTInitInfo& title)
{
    if (!CBaseSGBSlot::Init(title))
        return false;
    WidgetBinding::SetText(m_pTitle, IGameLocalization::Get().Localize(title.textKey));
    return true;
}

bool CFinishEventSlotTitle::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"title", WidgetBinding::Slot(m_pTitle)}});
}
