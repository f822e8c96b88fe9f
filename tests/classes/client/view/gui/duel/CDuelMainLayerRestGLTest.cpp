#include "classes/client/view/gui/duel/CDuelMainContainer.h"
#include "classes/client/view/gui/duel/CDuelMainLayer.h"
#include "classes/client/view/gui/duel/CDuelReportPopup.h"
#include "classes/client/view/gui/duel/CDuelReportSlot.h"
#include "classes/client/view/gui/duel/CDuelReportSlotInfo.h"
#include "classes/client/view/gui/duel/CDuelRivalSlot.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/duel/DuelTestSupport.h"
#include "tests/classes/client/view/gui/profile/RivalRestSupport.h"

namespace
{
using profile_test::kRivalData;
using profile_test::kRivalUser;

// The duel screen on the REST back end against the loopback peer, where rival1 publishes a team as strong as the
// player's.
class CDuelMainLayerRestGLTest : public profile_test::CRivalRestGLTest
{
protected:
    CDuelMainLayer* OpenWithRival()
    {
        ReachDuelLevel();
        SeedRival();
        SeedBlackBoard(0, kRivalUser, kRivalData, OwnQuality());
        SeedTeam(kRivalUser, kRivalData);
        CDuelMainLayer* pScreen = CDuelMainLayer::Show();
        if (pScreen == nullptr)
            return nullptr;
        Settle();
        if (!StepUntil([pScreen] { return !pScreen->GetPlayPage()->IsWaiting() && !City()->HasPendingRequests(); }))
            return nullptr;
        Settle();
        return pScreen;
    }
    // The duel of the statistics screen on top, once every wait popup is gone.
    CDuel* StatisticsDuel()
    {
        if (!StepUntil([] { return TopAs<CMatchStatistics>() != nullptr && !City()->HasPendingRequests(); }))
            return nullptr;
        Settle();
        CMatchStatistics* pScreen = TopAs<CMatchStatistics>();
        return pScreen != nullptr ? dynamic_cast<CDuel*>(pScreen->GetChampionship()) : nullptr;
    }
    // The reports page shown, and its one row; null unless it holds exactly one.
    CDuelReportSlot* OnlyReportRow(CDuelMainLayer* pScreen)
    {
        pScreen->GetTabs()->SelectTab(1);
        Settle();
        const std::vector<CBaseSGBSlot*> rows = duel_test::Rows(pScreen->GetReportsPage()->GetReportList());
        return rows.size() == 1 ? dynamic_cast<CDuelReportSlot*>(rows[0]) : nullptr;
    }
    static void ExpectNothingHeld()
    {
        EXPECT_FALSE(duel_test::WaitPopupShown());
        EXPECT_EQ(City()->GetInputBlockCount(), 0);
        EXPECT_EQ(ErrorPopup(), nullptr);
    }
};

// rival1 found by his nick, as typed: one row of a duel by nick; its tap sets the duel up against him and opens its
// statistics screen.
TEST_F(CDuelMainLayerRestGLTest, ANickSearchFindsTheRivalAndItsTapOpensTheDuel)
{
    CDuelMainLayer* pScreen = OpenWithRival();
    ASSERT_NE(pScreen, nullptr);
    CDuelMainContainer* pPage = pScreen->GetPlayPage();
    pPage->OnSearchRivalPressed();
    pPage->GetTextInput()->SetText("rival1");
    pPage->OnSearchPressed();
    Settle();
    ASSERT_TRUE(StepUntil([pPage] { return !pPage->IsWaiting() && !City()->HasPendingRequests(); }));
    const std::vector<CBaseSGBSlot*> rows = duel_test::Rows(pPage->GetRivalList());
    ASSERT_EQ(rows.size(), 1u);
    auto* pRow = dynamic_cast<CDuelRivalSlot*>(rows[0]);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->GetOpponent().type, CDuelData::kTypeDirect);
    EXPECT_EQ(duel_test::LabelText(pRow->GetLabel("nickLbl")), "rival1");
    EXPECT_EQ(duel_test::LabelText(pRow->GetLabel("equipoLbl")), "Rival FC");
    ExpectNothingHeld();

    pRow->OnTapped();
    Settle();
    CDuel* pDuel = StatisticsDuel();
    ASSERT_NE(pDuel, nullptr);
    ASSERT_NE(pDuel->GetDuelData(), nullptr);
    EXPECT_EQ(pDuel->GetDuelData()->GetRivalUserID(), kRivalUser);
    EXPECT_EQ(pDuel->GetDuelData()->GetType(), CDuelData::kTypeDirect);
    EXPECT_EQ(pDuel->GetRivalNick(), "rival1");
    ExpectNothingHeld();
}

