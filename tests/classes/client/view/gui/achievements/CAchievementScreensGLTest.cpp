#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/view/gui/achievements/AchievementScreens.h"
#include "classes/client/view/gui/achievements/CAchievementCatSlot.h"
#include "classes/client/view/gui/achievements/CAchievementCompletedSlot.h"
#include "classes/client/view/gui/achievements/CAchievementGottenList.h"
#include "classes/client/view/gui/achievements/CAchievementLayer.h"
#include "classes/client/view/gui/achievements/CAchievementPendingList.h"
#include "classes/client/view/gui/achievements/CAchievementSlot.h"
#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/scenes/CScriptTargets.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CExpandableSlotContainer.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyQuest.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "classes/common/data/quest/CQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"
#include "classes/common/game/CQuestMgr.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <map>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/city/ScreenVisitsTestSupport.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
// The achievement of category 9, counted by a quest of seconds whose goal is 7200.
constexpr int kHoursAchievement = 1504;
// The only achievement of category 1.
constexpr int kCategoryOneAchievement = 1503;
constexpr int kUndefinedAchievement = 99999;

// A definition changed for one test and put back after it.
class CDefOverride
{
public:
    CDefOverride(CGameObjectDef* pDef, const char* szKey, const char* szValue)
        : CDefOverride(pDef,
                       [szKey, szValue](cJSON* pJson)
                       {
                           cJSON_DeleteItemFromObject(pJson, szKey);
                           cJSON_AddStringToObject(pJson, szKey, szValue);
                       })
    {
    }
    // Any change of the definition's stored form.
    template <typename Edit> CDefOverride(CGameObjectDef* pDef, Edit edit) : m_pDef(pDef)
    {
        m_pSaved = pDef->Save();
        cJSON* pJson = pDef->Save();
        edit(pJson);
        (void)pDef->Load(pJson);
        cJSON_Delete(pJson);
    }
    ~CDefOverride()
    {
        (void)m_pDef->Load(m_pSaved);
        cJSON_Delete(m_pSaved);
    }
    CDefOverride(const CDefOverride&) = delete;
    CDefOverride& operator=(const CDefOverride&) = delete;

private:
    CGameObjectDef* m_pDef;
    cJSON* m_pSaved;
};

// The screens whose visits were reported to the quests.
using SVisits = city_test::SScreenVisits;

class CAchievementScreensGLTest : public shop_test::ShopGLTest
{
protected:
    static CAchievementMgrData& Record() { return *QuestScreens::Book()->GetAchievementMgr(); }
    // The record as a stored game may hold it.
    static std::map<int, std::map<int, bool>>& Pending()
    {
        return const_cast<std::map<int, std::map<int, bool>>&>(Record().GetPending());
    }
    static std::map<int, std::set<int>>& Completed()
    {
        return const_cast<std::map<int, std::set<int>>&>(Record().GetCompleted());
    }
    static CAchievementDef* Def(int nId) { return CGameContentMgr::FindDef<CAchievementDef>(nId); }
    // The quest record's amount, as a stored game brings it.
    static void SetAmount(CQuestData& quest, int nAmount)
    {
        CDataSnapshot::CObjectItemHandler saved(quest);
        std::string strText;
        saved.ToString(strText, false);
        CJson::Ptr json = CJson::Parse(strText);
        ASSERT_NE(json, nullptr);
        cJSON_DeleteItemFromObject(json.get(), "amount");
        cJSON_AddNumberToObject(json.get(), "amount", nAmount);
        CDataSnapshot::CObjectItemHandler handler(json.get());
        ASSERT_TRUE(quest.LoadFromSnapshot(handler));
    }
    CAchievementLayer* OpenAchievements()
    {
        CCityFooterSlot footer;
        footer.OnAchievementsPressed(nullptr, 0);
        Settle();
        return TopAs<CAchievementLayer>();
    }
    // The list's rows of the class from the top (the list keeps its first row at the bottom).
    template <class T> static std::vector<T*> Rows(CVList* pList)
    {
        std::vector<T*> rows;
        const int nCount = pList != nullptr && pList->GetList() != nullptr ? pList->GetList()->GetSlotCount() : 0;
        for (int i = nCount - 1; i >= 0; --i)
            if (auto* pRow = dynamic_cast<T*>(pList->GetSlot(i)))
                rows.push_back(pRow);
        return rows;
    }
    static CAchievementCatSlot* CategoryRow(CAchievementLayer* pScreen, int nCategory)
    {
        for (CAchievementCatSlot* pRow : Rows<CAchievementCatSlot>(pScreen->GetPendingList()->GetList()))
            if (pRow->GetCategory() == nCategory)
                return pRow;
        return nullptr;
    }
    static int DefinedInCategoriesZeroUp()
    {
        int nTotal = 0;
        for (int nCategory = 0; nCategory <= CAchievementMgrData::kLastCategory; ++nCategory)
            nTotal += static_cast<int>(CGameContentMgr::GetInstance()->GetAchievementsByCategory(nCategory).size());
        return nTotal;
    }
};

