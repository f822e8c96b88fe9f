/*
 * Exercises the popup that lists a player's waiting duel reports inside a running city scene: the
 * rows and reward totals it shows, how its labels are laid out, what accepting does when the
 * collect succeeds or is refused, and how the city opens it. The fixture fills the duel book from
 * one table before each test, and the expected nicks, scores, colours and sums follow from that
 * table. The popup works over several frames, so the tests step frames after each action before
 * they read rows, coins or the layer stack.
 */
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/duel/CDuelReportPopup.h"
#include "classes/client/view/gui/duel/CDuelReportPopupSlot.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdCollectDuelReportReward.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/client/view/gui/duel/DuelTestSupport.h"

namespace
{
// Item ids, used as the keys of a report's rewards and of the popup's totals.
constexpr int kCoins = 100;
constexpr int kTickets = 102;

using duel_test::ErrorPopup;
using duel_test::LabelText;
using duel_test::Rows;
using duel_test::WaitPopupShown;

// One row of the table. The attacker is the report's local side and the player its visitor, so the
// player has won when ownGoals is the larger number.
struct ReportCase
{
    const char* nick;
    int attackerGoals;
    int ownGoals;
    // Item id to amount; an empty map makes a report that pays nothing.
    std::map<int, int> rewards;
    // Expected on both score labels and on the dash between them.
    sg2d::sgColor3B colour;
};

// One won, one lost, one drawn; two of them reward coins.
const ReportCase kReports[] = {
    {"winner", 0, 2, {{kCoins, 30}}, {103, 193, 37}},
    {"loser <b>%s</b>", 3, 1, {{kCoins, 12}, {kTickets, 1}}, {196, 48, 1}},
    {"drawer", 1, 1, {}, {255, 255, 255}},
};

// The collect's save refused by the back end.
using CSaveRefused = duel_test::TCommandRefused<CGameCmdCollectDuelReportReward>;

class CDuelReportPopupGLTest : public city_test::CCityGLTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base only leaves the base's own SetUp, so it has to be checked
        // here before reports are added to a game world that may not be up.
        city_test::CCityGLTest::SetUp();
        if (HasFatalFailure())
            return;
        // The counter gives the ids report-0, report-1 and report-2, which also keeps the
        // attackers' user ids apart.
        int i = 0;
        for (const ReportCase& test : kReports)
            m_reports.push_back(duel_test::AddReport("report-" + std::to_string(i++), test.nick, test.attackerGoals,
                                                     test.ownGoals, test.rewards));
    }
    // In the order of kReports. The duel book owns the reports; these pointers only look at them.
    std::vector<CDuelReportData*> m_reports;
};

TEST_F(CDuelReportPopupGLTest, ListsEachReportColouredByTheOutcomeAndSumsTheRewardsPerItem)
{
    CDuelReportPopup* pPopup = CDuelReportPopup::Show();
    ASSERT_NE(nullptr, pPopup);
    Frames(5);
    const std::vector<CBaseSGBSlot*> rows = Rows(pPopup->GetReportList());
    ASSERT_EQ(std::size(kReports), rows.size());
    // Each row is looked up by its nick instead of its index, so the order in which the popup
    // lists the reports does not matter. The nicks in the table must stay distinct for this.
    for (const ReportCase& test : kReports)
    {
        CDuelReportPopupSlot* pRow = nullptr;
        for (CBaseSGBSlot* pSlot : rows)
            if (auto* pReportRow = dynamic_cast<CDuelReportPopupSlot*>(pSlot);
                pReportRow != nullptr && LabelText(pReportRow->GetLabel("nickEquipoA")) == test.nick)
                pRow = pReportRow;
        ASSERT_NE(nullptr, pRow) << test.nick;
        // Another player's nick stands as typed, never read as a format.
        EXPECT_EQ(test.nick, LabelText(pRow->GetLabel("nickEquipoA")));
        // AddReport derives the club name from the nick, which carries the markup and the %s into
        // this label too.
        EXPECT_EQ(std::string("Club of ") + test.nick, LabelText(pRow->GetLabel("SGLabelEquipoA")));
        // Side A is the attacker and side B the player.
        EXPECT_EQ(std::to_string(test.attackerGoals), LabelText(pRow->GetLabel("SGLabelResultadoA")));
        EXPECT_EQ(std::to_string(test.ownGoals), LabelText(pRow->GetLabel("SGLabelResultadoB")));
        EXPECT_EQ("-", LabelText(pRow->GetLabel("labelGuion")));
        for (const char* szName : {"labelGuion", "SGLabelResultadoA", "SGLabelResultadoB"})
        {
            const sg2d::sgColor3B colour = pRow->GetLabel(szName)->getColor();
            EXPECT_EQ(test.colour.r, colour.r) << test.nick << " " << szName;
            EXPECT_EQ(test.colour.g, colour.g) << test.nick << " " << szName;
            EXPECT_EQ(test.colour.b, colour.b) << test.nick << " " << szName;
        }
    }
    // Coins come from two reports, 30 + 12 = 42; the single ticket comes from the lost duel, and
    // the draw adds nothing.
    EXPECT_EQ((std::map<int, int>{{kCoins, 42}, {kTickets, 1}}), pPopup->GetTotals());
    const std::vector<CBaseSGBSlot*> rewards = Rows(pPopup->GetRewardList());
    // One row for each item, not for each report: coins and tickets.
    ASSERT_EQ(2u, rewards.size());
    std::string strLines;
    // The separator keeps the digits of neighbouring rows from running together into a 42 that no
    // row shows.
    for (CBaseSGBSlot* pSlot : rewards)
        if (auto* pReward = dynamic_cast<CRewardSlot*>(pSlot))
            strLines += LabelText(pReward->GetLabel()) + "|";
    EXPECT_NE(std::string::npos, strLines.find("42")) << strLines;
}

