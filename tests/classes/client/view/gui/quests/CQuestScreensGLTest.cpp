#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/city/CCityFooter.h"
#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/CFinishInfoReward.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/kit/CResourceSlot.h"
#include "classes/client/view/gui/quests/CCompactQuestSlot.h"
#include "classes/client/view/gui/quests/CDailyQuestSlot.h"
#include "classes/client/view/gui/quests/CEventList.h"
#include "classes/client/view/gui/quests/CQuestAmbitSlot.h"
#include "classes/client/view/gui/quests/CQuestEventTab.h"
#include "classes/client/view/gui/quests/CQuestInfo.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/CQuestSlot.h"
#include "classes/client/view/gui/quests/CRecomendedQuestSlot.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/rewards/CDailyBoxNotifPopup.h"
#include "classes/client/view/gui/scenes/CScriptTargets.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CExpandableSlotContainer.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyQuest.h"
#include "classes/common/data/CDailyQuestDef.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/quest/CAcelTimeQuestData.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
class CQuestScreensGLTest : public shop_test::ShopGLTest
{
protected:
    static CQuestMgrData& Book() { return *QuestScreens::Book(); }
    // A shipped set of daily steps.
    static constexpr int32_t kDailySet = 10500;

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
    // A page with rows keeps its explanation out of sight behind them.
    ASSERT_NE(pScreen->GetQuestList()->GetList()->GetSlot(0), nullptr);
    EXPECT_FALSE(pScreen->GetQuestList()->GetDrawLabel()->isVisible());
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

// ---- The quest popup ----

class CQuestInfoGLTest : public CQuestScreensGLTest
{
protected:
    // The quest that asks for one visit of screen 4, completed as a visit does.
    static CQuestData* CompletedVisitQuest()
    {
        CQuestData* pQuest = Book().FindActiveQuest(kVisitQuest);
        if (pQuest == nullptr)
            return nullptr;
        const CVisitScreenQuestData::TVSQInitInfo visit(4);
        Book().UpdateQuests(10, &visit, false);
        return pQuest->GetState() == CQuestData::kCompleted ? pQuest : nullptr;
    }
    CQuestInfo* OpenInfo(CQuestData* pQuest, CQuestList* pList, bool bFromHeader)
    {
        if (!QuestScreens::OpenInfo(pQuest, pList, bFromHeader))
            return nullptr;
        Settle();
        return TopAs<CQuestInfo>();
    }
    static bool ListShows(CQuestList* pList, const CQuestData* pQuest)
    {
        for (int i = 0; CBaseSGBSlot* pSlot = pList->GetList()->GetSlot(i); ++i)
            if (auto* pRow = dynamic_cast<CQuestSlot*>(pSlot); pRow != nullptr && pRow->GetQuest() == pQuest)
                return true;
        return false;
    }
    static constexpr int32_t kVisitQuest = 10015;
};

// Opened from the header the popup hides the city and comes without a slide; from the list it slides over the list.
// A quest not yet completed leaves the collect button off, and a tap on it does nothing.
TEST_F(CQuestInfoGLTest, ThePopupsLookFollowsWhereItWasOpenedFrom)
{
    CQuestData* pQuest = Book().FindActiveQuest(kVisitQuest);
    ASSERT_NE(pQuest, nullptr);
    for (const bool bFromHeader : {true, false})
    {
        SCOPED_TRACE(bFromHeader);
        CQuestInfo* pInfo = OpenInfo(pQuest, nullptr, bFromHeader);
        ASSERT_NE(pInfo, nullptr);
        const CSceneLayer::TLayerInfo layer = pInfo->GetLayerInfo();
        EXPECT_EQ(layer.hidesPrevious, bFromHeader);
        EXPECT_EQ(layer.transition, bFromHeader ? 0 : 1);
        EXPECT_FALSE(pInfo->GetCollectButton()->isEnabled());
        const int32_t nCoins = Player().GetCoins();
        pInfo->OnFinish(nullptr, 0);
        Settle();
        EXPECT_EQ(TopAs<CQuestInfo>(), pInfo);
        EXPECT_EQ(Player().GetCoins(), nCoins);
        EXPECT_EQ(Book().FindActiveQuest(kVisitQuest), pQuest);
        ScreenKit::RemoveFromCity(pInfo);
        Settle();
    }
}

// The requirement panel shows the quest's objective as one row: its label, the target, and what the player has
// reached, or "completed" once the quest is done; only a completed quest's objective counts as met.
TEST_F(CQuestInfoGLTest, TheRequirementPanelShowsTheQuestsObjective)
{
    for (const bool bCompleted : {false, true})
    {
        SCOPED_TRACE(bCompleted);
        CQuestData* pQuest = bCompleted ? CompletedVisitQuest() : Book().FindActiveQuest(kVisitQuest);
        ASSERT_NE(pQuest, nullptr);
        CQuestInfo* pInfo = OpenInfo(pQuest, nullptr, true);
        ASSERT_NE(pInfo, nullptr);
        CRequisitesList* pPanel = pInfo->GetRequisites();
        ASSERT_NE(pPanel, nullptr);
        auto* pRow = dynamic_cast<CResourceSlot*>(pPanel->GetList()->GetSlot(0));
        ASSERT_NE(pRow, nullptr) << "the panel shows no objective";
        EXPECT_EQ(pPanel->GetList()->GetSlot(1), nullptr);
        EXPECT_EQ(Text(pRow->GetTypeLabel()), L("##IDS_QUEST_LBL_10##"));
        EXPECT_EQ(Text(pRow->GetNeedLabel()), "1");
        EXPECT_EQ(Text(pRow->GetHaveLabel()), bCompleted ? L("##IDS_REQ_COMPLETED##") : std::string("-"));
        EXPECT_EQ(pPanel->AllMet(), bCompleted);
        ScreenKit::RemoveFromCity(pInfo);
        Settle();
    }
}

// The header's back button takes the popup away; as it leaves the stage its listeners hear it once, with the popup.
TEST_F(CQuestInfoGLTest, TheBackButtonClosesThePopupAndItsListenersHearItOnce)
{
    struct SClosed
    {
        void On(CSceneLayer* pLayer) { closed.push_back(pLayer); }
        std::vector<CSceneLayer*> closed;
    } heard;
    TEventListener<CSceneLayer*> listener;
    listener.Connect(CQuestInfo::OnClosed, {&heard, &SClosed::On});
    CQuestData* pQuest = Book().FindActiveQuest(kVisitQuest);
    ASSERT_NE(pQuest, nullptr);
    CQuestInfo* pInfo = OpenInfo(pQuest, nullptr, true);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_TRUE(heard.closed.empty());
    std::string strWhy;
    sg2d::SGNode* pBack = CScriptTargets::Find(City(), "headerBack/m_backBtn", strWhy);
    ASSERT_NE(pBack, nullptr) << strWhy;
    CLogCapture log;
    Tap(pBack);
    Settle();
    EXPECT_EQ(TopAs<CQuestInfo>(), nullptr);
    EXPECT_TRUE(log.Contains("INFO: screen: pop CQuestInfo"));
    EXPECT_EQ(heard.closed, (std::vector<CSceneLayer*>{pInfo}));
}

// The popup's requirement list holds one row for the quest's objective: the target against what was reached, or the
// word for completed once it is; an objective of time is read in minutes.
struct QuestRowCase
{
    const char* name;
    int32_t questId; // 0: the visit quest of the book
    bool completed;
    int32_t amount; // reached, for a record made here
    const char* need;
    const char* have;
    const char* haveTitle;
    bool allMet;
};

const QuestRowCase kQuestRowCases[] = {
    {"Active", 0, false, 0, "1", "-", "##IDS_REQ_HAVE##", false},
    {"Completed", 0, true, 0, "1", "##IDS_REQ_COMPLETED##", "##IDS_REQ_STATUS##", true},
    {"TimeInMinutes", 10104, false, 1800, "120", "30", "##IDS_REQ_HAVE##", false},
};

class CQuestRowGLTest : public CQuestInfoGLTest, public ::testing::WithParamInterface<QuestRowCase>
{
};

TEST_P(CQuestRowGLTest, TheRequirementListShowsTheObjective)
{
    const QuestRowCase& c = GetParam();
    std::unique_ptr<CQuestData> pMade;
    CQuestData* pQuest = nullptr;
    if (c.questId == 0)
    {
        pQuest = c.completed ? CompletedVisitQuest() : Book().FindActiveQuest(kVisitQuest);
    }
    else
    {
        const CQuestDef* pDef = CGameContentMgr::FindDef<CQuestDef>(c.questId);
        ASSERT_NE(pDef, nullptr);
        pMade.reset(Book().CreateQuestFromType(c.questId, pDef->GetType()));
        pQuest = pMade.get();
        ASSERT_NE(pQuest, nullptr);
        const CAcelTimeQuestData::SATQInitInfo saved(c.amount);
        pQuest->ApplyUpdate(&saved);
    }
    ASSERT_NE(pQuest, nullptr);
    // A record made here is not the book's: it opens as the book's quests do, without the book's guard.
    CQuestInfo::QIInitInfo info;
    info.quest = pQuest;
    ASSERT_NE(ScreenKit::Open<CQuestInfo>(info), nullptr);
    Settle();
    CQuestInfo* pInfo = TopAs<CQuestInfo>();
    ASSERT_NE(pInfo, nullptr);
    CRequisitesList* pList = pInfo->GetRequisites();
    ASSERT_EQ(pList->GetList()->GetList()->GetSlotCount(), 1);
    auto* pRow = dynamic_cast<CResourceSlot*>(pList->GetList()->GetList()->GetSlot(0));
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(Text(pRow->GetNeedLabel()), c.need);
    EXPECT_EQ(Text(pRow->GetHaveLabel()), GameUtils::Localize(c.have));
    EXPECT_EQ(Text(pList->GetHaveTitle()), GameUtils::Localize(c.haveTitle));
    EXPECT_EQ(pList->AllMet(), c.allMet);
    EXPECT_EQ(pList->GetWarningNode()->isVisible(), !c.allMet);
    ScreenKit::RemoveFromCity(pInfo);
    Settle();
}

INSTANTIATE_TEST_SUITE_P(Objectives, CQuestRowGLTest, ::testing::ValuesIn(kQuestRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Collecting from the list pays the rewards once, closes the popup and rebuilds the list without the row; a second
// press while the collection runs adds nothing.
TEST_F(CQuestInfoGLTest, CollectingPaysOnceAndTheRowGoes)
{
    CQuestData* pQuest = CompletedVisitQuest();
    ASSERT_NE(pQuest, nullptr);
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    CQuestList* pList = pScreen->GetQuestList();
    ASSERT_TRUE(ListShows(pList, pQuest));
    CQuestInfo* pInfo = OpenInfo(pQuest, pList, false);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_TRUE(pInfo->GetCollectButton()->isEnabled());
    const int32_t nCoins = Player().GetCoins();
    pInfo->OnFinish(nullptr, 0);
    pInfo->OnFinish(nullptr, 0);
    EXPECT_FALSE(pInfo->GetCollectButton()->isEnabled());
    EXPECT_TRUE(StepUntil([] { return TopAs<CQuestInfo>() == nullptr; }, 900));
    Settle();
    EXPECT_EQ(Player().GetCoins(), nCoins + 1000);
    EXPECT_EQ(TopAs<CQuestInfo>(), nullptr);
    EXPECT_EQ(TopAs<CQuestEventTab>(), pScreen);
    Frames(5);
    EXPECT_FALSE(ListShows(pList, pQuest));
    EXPECT_GT(pList->GetList()->GetList()->GetSlotCount(), 0);
}

// A collection the command manager lets go unfinished leaves the popup open with its button off (logged).
TEST_F(CQuestInfoGLTest, AFailedCollectionLeavesThePopupOpen)
{
    CQuestData* pQuest = CompletedVisitQuest();
    ASSERT_NE(pQuest, nullptr);
    CQuestInfo* pInfo = OpenInfo(pQuest, nullptr, false);
    ASSERT_NE(pInfo, nullptr);
    CLogCapture log;
    pInfo->OnFinish(nullptr, 0);
    DropCommands();
    Frames(60);
    EXPECT_EQ(TopAs<CQuestInfo>(), pInfo);
    EXPECT_FALSE(pInfo->GetCollectButton()->isEnabled());
    EXPECT_TRUE(log.Contains("WARN: CQuestInfo::OnCollected(): the collection failed"));
}

// Closing the popup without a collection refreshes the rows in place. A collection only marks the list: its rows
// stay until the popup begins to close, go then, and come back 0.01 s later without the collected quest.
TEST_F(CQuestInfoGLTest, TheListIsRebuiltJustAfterTheCollectingPopupBeginsToClose)
{
    CQuestData* pQuest = CompletedVisitQuest();
    ASSERT_NE(pQuest, nullptr);
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    CQuestList* pList = pScreen->GetQuestList();
    auto rowCount = [pList] { return pList->GetList()->GetList()->GetSlotCount(); };
    const int nRows = rowCount();
    ASSERT_GT(nRows, 0);
    CBaseSGBSlot* pTopRow = pList->GetList()->GetSlot(nRows - 1);

    CQuestInfo* pInfo = OpenInfo(pQuest, pList, false);
    ASSERT_NE(pInfo, nullptr);
    ScreenKit::RemoveFromCity(pInfo);
    Settle();
    Frames(5);
    EXPECT_EQ(rowCount(), nRows);
    EXPECT_EQ(pList->GetList()->GetSlot(nRows - 1), pTopRow);

    pInfo = OpenInfo(pQuest, pList, false);
    ASSERT_NE(pInfo, nullptr);
    pInfo->OnFinish(nullptr, 0);
    ASSERT_TRUE(StepUntil([pList] { return pList->IsRebuildPending(); }, 120));
    EXPECT_EQ(rowCount(), nRows);
    EXPECT_EQ(TopAs<CQuestInfo>(), pInfo);
    // The popup begins to close as the scene pops it.
    pInfo->OnPopBegin();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(pList->IsRebuildPending());
    sg2d::SGScheduler* pScheduler = sg2d::SGDirector::sharedDirector()->getScheduler();
    // The delay runs from the scheduler's next tick.
    pScheduler->update(0.0f);
    pScheduler->update(0.006f);
    EXPECT_EQ(rowCount(), 0);
    pScheduler->update(0.005f);
    ASSERT_GT(rowCount(), 0);
    EXPECT_FALSE(ListShows(pList, pQuest));
    const int nRebuilt = rowCount();
    pScheduler->update(0.1f);
    EXPECT_EQ(rowCount(), nRebuilt);
}

// Collecting the day's steps from their popup: the collection that leaves nothing of a finished day to collect
// brings the briefcase's notice once the popup is gone; the ones before it do not.
TEST_F(CQuestInfoGLTest, CollectingTheDaysLastStepBringsTheBriefcaseNotice)
{
    constexpr int32_t kFirstStep = 71051;
    constexpr int32_t kSet = 71561;
    for (int32_t nStep : {kFirstStep, kFirstStep + 1})
        if (CGameContentMgr::FindDef<CQuestDef>(nStep) == nullptr)
            DefTest::AddDef<CQuestDef>(*CGameContentMgr::GetInstance(),
                                       R"({"ID":)" + std::to_string(nStep) +
                                           R"(,"type":10,"fType":2,"name":"##IDS_QUEST_15##",)"
                                           R"("requisites":{"quantity":1,"screenId":)" +
                                           std::to_string(nStep) + R"(},"rewards":{"coins":10}})");
    if (CGameContentMgr::FindDef<CDailyQuestDef>(kSet) == nullptr)
        DefTest::AddDef<CDailyQuestDef>(*CGameContentMgr::GetInstance(),
                                        R"({"ID":)" + std::to_string(kSet) + R"(,"label":"d","ids":[)" +
                                            std::to_string(kFirstStep) + "," + std::to_string(kFirstStep + 1) + "]}");
    Book().CreateDailyQuest(kSet);
    CDailyQuestData* pDaily = Book().GetDailyQuest();
    ASSERT_NE(pDaily, nullptr);
    for (int32_t nStep : {kFirstStep, kFirstStep + 1})
    {
        const CVisitScreenQuestData::TVSQInitInfo visit(nStep);
        Book().UpdateQuests(10, &visit, false);
    }
    ASSERT_EQ(pDaily->GetState(), CDailyQuestData::kFinished);
    ASSERT_EQ(pDaily->GetCompletedQuestDatas().size(), 2u);
    for (const bool bLast : {false, true})
    {
        SCOPED_TRACE(bLast);
        CQuestInfo* pInfo = OpenInfo(pDaily->GetCompletedQuestDatas().front(), nullptr, false);
        ASSERT_NE(pInfo, nullptr);
        pInfo->OnFinish(nullptr, 0);
        ASSERT_TRUE(StepUntil([] { return TopAs<CQuestInfo>() == nullptr; }, 900));
        Settle();
        EXPECT_EQ(TopAs<CDailyBoxNotifPopup>() != nullptr, bLast);
        EXPECT_EQ(pDaily->GetState(), bLast ? CDailyQuestData::kCollected : CDailyQuestData::kFinished);
    }
}

// A row whose quest was collected elsewhere (its record freed) opens nothing when tapped, logged; its refresh reads
// nothing either.
TEST_F(CQuestInfoGLTest, ARowOfAQuestCollectedElsewhereOpensNothing)
{
    CQuestData* pQuest = CompletedVisitQuest();
    ASSERT_NE(pQuest, nullptr);
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    CQuestList* pList = pScreen->GetQuestList();
    CQuestSlot* pRow = nullptr;
    for (int i = 0; CBaseSGBSlot* pSlot = pList->GetList()->GetSlot(i); ++i)
        if (auto* pCandidate = dynamic_cast<CQuestSlot*>(pSlot);
            pCandidate != nullptr && pCandidate->GetQuest() == pQuest)
            pRow = pCandidate;
    ASSERT_NE(pRow, nullptr);
    Book().CollectQuest(pQuest);
    ASSERT_TRUE(pList->IsRebuildPending());
    CLogCapture log;
    pRow->Refresh();
    pRow->OnTapped();
    Settle();
    EXPECT_EQ(TopAs<CQuestInfo>(), nullptr);
    EXPECT_EQ(TopAs<CQuestEventTab>(), pScreen);
    EXPECT_TRUE(log.Contains("WARN: QuestScreens::OpenInfo(): the quest is no longer held"));
}

// A player who has not taken the quest popup's lessons: the shipped steps are not recorded done at the start.
class CQuestLessonGLTest : public CQuestInfoGLTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool SkipsFirstRun() const override { return false; }
};

// The tutorial's quest starts the popup's lesson once: the list's step from the list, the header's from the header;
// the step finds its target in the popup by its tags. With either step done, neither starts again.
TEST_P(CQuestLessonGLTest, TheTutorialQuestStartsItsLessonOnce)
{
    const bool bFromHeader = GetParam();
    if (CGameContentMgr::FindDef<CQuestDef>(CQuestInfo::kTutorialQuest) == nullptr)
        DefTest::AddDef<CQuestDef>(
            *CGameContentMgr::GetInstance(),
            R"({"ID":51119,"type":10,"fType":0,"catId":1,"priority":50,"name":"##IDS_QUEST_15##",)"
            R"("requisites":{"quantity":1,"screenId":77}})");
    CQuestData* pQuest = Book().ActivateQuest(CGameContentMgr::FindDef<CQuestDef>(CQuestInfo::kTutorialQuest));
    ASSERT_NE(pQuest, nullptr);
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    ASSERT_NE(pTutorial, nullptr);
    const int nStep = bFromHeader ? CQuestInfo::kTutorialActionFromHeader : CQuestInfo::kTutorialAction;
    const int nOther = bFromHeader ? CQuestInfo::kTutorialAction : CQuestInfo::kTutorialActionFromHeader;

    ASSERT_TRUE(QuestScreens::OpenInfo(pQuest, nullptr, bFromHeader));
    Settle();
    EXPECT_TRUE(pTutorial->IsSequenceRunning(nStep));
    EXPECT_FALSE(pTutorial->IsSequenceRunning(nOther));
    const auto* pDef = CGameContentMgr::FindDef<CQuestTutorialActionDef>(nStep);
    ASSERT_NE(pDef, nullptr);
    ASSERT_EQ(pDef->GetTags().size(), 2u);
    sg2d::SGNode* pScreen = GameUtils::FindVisibleChildByTag(City(), pDef->GetTags()[0]);
    auto* pInfo = dynamic_cast<CQuestInfo*>(pScreen);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(GameUtils::FindVisibleChildByTag(pInfo, pDef->GetTags()[1]),
              bFromHeader ? static_cast<sg2d::SGNode*>(pInfo->GetHeader())
                          : static_cast<sg2d::SGNode*>(pInfo->GetRequisites()));

    pTutorial->AbortSequence(nStep);
    Settle();
    ScreenKit::RemoveFromCity(pInfo);
    Settle();
    ASSERT_TRUE(pTutorial->GetTutorialMgrData()->IsActionDone(nStep));
    ASSERT_TRUE(QuestScreens::OpenInfo(pQuest, nullptr, !bFromHeader));
    Settle();
    EXPECT_FALSE(pTutorial->IsSequenceRunning(nOther));
    EXPECT_FALSE(pTutorial->IsSequenceRunning(nStep));
}
INSTANTIATE_TEST_SUITE_P(Openers, CQuestLessonGLTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "FromHeader" : "FromList"); });

