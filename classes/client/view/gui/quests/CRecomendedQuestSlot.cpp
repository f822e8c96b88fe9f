/*
 * Shows the recommended quest with its title, its name text and a picture, and opens the popup on
 * a tap. Init copies the quest and list, then fills the widgets; Release empties the picture
 * holder and forgets both pointers.
 */
#include "classes/client/view/gui/quests/CRecomendedQuestSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/common/data/quest/CQuestData.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

CRecomendedQuestSlot::~CRecomendedQuestSlot()
{
    CRecomendedQuestSlot::Release();
}

bool CRecomendedQuestSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const RQSInitInfo& slotInfo = WidgetBinding::InfoAs<RQSInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    m_info = slotInfo;
    const CQuestDef* pDef = m_info.quest != nullptr ? m_info.quest->GetQuestDef() : nullptr;
    // Without a definition there is nothing to write, yet the row is still a valid one and Init
    // succeeds.
    if (pDef == nullptr)
        return true;
    WidgetBinding::SetText(m_pTitle, QuestScreens::Localize(pDef->GetTitle()));
    // The required quantity fills the text's parameter: a quest asking for 5 passes "5".
    WidgetBinding::SetText(
        m_pText, QuestScreens::LocalizeParam(pDef->GetName(), std::to_string(pDef->GetRequisites().nQuantity)));
    if (m_pIcon != nullptr)
    {
        // Emptied first, so a second Init replaces the picture instead of stacking another on it.
        // If no sprite can be made, the holder stays empty.
        m_pIcon->removeAllChildrenWithCleanup(true);
        if (sg2d::SGSprite* pIcon = ScreenKit::MakeSprite(pDef->GetGraphic()))
            m_pIcon->addChild(pIcon);
    }
    return true;
}

void CRecomendedQuestSlot::Release()
{
    if (!IsInitialised())
        return;
    if (m_pIcon != nullptr)
        m_pIcon->removeAllChildrenWithCleanup(true);
    // Drops the quest pointer, so the released row cannot lead back to the record.
    m_info = RQSInitInfo();
    CBaseSGBSlot::Release();
}

bool CRecomendedQuestSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"titleText", Slot(m_pTitle)}, {"Text", Slot(m_pText)}, {"nodeiconMissionRecomendada", Slot(m_pIcon)}});
}

void CRecomendedQuestSlot::OnTapped()
{
    (void)QuestScreens::OpenInfo(m_info.quest, m_info.list, false);
}