// Every text of the popup stands on its panel, and each row's clubs, nicks and score stand in the row, apart.
TEST_F(CDuelReportPopupGLTest, ItsTextsStandOnThePanelAndEachRowsPartsApart)
{
    CDuelReportPopup* pPopup = CDuelReportPopup::Show();
    ASSERT_NE(nullptr, pPopup);
    Frames(30);
    // The panel spans x 15 to 305 and y 40 to 440 in world coordinates. Comparing with an empty
    // list makes a failure print the offending labels and their positions.
    EXPECT_EQ(duel_test::LabelsOutside(pPopup, sg2d::SGRect(15, 40, 290, 400)), std::vector<std::string>());
    const std::vector<CBaseSGBSlot*> rows = Rows(pPopup->GetReportList());
    ASSERT_FALSE(rows.empty());
    auto* pRow = dynamic_cast<CDuelReportPopupSlot*>(rows[0]);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(duel_test::LabelsOutside(pRow, duel_test::WorldBox(pRow)), std::vector<std::string>());
    const char* const kParts[] = {"SGLabelEquipoA", "nickEquipoA",       "SGLabelEquipoB",   "nickEquipoB",
                                  "labelGuion",     "SGLabelResultadoA", "SGLabelResultadoB"};
    // Starting j after i checks each pair once and never a label against itself: 7 labels make 21
    // pairs.
    for (size_t i = 0; i < std::size(kParts); ++i)
        for (size_t j = i + 1; j < std::size(kParts); ++j)
            EXPECT_FALSE(duel_test::Overlap(duel_test::WorldBox(pRow->GetLabel(kParts[i])),
                                            duel_test::WorldBox(pRow->GetLabel(kParts[j]))))
                << kParts[i] << " and " << kParts[j];
}

TEST_F(CDuelReportPopupGLTest, AcceptCollectsEveryReportAndClosesWithoutAMembersPopup)
{
    CDuelReportPopup* pPopup = CDuelReportPopup::Show();
    ASSERT_NE(nullptr, pPopup);
    Frames(5);
    // Read before the accept, because the test checks the gain and not an absolute balance.
    const int nCoins = Player()->GetCoins();
    // Drops the lines logged so far, so the search for a members popup below covers only what
    // follows the accept.
    m_log.Clear();
    pPopup->OnAccept();
    ASSERT_TRUE(RunUntil([pPopup] { return !City()->IsInStack(pPopup); }));
    Frames(5);
    EXPECT_EQ(nCoins + 42, Player()->GetCoins());
    // The drawn duel has no reward, yet it must be marked collected as well, or it would still
    // count as waiting.
    for (const CDuelReportData* pReport : m_reports)
        EXPECT_TRUE(pReport->collected) << pReport->localNick;
    EXPECT_FALSE(CGameWorld::GetDuelMgr()->HasPendingReports());
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_TRUE(LinesWith("screen: push CMembersLostPopup").empty());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CDuelReportPopupGLTest, AFailedCollectClosesTheWaitPopupAndLeavesThePopupToAcceptAgain)
{
    CDuelReportPopup* pPopup = CDuelReportPopup::Show();
    ASSERT_NE(nullptr, pPopup);
    Frames(5);
    {
        // Must exist before OnAccept, because it fails the command at the moment the command is
        // added.
        CSaveRefused refused;
        pPopup->OnAccept();
        Frames(10);
    }
    EXPECT_TRUE(City()->IsInStack(pPopup));
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_FALSE(pPopup->IsCollecting());
    // All three reports are still listed, so a second accept has the same rows to work on.
    EXPECT_EQ(std::size(kReports), Rows(pPopup->GetReportList()).size());
    CErrorPopup* pError = ErrorPopup();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ(0, City()->GetInputBlockCount());
    // Dismissing the error must close only the error, leaving the reports popup in the stack.
    pError->OnAccept();
    Frames(10);
    EXPECT_TRUE(City()->IsInStack(pPopup));
}

TEST_F(CDuelReportPopupGLTest, TheCityOpensThePopupWhileReportsWait)
{
    // Cleared first so that the count of exactly one push below belongs to this check alone.
    m_log.Clear();
    ASSERT_NE(nullptr, Layer());
    Layer()->CheckPendingPopups();
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<CDuelReportPopup*>(City()->GetTopLayer()) != nullptr; }));
    EXPECT_EQ(1u, LinesWith("screen: push CDuelReportPopup").size());
    EXPECT_TRUE(LinesWith("screen: stand-in CDuelReportPopup").empty());
}
} // namespace