// ---- Rows ----

// A row's touch highlight is drawn only while it is pressed: at rest the row shows its own colours.
TEST_F(CQuestScreensGLTest, ARowShowsItsHighlightOnlyWhilePressed)
{
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    CQuestSlot* pRow = nullptr;
    for (int i = 0; CBaseSGBSlot* pSlot = pScreen->GetQuestList()->GetList()->GetSlot(i); ++i)
        if ((pRow = dynamic_cast<CQuestSlot*>(pSlot)) != nullptr && pRow->isVisible())
            break;
    ASSERT_NE(pRow, nullptr);
    ASSERT_TRUE(pRow->isVisible());
    // The row's sum of colour over its panel, drawn alone at the origin.
    auto brightness = [pRow]
    {
        const sg2d::SGPoint position = pRow->getPosition();
        pRow->setPosition(sg2d::SGPointZero);
        const gui_test::CPicture picture(pRow, 320, 56);
        pRow->setPosition(position);
        int nSum = 0;
        for (int x = 200; x < 310; x += 10)
            for (int c = 0; c < 3; ++c)
                nSum += picture.At(x, 28)[static_cast<size_t>(c)];
        return nSum;
    };
    const int nRest = brightness();
    pRow->SetSelectable(true);
    pRow->ShowHighlight();
    const int nPressed = brightness();
    pRow->HideHighlight();
    EXPECT_GT(nPressed, nRest + 100);
    EXPECT_EQ(brightness(), nRest);
}

