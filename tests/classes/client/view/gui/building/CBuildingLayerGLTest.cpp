#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CBuildingGeneral.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CFooterHeader.h"
#include "classes/client/view/gui/building/CFooterNode.h"
#include "classes/client/view/gui/building/CPowerupsPopup.h"
#include "classes/client/view/gui/building/CTaskList.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/buttons/CPremiumButton.h"
#include "classes/client/view/gui/city/CBuyResourcesPopUp.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/CBuildingImageContainer.h"
#include "classes/client/view/gui/kit/CLevelIcon.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/kit/CResourceSlot.h"
#include "classes/client/view/gui/kit/CTaskSlot.h"
#include "classes/client/view/gui/league/CChallengeStadiumSlot.h"
#include "classes/client/view/gui/league/CDuelSlot.h"
#include "classes/client/view/gui/league/CLeagueSlot.h"
#include "classes/client/view/gui/league/CStadiumLayer.h"
#include "classes/client/view/gui/scenes/CScreenOpeners.h"
#include "classes/client/view/gui/scenes/CScriptLineHandler.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGTouchScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "tests/classes/client/system/TextsInLanguage.h"
#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
constexpr int32_t kStadiumPlot = 7011;

// A fresh offline game in its city: the stadium at level 1 on its plot, a level-1 player with 5,000 coins.
class CBuildingLayerGLTest : public city_test::CCityGLTest
{
protected:
    void SetUp() override
    {
        CCityGLTest::SetUp();
        // The server clock from here on moves only when the test says so.
        ms_nNow = static_cast<int32_t>(std::time(nullptr));
        KeloServer::CKeloServer::SetLocalClock([]() -> int64_t { return ms_nNow; });
    }
    void TearDown() override
    {
        KeloServer::CKeloServer::SetLocalClock(nullptr);
        CCityGLTest::TearDown();
    }
    // Seconds on the server clock, a frame for each tick.
    void Seconds(int nSeconds)
    {
        for (int i = 0; i < nSeconds; ++i)
        {
            ++ms_nNow;
            Frames(60);
        }
    }
    void Play(const std::string& strScript, unsigned int uMaxFrames = 600)
    {
        sg2d::SGTouchScript script;
        CScriptLineHandler handler;
        std::string strError;
        ASSERT_TRUE(script.parse(strScript, strError)) << strError;
        for (unsigned int uFrame = 1; uFrame <= uMaxFrames && !script.isFinished(); ++uFrame)
        {
            script.deliver(uFrame, sg2d::SGDirector::sharedDirector()->getOpenGLView(), true, &handler);
            Frames(1);
        }
        EXPECT_TRUE(LinesWith("script: ").empty()) << LinesWith("script: ").front();
    }
    static CBuildingLayer* Screen() { return dynamic_cast<CBuildingLayer*>(City()->GetTopLayer()); }
    static CSceneLayer* Page(int nTab)
    {
        CBuildingLayer* pScreen = Screen();
        if (pScreen == nullptr || pScreen->GetTabsContainer() == nullptr)
            return nullptr;
        const std::vector<CSceneLayer*>& pages = pScreen->GetTabsContainer()->GetPages();
        return nTab < static_cast<int>(pages.size()) ? pages[nTab] : nullptr;
    }
    static std::string Text(CShadowLabel* pLabel)
    {
        return pLabel != nullptr && pLabel->GetMainLabel() != nullptr ? pLabel->GetMainLabel()->getString() : "";
    }
    static inline int32_t ms_nNow = 0;

    // The rows of a list as the screen shows them, from the top.
    static std::vector<CBaseSGBSlot*> Rows(CGenericScrollList* pList)
    {
        std::vector<CBaseSGBSlot*> rows;
        for (int i = 0; pList != nullptr && i < pList->GetList()->GetSlotCount(); ++i)
            rows.push_back(pList->GetList()->GetSlot(i));
        std::stable_sort(rows.begin(), rows.end(),
                         [](CBaseSGBSlot* pA, CBaseSGBSlot* pB) { return pA->getPositionY() > pB->getPositionY(); });
        return rows;
    }
    static std::string HeaderName()
    {
        CHeaderCompMain* pHeader = City()->GetHeader();
        return pHeader != nullptr ? Text(pHeader->GetCityNameLabel()) : "";
    }
};