// The footer's achievements button opens the screen on its pending page under the achievements title; every
// opening counts as a visit of screen 7.
TEST_F(CAchievementScreensGLTest, TheAchievementsButtonOpensThePendingPageAndCountsEachVisit)
{
    SVisits visits;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&visits, &SVisits::On});
    CLogCapture log;
    CAchievementLayer* pScreen = OpenAchievements();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(log.Contains("INFO: screen: push CAchievementLayer"));
    EXPECT_EQ(pScreen->GetHeaderConfig().cityName, L("##IDS_GEN_ACHV##"));
    EXPECT_EQ(pScreen->GetHeaderConfig().mode, 2);
    ASSERT_NE(pScreen->GetPendingList(), nullptr);
    EXPECT_EQ(pScreen->GetPendingList()->getParent(), static_cast<sg2d::SGNode*>(pScreen->GetTabs()));
    EXPECT_TRUE(pScreen->GetPendingList()->isVisible());
    City()->PopToFirstLayer();
    Settle();
    ASSERT_NE(OpenAchievements(), nullptr);
    EXPECT_EQ(visits.screens, (std::vector<int>{CQuestMgr::kScreenAchievements, CQuestMgr::kScreenAchievements}));
}

// One row per pending category in ascending order, none for category -1; a row shows the first achievement not
// yet earned. A stored category with nothing left to earn, or only unknown ids, gets no row and a log line.
TEST_F(CAchievementScreensGLTest, PendingRowsFollowTheRecordAndSkipCategoriesWithNothingToEarn)
{
    ASSERT_TRUE(Pending().count(-1) != 0);
    Pending()[1] = {{kCategoryOneAchievement, true}, {1505, false}};
    Pending()[22] = {{1505, true}};
    Pending()[30] = {{kUndefinedAchievement, false}};
    std::vector<int> expected;
    for (const auto& [nCategory, entries] : Pending())
        if (nCategory != -1 && nCategory != 22 && nCategory != 30)
            expected.push_back(nCategory);
    CLogCapture log;
    CAchievementLayer* pScreen = OpenAchievements();
    ASSERT_NE(pScreen, nullptr);
    std::vector<int> shown;
    for (CAchievementCatSlot* pRow : Rows<CAchievementCatSlot>(pScreen->GetPendingList()->GetList()))
        shown.push_back(pRow->GetCategory());
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(
        log.Contains("WARN: CAchievementPendingList::Init(): category 22 has no achievement to earn: left out"));
    EXPECT_TRUE(log.Contains("WARN: CAchievementCatSlot: achievement 99999 has no definition: left out"));
    CAchievementCatSlot* pFirst = CategoryRow(pScreen, 1);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetCurrentDef(), Def(1505));
    EXPECT_EQ(Text(pFirst->GetNameLabel()), L(Def(1505)->GetName()));
}