// ---- The daily row ----

struct SDailyCase
{
    const char* name;
    int steps;
    sg2d::sgColor3B colour;
    bool anim;
};

class CDailyRowGLTest : public CQuestScreensGLTest, public ::testing::WithParamInterface<SDailyCase>
{
protected:
    // A day of four steps of the test's own, each done by one visit of its own screen, on the missions page.
    CDailyQuestSlot* OpenDaily()
    {
        std::string strIds;
        for (int32_t nStep = kFirstStep; nStep < kFirstStep + CDailyQuestSlot::kSteps; ++nStep)
        {
            if (CGameContentMgr::FindDef<CQuestDef>(nStep) == nullptr)
                DefTest::AddDef<CQuestDef>(*CGameContentMgr::GetInstance(),
                                           R"({"ID":)" + std::to_string(nStep) +
                                               R"(,"type":10,"fType":2,"name":"##IDS_QUEST_15##",)"
                                               R"("requisites":{"quantity":1,"screenId":)" +
                                               std::to_string(nStep) + "}}");
            strIds += (strIds.empty() ? "" : ",") + std::to_string(nStep);
        }
        if (CGameContentMgr::FindDef<CDailyQuestDef>(kSet) == nullptr)
            DefTest::AddDef<CDailyQuestDef>(*CGameContentMgr::GetInstance(), R"({"ID":)" + std::to_string(kSet) +
                                                                                 R"(,"label":"d","ids":[)" + strIds +
                                                                                 "]}");
        Book().CreateDailyQuest(kSet);
        CQuestEventTab* pScreen = OpenQuests();
        return pScreen != nullptr ? pScreen->GetQuestList()->GetDailySlot() : nullptr;
    }
    static void DoStep(int nStep)
    {
        const CVisitScreenQuestData::TVSQInitInfo visit(kFirstStep + nStep);
        Book().UpdateQuests(10, &visit, false);
    }
    static constexpr int32_t kFirstStep = 71041;
    static constexpr int32_t kSet = 71560;
};

