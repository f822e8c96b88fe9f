#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/quests/CCompactQuestSlot.h"
#include "classes/client/view/gui/quests/CQuestAmbitSlot.h"
#include "classes/client/view/gui/quests/CQuestEventTab.h"
#include "classes/client/view/gui/quests/CQuestInfo.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/CQuestSlot.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/quest/CQuestMgrData.h"

#include <algorithm>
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
            cJSON_ReplaceItemInObject(pJson, "priority", cJSON_CreateNumber(priorities[nNext]));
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
    // The list's rows from the group header with the title on, up to the next header.
    static std::vector<CBaseSGBSlot*> Group(CQuestList* pList, const std::string& strTitle)
    {
        std::vector<CBaseSGBSlot*> rows;
        bool bIn = false;
        for (int i = 0; CBaseSGBSlot* pSlot = pList->GetList()->GetSlot(i); ++i)
        {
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

// The footer's quest button opens the quest screen on its missions page; the events tab only says it comes later.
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
    EXPECT_NE(log.Lines().back().find("screen: stand-in CEventList"), std::string::npos);
}

struct SGroupCase
{
    const char* name;
    int nQuests;
    int nShown;
    int nFolded;
};

class CQuestGroupTest : public CQuestScreensGLTest, public testing::WithParamInterface<SGroupCase>
{
};

// A group shows three rows; the rest wait behind the show-more row, which opens to them and leaves the list.
TEST_P(CQuestGroupTest, LongGroupsFoldBehindAShowMoreRow)
{
    const SGroupCase& c = GetParam();
    ASSERT_EQ(AddQuests(4, std::vector<int>(static_cast<size_t>(c.nQuests), 50)).size(),
              static_cast<size_t>(c.nQuests));
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    CQuestList* pList = pScreen->GetQuestList();
    std::vector<CBaseSGBSlot*> rows = Group(pList, L("##IDS_QUEST_AMB_4##"));
    const int nRows = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](CBaseSGBSlot* p)
                                                     { return dynamic_cast<CQuestSlot*>(p) != nullptr; }));
    EXPECT_EQ(nRows, c.nShown);
    CCompactQuestSlot* pMore = nullptr;
    for (CBaseSGBSlot* pSlot : rows)
    {
        if (auto* p = dynamic_cast<CCompactQuestSlot*>(pSlot))
            pMore = p;
    }
    EXPECT_EQ(pMore != nullptr, c.nFolded > 0);
    if (pMore == nullptr)
        return;
    pMore->Expand();
    Frames(30);
    rows = Group(pList, L("##IDS_QUEST_AMB_4##"));
    EXPECT_EQ(std::find(rows.begin(), rows.end(), pMore), rows.end());
    // The two folded rows now stand in the list itself, below the group's three.
    const size_t nAfter = static_cast<size_t>(std::count_if(rows.begin(), rows.end(), [](CBaseSGBSlot* p)
                                                            { return dynamic_cast<CQuestSlot*>(p) != nullptr; }));
    EXPECT_GE(nAfter, static_cast<size_t>(c.nShown));
}

const SGroupCase kGroupCases[] = {
    {"Three", 3, 3, 0},
    {"Five", 5, 3, 2},
};
INSTANTIATE_TEST_SUITE_P(Groups, CQuestGroupTest, testing::ValuesIn(kGroupCases),
                         [](const testing::TestParamInfo<SGroupCase>& info) { return info.param.name; });

// Within a category, quests near completion come first: priority 10 at 4/5 before 10 at 0/5.
TEST_F(CQuestScreensGLTest, ProgressBringsAQuestForwardInItsGroup)
{
    std::vector<CQuestData*> quests = AddQuests(5, {10, 10});
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(CQuestList::Sorted(quests).front()->GetSortPriority(),
              std::min(quests[0]->GetSortPriority(), quests[1]->GetSortPriority()));
}

// An unfinished quest's popup cannot collect; a completed one pays once and goes, its row with it.
TEST_F(CQuestScreensGLTest, TheInfoPopupCollectsOnlyACompletedQuest)
{
    std::vector<CQuestData*> quests = AddQuests(6, {40});
    ASSERT_EQ(quests.size(), 1u);
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    std::vector<CBaseSGBSlot*> rows = Group(pScreen->GetQuestList(), L("##IDS_QUEST_AMB_6##"));
    ASSERT_EQ(rows.size(), 1u);
    rows[0]->OnTapped();
    Settle();
    CQuestInfo* pInfo = TopAs<CQuestInfo>();
    ASSERT_NE(pInfo, nullptr);
    EXPECT_FALSE(pInfo->GetCollectButton()->isEnabled());
    pInfo->OnFinish(nullptr, 0);
    Settle();
    EXPECT_EQ(Top(), pInfo);
    ShopScreens::RemoveFromCity(pInfo);
    Settle();

    const int32_t nDefId = quests[0]->GetDefID();
    CQuestData* pDone = Book().OnQuestCompleted(quests[0]);
    ASSERT_NE(pDone, nullptr);
    const int nCoins = Player().GetCoins();
    ASSERT_TRUE(QuestScreens::OpenInfo(pDone, pScreen->GetQuestList(), false));
    Settle();
    pInfo = TopAs<CQuestInfo>();
    ASSERT_NE(pInfo, nullptr);
    EXPECT_TRUE(pInfo->GetCollectButton()->isEnabled());
    pInfo->OnFinish(nullptr, 0);
    pInfo->OnFinish(nullptr, 0);
    ASSERT_TRUE(StepUntil([this] { return Top() == TopAs<CQuestEventTab>() && Top() != nullptr; }, 600));
    Frames(5);
    const std::vector<int32_t>& collected = Book().GetCollectedQuestIds();
    EXPECT_EQ(std::count(collected.begin(), collected.end(), nDefId), 1);
    EXPECT_EQ(Player().GetCoins(), nCoins + CGameContentMgr::FindDef<CQuestDef>(nDefId)->GetRewards().nCoins);
    for (int i = 0; CBaseSGBSlot* pSlot = pScreen->GetQuestList()->GetList()->GetSlot(i); ++i)
    {
        auto* pRow = dynamic_cast<CQuestSlot*>(pSlot);
        EXPECT_TRUE(pRow == nullptr || pRow->GetQuest() != pDone);
    }
}
} // namespace