TEST_F(CBuildingLayerGLTest, TheStadiumsPanelShowsItsFiguresAndWhatTheNextLevelNeeds)
{
    Play("1 wait CCityLayer\n+2 tap stadium\n+30 wait CBuildingLayer\n");
    ASSERT_NE(nullptr, Screen());
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CBuildingLayer"}, LinesWith("screen: push CB"));
    // The stadium's page is the competitions' list: challenge, duel and league rows, the league one offering the
    // sign-in to a player without a league.
    EXPECT_TRUE(LinesWith("screen: stand-in").empty());
    EXPECT_EQ(0, Screen()->GetTabsHeader()->GetSelectedTab());
    auto* pStadium = dynamic_cast<CStadiumLayer*>(Page(1));
    ASSERT_NE(nullptr, pStadium);
    const std::vector<CBaseSGBSlot*> competitions = Rows(pStadium->GetList());
    ASSERT_EQ(3u, competitions.size());
    EXPECT_NE(nullptr, dynamic_cast<CChallengeStadiumSlot*>(competitions[0]));
    EXPECT_NE(nullptr, dynamic_cast<CDuelSlot*>(competitions[1]));
    auto* pLeague = dynamic_cast<CLeagueSlot*>(competitions[2]);
    ASSERT_NE(nullptr, pLeague);
    EXPECT_FALSE(pLeague->IsEnrolledView());
    auto* pPanel = dynamic_cast<CBuildingGeneral*>(Page(0));
    ASSERT_NE(nullptr, pPanel);
    EXPECT_EQ(CBuildingGeneral::kBuilding, pPanel->GetMode());
    EXPECT_EQ(GameUtils::FormatNumber(7500, 0), Text(pPanel->GetCapacityValue()));
    // Own level 1 of 1, coins 1,000 of 5,000 and prestige 10 of 10 in green, player level 3 of 1 in red.
    std::vector<std::string> amounts;
    std::vector<bool> met;
    for (CBaseSGBSlot* pRow : Rows(pPanel->GetRequirements()->GetList()))
    {
        auto* pResource = dynamic_cast<CResourceSlot*>(pRow);
        ASSERT_NE(nullptr, pResource);
        amounts.push_back(Text(pResource->GetNeedLabel()) + " " + Text(pResource->GetHaveLabel()));
        const sg2d::sgColor3B colour = pResource->GetHaveLabel()->getColor();
        met.push_back(colour.g > colour.r);
    }
    ASSERT_EQ(4u, amounts.size());
    EXPECT_EQ(GameUtils::FormatNumber(1000, 0) + " " + GameUtils::FormatNumber(5000, 0), amounts[1]);
    EXPECT_EQ("10 10", amounts[2]);
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), met);
    EXPECT_EQ("##IDS_TASK_BLK##", Text(pPanel->GetRequirements()->GetWarningLabel()));
    EXPECT_FALSE(pPanel->GetUpgradeButton()->GetButton()->GetControlButton()->isEnabled());
    const CTaskDef* pUpgrade = pPanel->GetTaskDef();
    ASSERT_NE(nullptr, pUpgrade);
    EXPECT_EQ(std::to_string(pUpgrade->GetCosts(pPanel->GetLevel()).nPremium),
              Text(pPanel->GetPremiumButton()->GetPriceLabel()));
}

TEST_F(CBuildingLayerGLTest, APremiumUpgradeWaitsOverTheCityAndRaisesTheStadium)
{
    const int32_t nGems = Player()->GetPremium();
    Play("1 wait CCityLayer\n+2 tap stadium\n+30 wait CBuildingLayer\n");
    auto* pPanel = dynamic_cast<CBuildingGeneral*>(Page(0));
    ASSERT_NE(nullptr, pPanel);
    const int32_t nPrice = pPanel->GetTaskDef()->GetCosts(pPanel->GetLevel()).nPremium;
    m_log.Clear();
    Play("1 tap premiumBtn\n");
    Frames(30);
    EXPECT_NE(nullptr, dynamic_cast<CWaitPopup*>(City()->GetTopLayer()));
    // The upgrade paid with gems ends after its two seconds.
    Seconds(3);
    EXPECT_TRUE(IsCityIdle());
    EXPECT_EQ((std::vector<std::string>{"INFO: screen: pop CBuildingLayer", "INFO: screen: push CWaitPopup",
                                        "INFO: screen: pop CWaitPopup"}),
              LinesWith("screen:"));
    CBuilding* pStadium = Plot(kStadiumPlot)->GetBuilding();
    ASSERT_NE(nullptr, pStadium);
    EXPECT_EQ(2, pStadium->GetBuildingData()->GetLevel());
    EXPECT_EQ(nGems - nPrice, Player()->GetPremium());
}