// Category 9 counts seconds and shows hours: goal 7200 reads 2 in its row, and in the opened list only because its
// quest is of the timed type. An amount beyond the target shows target/target and a full bar.
TEST_F(CAchievementScreensGLTest, AnHoursCategoryShowsHoursAndAnAmountBeyondTheTargetFillsTheBar)
{
    CAchievementDef* pDef = Def(kHoursAchievement);
    ASSERT_NE(pDef, nullptr);
    ASSERT_EQ(pDef->GetCat(), CAchievementCatSlot::kHoursCategory);
    const CQuestDef* pQuestDef = CGameContentMgr::FindDef<CQuestDef>(pDef->GetQId());
    ASSERT_NE(pQuestDef, nullptr);
    ASSERT_EQ(pQuestDef->GetRequisites().nQuantity, 7200);
    CDefOverride desc(pDef, "desc", "##IDS_COND_SCORE##");
    CQuestData* pQuest = QuestScreens::Book()->FindActiveQuest(pDef->GetQId());
    ASSERT_NE(pQuest, nullptr);

    struct Case
    {
        const char* name;
        int nAmount;
        const char* szCount;
        float fBarRatio; // below 0: hidden
    } const kCases[] = {
        {"nothing yet", 0, "0/2", -1.0f},
        {"half way", 3600, "1/2", 0.5f},
        {"beyond the target", 9000, "2/2", 1.0f},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetAmount(*pQuest, c.nAmount);
        CAchievementLayer* pScreen = OpenAchievements();
        ASSERT_NE(pScreen, nullptr);
        CAchievementCatSlot* pRow = CategoryRow(pScreen, CAchievementCatSlot::kHoursCategory);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(Text(pRow->GetDescriptionLabel()), "Goals scored: at least 2");
        EXPECT_EQ(Text(pRow->GetCountLabel()), c.szCount);
        EXPECT_EQ(pRow->GetBar()->isVisible(), c.fBarRatio > 0.0f);
        if (c.fBarRatio > 0.0f)
        {
            EXPECT_FLOAT_EQ(pRow->GetBar()->getContentSize().width, c.fBarRatio * pRow->GetBarWidth());
        }
        City()->PopToFirstLayer();
        Settle();
    }
}

// Opening a category lists its achievements from the highest id, earned ones ticked, the current one marked;
// closing keeps them and a second opening adds none. The timed quest's goal reads in hours there too, another
// type's as it stands.
TEST_F(CAchievementScreensGLTest, OpeningACategoryListsItsAchievementsOnce)
{
    CDefOverride hours(Def(kHoursAchievement), "desc", "##IDS_COND_SCORE##");
    CDefOverride plain(Def(1505), "desc", "##IDS_COND_SCORE##");
    Pending()[CAchievementCatSlot::kHoursCategory] = {
        {1505, true}, {kHoursAchievement, false}, {kUndefinedAchievement, false}};
    CLogCapture log;
    CAchievementLayer* pScreen = OpenAchievements();
    ASSERT_NE(pScreen, nullptr);
    CAchievementCatSlot* pRow = CategoryRow(pScreen, CAchievementCatSlot::kHoursCategory);
    ASSERT_NE(pRow, nullptr);
    ASSERT_EQ(pRow->GetCurrentDef(), Def(kHoursAchievement));
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        pRow->OnTapped();
        Settle();
        ASSERT_EQ(pRow->GetState(), CExpandableSlot::kExpanded);
        const std::vector<CBaseSGBSlot*>& children = pRow->GetContainer()->GetChildren();
        ASSERT_EQ(children.size(), 2u);
        // From the highest id: the unknown one left out, then 1505, then the current one.
        auto* pEarned = dynamic_cast<CAchievementSlot*>(children[0]);
        auto* pCurrent = dynamic_cast<CAchievementSlot*>(children[1]);
        ASSERT_NE(pCurrent, nullptr);
        ASSERT_NE(pEarned, nullptr);
        EXPECT_EQ(pCurrent->GetDef(), Def(kHoursAchievement));
        EXPECT_FALSE(pCurrent->IsAchieved());
        EXPECT_FALSE(pCurrent->GetCheck()->isVisible());
        EXPECT_TRUE(pCurrent->GetCurrentBack()->isVisible());
        EXPECT_EQ(Text(pCurrent->GetDescriptionLabel()), "Goals scored: at least 2");
        EXPECT_EQ(pEarned->GetDef(), Def(1505));
        EXPECT_TRUE(pEarned->GetCheck()->isVisible());
        EXPECT_FALSE(pEarned->GetCurrentBack()->isVisible());
        const int nGoal = CGameContentMgr::FindDef<CQuestDef>(Def(1505)->GetQId())->GetRequisites().nQuantity;
        EXPECT_EQ(Text(pEarned->GetDescriptionLabel()), "Goals scored: at least " + std::to_string(nGoal));
        pRow->OnTapped();
        Settle();
        EXPECT_EQ(pRow->GetState(), CExpandableSlot::kCollapsed);
    }
    EXPECT_TRUE(log.Contains("WARN: CAchievementCatSlot::Expand(): achievement 99999 has no definition: left out"));
}

