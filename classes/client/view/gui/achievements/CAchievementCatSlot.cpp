/*
 * A category row that shows the next achievement to earn and unfolds into rows for the defined
 * achievements of its pending entry. Refresh picks the current definition, fills name, description
 * and icon, then hands over to UpdateProgress, which reads the running quest for the count and the
 * bar. Expand builds the child rows when there are none yet, and Collapse keeps them. The base
 * class owns the open state, so the backgrounds and the plus sign follow only a change it has
 * really made.
 */
#include "classes/client/view/gui/achievements/CAchievementCatSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/achievements/AchievementScreens.h"
#include "classes/client/view/gui/achievements/CAchievementSlot.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/widgets/CExpandableSlotContainer.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "classes/common/data/quest/CQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/actions/SGRotateTo.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using WidgetBinding::Slot;

namespace
{
constexpr float kTurnTime = 0.2f;
constexpr float kOpenAngle = 45.0f;

void Turn(sg2d::SGSprite* pSign, float fAngle)
{
    if (pSign == nullptr)
        return;
    // A turn still running is stopped first, so quick taps do not leave two rotations pulling the
    // sign to different angles.
    pSign->stopAllActions();
    pSign->runAction(sg2d::SGRotateTo::create(kTurnTime, fAngle));
}
} // namespace

const CAchievementDef* CAchievementCatSlot::FirstPending(const std::map<int, bool>& achievements)
{
    // The map is sorted by id, so the lowest open id wins: with 3 earned and 5 and 9 open, 5 is
    // returned, or 9 when 5 has no definition.
    for (const auto& [nId, bCompleted] : achievements)
        if (!bCompleted)
            if (const CAchievementDef* pDef = AchievementScreens::Definition(nId, "CAchievementCatSlot"))
                return pDef;
    return nullptr;
}

CAchievementCatSlot::~CAchievementCatSlot()
{
    CAchievementCatSlot::Release();
}

bool CAchievementCatSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TACSInitInfo& slotInfo = WidgetBinding::InfoAs<TACSInitInfo>(info);
    if (!CExpandableSlot::Init(info))
        return false;
    // A slot used before may still have its open look, so the closed one is set at once, without a
    // turn.
    GameUtils::SetVisible(m_pBackOpen, false);
    GameUtils::SetVisible(m_pBackClosed, true);
    if (m_pPlus != nullptr)
        m_pPlus->setRotation(0.0f);
    // Set before Refresh, which finds the pending entry by this category.
    m_nCategory = slotInfo.nCategory;
    m_pCurrentDef = nullptr;
    Refresh();
    return true;
}

void CAchievementCatSlot::Release()
{
    // The destructor calls Release as well, so a slot already released must do nothing here.
    if (!IsInitialised())
        return;
    AchievementScreens::ClearIcon(m_pIcon);
    if (m_pPlus != nullptr)
        m_pPlus->stopAllActions();
    // Gives the bar its full width back for the next use. A negative width means it was never
    // measured, so there is nothing to restore.
    if (m_pBar != nullptr && m_fBarWidth >= 0.0f)
        m_pBar->setContentSize(sg2d::SGSize(m_fBarWidth, m_pBar->getContentSize().height));
    m_pCurrentDef = nullptr;
    CExpandableSlot::Release();
}

bool CAchievementCatSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGNodeIcono", Slot(m_pIcon)},
                                {"SGLabelNombre", Slot(m_pName)},
                                {"SGLabelDescripcion", Slot(m_pDescription)},
                                {"SGLabelBarNumero", Slot(m_pCount)},
                                {"SGSpritePlus", Slot(m_pPlus)},
                                {"SGSpriteBarInicio", Slot(m_pBarStart)},
                                {"SGScale9BarMedio", Slot(m_pBar)},
                                {"SGSpriteBarFin", Slot(m_pBarEnd)},
                                {"SGScale9BackSelect", Slot(m_pBackOpen)},
                                {"SGScale9BackNoSelect", Slot(m_pBackClosed)}});
}

const std::map<int, bool>* CAchievementCatSlot::Pending() const
{
    const CAchievementMgrData* pRecord = AchievementScreens::Record();
    if (pRecord == nullptr)
        return nullptr;
    auto it = pRecord->GetPending().find(m_nCategory);
    return it != pRecord->GetPending().end() ? &it->second : nullptr;
}