// The wait popup of a premium upgrade closes itself when the stadium is ready, after the panel that opened it has
// gone; a popup asked for meanwhile waits behind it and is shown then.
TEST_F(CBuildingLayerGLTest, ThePremiumWaitClosesItselfAndAPopupAskedMeanwhileFollows)
{
    Play("1 wait CCityLayer\n+2 tap stadium\n+30 wait CBuildingLayer\n");
    ASSERT_NE(nullptr, Page(0));
    Play("1 tap premiumBtn\n");
    Frames(30);
    CSceneLayer* pWait = City()->GetTopLayer();
    ASSERT_NE(nullptr, dynamic_cast<CWaitPopup*>(pWait));
    CBasicPopup::TBPInitInfo notice;
    notice.title = "##IDS_WARNING_HEADER##";
    CKeloLatentResult* pShown = CBasicPopup::Show(notice);
    ASSERT_EQ(CKeloLatentObject::STATE_PENDING, pShown->GetState());
    Frames(30);
    EXPECT_EQ(pWait, City()->GetTopLayer());
    m_log.Clear();
    Seconds(3);
    EXPECT_EQ((std::vector<std::string>{"INFO: screen: pop CWaitPopup", "INFO: screen: push CBasicPopup"}),
              LinesWith("screen:"));
    EXPECT_FALSE(City()->IsInStack(pWait));
    EXPECT_NE(nullptr, dynamic_cast<CBasicPopup*>(City()->GetTopLayer()));
    EXPECT_EQ(2, Plot(kStadiumPlot)->GetBuilding()->GetBuildingData()->GetLevel());
}

