/*
 * Fills a scroll list with quest rows read from the quest book, in a fixed order: the recommended
 * quest, completed quests, the daily set, then active quests by category. Rebuild clears and
 * refills the whole list, while RefreshSlots, RequestRebuild and ScheduledRebuild settle when that
 * happens. A collected quest only raises m_bRebuildPending; the next RefreshSlots empties the list
 * and schedules the refill. Rows hold plain pointers to the book's records, so rows for a record
 * that is going away must be dropped, not refreshed.
 */
#include "classes/client/view/gui/quests/CQuestList.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/quests/CCompactQuestSlot.h"
#include "classes/client/view/gui/quests/CDailyQuestSlot.h"
#include "classes/client/view/gui/quests/CQuestAmbitSlot.h"
#include "classes/client/view/gui/quests/CQuestSlot.h"
#include "classes/client/view/gui/quests/CRecomendedQuestSlot.h"
#include "classes/client/view/gui/quests/CRecomendedQuestSlotTitle.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/quest/CQuestMgrData.h"

#include <algorithm>
#include <cstdio>

using WidgetBinding::Slot;

namespace
{
// In seconds. The delay moves the rebuild out of the call that asked for it, which may come from
// one of the rows being replaced.
constexpr float kRebuildDelay = 0.01f;

// Category 0 is the completed group and gives ##IDS_QUEST_AMB_0##; the active categories use 1 to
// kLastCategory.
std::string GroupTitle(int nCategory)
{
    // The fixed part of the key takes 18 characters, an int at most 11 and the terminator one, so
    // 30 of the 32 bytes can be used.
    char szKey[32];
    std::snprintf(szKey, sizeof(szKey), "##IDS_QUEST_AMB_%d##", nCategory);
    return QuestScreens::Localize(szKey);
}
} // namespace

CQuestList::~CQuestList()
{
    CQuestList::Release();
}

bool CQuestList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_bRebuildPending = false;
    m_bRebuildScheduled = false;
    WidgetBinding::SetText(m_pDraw, QuestScreens::Localize("##IDS_QUEST_LIST_TEXT##"));
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(list);
    }
    Rebuild();
    m_collected.Connect(CQuestMgrData::ms_questCollected, this, &CQuestList::OnQuestCollected);
    return true;
}

void CQuestList::Release()
{
    // The destructor calls Release too, so a page that is not initialised must pass through
    // untouched.
    if (!IsInitialised())
        return;
    m_collected.Disconnect();
    // A rebuild still waiting would otherwise fill the list of a released page.
    unschedule(SG_SCHEDULE_SELECTOR(CQuestList::ScheduledRebuild));
    m_bRebuildScheduled = false;
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
    // Points at a row of the list, so it goes whenever the rows go.
    m_pDailySlot = nullptr;
    CBaseSGBLayer::Release();
}

bool CQuestList::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"list", Slot(m_pList)}, {"lbl_draw", Slot(m_pDraw)}});
}

CQuestData* CQuestList::Recommended()
{
    const CQuestMgrData* pBook = QuestScreens::Book();
    return pBook != nullptr ? pBook->FindUncollectedQuest() : nullptr;
}

std::vector<CQuestData*> CQuestList::Sorted(const std::vector<CQuestData*>& quests)
{
    std::vector<CQuestData*> sorted = quests;
    // Works on the copy, so the book keeps its own order. Priorities 30, 10, 20 come out as 10,
    // 20, 30; std::sort promises no order between equal ones.
    std::sort(sorted.begin(), sorted.end(),
              [](const CQuestData* pA, const CQuestData* pB) { return pA->GetSortPriority() < pB->GetSortPriority(); });
    return sorted;
}

void CQuestList::Rebuild()
{
    AddAllRows();
    // The explanation stands behind the rows, where gaps between them would show pieces of it: an empty page
    // shows it alone.
    if (m_pDraw != nullptr)
        m_pDraw->setVisible(m_pList == nullptr || m_pList->GetSlot(0) == nullptr);
}