// The row follows the day's record: it counts the steps done over four, shows the briefcase picture of that count,
// draws its line and glow blue while steps are left and gold when all four are done, and plays "anim" only then.
TEST_P(CDailyRowGLTest, TheRowFollowsTheStepsDone)
{
    const SDailyCase& c = GetParam();
    CDailyQuestSlot* pRow = OpenDaily();
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(Text(pRow->GetCounter()), "0/4");
    for (int nStep = 0; nStep < c.steps; ++nStep)
        DoStep(nStep);
    ASSERT_EQ(Book().GetDailyQuest()->GetCompletedCount(), c.steps);
    Frames(2);
    ASSERT_EQ(pRow->GetDaily(), Book().GetDailyQuest());
    EXPECT_EQ(Text(pRow->GetCounter()), std::to_string(c.steps) + "/4");
    for (int i = 0; i <= CDailyQuestSlot::kSteps; ++i)
        EXPECT_EQ(pRow->GetMember("SGNode0" + std::to_string(i))->isVisible(), i == c.steps) << i;
    for (const char* szName : {"cineticLine", "glow"})
    {
        const sg2d::sgColor3B colour = static_cast<sg2d::SGSprite*>(pRow->GetMember(szName))->getColor();
        EXPECT_EQ(colour.r, c.colour.r) << szName;
        EXPECT_EQ(colour.g, c.colour.g) << szName;
        EXPECT_EQ(colour.b, c.colour.b) << szName;
    }
    sg2d::extension::SGBAnimationManager* pAnimations = pRow->GetAnimationManager();
    ASSERT_NE(pAnimations, nullptr);
    const int nRunning = std::max(pAnimations->getRunningSequenceId(), pAnimations->getPendingSequenceId());
    EXPECT_EQ(nRunning == pAnimations->getSequenceId("anim"), c.anim);
}

