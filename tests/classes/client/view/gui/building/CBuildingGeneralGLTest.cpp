#include "classes/client/view/gui/building/CBuildingGeneral.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/building/CBuildingList.h"
#include "classes/client/view/gui/building/CExchanger.h"
#include "classes/client/view/gui/building/CFanClub.h"
#include "classes/client/view/gui/building/CGiftShop.h"
#include "classes/client/view/gui/building/CMemberOffice.h"
#include "classes/client/view/gui/building/CShopList.h"
#include "classes/client/view/gui/building/CTaskList.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/CTaskSlot.h"
#include "classes/client/view/gui/playerbase/CPlayerBase.h"
#include "classes/client/view/gui/rewards/COpportunityPopup.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/team/CTeamLayer.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "tests/classes/client/system/TextsInLanguage.h"
#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
constexpr int32_t kResearchPlot = 7012;
constexpr int32_t kResearchBuilding = 402;
// Half an hour of research for 2,000 coins.
constexpr int32_t kResearchTask = 4026;
// An hour's accelerator for 5 gems.
constexpr int32_t kHourPack = 1031;
constexpr int32_t kHourAccelerator = 301;

// A fresh offline game in its city with a research building built, and its panel for a research task.
class CBuildingGeneralGLTest : public city_test::CCityGLTest
{
protected:
    void SetUp() override
    {
        CCityGLTest::SetUp();
        if (HasFatalFailure())
            return;
        CBuildingData* pRecord = CityData()->AddBuilding(kResearchPlot, kResearchBuilding, false);
        ASSERT_NE(nullptr, pRecord);
        pRecord->SetState(1);
        pRecord->LevelUp();
        m_pBuilding = CGameWorld::GetCity()->GetBuildingByDataId(pRecord->GetDataID());
        ASSERT_NE(nullptr, m_pBuilding);
        m_pTask = pRecord->GetTaskForDef(kResearchTask);
        ASSERT_NE(nullptr, m_pTask);
    }
    CBuildingGeneral* OpenTaskPanel()
    {
        CBuildingGeneral::TBGInitInifo panel;
        panel.building = m_pBuilding;
        panel.task = m_pTask;
        panel.plotId = kResearchPlot;
        panel.buildingDefId = kResearchBuilding;
        auto* pPanel = CityScreens::Push<CBuildingGeneral>(panel);
        Frames(30);
        return pPanel;
    }
    // The hour's accelerator may be offered for a video, and the next draw offers it.
    static void OfferAccelerators()
    {
        auto* pPack = CGameContentMgr::GetInstance()->GetDef<CShopPackDef>(kHourPack);
        ASSERT_NE(nullptr, pPack);
        cJSON* pJson = pPack->Save();
        cJSON_AddBoolToObject(pJson, "adAllowed", true);
        ASSERT_TRUE(pPack->Load(pJson));
        cJSON_Delete(pJson);
        for (uint32_t uSeed = 1;; ++uSeed)
        {
            CGameRandomizer probe;
            probe.SetState(uSeed);
            if (probe.GetRandomInt(0, 100) <= 0)
                return CGameRandomizer::GetInstance()->SetState(uSeed);
        }
    }
    static COpportunityPopup* Offer() { return dynamic_cast<COpportunityPopup*>(City()->GetTopLayer()); }

    CBuilding* m_pBuilding = nullptr;
    CTaskData* m_pTask = nullptr;
};

struct SOfferCase
{
    const char* name;
    // How the offer ends: paid with gems, closed, or removed unanswered.
    enum EAnswer
    {
        kPaid,
        kClosed,
        kRemoved
    } answer;
    // The coins are taken away while the offer is open, so the start fails.
    bool bStartFails;
    bool bRuns;
    int nTimeLeft;
    int nAcceleratorsHeld;
};

const SOfferCase kOfferCases[] = {
    {"PaidAcceleratesTheStartedTask", SOfferCase::kPaid, false, false, 0, 0},
    {"ClosedStartsWithoutAccelerator", SOfferCase::kClosed, false, true, 1800, 0},
    {"UnansweredStartsNothing", SOfferCase::kRemoved, false, false, 0, 0},
    {"AFailedStartKeepsTheAccelerator", SOfferCase::kPaid, true, false, 0, 1},
};