// The obtained page counts earned achievements of categories 0 to 36 over those defined there: with none earned
// it reads 0 over the total and hides the bar; an earned one gets a row and its share of the bar. Category -1's
// trophies count on neither side.
TEST_F(CAchievementScreensGLTest, TheObtainedPageCountsEarnedOverDefined)
{
    Completed().clear();
    Completed()[-1] = {1500};
    const int nTotal = DefinedInCategoriesZeroUp();
    ASSERT_GT(nTotal, 0);
    CAchievementLayer* pScreen = OpenAchievements();
    ASSERT_NE(pScreen, nullptr);
    CAchievementGottenList* pPage = pScreen->GetGottenList();
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(Text(pPage->GetDescription()), L("##IDS_ACHV_GOT_DESC##"));
    EXPECT_EQ(Text(pPage->GetCount()), "0/" + std::to_string(nTotal));
    EXPECT_FALSE(pPage->GetBar()->isVisible());
    EXPECT_TRUE(Rows<CAchievementCompletedSlot>(pPage->GetList()).empty());
    City()->PopToFirstLayer();
    Settle();

    Pending()[1] = {{kCategoryOneAchievement, false}};
    Record().OnAchievementCompleted(kCategoryOneAchievement);
    ASSERT_TRUE(Record().IsCompleted(Def(kCategoryOneAchievement)));
    pScreen = OpenAchievements();
    ASSERT_NE(pScreen, nullptr);
    pPage = pScreen->GetGottenList();
    EXPECT_EQ(Text(pPage->GetCount()), "1/" + std::to_string(nTotal));
    EXPECT_TRUE(pPage->GetBar()->isVisible());
    EXPECT_FLOAT_EQ(pPage->GetBar()->getContentSize().width, pPage->GetBarWidth() / static_cast<float>(nTotal));
    const std::vector<CAchievementCompletedSlot*> rows = Rows<CAchievementCompletedSlot>(pPage->GetList());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->GetDef(), Def(kCategoryOneAchievement));
    EXPECT_EQ(Text(rows[0]->GetNameLabel()), L(Def(kCategoryOneAchievement)->GetName()));
    // Category 1 has nothing left to earn: it left the pending page.
    EXPECT_EQ(CategoryRow(pScreen, 1), nullptr);
}

// A player on a new game opens the achievements from the footer's second page: one row per category with something
// to earn (1, 9 and 22 to 35; 36's only achievement waits on another, -1 holds trophies), each on its only
// achievement; the obtained tab reads 0 over the 17 defined outside the trophies, without a bar.
TEST_F(CAchievementScreensGLTest, APlayerOpensTheAchievementsFromTheFooter)
{
    std::string strWhy;
    sg2d::SGNode* pHandle = CScriptTargets::Find(City(), "draggerBar", strWhy);
    ASSERT_NE(pHandle, nullptr) << strWhy;
    Tap(pHandle);
    Settle();
    Frames(30);
    sg2d::SGNode* pButton = CScriptTargets::Find(City(), "logros_btn", strWhy);
    ASSERT_NE(pButton, nullptr) << strWhy;
    CLogCapture log;
    Tap(pButton);
    Settle();
    auto* pScreen = TopAs<CAchievementLayer>();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(log.Contains("INFO: screen: push CAchievementLayer"));

    std::vector<int> categories;
    for (CAchievementCatSlot* pRow : Rows<CAchievementCatSlot>(pScreen->GetPendingList()->GetList()))
    {
        categories.push_back(pRow->GetCategory());
        ASSERT_NE(pRow->GetCurrentDef(), nullptr);
        EXPECT_EQ(pRow->GetCurrentDef()->GetCat(), pRow->GetCategory());
        EXPECT_EQ(Text(pRow->GetNameLabel()), L(pRow->GetCurrentDef()->GetName()));
    }
    std::vector<int> expected = {1, 9};
    for (int nCategory = 22; nCategory <= 35; ++nCategory)
        expected.push_back(nCategory);
    EXPECT_EQ(categories, expected);

    sg2d::SGNode* pTab = CScriptTargets::Find(City(), "cabeceraTabs/tab02Btn", strWhy);
    ASSERT_NE(pTab, nullptr) << strWhy;
    Tap(pTab);
    Settle();
    CAchievementGottenList* pPage = pScreen->GetGottenList();
    ASSERT_NE(pPage, nullptr);
    EXPECT_TRUE(pPage->isVisible());
    EXPECT_EQ(pPage->getParent(), static_cast<sg2d::SGNode*>(pScreen->GetTabs()));
    EXPECT_NE(pScreen->GetPendingList()->getParent(), static_cast<sg2d::SGNode*>(pScreen->GetTabs()));
    EXPECT_EQ(Text(pPage->GetCount()), "0/17");
    EXPECT_FALSE(pPage->GetBar()->isVisible());
}