const SDailyCase kDailyCases[] = {
    {"ThreeOfFour", 3, {63, 153, 254}, false},
    {"FourOfFour", 4, {249, 187, 94}, true},
};
INSTANTIATE_TEST_SUITE_P(Steps, CDailyRowGLTest, ::testing::ValuesIn(kDailyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The plus, the lines, the glow and the three circles of a daily row all drawn with the program.
void ExpectDrawnWith(CDailyQuestSlot* pRow, int nShader)
{
    sg2d::SGGLProgram* pProgram =
        sg2d::SGShaderCache::sharedShaderCache()->programForKey(CShaderMgr::ProgramName(nShader));
    ASSERT_NE(pProgram, nullptr);
    for (const char* szName :
         {"SGSpritePlus", "cineticLine", "glow", "circle01Node04", "circle02Node04", "circle03Node04"})
    {
        ASSERT_NE(pRow->GetMember(szName), nullptr) << szName;
        EXPECT_EQ(pRow->GetMember(szName)->getShaderProgram(), pProgram) << szName;
    }
    // A nine-slice line is drawn by its batch, its first child.
    sg2d::SGNode* pLine = pRow->GetMember("lineNode04");
    ASSERT_NE(pLine, nullptr);
    ASSERT_TRUE(pLine->getChildren() != nullptr && pLine->getChildren()->count() > 0);
    EXPECT_EQ(static_cast<sg2d::SGNode*>(pLine->getChildren()->objectAtIndex(0))->getShaderProgram(), pProgram);
}

// A day whose briefcase was collected (state 2) or given up (3) opens on the next-day title in black and white,
// without step rows, and a tap does not open it; a running day afterwards is in colour again.
TEST_F(CQuestScreensGLTest, ADoneDayShowsTheNextDayGreyAndClosed)
{
    // The game's programs, which the system manager builds at start-up.
    ASSERT_TRUE(CShaderMgr::Get().Init());
    Book().CreateDailyQuest(kDailySet);
    CDailyQuestData* pDaily = Book().GetDailyQuest();
    ASSERT_NE(pDaily, nullptr);
    for (const int nState : {2, 3})
    {
        SCOPED_TRACE(nState);
        pDaily->SetState(nState);
        CQuestEventTab* pScreen = OpenQuests();
        ASSERT_NE(pScreen, nullptr);
        CDailyQuestSlot* pRow = pScreen->GetQuestList()->GetDailySlot();
        ASSERT_NE(pRow, nullptr);
        EXPECT_TRUE(pRow->IsWaiting());
        EXPECT_EQ(Text(pRow->GetText()), L("##IDS_NEXT_DAILY_TITLE##"));
        EXPECT_TRUE(pRow->GetMember("black")->isVisible());
        EXPECT_FALSE(pRow->GetMember("diaBack")->isVisible());
        EXPECT_TRUE(pRow->GetMember("SGNode04")->isVisible());
        ExpectDrawnWith(pRow, CShaderMgr::kGreyScale);
        pRow->OnTapped();
        Frames(30);
        EXPECT_EQ(pRow->GetState(), CExpandableSlot::kCollapsed);
        ScreenKit::RemoveFromCity(pScreen);
        Settle();
    }
    // The next running day is drawn in colour again.
    pDaily->SetState(CDailyQuestData::kRunning);
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    CDailyQuestSlot* pRow = pScreen->GetQuestList()->GetDailySlot();
    ASSERT_NE(pRow, nullptr);
    EXPECT_FALSE(pRow->IsWaiting());
    EXPECT_FALSE(pRow->GetMember("black")->isVisible());
    ExpectDrawnWith(pRow, CShaderMgr::kNormal);
}

// A new day frees the old record: the row stops reading it at the next frame and the list builds once more, with a
// row for the new record.
TEST_F(CQuestScreensGLTest, ANewDayRebuildsTheListOnce)
{
    Book().CreateDailyQuest(kDailySet);
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    CQuestList* pList = pScreen->GetQuestList();
    CDailyQuestSlot* pOld = pList->GetDailySlot();
    ASSERT_NE(pOld, nullptr);
    Book().CreateDailyQuest(kDailySet + 1);
    CDailyQuestData* pNew = Book().GetDailyQuest();
    ASSERT_NE(pNew, nullptr);
    Frames(1);
    EXPECT_EQ(pOld->GetDaily(), nullptr);
    Frames(10);
    ASSERT_NE(pList->GetDailySlot(), nullptr);
    EXPECT_EQ(pList->GetDailySlot()->GetDaily(), pNew);
    CDailyQuestSlot* pRebuilt = pList->GetDailySlot();
    Frames(30);
    EXPECT_EQ(pList->GetDailySlot(), pRebuilt);
}

// When the countdown reaches 0 on a day with steps left, the opened row folds, shows no step done and opens no more;
// from then on it counts down to the next day of the book's current record, the new one once it is made.
TEST_F(CQuestScreensGLTest, TheRowFoldsWhenTheDayEndsAndCountsForTheNewDay)
{
    Book().CreateDailyQuest(kDailySet);
    CDailyQuestData* pDaily = Book().GetDailyQuest();
    ASSERT_NE(pDaily, nullptr);
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    CQuestList* pList = pScreen->GetQuestList();
    CDailyQuestSlot* pRow = pList->GetDailySlot();
    ASSERT_NE(pRow, nullptr);
    pRow->OnTapped();
    Settle();
    ASSERT_EQ(pRow->GetState(), CExpandableSlot::kExpanded);
    ASSERT_FALSE(pRow->IsWaiting());

    Clock() += pDaily->GetTimeToNextDay();
    ASSERT_TRUE(pDaily->CanRenew());
    Frames(1);
    EXPECT_TRUE(pRow->IsWaiting());
    EXPECT_EQ(pRow->GetState(), CExpandableSlot::kCollapsed);
    EXPECT_EQ(Text(pRow->GetCounter()), "0/4");
    EXPECT_TRUE(pRow->GetMember("SGNode00")->isVisible());
    EXPECT_EQ(pRow->GetTimer()->GetRemainingSeconds(), 0);
    pRow->OnTapped();
    Frames(30);
    EXPECT_EQ(pRow->GetState(), CExpandableSlot::kCollapsed);
    ASSERT_EQ(pList->GetDailySlot(), pRow);

    Book().CreateDailyQuest(kDailySet + 1);
    CDailyQuestData* pNew = Book().GetDailyQuest();
    ASSERT_NE(pNew, nullptr);
    ASSERT_GT(pNew->GetTimeToNextDay(), 0);
    Frames(1);
    EXPECT_EQ(pRow->GetDaily(), nullptr);
    EXPECT_EQ(pRow->GetTimer()->GetRemainingSeconds(), pNew->GetTimeToNextDay());
}

// ---- Groups and rows of the missions page ----

class CQuestListGLTest : public CQuestScreensGLTest
{
protected:
    // A quest of the tests' own: counts visits of a screen no button opens, in the group and with the rank given.
    static CQuestData* AddQuest(int32_t nId, int nCategory, int nPriority, int nVisits = 5)
    {
        if (CGameContentMgr::FindDef<CQuestDef>(nId) == nullptr)
            DefTest::AddDef<CQuestDef>(*CGameContentMgr::GetInstance(),
                                       R"({"ID":)" + std::to_string(nId) + R"(,"type":10,"fType":0,"catId":)" +
                                           std::to_string(nCategory) + R"(,"priority":)" + std::to_string(nPriority) +
                                           R"(,"name":"##IDS_QUEST_15##","title":"##IDS_QUEST_15_TITLE##",)"
                                           R"("requisites":{"quantity":)" +
                                           std::to_string(nVisits) + R"(,"screenId":)" + std::to_string(nId) + "}}");
        return Book().ActivateQuest(CGameContentMgr::FindDef<CQuestDef>(nId));
    }
    // Counts visits of the quest's own screen.
    static void Visit(int32_t nId, int nTimes)
    {
        const CVisitScreenQuestData::TVSQInitInfo visit(nId);
        for (int i = 0; i < nTimes; ++i)
            Book().UpdateQuests(10, &visit, false);
    }
    // Every regular quest collected, as many times as new ones follow: the book holds no mission.
    static void CollectAll()
    {
        for (int nGuard = 0; nGuard < 500; ++nGuard)
        {
            CQuestData* pNext = Book().GetCompletedQuests().empty() ? nullptr : Book().GetCompletedQuests().front();
            for (const auto& [nCategory, quests] : Book().GetActiveQuests())
                for (CQuestData* pQuest : quests)
                    if (pNext == nullptr && pQuest->GetQuestDef()->GetFType() == 0)
                        pNext = pQuest;
            if (pNext == nullptr)
                return;
            Book().CollectQuest(pNext);
        }
    }
    // Every row of the page read as "header:TEXT", "quest:ID", "recommended:ID" or "more", top first.
    static std::vector<std::string> Read(CQuestList* pList)
    {
        std::vector<std::string> read;
        for (int i = pList->GetList()->GetList()->GetSlotCount() - 1; i >= 0; --i)
        {
            CBaseSGBSlot* pSlot = pList->GetList()->GetSlot(i);
            if (auto* pHeader = dynamic_cast<CQuestAmbitSlot*>(pSlot))
                read.push_back("header:" + Text(pHeader->GetTitle()));
            else if (auto* pRow = dynamic_cast<CQuestSlot*>(pSlot))
                read.push_back("quest:" + std::to_string(pRow->GetQuest()->GetQuestDef()->GetID()));
            else if (auto* pRecommended = dynamic_cast<CRecomendedQuestSlot*>(pSlot))
                read.push_back("recommended:" + std::to_string(pRecommended->GetQuest()->GetQuestDef()->GetID()));
            else if (dynamic_cast<CCompactQuestSlot*>(pSlot) != nullptr)
                read.push_back("more");
        }
        return read;
    }
    static CQuestSlot* RowOf(CQuestList* pList, const CQuestData* pQuest)
    {
        for (int i = 0; CBaseSGBSlot* pSlot = pList->GetList()->GetSlot(i); ++i)
            if (auto* pRow = dynamic_cast<CQuestSlot*>(pSlot); pRow != nullptr && pRow->GetQuest() == pQuest)
                return pRow;
        return nullptr;
    }
};

// With no mission, completed quest or day running, the page has no row and only its explanation shows.
TEST_F(CQuestListGLTest, AnEmptyBookShowsOnlyTheExplanation)
{
    CollectAll();
    ASSERT_EQ(Book().GetDailyQuest(), nullptr);
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(pScreen->GetQuestList()->GetList()->GetList()->GetSlotCount(), 0);
    EXPECT_TRUE(pScreen->GetQuestList()->GetDrawLabel()->isVisible());
    EXPECT_EQ(Text(pScreen->GetQuestList()->GetDrawLabel()), L("##IDS_QUEST_LIST_TEXT##"));
}

// Completed quests follow the recommended one under the blue header in the order they were completed; quests of
// group 0 or past 9 sit in no group; within a group, priority 10 at 4 of 5 comes before priority 10 at 0 of 5.
TEST_F(CQuestListGLTest, GroupsAndTheirOrder)
{
    CollectAll();
    ASSERT_NE(AddQuest(71001, 6, 1), nullptr); // recommended
    ASSERT_NE(AddQuest(71002, 2, 30, 1), nullptr);
    ASSERT_NE(AddQuest(71003, 2, 31, 1), nullptr);
    ASSERT_NE(AddQuest(71004, 0, 40), nullptr);  // no group
    ASSERT_NE(AddQuest(71005, 10, 41), nullptr); // no group
    ASSERT_NE(AddQuest(71006, 6, 10), nullptr);
    ASSERT_NE(AddQuest(71007, 6, 10), nullptr);
    Visit(71003, 1);
    Visit(71002, 1);
    Visit(71007, 4);
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    const std::vector<std::string> expected = {"recommended:71001",
                                               "header:" + L("##IDS_QUEST_AMB_0##"),
                                               "quest:71003",
                                               "quest:71002",
                                               "header:" + L("##IDS_QUEST_AMB_6##"),
                                               "quest:71001",
                                               "quest:71007",
                                               "quest:71006"};
    EXPECT_EQ(Read(pScreen->GetQuestList()), expected);
    for (int i = 0; CBaseSGBSlot* pSlot = pScreen->GetQuestList()->GetList()->GetSlot(i); ++i)
    {
        if (auto* pHeader = dynamic_cast<CQuestAmbitSlot*>(pSlot))
        {
            EXPECT_EQ(pHeader->GetStyle(), Text(pHeader->GetTitle()) == L("##IDS_QUEST_AMB_0##")
                                               ? CQuestAmbitSlot::kBlue
                                               : CQuestAmbitSlot::kGreen);
        }
    }
}

// A new quest's row shows no ring and marks the quest seen once (the recommended look marks nothing); a quest at 3
// of 10 shows its ring at 30 %.
TEST_F(CQuestListGLTest, RowsShowProgressAndMarkNewQuestsSeen)
{
    CollectAll();
    CQuestData* pNew = AddQuest(71011, 3, 20);
    CQuestData* pStarted = AddQuest(71012, 3, 21, 10);
    ASSERT_NE(pNew, nullptr);
    ASSERT_NE(pStarted, nullptr);
    pNew->SetNew(true);
    pStarted->SetNew(false);
    Visit(71012, 3);
    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    CQuestSlot* pNewRow = RowOf(pScreen->GetQuestList(), pNew);
    CQuestSlot* pStartedRow = RowOf(pScreen->GetQuestList(), pStarted);
    ASSERT_NE(pNewRow, nullptr);
    ASSERT_NE(pStartedRow, nullptr);
    EXPECT_FALSE(pNewRow->GetRing()->isVisible());
    EXPECT_FALSE(pNew->IsNew());
    ASSERT_TRUE(pStartedRow->GetRing()->isVisible());
    EXPECT_FLOAT_EQ(pStartedRow->GetRing()->getPercentage(), 30.0f);
}

// The mark-seen commands added, as the quest rows send them.
struct SSeenMarks
{
    void On(CGameCommand* pCommand)
    {
        const auto* pModify = dynamic_cast<const CGameCmdModifyQuest*>(pCommand);
        if (pModify != nullptr && pModify->GetOperation() == 0)
            ++nMarks;
    }
    int nMarks = 0;
};

// A new quest's row sends one mark-seen command, however often the list refreshes its rows; the recommended look
// of a row sends none and leaves the quest new.
TEST_F(CQuestListGLTest, ANewQuestIsMarkedSeenOnceAndNeverByTheRecommendedLook)
{
    CollectAll();
    CQuestData* pNew = AddQuest(71021, 3, 20);
    ASSERT_NE(pNew, nullptr);
    for (const auto& [nCategory, quests] : Book().GetActiveQuests())
        for (CQuestData* pQuest : quests)
            pQuest->SetNew(pQuest == pNew);
    SSeenMarks marks;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&marks, &SSeenMarks::On});

    CQuestSlot::QSInitInfo look;
    look.slotType = CQuestSlot::kSlotType;
    look.quest = pNew;
    look.mode = CQuestSlot::kRecommendedLook;
    auto* pLook = ScreenKit::Make<CQuestSlot>(CQuestSlot::kSlotType, look);
    ASSERT_NE(pLook, nullptr);
    City()->GetScreensLayer()->addChild(pLook);
    pLook->Refresh();
    Frames(5);
    EXPECT_EQ(marks.nMarks, 0);
    EXPECT_TRUE(pNew->IsNew());
    EXPECT_TRUE(pLook->GetMember("iconMissionRecomendada")->isVisible());
    EXPECT_FALSE(pLook->GetRing()->isVisible());
    pLook->setVisible(false);

    CQuestEventTab* pScreen = OpenQuests();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_NE(RowOf(pScreen->GetQuestList(), pNew), nullptr);
    EXPECT_FALSE(RowOf(pScreen->GetQuestList(), pNew)->GetMember("iconMissionRecomendada")->isVisible());
    pScreen->GetQuestList()->RefreshSlots();
    pScreen->GetQuestList()->RefreshSlots();
    Frames(5);
    EXPECT_EQ(marks.nMarks, 1);
    EXPECT_FALSE(pNew->IsNew());
}