class CBuildingOfferGLTest : public CBuildingGeneralGLTest, public testing::WithParamInterface<SOfferCase>
{
};

// A plain start first offers an accelerator; the task starts once the offer is answered, and the accelerator goes
// to it only when the start is done.
TEST_P(CBuildingOfferGLTest, TheVideoOfferComesBeforeThePlainStart)
{
    const SOfferCase& c = GetParam();
    CBuildingGeneral* pPanel = OpenTaskPanel();
    ASSERT_NE(nullptr, pPanel);
    ASSERT_EQ(CBuildingGeneral::kTask, pPanel->GetMode());
    OfferAccelerators();
    const int32_t nCoins = Player()->GetCoins();
    pPanel->Act(false);
    Frames(30);
    COpportunityPopup* pOffer = Offer();
    ASSERT_NE(nullptr, pOffer);
    EXPECT_EQ(kHourPack, pOffer->GetPack()->GetID());
    EXPECT_FALSE(m_pTask->IsRunning());
    EXPECT_EQ(nCoins, Player()->GetCoins());
    if (c.bStartFails)
        Player()->AddCoins(-Player()->GetCoins());
    const int32_t nBeforeStart = RecordLookup::Now();
    if (c.answer == SOfferCase::kPaid)
        pOffer->OnPay();
    else if (c.answer == SOfferCase::kClosed)
        pOffer->OnClose();
    else
        (void)City()->RemoveLayer(pOffer);
    Frames(60);
    EXPECT_EQ(c.bRuns, m_pTask->IsRunning());
    if (c.bRuns)
    {
        // The task starts somewhere in those frames: its end lies within the clock's readings around them.
        const int32_t nEnd = m_pTask->GetEffectiveFinishTS();
        EXPECT_GE(nEnd, nBeforeStart + c.nTimeLeft);
        EXPECT_LE(nEnd, RecordLookup::Now() + c.nTimeLeft);
    }
    EXPECT_EQ(c.nAcceleratorsHeld, Player()->GetItemCountById(kHourAccelerator));
    // Paid or closed, a done start charges its coins; an unanswered offer charges nothing.
    const bool bCharged = c.answer != SOfferCase::kRemoved && !c.bStartFails;
    if (!c.bStartFails)
    {
        EXPECT_EQ(bCharged ? nCoins - 2000 : nCoins, Player()->GetCoins());
    }
    EXPECT_EQ(pPanel, City()->GetTopLayer());
}

INSTANTIATE_TEST_SUITE_P(Offers, CBuildingOfferGLTest, testing::ValuesIn(kOfferCases),
                         [](const testing::TestParamInfo<SOfferCase>& info) { return std::string(info.param.name); });
} // namespace

namespace
{
// A fresh offline game in its city, with buildings put up on free plots and built at level 1.
class CBuildingPagesGLTest : public city_test::CCityGLTest
{
protected:
    CBuilding* Build(int32_t nDefId) { return BuildOnFreePlot(nDefId, 1, &m_nPlot); }
    static CSceneLayer* Page(CBuildingLayer* pScreen, int nTab)
    {
        const auto& pages = pScreen->GetTabsContainer()->GetPages();
        return nTab < static_cast<int>(pages.size()) ? pages[nTab] : nullptr;
    }
    static std::string Text(CShadowLabel* pLabel)
    {
        return pLabel != nullptr && pLabel->GetMainLabel() != nullptr ? pLabel->GetMainLabel()->getString() : "";
    }
    std::vector<std::string> LinesOf(const std::string& strStart) const { return LinesWith(strStart); }
    // The building screen of the building, on its panel; null when either is missing.
    CBuildingGeneral* OpenPanel(CBuilding* pBuilding)
    {
        m_pScreen = pBuilding != nullptr ? CBuildingLayer::Show(pBuilding, m_nPlot) : nullptr;
        if (m_pScreen == nullptr)
            return nullptr;
        Frames(30);
        return dynamic_cast<CBuildingGeneral*>(Page(m_pScreen, 0));
    }