// Where a node is drawn on the screen: its box from its origin over its content size.
struct SBox
{
    float fLeft, fBottom, fRight, fTop;
};
SBox WorldBox(sg2d::SGNode* pNode)
{
    const sg2d::SGSize size = pNode->getContentSize();
    const sg2d::SGPoint a = pNode->convertToWorldSpace(sg2d::SGPoint(0, 0));
    const sg2d::SGPoint b = pNode->convertToWorldSpace(sg2d::SGPoint(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The own-level row holds the building's badge inside the row, its number shown and its name plate left out; the
// premium button's caption ends before its price, which ends inside the button.
TEST_F(CBuildingLayerGLTest, TheLevelBadgeAndThePremiumPriceStayInTheirPlaces)
{
    Play("1 wait CCityLayer\n+2 tap stadium\n+30 wait CBuildingLayer\n");
    auto* pPanel = dynamic_cast<CBuildingGeneral*>(Page(0));
    ASSERT_NE(nullptr, pPanel);
    const std::vector<CBaseSGBSlot*> rows = Rows(pPanel->GetRequirements()->GetList());
    ASSERT_FALSE(rows.empty());
    auto* pRow = dynamic_cast<CResourceSlot*>(rows.front());
    ASSERT_NE(nullptr, pRow);
    ASSERT_NE(nullptr, pRow->GetIconContainer()->getChildren());
    auto* pBadge = dynamic_cast<CLevelIcon*>(pRow->GetIconContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, pBadge);
    EXPECT_EQ("1", Text(pBadge->GetLevelLabel()));
    EXPECT_FALSE(pBadge->GetNameNode()->isVisible());
    const SBox row = WorldBox(pRow);
    const SBox shield = WorldBox(pBadge->GetShield());
    EXPECT_GE(shield.fBottom, row.fBottom);
    EXPECT_LE(shield.fTop, row.fTop);
    EXPECT_GE(shield.fLeft, row.fLeft);
    EXPECT_LE(shield.fRight, WorldBox(pRow->GetTypeLabel()).fLeft);

    CPremiumButton* pPremium = pPanel->GetPremiumButton();
    const SBox caption = WorldBox(pPremium->GetMainLabel());
    const SBox price = WorldBox(pPremium->GetPriceLabel());
    const SBox button = WorldBox(pPremium->GetButton()->GetControlButton());
    EXPECT_LE(caption.fRight, price.fLeft);
    EXPECT_GE(caption.fLeft, button.fLeft);
    EXPECT_LE(price.fRight, button.fRight);
}

TEST_F(CBuildingLayerGLTest, AnEmptyPlotListsTheConstructionsLockedBelowTheirLevel)
{
    Play("1 wait CCityLayer\n+2 tap slot0\n+30 wait CBuildingLayer\n");
    ASSERT_NE(nullptr, Screen());
    EXPECT_EQ(nullptr, Screen()->GetBuilding());
    EXPECT_EQ(1, Screen()->GetTabsHeader()->GetSelectedTab());
    auto* pList = dynamic_cast<CTaskList*>(Page(1));
    ASSERT_NE(nullptr, pList);
    std::vector<int32_t> buildings;
    for (CBaseSGBSlot* pRow : Rows(pList->GetList()))
    {
        auto* pTask = dynamic_cast<CTaskSlot*>(pRow);
        ASSERT_NE(nullptr, pTask);
        ASSERT_NE(nullptr, pTask->GetTaskDef());
        EXPECT_TRUE(pTask->GetLockIcon()->isVisible()) << pTask->GetTaskDef()->GetID();
        buildings.push_back(pTask->GetTaskDef()->GetBuildingID());
    }
    // From the top, by the player level that unlocks them (2 to 13); the built stadium and the disabled office are
    // left out.
    EXPECT_EQ((std::vector<int32_t>{401, 402, 403, 404, 405, 406, 407, 409, 410, 411, 412}), buildings);
}

// An empty plot's first place has neither a title nor a page: it is not offered as a tab (a tap there would leave a
// blank screen), and the constructions' tab stands titled and selected. A building opened next shows both tabs again.
TEST_F(CBuildingLayerGLTest, AnEmptyPlotOffersNoUntitledTab)
{
    Play("1 wait CCityLayer\n+2 tap slot0\n+30 wait CBuildingLayer\n");
    ASSERT_NE(nullptr, Screen());
    CHeaderCompTabs* pTabs = Screen()->GetTabsHeader();
    ASSERT_NE(nullptr, pTabs->GetTabButton(0));
    ASSERT_NE(nullptr, pTabs->GetTabButton(1));
    EXPECT_FALSE(pTabs->GetTabButton(0)->isVisible(true));
    EXPECT_TRUE(pTabs->GetTabButton(1)->isVisible(true));
    EXPECT_EQ(GameUtils::Localize("##IDS_BT_BUILDINGS##"), pTabs->GetTabButton(1)->GetTitle());
    EXPECT_EQ(1, pTabs->GetSelectedTab());
    City()->PopToFirstLayer();
    Frames(60);

    Play("1 wait CCityLayer\n+2 tap stadium\n+30 wait CBuildingLayer\n");
    ASSERT_NE(nullptr, Screen());
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_NE(nullptr, Screen()->GetTabsHeader()->GetTabButton(i)) << i;
        EXPECT_TRUE(Screen()->GetTabsHeader()->GetTabButton(i)->isVisible(true)) << i;
    }
    EXPECT_EQ(GameUtils::Localize("##IDS_WTT_GENERAL##"), Screen()->GetTabsHeader()->GetTabButton(0)->GetTitle());
}

// An empty plot's one tab stands in the bar's first place (not alone on the right half of an empty bar), its title
// on it, in every language; a building's screen opened next has its two tabs side by side again.
TEST_F(CBuildingLayerGLTest, AnEmptyPlotsOneTabStandsFirstOnTheBar)
{
    const float fMiddle = NodeBounds::ScreenBox().fRight / 2;
    for (const TextsInLanguage::SLanguage& language : TextsInLanguage::kLanguages)
    {
        SCOPED_TRACE(language.szName);
        TextsInLanguage::CTextsIn texts(language.nSystemCode);
        ASSERT_TRUE(texts.Show());
        Play("1 wait CCityLayer\n+2 tap slot0\n+30 wait CBuildingLayer\n");
        ASSERT_NE(nullptr, Screen());
        CCustomButton* pTab = Screen()->GetTabsHeader()->GetTabButton(1);
        ASSERT_NE(nullptr, pTab);
        const NodeBounds::SBox tab = NodeBounds::BoxOf(pTab->GetControlButton());
        EXPECT_TRUE(tab.Inside({0, 0, fMiddle, NodeBounds::ScreenBox().fTop})) << tab;
        const NodeBounds::SBox title = NodeBounds::TextBox(pTab->GetTitleLabel());
        EXPECT_FALSE(title.IsEmpty());
        EXPECT_TRUE(title.Inside(tab)) << pTab->GetTitle() << " " << title << " on " << tab;
        EXPECT_EQ(1, Screen()->GetTabsHeader()->GetSelectedTab());
        City()->PopToFirstLayer();
        Frames(60);
    }

    Play("1 wait CCityLayer\n+2 tap stadium\n+30 wait CBuildingLayer\n");
    ASSERT_NE(nullptr, Screen());
    CHeaderCompTabs* pTabs = Screen()->GetTabsHeader();
    const NodeBounds::SBox first = NodeBounds::BoxOf(pTabs->GetTabButton(0)->GetControlButton());
    const NodeBounds::SBox second = NodeBounds::BoxOf(pTabs->GetTabButton(1)->GetControlButton());
    EXPECT_LE(first.fRight, fMiddle + 0.5f) << first;
    EXPECT_GE(second.fLeft, fMiddle - 0.5f) << second;
}

TEST_F(CBuildingLayerGLTest, TheHeaderNamesTheBuildingAndTheClubAgainBackInTheCity)
{
    const std::string strClub = HeaderName();
    Play("1 wait CCityLayer\n+2 tap stadium\n+30 wait CBuildingLayer\n");
    ASSERT_NE(nullptr, Screen());
    EXPECT_EQ(Screen()->GetBuilding()->GetDisplayName(), HeaderName());
    City()->PopToFirstLayer();
    Frames(60);
    ASSERT_TRUE(IsCityIdle());
    EXPECT_EQ(strClub, HeaderName());
}
} // namespace

namespace
{
struct SFinishCase
{
    const char* name;
    int nSecondsLeft;
    int nPrice;
};

// The shipped accelerators take 300, 3,600 and 28,800 seconds off for 1, 5 and 20 gems.
const SFinishCase kFinishCases[] = {
    {"OneSecondCostsOneGem", 1, 1},
    {"ThePackThatFitsTheTimeIsTakenAsOftenAsNeeded", 1000, 4},
    {"AnHourPackTwice", 5000, 10},
    {"TheLongestPackTwice", 30000, 40},
};

TEST_F(CBuildingLayerGLTest, FinishingATaskAtOnceCostsTheAcceleratorsThatCoverItsTime)
{
    const std::vector<const CShopPackDef*> packs = CListPopUp::PricingPacks();
    ASSERT_EQ(3u, packs.size());
    for (const SFinishCase& c : kFinishCases)
        EXPECT_EQ(c.nPrice, CListPopUp::FinishPrice(packs, c.nSecondsLeft)) << c.name;
    EXPECT_EQ(0, CListPopUp::FinishPrice({}, 1000));
}

TEST_F(CBuildingLayerGLTest, MissingResourcesCostTheirSumRoundedUpOnce)
{
    // 750 coins at 0.01 and 150 members at 0.1: 22.5 gems, paid as 23.
    const std::map<int32_t, int32_t> missing = {{100, 750}, {104, 150}};
    EXPECT_FLOAT_EQ(22.5f, CBuyResourcesPopUp::TotalPrice(missing));
}
} // namespace

namespace
{
TEST_F(CBuildingLayerGLTest, APanelForABuildingTheContentDoesNotKnowIsNotShown)
{
    CBuildingGeneral::TBGInitInifo panel;
    panel.plotId = 600;
    panel.buildingDefId = 99999;
    m_log.Clear();
    EXPECT_EQ(nullptr, CityScreens::Push<CBuildingGeneral>(panel));
    EXPECT_EQ((std::vector<std::string>{
                  "WARN: CBuildingGeneral::Init(): building definition 99999 has no definition: no panel",
                  "WARN: CityScreens::Push(): CBuildingGeneral did not initialise"}),
              m_log.Lines());
    Frames(5);
    EXPECT_TRUE(IsCityIdle());
}

// Every button's screen is built: a name the registry has no layout for is refused with its log lines, never as a
// stand-in.
TEST_F(CBuildingLayerGLTest, AScreenWhoseLayoutCannotBeHadIsRefusedWithItsLogLines)
{
    m_log.Clear();
    EXPECT_EQ(nullptr, CityScreens::Push("noSuchScreen", "CNoSuchScreen", CBaseSGBLayer::TSGBInitInfo()));
    EXPECT_EQ((std::vector<std::string>{"WARN: GetOrCreateLayer(): noSuchScreen has no layout of its own",
                                        "WARN: CityScreens::Push(): CNoSuchScreen cannot be opened"}),
              m_log.Lines());
    Frames(5);
    EXPECT_TRUE(IsCityIdle());
}

TEST_F(CBuildingLayerGLTest, PowerUpsNoPackSellsAreLeftOutWithALogLine)
{
    for (int32_t nPowerup : {312, 321, 323, 331})
    {
        const CPowerupDef* pPowerup = CGameContentMgr::FindDef<CPowerupDef>(nPowerup);
        ASSERT_NE(nullptr, pPowerup) << nPowerup;
        m_log.Clear();
        const auto sold = BuildingScreens::SoldPowerups(pPowerup->GetModifierDef(), true);
        for (const auto& [pSold, pPack] : sold)
        {
            EXPECT_NE(pPowerup, pSold);
            EXPECT_NE(nullptr, pPack);
        }
        EXPECT_TRUE(m_log.Contains("WARN: BuildingScreens::SoldPowerups(): no pack sells power-up " +
                                   std::to_string(nPowerup) + ": left out"))
            << nPowerup;
    }
}
} // namespace

namespace
{
class CMissingCoinsGLTest : public CBuildingLayerGLTest
{
protected:
    // The stadium's panel 500 coins short of the upgrade's 1,000, and the popup that buys them for 5 gems.
    CBuyResourcesPopUp* OpenMissingCoins()
    {
        Play("1 wait CCityLayer\n+2 tap stadium\n+30 wait CBuildingLayer\n");
        auto* pPanel = dynamic_cast<CBuildingGeneral*>(Page(0));
        if (pPanel == nullptr)
            return nullptr;
        Player()->AddCoins(500 - Player()->GetCoins());
        pPanel->Refresh(true);
        EXPECT_EQ((std::map<int32_t, int32_t>{{100, 500}}), pPanel->GetRequirements()->GetMissing());
        m_pAnswer = CBuyResourcesPopUp::Show(pPanel->GetRequirements());
        Frames(30);
        auto* pPopup = dynamic_cast<CBuyResourcesPopUp*>(City()->GetTopLayer());
        EXPECT_NE(nullptr, pPopup);
        EXPECT_EQ(5, pPopup != nullptr ? pPopup->GetPrice() : 0);
        return pPopup;
    }
    static CErrorPopup* ErrorPopup()
    {
        sg2d::SGNode* pOverlay = City()->GetOverlayNode();
        return pOverlay != nullptr && pOverlay->getChildren() != nullptr
                   ? dynamic_cast<CErrorPopup*>(pOverlay->getChildren()->lastObject())
                   : nullptr;
    }
    CKeloLatentResult* m_pAnswer = nullptr;
};

TEST_F(CMissingCoinsGLTest, MissingCoinsAreBoughtWithGemsOnceThePlayerHasEnough)
{
    CBuyResourcesPopUp* pPopup = OpenMissingCoins();
    ASSERT_NE(nullptr, pPopup);
    // Too few gems: the premium shop, nothing spent, the popup stays.
    const int32_t nGems = Player()->GetPremium();
    Player()->AddPremium(2 - nGems);
    m_log.Clear();
    pPopup->OnBuyPressed();
    Frames(30);
    EXPECT_EQ(
        (std::vector<std::string>{"INFO: screen: push CPremiumShopPopUp", "INFO: screen: push CNonBuyersOfferPopup"}),
        LinesWith("screen:"));
    City()->PopToLayer(pPopup);
    Frames(30);
    EXPECT_EQ(pPopup, City()->GetTopLayer());
    EXPECT_EQ(500, Player()->GetCoins());
    EXPECT_EQ(2, Player()->GetPremium());
    // With the gems the same button buys the coins and closes the popup.
    Player()->AddPremium(nGems - 2);
    pPopup->OnBuyPressed();
    Frames(30);
    EXPECT_EQ(1000, Player()->GetCoins());
    EXPECT_EQ(nGems - 5, Player()->GetPremium());
    EXPECT_EQ(Screen(), City()->GetTopLayer());
}

// A purchase whose command fails is not counted as bought: the error is logged and shown over the popup, which
// stays open with its price, and its caller still waits; the same button buys once the commands run again.
TEST_F(CMissingCoinsGLTest, AFailedPurchaseShowsTheErrorAndKeepsThePopup)
{
    CBuyResourcesPopUp* pPopup = OpenMissingCoins();
    ASSERT_NE(nullptr, pPopup);
    ASSERT_NE(nullptr, m_pAnswer);
    const int32_t nGems = Player()->GetPremium();
    m_log.Clear();
    pPopup->OnBuyPressed();
    // The command manager lets the purchase go, as a start-over does.
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    (void)pCommands->Stop();
    pCommands->Start();
    Frames(30);
    EXPECT_EQ((std::vector<std::string>{"WARN: CBuyResourcesPopUp::OnModifyDone(): the purchase of 5 gems failed"}),
              LinesWith("WARN: "));
    CErrorPopup* pError = ErrorPopup();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ("##IDS_ERROR_GENERIC##", pError->GetInfo().text);
    EXPECT_EQ(pPopup, City()->GetTopLayer());
    EXPECT_TRUE(LinesWith("INFO: screen: pop").empty());
    EXPECT_EQ(CKeloLatentObject::STATE_PENDING, m_pAnswer->GetState());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    EXPECT_EQ(5, pPopup->GetPrice());
    // Once the error is accepted, the same button buys what is still missing.
    pError->OnAccept();
    Frames(30);
    // A start-over loads the records again; here they are put back by hand.
    Player()->AddCoins(500 - Player()->GetCoins());
    Player()->AddPremium(nGems - Player()->GetPremium());
    pPopup->OnBuyPressed();
    Frames(30);
    EXPECT_EQ(1000, Player()->GetCoins());
    EXPECT_EQ(nGems - 5, Player()->GetPremium());
    EXPECT_EQ(Screen(), City()->GetTopLayer());
    EXPECT_EQ(CKeloLatentObject::STATE_DONE, m_pAnswer->GetState());
}
} // namespace

namespace
{
TEST_F(CBuildingLayerGLTest, AnAcceleratorUsedRefreshesTheAcceleratorsAtOnce)
{
    CBuildingData* pStadium = Plot(kStadiumPlot)->GetBuilding()->GetBuildingData();
    CTaskData* pUpgrade = pStadium->FindTaskOfType(1);
    ASSERT_NE(nullptr, pUpgrade);
    ASSERT_TRUE(
        CityData()->GetTaskMgrData()->StartTask(pUpgrade, new CTaskData::TStartInfo(pUpgrade->GetDataID(), false)));
    (void)CListPopUp::ShowAccelerators(pUpgrade);
    Frames(30);
    auto* pPopup = dynamic_cast<CListPopUp*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pPopup);
    // Seventy minutes left: twice the hour's accelerator; with an hour taken off, twice the five minutes'.
    EXPECT_EQ(4200, pUpgrade->GetTimeLeft());
    EXPECT_EQ(10, pPopup->GetFinishPrice());
    Player()->ChangeResource(301, 1);
    ASSERT_TRUE(CGameWorld::GetPlayer()->UseAccelerator(301, pUpgrade->GetDataID(), false));
    EXPECT_EQ(2, pPopup->GetFinishPrice());
    sg2d::extension::SGBAnimationManager* pAnimations = pPopup->GetAnimationManager();
    ASSERT_NE(nullptr, pAnimations);
    EXPECT_EQ(pAnimations->getSequenceId("acelerar"), pAnimations->getRunningSequenceId());
}
} // namespace