void CAchievementCatSlot::Refresh()
{
    const std::map<int, bool>* pPending = Pending();
    m_pCurrentDef = pPending != nullptr ? FirstPending(*pPending) : nullptr;
    // Null covers three cases: no record, no entry for the category, and no open achievement with
    // a definition.
    if (m_pCurrentDef == nullptr)
    {
        g_pLogFunc("WARN", "CAchievementCatSlot::Refresh(): category %d has no achievement to earn", m_nCategory);
        return;
    }
    const CAchievementDef& current = *m_pCurrentDef;
    WidgetBinding::SetText(m_pName, GameUtils::Localize(current.GetName()));
    WidgetBinding::SetText(m_pDescription,
                           AchievementScreens::Description(current, current.GetCat() == kHoursCategory));
    AchievementScreens::SetIcon(m_pIcon, current, true);
    // Measured once, while the bar still has its layout width; a later reading could take a
    // shortened bar for the full one.
    if (m_pBar != nullptr && m_fBarWidth < 0.0f)
        m_fBarWidth = m_pBar->getContentSize().width;
    UpdateProgress();
}

void CAchievementCatSlot::UpdateProgress()
{
    const CQuestMgrData* pBook = ScreenKit::QuestBook();
    // Progress is read from the active quest, not the definition; without such a quest the count
    // and the bar stay as they are.
    const CQuestData* pQuest =
        pBook != nullptr && m_pCurrentDef != nullptr ? pBook->FindActiveQuest(m_pCurrentDef->GetQId()) : nullptr;
    if (pQuest == nullptr)
        return;
    int nTarget = pQuest->GetTarget();
    // An amount beyond the target is capped, so 12 of 10 counts as 10 of 10.
    int nProgress = std::min(pQuest->GetAmount(), nTarget);
    // Both values are cut to whole hours before use, so label and bar agree: 5400 of 7200 seconds
    // becomes 1 of 2 and fills half the bar.
    if (AchievementScreens::QuestType(*m_pCurrentDef) == AchievementScreens::kTimedQuestType)
    {
        nTarget /= AchievementScreens::kSecondsPerHour;
        nProgress /= AchievementScreens::kSecondsPerHour;
    }
    WidgetBinding::SetText(m_pCount, AchievementScreens::Count(nProgress, nTarget, 0));
    AchievementScreens::SetBar(m_pBar, m_fBarWidth, nProgress, nTarget);
}

void CAchievementCatSlot::Expand()
{
    CExpandableSlotContainer* pContainer = GetContainer();
    const std::map<int, bool>* pPending = Pending();
    // Rows are built only into an empty container; as Collapse keeps them, a later opening reuses
    // them instead of adding duplicates.
    if (GetState() == kCollapsed && GetList() != nullptr && pContainer != nullptr &&
        pContainer->GetChildren().empty() && pPending != nullptr)
    {
        // Added from the highest id down, the reverse of the order in FirstPending: ids 3, 5 and 9
        // go in as 9, 5, 3.
        for (auto it = pPending->rbegin(); it != pPending->rend(); ++it)
        {
            const CAchievementDef* pDef = AchievementScreens::Definition(it->first, "CAchievementCatSlot::Expand()");
            if (pDef == nullptr)
                continue;
            CAchievementSlot::SASInitInfo row;
            row.slotType = CAchievementSlot::kSlotType;
            row.pAchievementDef = pDef;
            row.bAchieved = it->second;
            auto* pRow = dynamic_cast<CAchievementSlot*>(AddChildSlot(row));
            // Compared by address, so the mark relies on the content manager giving the same
            // definition object for an id each time.
            if (pRow != nullptr && pDef == m_pCurrentDef)
                pRow->MarkCurrent();
        }
    }
    // Read before the base call changes it: the look turns to open only if the slot was collapsed
    // and the base has really left that state.
    const bool bWasCollapsed = GetState() == kCollapsed;
    CExpandableSlot::Expand();
    if (!bWasCollapsed || GetState() == kCollapsed)
        return;
    GameUtils::SetVisible(m_pBackOpen, true);
    GameUtils::SetVisible(m_pBackClosed, false);
    Turn(m_pPlus, kOpenAngle);
}

void CAchievementCatSlot::Collapse(bool bClearChildren)
{
    // Taken before the base call, so a slot that was not expanded keeps its look and starts no
    // turn.
    const bool bWasExpanded = GetState() == kExpanded;
    // The rows are kept for the next opening.
    (void)bClearChildren;
    CExpandableSlot::Collapse(false);
    if (!bWasExpanded)
        return;
    GameUtils::SetVisible(m_pBackOpen, false);
    GameUtils::SetVisible(m_pBackClosed, true);
    Turn(m_pPlus, 0.0f);
}
