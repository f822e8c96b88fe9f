/*
 * Fills a list with one row for each category of the achievement record that still has something
 * to earn. The list widget arrives by name through onAssignSGBMemberVariable, which has to happen
 * before Init adds the rows. Release takes the list down before the base layer.
 */
#include "classes/client/view/gui/achievements/CAchievementPendingList.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/achievements/AchievementScreens.h"
#include "classes/client/view/gui/achievements/CAchievementCatSlot.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/quest/CAchievementMgrData.h"

using WidgetBinding::Slot;

CAchievementPendingList::~CAchievementPendingList()
{
    // Named with its class because a virtual call in a destructor cannot reach a derived class.
    // Release does nothing on a page that is not initialised, so an earlier explicit call does no
    // harm.
    CAchievementPendingList::Release();
}

bool CAchievementPendingList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // A layout without the list, or a missing record below, still counts as a successful Init: the
    // page just has no rows.
    if (m_pList == nullptr)
        return true;
    CGenericScrollList::TGLInitInfo list;
    list.touchMode = CScrollList::kTouchSlotsAndScroll;
    (void)m_pList->Init(list);
    const CAchievementMgrData* pRecord = AchievementScreens::Record();
    if (pRecord == nullptr)
        return true;
    for (const auto& [nCategory, achievements] : pRecord->GetPending())
    {
        // The first category gets no row, whatever it has pending.
        if (nCategory == CAchievementMgrData::kFirstCategory)
            continue;
        // A stored game may hold a category whose achievements are all earned or unknown: a row would show none.
        if (CAchievementCatSlot::FirstPending(achievements) == nullptr)
        {
            g_pLogFunc("WARN", "CAchievementPendingList::Init(): category %d has no achievement to earn: left out",
                       nCategory);
            continue;
        }
        CAchievementCatSlot::TACSInitInfo row;
        row.slotType = CAchievementCatSlot::kSlotType;
        row.nCategory = nCategory;
        (void)m_pList->AddSlot(row, false);
    }
    return true;
}

void CAchievementPendingList::Release()
{
    if (!IsInitialised())
        return;
    if (m_pList != nullptr)
        m_pList->Release();
    CBaseSGBLayer::Release();
}

bool CAchievementPendingList::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"listLogros", Slot(m_pList)}});
}