namespace
{
// Finishing a running task at once from its accelerators: with the gems the task is done and the list closes; without
// them the list stays and the task runs on; either way no input block is left behind.
struct SFinishNowCase
{
    const char* name;
    bool bGems;
};

class CFinishNowGLTest : public CBuildingLayerGLTest, public testing::WithParamInterface<SFinishNowCase>
{
};

TEST_P(CFinishNowGLTest, TheListClosesOnlyOnceTheTaskIsDoneAndNoBlockIsLeft)
{
    const SFinishNowCase& c = GetParam();
    CTaskData* pUpgrade = Plot(kStadiumPlot)->GetBuilding()->GetBuildingData()->FindTaskOfType(1);
    ASSERT_NE(nullptr, pUpgrade);
    ASSERT_TRUE(
        CityData()->GetTaskMgrData()->StartTask(pUpgrade, new CTaskData::TStartInfo(pUpgrade->GetDataID(), false)));
    (void)CListPopUp::ShowAccelerators(pUpgrade);
    Frames(30);
    auto* pPopup = dynamic_cast<CListPopUp*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pPopup);
    ASSERT_GT(pPopup->GetFinishPrice(), 0);
    Player()->AddPremium((c.bGems ? pPopup->GetFinishPrice() : 0) - Player()->GetPremium());
    pPopup->OnFinishNow();
    Frames(30);
    EXPECT_EQ(c.bGems, pUpgrade->GetTimeLeft() < 1);
    EXPECT_EQ(!c.bGems, City()->IsInStack(pPopup));
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

const SFinishNowCase kFinishNowCases[] = {{"WithTheGems", true}, {"WithoutTheGems", false}};

INSTANTIATE_TEST_SUITE_P(Cases, CFinishNowGLTest, testing::ValuesIn(kFinishNowCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace
{
TEST_F(CBuildingLayerGLTest, TheBoostFooterCountsTheBuildingsPowerUpsAndClosesItsDetailWithThePanel)
{
    Play("1 wait CCityLayer\n+2 tap stadium\n+30 wait CBuildingLayer\n");
    CBuildingPowerUps* pPowerUps = BuildingScreens::HeaderPowerUps();
    CFooterNode* pFooter = BuildingScreens::BoostFooter();
    ASSERT_NE(nullptr, pPowerUps);
    ASSERT_NE(nullptr, pFooter);
    EXPECT_EQ(CGameContentMgr::GetInstance()->GetModifierAmbitsForBuilding(0), pPowerUps->GetTypes());
    EXPECT_GT(pPowerUps->GetList()->GetList()->GetSlotCount(), 0);
    EXPECT_EQ("0", Text(pFooter->GetHandle()->GetCounterLabel()));
    // A builders' power-up received: one unseen on the badge, one held on the counter.
    const CPowerupDef* pBuilders = CGameContentMgr::FindDef<CPowerupDef>(320);
    ASSERT_NE(nullptr, pBuilders);
    const CShopPackDef* pPack = CGameContentMgr::GetInstance()->FindShopPackForItem(pBuilders);
    ASSERT_NE(nullptr, pPack);
    Player()->ChangeResource(pPack->GetObjectId(), 1);
    EXPECT_EQ(1, pFooter->GetHandle()->GetBadge()->GetCount());
    EXPECT_EQ("1", Text(pFooter->GetHandle()->GetCounterLabel()));
    // Opened, the counter clears; closed, the list is told to put its detail away.
    pFooter->OnOpened();
    EXPECT_TRUE(pPowerUps->IsOpened());
    EXPECT_EQ("0", Text(pFooter->GetHandle()->GetCounterLabel()));
    pFooter->OnClosed();
    EXPECT_FALSE(pPowerUps->IsOpened());
}
} // namespace

namespace
{
struct SOpenCase
{
    const char* name;
    std::vector<std::string> args;
    std::string strAnswer;
};

const SOpenCase kOpenCases[] = {
    {"NoId", {}, "CPowerupsPopup takes one modifier id"},
    {"NotANumber", {"12x"}, "CPowerupsPopup takes one modifier id"},
    {"UnknownModifier", {"999999"}, "no modifier 999999"},
};

TEST_F(CBuildingLayerGLTest, AScriptOpensThePowerUpsOfAModifier)
{
    const CScreenOpeners::TOpener* pOpen = CScreenOpeners::Find("CPowerupsPopup");
    ASSERT_NE(nullptr, pOpen);
    for (const SOpenCase& c : kOpenCases)
        EXPECT_EQ(c.strAnswer, (*pOpen)(c.args)) << c.name;
    EXPECT_EQ("", (*pOpen)({"3005"}));
    Frames(30);
    EXPECT_NE(nullptr, dynamic_cast<CPowerupsPopup*>(City()->GetTopLayer()));
}
} // namespace

namespace
{
class CConstructionRowsGLTest : public CBuildingLayerGLTest, public testing::WithParamInterface<const char*>
{
};

// A plot of each kind: the stadium's, the pavilion's and a building's.
const char* const kPlotKinds[] = {"slot0", "slot1", "slot2"};
} // namespace

// Every construction row of an empty plot shows its building's picture inside the row and beside its texts.
TEST_P(CConstructionRowsGLTest, EachRowsPictureStandsBesideItsTexts)
{
    Play(std::string("1 wait CCityLayer\n+2 tap ") + GetParam() + "\n+30 wait CBuildingLayer\n");
    auto* pList = dynamic_cast<CTaskList*>(Page(1));
    ASSERT_NE(nullptr, pList);
    const std::vector<CBaseSGBSlot*> rows = Rows(pList->GetList());
    ASSERT_FALSE(rows.empty());
    for (CBaseSGBSlot* pRow : rows)
    {
        auto* pTask = dynamic_cast<CTaskSlot*>(pRow);
        ASSERT_NE(nullptr, pTask);
        ASSERT_NE(nullptr, pTask->GetImage());
        const int32_t nBuilding = pTask->GetTaskDef()->GetBuildingID();
        // The list hides the rows scrolled out of its view: each is measured as it shows once scrolled to.
        pRow->setVisible(true);
        const NodeBounds::SBox picture = NodeBounds::DrawnBox(pTask->GetImage());
        ASSERT_FALSE(picture.IsEmpty()) << nBuilding;
        EXPECT_TRUE(picture.Inside(NodeBounds::BoxOf(pRow))) << nBuilding << " " << picture;
        for (CShadowLabel* pText : {pTask->GetTitle(), pTask->GetDescription(), pTask->GetInfo()})
        {
            const NodeBounds::SBox text = NodeBounds::TextBox(pText);
            if (!text.IsEmpty())
            {
                EXPECT_LE(picture.fRight, text.fLeft + 0.5f) << nBuilding << " " << picture << " " << text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlotKinds, CConstructionRowsGLTest, testing::ValuesIn(kPlotKinds));

// The list ends above the boost footer, so that its last row, scrolled to, can be read and tapped.
TEST_P(CConstructionRowsGLTest, TheListEndsAboveTheBoostFooter)
{
    Play(std::string("1 wait CCityLayer\n+2 tap ") + GetParam() + "\n+30 wait CBuildingLayer\n");
    Frames(60);
    auto* pList = dynamic_cast<CTaskList*>(Page(1));
    ASSERT_NE(nullptr, pList);
    CFooterNode* pFooter = BuildingScreens::BoostFooter();
    ASSERT_NE(nullptr, pFooter);
    ASSERT_TRUE(pFooter->isVisible(true));
    const NodeBounds::SBox footer = NodeBounds::BoxOf(pFooter->GetHandle());
    const NodeBounds::SBox list = NodeBounds::BoxOf(pList->GetList());
    EXPECT_GE(list.fBottom, footer.fTop - 0.5f) << list << " over the footer " << footer;
    EXPECT_TRUE(list.Inside(NodeBounds::ScreenBox())) << list;
}