// A report of rival1's duel against the player: its row reads his blackboard on the peer, and revenge sets up a
// revenge duel and opens its statistics screen.
TEST_F(CDuelMainLayerRestGLTest, ARevengeFromAReportOpensTheRevengeDuel)
{
    CDuelMainLayer* pScreen = OpenWithRival();
    ASSERT_NE(pScreen, nullptr);
    // Added once the screen is up (over the city, a pending report opens the reports popup); the reports page
    // builds as its tab shows.
    auto* pReport = new CDuelReportData();
    CDuelReportData::TDRDInitInfo report;
    report.transient = true;
    report.duelTS = Clock() - 600;
    report.visitorID = User().id;
    report.localResult = 2;
    report.visitorResult = 1;
    ASSERT_TRUE(pReport->Init(report));
    pReport->id = "report-1";
    pReport->localID = kRivalUser;
    pReport->localDataID = kRivalData;
    pReport->localNick = "rival1";
    pReport->SetReward(100, 20);
    CGameWorld::GetDuelMgr()->GetDuelMgrData()->AddReport(pReport);
    CDuelReportSlot* pRow = OnlyReportRow(pScreen);
    ASSERT_NE(pRow, nullptr);
    pRow->OnTapped();
    Settle();
    ASSERT_TRUE(StepUntil([pRow] { return !pRow->IsLoading() && !City()->HasPendingRequests(); }));
    auto* pDetail = dynamic_cast<CDuelReportSlotInfo*>(pRow->GetDetail());
    ASSERT_NE(pDetail, nullptr);
    // His blackboard, read on the peer, holds no shield.
    EXPECT_EQ(pDetail->GetShieldEnd(), 0);
    ExpectNothingHeld();

    pDetail->OnRevengePressed();
    Settle();
    CDuel* pDuel = StatisticsDuel();
    ASSERT_NE(pDuel, nullptr);
    ASSERT_NE(pDuel->GetDuelData(), nullptr);
    EXPECT_EQ(pDuel->GetDuelData()->GetRivalUserID(), kRivalUser);
    EXPECT_EQ(pDuel->GetDuelData()->GetType(), CDuelData::kTypeRevenge);
    EXPECT_FALSE(pDetail->IsLoading());
    ExpectNothingHeld();
}

// The reports popup's collect answered 503 by the peer: the popup stays open with its row to accept again, its
// wait popup gone, input back and the error popup shown.
TEST_F(CDuelMainLayerRestGLTest, ACollectThePeerAnswersUnavailableLeavesTheReportsPopupOpen)
{
    ReachDuelLevel();
    CDuelReportData* pReport = duel_test::AddReport("report-503", "rival1", 1, 2, {{100, 30}});
    ASSERT_NE(pReport, nullptr);
    CDuelReportPopup* pPopup = nullptr;
    ASSERT_TRUE(StepUntil(
        [&pPopup]
        {
            pPopup = TopAs<CDuelReportPopup>();
            return pPopup != nullptr || !City()->HasPendingRequests();
        }));
    if (pPopup == nullptr)
        pPopup = CDuelReportPopup::Show();
    ASSERT_NE(pPopup, nullptr);
    Settle();
    ASSERT_TRUE(Loopback().AddRule(R"({"method":"PUT","path":"/v1/batch","action":"status","status":503,"times":0})"));
    pPopup->OnAccept();
    Settle();
    ASSERT_TRUE(StepUntil([pPopup] { return !pPopup->IsCollecting() && !City()->HasPendingRequests(); }));
    Settle();
    EXPECT_TRUE(City()->IsInStack(pPopup));
    EXPECT_EQ(duel_test::Rows(pPopup->GetReportList()).size(), 1u);
    EXPECT_FALSE(duel_test::WaitPopupShown());
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
    EXPECT_NE(ErrorPopup(), nullptr);
    ASSERT_TRUE(Loopback().ClearRules());
}
// A report a rival wrote on the peer with a nick and club name of 100,000 characters: the reports refresh reads it,
// and the reports page shows its row with both cut to what a player can choose.
TEST_F(CDuelMainLayerRestGLTest, AReportWithALongNickAndClubNameShowsThemCut)
{
    ReachDuelLevel();
    const std::string strLong(100000, 'W');
    const std::string strReport = R"({"id":"report-long","localID":")" + std::string(kRivalUser) +
                                  R"(","localDataID":")" + kRivalData + R"(","localNick":")" + strLong +
                                  R"(","visitorID":")" + User().id + R"(","duelTS":)" + std::to_string(Clock() - 600) +
                                  R"(,"localResult":2,"visitorResult":1,"collected":false,"revenged":false,)"
                                  R"("localProfile":{"teamName":")" +
                                  strLong + R"("},"localPlayer":{},"visitorPlayer":{},"rewards":[[100,30]]})";
    ASSERT_TRUE(Loopback().Seed("plain", "duelReport", strReport, kRivalUser,
                                R"({"read":{"user":[")" + User().id + R"("],"groups":[]},"admin":{"user":[")" +
                                    User().id + R"("],"groups":[]}})"));
    CGameWorld::GetDuelMgr()->RefreshDuelReports();
    ASSERT_TRUE(
        StepUntil([] { return CGameWorld::GetDuelMgr()->GetDuelMgrData()->FindReportByUser(kRivalUser) != nullptr; }));
    ASSERT_TRUE(StepUntil([] { return !City()->HasPendingRequests(); }));
    City()->PopToFirstLayer();
    Settle();
    CDuelMainLayer* pScreen = CDuelMainLayer::Show();
    ASSERT_NE(pScreen, nullptr);
    Settle();
    CDuelReportSlot* pRow = OnlyReportRow(pScreen);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(duel_test::LabelText(pRow->GetLabel("nickRival")), std::string(15, 'W'));
    EXPECT_EQ(duel_test::LabelText(pRow->GetLabel("equipoRivalLbl")), std::string(20, 'W'));
}
} // namespace