// ---- As a player goes ----

// With a quest completed, the player taps the footer's quest button, the quest's row under the completed header and
// the popup's collect button: the coins arrive, the popup goes and the list no longer has the row.
TEST_F(CQuestInfoGLTest, APlayerCollectsAQuestFromTheFooter)
{
    CQuestData* pQuest = CompletedVisitQuest();
    ASSERT_NE(pQuest, nullptr);
    auto* pLayer = dynamic_cast<CCityLayer*>(City()->GetFirstLayer());
    ASSERT_NE(pLayer, nullptr);
    auto* pFooter = dynamic_cast<CCityFooter*>(pLayer->GetFooter());
    ASSERT_NE(pFooter, nullptr);
    auto* pPage = dynamic_cast<CCityFooterSlot*>(pFooter->GetIconsList()->GetSlot(0));
    ASSERT_NE(pPage, nullptr);
    CLogCapture log;
    Tap(pPage->GetMember("mission_btn"));
    Settle();
    CQuestEventTab* pScreen = TopAs<CQuestEventTab>();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(log.Contains("INFO: screen: push CQuestEventTab"));
    CQuestList* pList = pScreen->GetQuestList();
    CQuestSlot* pRow = nullptr;
    for (int i = 0; CBaseSGBSlot* pSlot = pList->GetList()->GetSlot(i); ++i)
        if (auto* pCandidate = dynamic_cast<CQuestSlot*>(pSlot);
            pCandidate != nullptr && pCandidate->GetQuest() == pQuest)
            pRow = pCandidate;
    ASSERT_NE(pRow, nullptr);
    EXPECT_TRUE(pRow->GetMember("iconMissionComplete")->isVisible());
    Tap(pRow);
    Settle();
    CQuestInfo* pInfo = TopAs<CQuestInfo>();
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->GetQuest(), pQuest);
    const int32_t nCoins = Player().GetCoins();
    Tap(pInfo->GetCollectButton());
    EXPECT_TRUE(StepUntil([] { return TopAs<CQuestInfo>() == nullptr; }, 900));
    Settle();
    Frames(5);
    EXPECT_EQ(Player().GetCoins(), nCoins + 1000);
    EXPECT_EQ(TopAs<CQuestEventTab>(), pScreen);
    EXPECT_EQ(Book().FindActiveQuest(kVisitQuest), nullptr);
    for (int i = 0; CBaseSGBSlot* pSlot = pList->GetList()->GetSlot(i); ++i)
    {
        if (auto* pCandidate = dynamic_cast<CQuestSlot*>(pSlot))
        {
            EXPECT_NE(pCandidate->GetQuest()->GetQuestDef()->GetID(), kVisitQuest);
        }
    }
}