// The bars grow from their left end: the category row's and the obtained page's start where the layout puts them,
// however narrow they are drawn.
TEST_F(CAchievementScreensGLTest, TheBarsGrowFromTheirLeftEnd)
{
    CAchievementLayer* pScreen = OpenAchievements();
    ASSERT_NE(pScreen, nullptr);
    CAchievementCatSlot* pRow = CategoryRow(pScreen, CAchievementCatSlot::kHoursCategory);
    ASSERT_NE(pRow, nullptr);
    ASSERT_NE(pScreen->GetGottenList(), nullptr);
    for (sg2d::extension::SGScale9Sprite* pBar : {pRow->GetBar(), pScreen->GetGottenList()->GetBar()})
    {
        ASSERT_NE(pBar, nullptr);
        const float fLeft = pBar->getPositionX();
        AchievementScreens::SetBar(pBar, 200.0f, 1, 4);
        EXPECT_FLOAT_EQ(pBar->boundingBox().getMinX(), fLeft);
        EXPECT_FLOAT_EQ(pBar->boundingBox().getMaxX(), fLeft + 50.0f);
    }
}

// The count line and the bar shared by the rows and the obtained page: "-" when both sides are 0 or less; the bar
// hidden at nothing, its share of the full width up to full, full beyond the total, and full for a total of 0 or
// less (nothing left to reach).
TEST_F(CAchievementScreensGLTest, TheCountAndTheBarFollowProgressOverTotal)
{
    struct Case
    {
        int nProgress;
        int nTotal;
        const char* szCount;
        float fWidth; // below 0: hidden
    } const kCases[] = {
        {0, 0, "-", 200.0f},   {-1, -3, "-", 200.0f}, {0, 4, "0/4", -1.0f},  {1, 4, "1/4", 50.0f},
        {4, 4, "4/4", 200.0f}, {6, 4, "6/4", 200.0f}, {3, 0, "3/0", 200.0f},
    };
    sg2d::extension::SGScale9Sprite* pBar = sg2d::extension::SGScale9Sprite::create();
    ASSERT_NE(pBar, nullptr);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.nProgress) + " of " + std::to_string(c.nTotal));
        pBar->setContentSize(sg2d::SGSize(7.0f, 9.0f));
        pBar->setVisible(true);
        EXPECT_EQ(AchievementScreens::Count(c.nProgress, c.nTotal, 0), c.szCount);
        AchievementScreens::SetBar(pBar, 200.0f, c.nProgress, c.nTotal);
        EXPECT_EQ(pBar->isVisible(), c.fWidth >= 0.0f);
        if (c.fWidth >= 0.0f)
        {
            EXPECT_FLOAT_EQ(pBar->getContentSize().width, c.fWidth);
            EXPECT_FLOAT_EQ(pBar->getContentSize().height, 9.0f);
        }
    }
}

// A category's quest asking for nothing (target 0) reads as reached: a full bar, as the quests' sort reads it.
TEST_F(CAchievementScreensGLTest, AQuestWithATargetOfNothingShowsAFullBar)
{
    CAchievementDef* pDef = Def(kHoursAchievement);
    ASSERT_NE(pDef, nullptr);
    CQuestData* pQuest = QuestScreens::Book()->FindActiveQuest(pDef->GetQId());
    ASSERT_NE(pQuest, nullptr);
    CDefOverride goal(CGameContentMgr::FindDef<CQuestDef>(pDef->GetQId()),
                      [](cJSON* pJson)
                      {
                          cJSON* pRequisites = cJSON_GetObjectItem(pJson, "requisites");
                          cJSON_DeleteItemFromObject(pRequisites, "quantity");
                          cJSON_AddNumberToObject(pRequisites, "quantity", 0);
                      });
    SetAmount(*pQuest, 0);
    ASSERT_EQ(pQuest->GetTarget(), 0);
    CAchievementLayer* pScreen = OpenAchievements();
    ASSERT_NE(pScreen, nullptr);
    CAchievementCatSlot* pRow = CategoryRow(pScreen, CAchievementCatSlot::kHoursCategory);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(Text(pRow->GetCountLabel()), "-");
    EXPECT_TRUE(pRow->GetBar()->isVisible());
    EXPECT_FLOAT_EQ(pRow->GetBar()->getContentSize().width, pRow->GetBarWidth());
}
} // namespace
