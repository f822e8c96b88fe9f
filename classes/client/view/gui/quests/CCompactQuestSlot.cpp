/*
 * Runs a one-way row: Init shows the folded look, Expand swaps it for the opened one, and when a
 * container is reported the row takes itself out of its scroll list.
 */
#include "classes/client/view/gui/quests/CCompactQuestSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

CCompactQuestSlot::~CCompactQuestSlot()
{
    CCompactQuestSlot::Release();
}

bool CCompactQuestSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const SCQSInitInfo& slotInfo = WidgetBinding::InfoAs<SCQSInitInfo>(info);
    if (!CExpandableSlot::Init(info))
        return false;
    WidgetBinding::SetText(m_pText, slotInfo.text);
    // Both sprites are set explicitly, so a row initialised again after being opened starts
    // folded.
    if (m_pFolded != nullptr)
        m_pFolded->setVisible(true);
    if (m_pOpened != nullptr)
        m_pOpened->setVisible(false);
    return true;
}

bool CCompactQuestSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"txt", Slot(m_pText)}, {"backBlueNoSelect", Slot(m_pFolded)}, {"backBlueSelect", Slot(m_pOpened)}});
}

void CCompactQuestSlot::Expand()
{
    CExpandableSlot::Expand();
    if (m_pFolded != nullptr)
        m_pFolded->setVisible(false);
    if (m_pOpened != nullptr)
        m_pOpened->setVisible(true);
}

void CCompactQuestSlot::OnContainerAdded(CBaseSGBSlot* pContainer)
{
    // The base class handles the container while the row is still in its list; the removal comes
    // last, and a row without a list skips it.
    CExpandableSlot::OnContainerAdded(pContainer);
    if (CScrollList* pList = GetList())
        pList->RemoveSlot(this, false);
}