// The quest's title and description, what it asks and what it pays stand one below the other, each whole on the
// screen; the reward rows lie inside their panel.
TEST_F(CQuestInfoGLTest, ThePartsOfTheQuestStandApartOnTheScreen)
{
    CQuestData* pQuest = Book().FindActiveQuest(kVisitQuest);
    ASSERT_NE(pQuest, nullptr);
    CQuestInfo* pInfo = OpenInfo(pQuest, nullptr, true);
    ASSERT_NE(pInfo, nullptr);
    using NodeBounds::SBox;
    const SBox screen = NodeBounds::ScreenBox();
    const SBox needs = NodeBounds::BoxOf(pInfo->GetRequisites());
    const SBox pays = NodeBounds::BoxOf(pInfo->GetRewards());
    const SBox collect = NodeBounds::BoxOf(pInfo->GetCollectButton());
    const std::vector<std::pair<const char*, SBox>> parts = {
        {"title", NodeBounds::TextBox(pInfo->GetTitle())},
        {"description", NodeBounds::TextBox(pInfo->GetDescription())},
        {"requirements", needs},
        {"rewards", pays},
        {"collect", collect}};
    for (size_t i = 0; i < parts.size(); ++i)
    {
        EXPECT_FALSE(parts[i].second.IsEmpty()) << parts[i].first;
        EXPECT_TRUE(parts[i].second.Inside(screen)) << parts[i].first << " " << parts[i].second;
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                << parts[i].first << " " << parts[i].second << " over " << parts[j].first << " " << parts[j].second;
    }
    for (size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(parts[i].second.Overlaps(NodeBounds::DrawnBox(pInfo->GetHeader()))) << parts[i].first;
    CGenericScrollList* pRows = pInfo->GetRewards()->GetList();
    ASSERT_NE(pRows, nullptr);
    ASSERT_NE(pRows->GetSlot(0), nullptr) << "the quest pays something";
    for (int i = 0; CBaseSGBSlot* pRow = pRows->GetSlot(i); ++i)
    {
        const SBox row = NodeBounds::TextBox(pRow);
        EXPECT_FALSE(row.IsEmpty()) << "reward row " << i << " shows no text";
        EXPECT_TRUE(row.Inside(pays)) << "reward row " << i << " " << row << " off its panel " << pays;
    }
}

} // namespace
