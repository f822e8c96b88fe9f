#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/quests/CQuestInfo.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/CRecommendedMissionIcon.h"
#include "classes/client/view/gui/quests/CRecommendedMissionIconDetail.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/quest/CQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"

#include <algorithm>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
class CRecommendedMissionIconGLTest : public shop_test::ShopGLTest
{
protected:
    static CQuestMgrData& Book() { return *QuestScreens::Book(); }
    static CKeloUserDefaults& Defaults() { return *CGameService::GetInstance()->GetUserDefaults(); }
    static CRecommendedMissionIcon* Icon()
    {
        CHeaderCompMain* pHeader = City() != nullptr ? City()->GetHeader() : nullptr;
        return pHeader != nullptr
                   ? dynamic_cast<CRecommendedMissionIcon*>(pHeader->GetSideIcon(CHeaderCompMain::kMissionIcon))
                   : nullptr;
    }
    static CRecommendedMissionIconDetail* Panel() { return Icon() != nullptr ? Icon()->GetPanel() : nullptr; }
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
    // The quest that asks for one visit of screen 4, made the one to recommend; the panel made again follows it.
    static CQuestData* TrackVisitQuest()
    {
        CQuestDef* pDef = CGameContentMgr::FindDef<CQuestDef>(kVisitQuest);
        if (pDef == nullptr)
            return nullptr;
        cJSON* pJson = pDef->Save();
        cJSON_DeleteItemFromObject(pJson, "priority");
        cJSON_AddNumberToObject(pJson, "priority", -100);
        (void)pDef->Load(pJson);
        cJSON_Delete(pJson);
        CQuestData* pQuest = Book().FindActiveQuest(kVisitQuest);
        if (pQuest == nullptr)
            pQuest = Book().ActivateQuest(pDef);
        Restart();
        return pQuest;
    }
    // Completes it as a visit of its screen does.
    static void VisitScreen()
    {
        const CVisitScreenQuestData::TVSQInitInfo visit(kVisitScreen);
        Book().UpdateQuests(10, &visit, false);
    }
    static constexpr int32_t kVisitQuest = 10015;
    static constexpr int kVisitScreen = 4;
    // The panel made again, as on the next start.
    static void Restart()
    {
        Panel()->Release();
        ASSERT_TRUE(Panel()->Init(CBaseSGBLayer::TSGBInitInfo()));
    }
};

// The header makes the icon; the panel follows the recommended quest, its button folds the panel out and back,
// and the open state is kept for the next start.
TEST_F(CRecommendedMissionIconGLTest, TheButtonTogglesThePanelAndItsStateSurvivesARestart)
{
    ASSERT_NE(Icon(), nullptr);
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NE(CQuestList::Recommended(), nullptr);
    EXPECT_EQ(Panel()->GetQuest(), CQuestList::Recommended());
    EXPECT_FALSE(Panel()->IsOpen());
    EXPECT_FALSE(Panel()->isVisible());

    Icon()->OnButton(nullptr, 0);
    EXPECT_TRUE(Panel()->IsOpen());
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_TRUE(Defaults().GetBool(CRecommendedMissionIconDetail::kOpenKey, false));
    Restart();
    EXPECT_TRUE(Panel()->IsOpen());
    EXPECT_TRUE(Panel()->isVisible());

    Icon()->OnButton(nullptr, 0);
    EXPECT_FALSE(Panel()->IsOpen());
    EXPECT_FALSE(Defaults().GetBool(CRecommendedMissionIconDetail::kOpenKey, true));
    Frames(30);
    EXPECT_FALSE(Panel()->isVisible());
    Restart();
    EXPECT_FALSE(Panel()->IsOpen());
}

// The progress line shows amount and target as they are for a plain count, as levels otherwise; an amount change
// redraws it.
TEST_F(CRecommendedMissionIconGLTest, TheProgressLineReadsPlainCountsOrLevels)
{
    CQuestData* pQuest = Panel() != nullptr ? Panel()->GetQuest() : nullptr;
    ASSERT_NE(pQuest, nullptr);
    SetAmount(*pQuest, 2);
    pQuest->OnProgress.Fire(pQuest);
    const std::string strTarget = std::to_string(pQuest->GetTarget());
    const std::string strExpected = pQuest->GetFirstDisplayFlag() ? "2 of " + strTarget : "Lvl 2 of Lvl " + strTarget;
    EXPECT_EQ(Text(Panel()->GetProgressText()), strExpected);
    ASSERT_NE(Panel()->GetRing(), nullptr);
    EXPECT_FLOAT_EQ(Panel()->GetRing()->getPercentage(), std::min(100.0f, QuestScreens::Percentage(*pQuest)));
}

// Completing the tracked quest moves the panel to the next recommended quest.
TEST_F(CRecommendedMissionIconGLTest, CompletingTheTrackedQuestMovesToTheNext)
{
    CQuestData* pFirst = TrackVisitQuest();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_EQ(Panel()->GetQuest(), pFirst);
    VisitScreen();
    ASSERT_EQ(pFirst->GetState(), CQuestData::kCompleted);
    CQuestData* pNext = CQuestList::Recommended();
    ASSERT_NE(pNext, nullptr);
    EXPECT_NE(pNext, pFirst);
    EXPECT_EQ(Panel()->GetQuest(), pNext);
}

// With no other quest to follow the panel keeps the completed one; collecting it frees the record, so the panel
// lets it go first and opens nothing afterwards.
TEST_F(CRecommendedMissionIconGLTest, ACollectedTrackedQuestIsDropped)
{
    CQuestData* pFirst = TrackVisitQuest();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_EQ(Panel()->GetQuest(), pFirst);
    // Every other quest reads as completed: none is left to recommend.
    for (const auto& [nCategory, quests] : Book().GetActiveQuests())
        for (CQuestData* pQuest : quests)
            if (pQuest != pFirst)
                pQuest->SetState(CQuestData::kCompleted);
    VisitScreen();
    ASSERT_EQ(pFirst->GetState(), CQuestData::kCompleted);
    ASSERT_EQ(CQuestList::Recommended(), nullptr);
    EXPECT_EQ(Panel()->GetQuest(), pFirst);
    Book().CollectQuest(pFirst);
    Settle();
    EXPECT_EQ(Panel()->GetQuest(), nullptr);
    Panel()->OpenQuest();
    Settle();
    EXPECT_EQ(TopAs<CQuestInfo>(), nullptr);
}

// A tap on the open panel opens the quest's popup as from the header.
TEST_F(CRecommendedMissionIconGLTest, ATapOnThePanelOpensTheQuestAsFromTheHeader)
{
    ASSERT_NE(Panel(), nullptr);
    CQuestData* pQuest = Panel()->GetQuest();
    ASSERT_NE(pQuest, nullptr);
    Icon()->Show(true);
    Icon()->OnButton(nullptr, 0);
    Frames(30);
    CLogCapture log;
    Panel()->OpenQuest();
    Settle();
    CQuestInfo* pInfo = TopAs<CQuestInfo>();
    ASSERT_NE(pInfo, nullptr);
    EXPECT_TRUE(log.Contains("INFO: screen: push CQuestInfo"));
    EXPECT_EQ(pInfo->GetQuest(), pQuest);
    EXPECT_TRUE(pInfo->IsFromHeader());
}
} // namespace
