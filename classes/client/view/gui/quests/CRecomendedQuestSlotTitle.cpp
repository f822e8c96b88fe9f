/*
 * Writes a localized heading into a single label of a list row.
 */
#include "classes/client/view/gui/quests/CRecomendedQuestSlotTitle.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/quests/QuestScreens.h"

using WidgetBinding::Slot;

CRecomendedQuestSlotTitle::~CRecomendedQuestSlotTitle()
{
    CRecomendedQuestSlotTitle::Release();
}

bool CRecomendedQuestSlotTitle::Init(const CSceneLayer::TInitInfo& info)
{
    const RQSTInitInfo& slotInfo = WidgetBinding::InfoAs<RQSTInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    // The text arrives as a key and is localized here, so callers must not translate it first.
    // Nothing of the info is kept after this call.
    WidgetBinding::SetText(m_pTitle, QuestScreens::Localize(slotInfo.text));
    return true;
}

bool CRecomendedQuestSlotTitle::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"titleText_v2", Slot(m_pTitle)}});
}