void CQuestList::AddAllRows()
{
    // Cleared ahead of the early returns, so it never outlives the rows removed below.
    m_pDailySlot = nullptr;
    if (m_pList == nullptr)
        return;
    m_pList->RemoveAllSlots();
    const CQuestMgrData* pBook = QuestScreens::Book();
    if (pBook == nullptr)
        return;
    // The groups below do not filter this quest out, so it can also appear in its category.
    if (CQuestData* pRecommended = Recommended())
    {
        CRecomendedQuestSlotTitle::RQSTInitInfo title;
        title.slotType = CRecomendedQuestSlotTitle::kSlotType;
        title.text = "##IDS_QUEST_RECO##";
        (void)m_pList->AddSlot(title, false);
        CRecomendedQuestSlot::RQSInitInfo row;
        row.slotType = CRecomendedQuestSlot::kSlotType;
        row.quest = pRecommended;
        row.list = this;
        (void)m_pList->AddSlot(row, false);
    }
    if (!pBook->GetCompletedQuests().empty())
    {
        AddHeader(GroupTitle(0), CQuestAmbitSlot::kBlue);
        AddRows(pBook->GetCompletedQuests());
    }
    if (CDailyQuestData* pDaily = pBook->GetDailyQuest())
    {
        AddHeader(QuestScreens::Localize("##IDS_DQ_TITLE##"), CQuestAmbitSlot::kGreen);
        CDailyQuestSlot::SDQSInitInfo daily;
        daily.slotType = CDailyQuestSlot::kSlotType;
        daily.clipChildren = true;
        daily.text = QuestScreens::Localize("##IDS_DQ_DESC##");
        daily.daily = pDaily;
        daily.list = this;
        // Stays null when the list hands back no row or one of another type.
        m_pDailySlot = dynamic_cast<CDailyQuestSlot*>(m_pList->AddSlot(daily, false));
    }
    const auto& active = pBook->GetActiveQuests();
    // Counting up fixes the order of the groups whatever the container's own order; a quest filed
    // under a number outside 1 to kLastCategory gets no row.
    for (int nCategory = 1; nCategory <= kLastCategory; ++nCategory)
    {
        auto it = active.find(nCategory);
        if (it == active.end() || it->second.empty())
            continue;
        AddHeader(GroupTitle(nCategory), CQuestAmbitSlot::kGreen);
        AddRows(Sorted(it->second));
    }
}

void CQuestList::AddHeader(const std::string& strText, int nStyle)
{
    CQuestAmbitSlot::QASInitInfo header;
    header.slotType = CQuestAmbitSlot::kSlotType;
    header.text = strText;
    header.style = nStyle;
    (void)m_pList->AddSlot(header, false);
}

void CQuestList::AddRows(const std::vector<CQuestData*>& quests)
{
    CCompactQuestSlot* pMore = nullptr;
    int n = 0;
    for (CQuestData* pQuest : quests)
    {
        CQuestSlot::QSInitInfo row;
        row.slotType = CQuestSlot::kSlotType;
        row.quest = pQuest;
        row.list = this;
        row.mode = CQuestSlot::kListRow;
        // With five quests, rows 0 to 2 go straight into the list, the show-more row is added at n
        // = 3, and quests 3 and 4 become its children. A group of exactly three never gets a
        // show-more row.
        if (n == kShownPerGroup)
        {
            CCompactQuestSlot::SCQSInitInfo more;
            more.slotType = CCompactQuestSlot::kSlotType;
            more.text = QuestScreens::Localize("##IDS_SHOW_MORE##");
            more.list = this;
            pMore = dynamic_cast<CCompactQuestSlot*>(m_pList->AddSlot(more, false));
        }
        if (n < kShownPerGroup)
            (void)m_pList->AddSlot(row, false);
        else if (pMore != nullptr)
            (void)pMore->AddChildSlot(row);
        ++n;
    }
}

void CQuestList::RefreshSlots()
{
    if (m_pList == nullptr)
        return;
    if (m_bRebuildPending)
    {
        // The rows go at once, not after the delay, because one of them may still point at the
        // collected record.
        m_pList->RemoveAllSlots();
        m_pDailySlot = nullptr;
        m_bRebuildPending = false;
        RequestRebuild();
        return;
    }
    // GetSlot's null marks the end of the list. Rows that are not a CQuestSlot, such as titles and
    // the recommended quest, are passed over.
    for (int i = 0; CBaseSGBSlot* pSlot = m_pList->GetSlot(i); ++i)
        if (auto* pRow = dynamic_cast<CQuestSlot*>(pSlot))
            pRow->Refresh();
}

void CQuestList::RequestRebuild()
{
    // Requests made before the timer fires collapse into a single rebuild.
    if (m_bRebuildScheduled)
        return;
    m_bRebuildScheduled = true;
    scheduleOnce(SG_SCHEDULE_SELECTOR(CQuestList::ScheduledRebuild), kRebuildDelay);
}

void CQuestList::ScheduledRebuild(float)
{
    // Lowered before the rebuild, so a request made while the rows are being built can schedule
    // another one.
    m_bRebuildScheduled = false;
    Rebuild();
}

void CQuestList::OnQuestCollected(CQuestData*)
{
    // Only a note for RefreshSlots; the rows stay as they are until the popup begins to close.
    m_bRebuildPending = true;
}