    int32_t m_nPlot = -1;
    CBuildingLayer* m_pScreen = nullptr;
};

struct SPageCase
{
    const char* name;
    int32_t nBuilding;
    // Whether the second tab holds the page the building's kind asks for.
    std::function<bool(CSceneLayer*)> isPage;
};

template <class T> std::function<bool(CSceneLayer*)> PageIs()
{
    return [](CSceneLayer* pPage) { return dynamic_cast<T*>(pPage) != nullptr; };
}

const SPageCase kPageCases[] = {
    {"Management", 401, PageIs<CTeamLayer>()},      {"Research", 402, PageIs<CTaskList>()},
    {"Training", 403, PageIs<CBuildingList>()},     {"PlayerMarket", 404, PageIs<CPlayerBase>()},
    {"FanClub", 405, PageIs<CFanClub>()},           {"Shops", 406, PageIs<CShopList>()},
    {"Laboratory", 407, PageIs<CTaskList>()},       {"Museum", 409, PageIs<CTaskList>()},
    {"MemberOffice", 410, PageIs<CMemberOffice>()}, {"GiftShop", 411, PageIs<CGiftShop>()},
    {"Exchanger", 412, PageIs<CExchanger>()},
};

class CBuildingPageGLTest : public CBuildingPagesGLTest, public testing::WithParamInterface<SPageCase>
{
};

// The second tab of a building holds the page of its kind.
TEST_P(CBuildingPageGLTest, TheSecondTabHoldsThePageOfTheBuildingsKind)
{
    const SPageCase& c = GetParam();
    CBuilding* pBuilding = Build(c.nBuilding);
    ASSERT_NE(nullptr, pBuilding);
    m_log.Clear();
    CBuildingLayer* pScreen = CBuildingLayer::Show(pBuilding, m_nPlot);
    ASSERT_NE(nullptr, pScreen);
    Frames(30);
    EXPECT_NE(nullptr, dynamic_cast<CBuildingGeneral*>(Page(pScreen, 0)));
    CSceneLayer* pPage = Page(pScreen, 1);
    ASSERT_NE(nullptr, pPage);
    EXPECT_TRUE(c.isPage(pPage));
    EXPECT_TRUE(LinesOf("screen: stand-in").empty());
    pScreen->SelectTab(1);
    Frames(30);
    EXPECT_TRUE(pPage->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Kinds, CBuildingPageGLTest, testing::ValuesIn(kPageCases),
                         [](const testing::TestParamInfo<SPageCase>& info) { return std::string(info.param.name); });

struct SContentCase
{
    const char* name;
    int32_t nBuilding;
    // Task rows for a task list; for an authored page, the texts it shows (a title and a row each).
    int nTaskRows;
    int nTexts;
};

const SContentCase kContentCases[] = {
    {"Laboratory", 407, 2, 0}, {"Museum", 409, 2, 0},    {"MemberOffice", 410, 0, 4},
    {"GiftShop", 411, 0, 4},   {"Exchanger", 412, 0, 4},
};

class CBuildingContentGLTest : public CBuildingPagesGLTest, public testing::WithParamInterface<SContentCase>
{
};

// The second tab shows what the building offers: the tasks of a laboratory or museum, the texts and pictures of an
// authored page, all of it on the screen; an authored page's texts whole and on their panels in every language.
TEST_P(CBuildingContentGLTest, TheSecondTabShowsItsContentOnTheScreen)
{
    const SContentCase& c = GetParam();
    CBuilding* pBuilding = Build(c.nBuilding);
    ASSERT_NE(nullptr, pBuilding);
    for (const TextsInLanguage::SLanguage& language : TextsInLanguage::kLanguages)
    {
        SCOPED_TRACE(language.szName);
        TextsInLanguage::CTextsIn texts(language.nSystemCode);
        ASSERT_TRUE(texts.Show());
        CBuildingLayer* pScreen = CBuildingLayer::Show(pBuilding, m_nPlot);
        ASSERT_NE(nullptr, pScreen);
        pScreen->SelectTab(1);
        Frames(60);
        CSceneLayer* pPage = Page(pScreen, 1);
        ASSERT_NE(nullptr, pPage);
        auto* pTasks = dynamic_cast<CTaskList*>(pPage);
        EXPECT_EQ(pTasks != nullptr ? pTasks->GetList()->GetList()->GetSlotCount() : 0, c.nTaskRows);
        int nTexts = 0;
        NodeBounds::ForEachShownText(
            pPage,
            [&](sg2d::SGNode* pLabel)
            {
                const std::string strText = dynamic_cast<sg2d::SGLabelProtocol*>(pLabel)->getString();
                const NodeBounds::SBox box = NodeBounds::BoxOf(pLabel);
                EXPECT_TRUE(box.Inside(NodeBounds::ScreenBox())) << strText;
                auto* pShadow = dynamic_cast<CShadowLabel*>(pLabel->getParent());
                // A shadowed text is two labels: the page's own texts are counted and checked once, by their main
                // label.
                if (pTasks != nullptr || pShadow == nullptr || pShadow->GetMainLabel() != pLabel)
                    return;
                ++nTexts;
                EXPECT_EQ(strText.find("##"), std::string::npos) << strText;
                EXPECT_TRUE(box.Inside(NodeBounds::PanelUnder(pPage, box))) << strText;
                EXPECT_TRUE(NodeBounds::ShowsWholeText(pShadow->GetMainLabel())) << strText;
            });
        if (pTasks == nullptr)
        {
            EXPECT_EQ(nTexts, c.nTexts);
        }
        const NodeBounds::SBox drawn = NodeBounds::DrawnBox(pPage);
        EXPECT_FALSE(drawn.IsEmpty());
        EXPECT_TRUE(drawn.Inside(NodeBounds::ScreenBox())) << drawn;
        City()->PopToFirstLayer();
        Frames(30);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CBuildingContentGLTest, testing::ValuesIn(kContentCases),
                         [](const testing::TestParamInfo<SContentCase>& info) { return std::string(info.param.name); });

// The fan club's page counts the player's members and fans.
TEST_F(CBuildingPagesGLTest, TheFanClubCountsMembersAndFans)
{
    CBuilding* pClub = Build(405);
    ASSERT_NE(nullptr, pClub);
    Player()->ChangeResource(CGamePlayerData::kFans, 120 - Player()->GetFans());
    Player()->ChangeResource(CGamePlayerData::kMembers, 30 - Player()->GetMembers());
    CBuildingLayer* pScreen = CBuildingLayer::Show(pClub, m_nPlot);
    ASSERT_NE(nullptr, pScreen);
    Frames(30);
    auto* pPage = dynamic_cast<CFanClub*>(Page(pScreen, 1));
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ("30", Text(pPage->GetMembersValue()));
    EXPECT_EQ("120", Text(pPage->GetFansValue()));
}

// Demolishing asks first; the second button demolishes and goes back to the city, the first keeps the building.
TEST_F(CBuildingPagesGLTest, DemolishingAsksFirstAndGoesBackToTheCity)
{
    for (bool bConfirm : {false, true})
    {
        // The museum may be demolished; its demolition is a task of its own.
        CBuilding* pMuseum = Build(409);
        ASSERT_NE(nullptr, pMuseum);
        const CTaskData* pDemolition = pMuseum->GetBuildingData()->FindTaskOfType(1);
        ASSERT_NE(nullptr, pDemolition);
        CBuildingGeneral* pPanel = OpenPanel(pMuseum);
        ASSERT_NE(nullptr, pPanel);
        pPanel->OnDemolish();
        Frames(30);
        auto* pConfirm = dynamic_cast<CConfirmationPopup*>(City()->GetTopLayer());
        ASSERT_NE(nullptr, pConfirm);
        EXPECT_EQ("##IDS_DERRIBO_SEGURO##", Text(pConfirm->GetText()));
        if (bConfirm)
            pConfirm->OnCancel();
        else
            pConfirm->OnAccept();
        Frames(60);
        EXPECT_EQ(bConfirm, pDemolition->IsRunning()) << bConfirm;
        EXPECT_EQ(bConfirm, IsCityIdle()) << bConfirm;
        City()->PopToFirstLayer();
        Frames(60);
    }
}

// A building running a task is not demolished: one popup says why, nothing else opens.
TEST_F(CBuildingPagesGLTest, ABuildingRunningATaskRefusesDemolition)
{
    CBuilding* pCentre = Build(402);
    ASSERT_NE(nullptr, pCentre);
    CTaskData* pTask = pCentre->GetBuildingData()->GetTaskForDef(kResearchTask);
    ASSERT_NE(nullptr, pTask);
    ASSERT_TRUE(CityData()->GetTaskMgrData()->StartTask(pTask, new CTaskData::TStartInfo(pTask->GetDataID(), false)));
    CBuildingGeneral* pPanel = OpenPanel(pCentre);
    ASSERT_NE(nullptr, pPanel);
    for (auto demolish : {&CBuildingGeneral::OnDemolish, &CBuildingGeneral::OnDemolishWithItem})
    {
        m_log.Clear();
        (pPanel->*demolish)(nullptr, 0);
        Frames(30);
        auto* pRefusal = dynamic_cast<CBasicPopup*>(City()->GetTopLayer());
        ASSERT_NE(nullptr, pRefusal);
        EXPECT_EQ(nullptr, dynamic_cast<CConfirmationPopup*>(pRefusal));
        EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CBasicPopup"}, LinesOf("screen: push"));
        City()->PopToLayer(m_pScreen);
        Frames(30);
    }
    EXPECT_TRUE(CityData()->GetBuildings().count(pCentre->GetBuildingData()->GetDataID()) != 0);
}

// Demolishing with the demolition item when none is held offers the item instead of asking.
TEST_F(CBuildingPagesGLTest, DemolishingWithoutTheItemOffersIt)
{
    CBuildingGeneral* pPanel = OpenPanel(Build(407));
    ASSERT_NE(nullptr, pPanel);
    m_log.Clear();
    pPanel->OnDemolishWithItem();
    Frames(30);
    EXPECT_NE(nullptr, dynamic_cast<CListPopUp*>(City()->GetTopLayer()));
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CListPopUp"}, LinesOf("screen: push"));
}
} // namespace

namespace
{
// A shop's list may offer a task its building holds no record of: the row shows the definition's title and summary
// and cannot be used.
TEST_F(CBuildingPagesGLTest, ATaskRowWithoutItsRecordShowsTheDefinitionAndCannotBeUsed)
{
    CBuilding* pCentre = Build(402);
    ASSERT_NE(nullptr, pCentre);
    // The shops' task, which the research building does not hold.
    const CTaskDef* pShopTask = CGameContentMgr::FindDef<CTaskDef>(4031);
    ASSERT_NE(nullptr, pShopTask);
    ASSERT_EQ(nullptr, pCentre->GetBuildingData()->GetTaskForDef(4031));
    auto* pRow = GetOrCreateLayer<CTaskSlot>(CGameViewDirector::Get(), nullptr);
    ASSERT_NE(nullptr, pRow);
    CTaskSlot::TSlotInitInfo info;
    info.task = pShopTask;
    info.building = pCentre;
    info.positionValue = m_nPlot;
    m_log.Clear();
    ASSERT_TRUE(pRow->Init(info));
    Layer()->addChild(pRow);
    EXPECT_TRUE(m_log.Contains("WARN: CTaskSlot::FillTask(): the building holds no task 4031: the row cannot be used"));
    EXPECT_EQ(nullptr, pRow->GetTask());
    EXPECT_FALSE(pRow->IsSelectable());
    IGameLocalization& texts = IGameLocalization::Get();
    EXPECT_EQ(texts.Localize(pShopTask->GetTitle()), Text(pRow->GetTitle()));
    EXPECT_EQ(texts.Localize(pShopTask->GetSummary()), Text(pRow->GetDescription()));
    // A tap opens nothing.
    m_log.Clear();
    pRow->OnTapped();
    Frames(30);
    EXPECT_TRUE(LinesOf("screen: push").empty());
    EXPECT_TRUE(IsCityIdle());
    pRow->Release();
    pRow->removeFromParentAndCleanup(true);
}
} // namespace
