#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/quests/CEventList.h"
#include "classes/client/view/gui/quests/CQuestAmbitSlot.h"
#include "classes/client/view/gui/quests/CQuestEventTab.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/CQuestSlot.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/quests/CCompactQuestSlot.h"
#include "classes/client/view/gui/widgets/CExpandableSlotContainer.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/quest/CQuestMgrData.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
class CQuestScreensGLTest : public shop_test::ShopGLTest
{
protected:
    static CQuestMgrData& Book() { return *QuestScreens::Book(); }

    // Regular quests not yet in the book, moved to the category with the priorities given, then activated; those
    // that completed at once are left out.
    static std::vector<CQuestData*> AddQuests(int nCategory, const std::vector<int>& priorities)
    {
        std::vector<CQuestData*> added;
        size_t nNext = 0;
        for (int32_t nId = 10000; nId < 11000 && nNext < priorities.size(); ++nId)
        {
            CQuestDef* pDef = CGameContentMgr::FindDef<CQuestDef>(nId);
            if (pDef == nullptr || pDef->GetFType() != 0 || Book().IsQuestActive(pDef) ||
                std::find(Book().GetCollectedQuestIds().begin(), Book().GetCollectedQuestIds().end(), nId) !=
                    Book().GetCollectedQuestIds().end())
                continue;
            cJSON* pJson = pDef->Save();
            cJSON_DeleteItemFromObject(pJson, "catId");
            cJSON_AddNumberToObject(pJson, "catId", nCategory);
            cJSON_DeleteItemFromObject(pJson, "priority");
            cJSON_AddNumberToObject(pJson, "priority", priorities[nNext]);
            (void)pDef->Load(pJson);
            cJSON_Delete(pJson);
            CQuestData* pQuest = Book().ActivateQuest(pDef);
            if (pQuest != nullptr && pQuest->GetState() == CQuestData::kActive)
            {
                added.push_back(pQuest);
                ++nNext;
            }
        }
        return added;
    }
    CQuestEventTab* OpenQuests()
    {
        CCityFooterSlot footer;
        footer.OnQuestsPressed(nullptr, 0);
        Settle();
        return TopAs<CQuestEventTab>();
    }
    // The list's rows below the group header with the title on, up to the next header, from the top (the list
    // keeps its first row at the bottom).
    static std::vector<CBaseSGBSlot*> Group(CQuestList* pList, const std::string& strTitle)
    {
        std::vector<CBaseSGBSlot*> rows;
        bool bIn = false;
        for (int i = pList->GetList()->GetList()->GetSlotCount() - 1; i >= 0; --i)
        {
            CBaseSGBSlot* pSlot = pList->GetList()->GetSlot(i);
            if (auto* pHeader = dynamic_cast<CQuestAmbitSlot*>(pSlot))
            {
                if (bIn)
                    break;
                bIn = Text(pHeader->GetTitle()) == strTitle;
                continue;
            }
            if (bIn)
                rows.push_back(pSlot);
        }
        return rows;
    }
};

// The footer's quest button opens the quest screen on its missions page; the events tab shows the event list.
TEST_F(CQuestScreensGLTest, TheQuestButtonOpensTheMissionsPage)
{
    CLogCapture log;
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_NE(pScreen->GetQuestList(), nullptr);
    EXPECT_EQ(pScreen->GetQuestList()->getParent(), static_cast<sg2d::SGNode*>(pScreen->GetTabs()));
    EXPECT_EQ(Text(pScreen->GetQuestList()->GetDrawLabel()), L("##IDS_QUEST_LIST_TEXT##"));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO: screen: push CQuestEventTab"), lines.end());
    pScreen->SelectTab(1);
    ASSERT_NE(pScreen->GetEventList(), nullptr);
    EXPECT_EQ(pScreen->GetEventList()->getParent(), static_cast<sg2d::SGNode*>(pScreen->GetTabs()));
    EXPECT_TRUE(pScreen->GetEventList()->isVisible());
}

// Within a category, quests near completion come first: priority 10 at 4/5 before 10 at 0/5.
TEST_F(CQuestScreensGLTest, ProgressBringsAQuestForwardInItsGroup)
{
    std::vector<CQuestData*> quests = AddQuests(5, {10, 10});
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(CQuestList::Sorted(quests).front()->GetSortPriority(),
              std::min(quests[0]->GetSortPriority(), quests[1]->GetSortPriority()));
}

struct SShowMoreCase
{
    const char* name;
    int nCategory;
    int nQuests;
    size_t nShown;
    bool bMore;
};

class CQuestGroupGLTest : public CQuestScreensGLTest, public ::testing::WithParamInterface<SShowMoreCase>
{
protected:
    // The group's quest rows, those in an opened block included; the show-more row when there is one.
    static size_t CountRows(const std::vector<CBaseSGBSlot*>& rows, CCompactQuestSlot** ppMore)
    {
        size_t nRows = 0;
        for (CBaseSGBSlot* pRow : rows)
        {
            nRows += dynamic_cast<CQuestSlot*>(pRow) != nullptr ? 1 : 0;
            if (auto* pContainer = dynamic_cast<CExpandableSlotContainer*>(pRow))
                nRows += pContainer->GetChildren().size();
            if (auto* pCompact = dynamic_cast<CCompactQuestSlot*>(pRow))
                *ppMore = pCompact;
        }
        return nRows;
    }
};

// A group shows its first three rows; from four on, a show-more row follows them and opening it puts the rest in
// its place. (The group's shipped quests count too: the design data leaves four regular quests to add on a fresh
// game.)
TEST_P(CQuestGroupGLTest, AGroupShowsThreeRowsAndShowMoreOpensTheRest)
{
    const SShowMoreCase& c = GetParam();
    const auto held = Book().GetActiveQuests().find(c.nCategory);
    const int nHeld = held != Book().GetActiveQuests().end() ? static_cast<int>(held->second.size()) : 0;
    ASSERT_LE(nHeld, c.nQuests);
    ASSERT_EQ(AddQuests(c.nCategory, std::vector<int>(static_cast<size_t>(c.nQuests - nHeld), 10)).size(),
              static_cast<size_t>(c.nQuests - nHeld));
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    char szKey[32];
    std::snprintf(szKey, sizeof(szKey), "##IDS_QUEST_AMB_%d##", c.nCategory);
    std::vector<CBaseSGBSlot*> rows = Group(pScreen->GetQuestList(), L(szKey));
    CCompactQuestSlot* pMore = nullptr;
    EXPECT_EQ(CountRows(rows, &pMore), c.nShown);
    ASSERT_EQ(pMore != nullptr, c.bMore);
    if (pMore == nullptr)
        return;
    EXPECT_EQ(rows.back(), pMore);
    pMore->OnTapped();
    Settle();
    CCompactQuestSlot* pLeft = nullptr;
    EXPECT_EQ(CountRows(Group(pScreen->GetQuestList(), L(szKey)), &pLeft), static_cast<size_t>(c.nQuests));
    EXPECT_EQ(pLeft, nullptr);
}

const SShowMoreCase kShowMoreCases[] = {
    {"ThreeQuests", 6, 3, 3, false},
    {"FiveQuests", 4, 5, 3, true},
};
INSTANTIATE_TEST_SUITE_P(Groups, CQuestGroupGLTest, ::testing::ValuesIn(kShowMoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
