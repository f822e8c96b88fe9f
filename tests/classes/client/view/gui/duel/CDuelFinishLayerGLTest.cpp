/*
 * Opens the result screen of a finished duel and follows it from the reveal of its reward rows to
 * its closing. The rows appear one after another, and the finish button stays off until the last
 * is out; pressing it collects the rewards and takes the screen off the stack. The tests cover the
 * collect that succeeds, one that is refused because the duel is unfinished, and one whose save
 * fails after the rewards were paid. Coins, the current duel, the popups and the input block count
 * are compared before and after, since each way out must leave them in order.
 */
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/duel/CDuelFinishLayer.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/CFinishInfoShields.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdCollectDuelReward.h"
#include "classes/common/data/CGamePlayerData.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/client/view/gui/duel/DuelTestSupport.h"

namespace
{
constexpr int kCoins = 100;
constexpr int kGems = 101;
constexpr int kTickets = 102;
// An id with no item definition, to reach the path where a row is skipped with a warning.
constexpr int kUnknownItem = 99999;

using duel_test::ErrorPopup;
using duel_test::LabelText;
using duel_test::Localize;
using duel_test::WaitPopupShown;
// The collect's save refused by the back end.
using CSaveRefused = duel_test::TCommandRefused<CGameCmdCollectDuelReward>;

class CDuelFinishLayerGLTest : public city_test::CCityGLTest
{
protected:
    // Push returns null when the screen's Init refuses the championship, as the last test shows,
    // so callers assert on the result before using it.
    CDuelFinishLayer* Open(CChampionship* pChampionship)
    {
        CDuelFinishLayer::TLayerInitInfo info;
        info.championship = pChampionship;
        auto* pScreen = CityScreens::Push<CDuelFinishLayer>(info);
        EXPECT_NE(pScreen, nullptr);
        return pScreen;
    }
    static bool Enabled(CDuelFinishLayer* pScreen)
    {
        return pScreen->GetFinishButton()->GetControlButton()->isEnabled();
    }
};

// One duel's rewards and prize, with what the screen is expected to make of them.
struct RevealCase
{
    const char* name;
    std::map<int, int> rewards;
    CDuelData::TPrize prize;
    // By slot index: the reward rows come first and the prize row is the last.
    std::array<bool, CDuelFinishLayer::kSlots> filled;
    // Not the same as a filled prize row: a prize whose item has no definition leaves the row
    // empty but still shows the caption.
    bool prizeCaption;
    const char* prizeSuffixKey; // in the prize slot's line, or null
    const char* logLine;        // a warning the screen writes, or null
};

class CDuelFinishRevealGLTest : public CDuelFinishLayerGLTest, public ::testing::WithParamInterface<RevealCase>
{
};

TEST_P(CDuelFinishRevealGLTest, FillsTheSlotsAndRevealsThemInOrderBeforeTheButtonWakes)
{
    const RevealCase& test = GetParam();
    duel_test::SPlayedDuel played = duel_test::MakePlayedDuel(test.rewards, test.prize);
    ASSERT_NE(played.duel, nullptr);
    CDuelFinishLayer* pScreen = Open(played.duel.get());
    ASSERT_NE(pScreen, nullptr);
    // Stays -1 when no slot is filled, and then no slot may be visible and the button must be on
    // at once.
    int nFirst = -1;
    for (int i = 0; i < CDuelFinishLayer::kSlots; ++i)
    {
        EXPECT_EQ(test.filled[i], pScreen->IsSlotFilled(i)) << "slot " << i;
        if (test.filled[i] && nFirst < 0)
            nFirst = i;
    }
    // Only the first filled slot is out; the button waits for the last one, or wakes at once with none.
    for (int i = 0; i < CDuelFinishLayer::kSlots; ++i)
        EXPECT_EQ(i == nFirst, pScreen->GetSlot(i)->isVisible()) << "slot " << i;
    EXPECT_EQ(nFirst < 0, Enabled(pScreen));
    EXPECT_EQ(test.prizeCaption, pScreen->GetLabel("premioLbl")->isVisible());
    if (test.prizeSuffixKey != nullptr)
    {
        const std::string strLine = LabelText(pScreen->GetSlot(CDuelFinishLayer::kPrizeSlot)->GetLabel());
        EXPECT_NE(strLine.find("(" + Localize(test.prizeSuffixKey) + ")"), std::string::npos) << strLine;
    }
    if (test.logLine != nullptr)
    {
        EXPECT_TRUE(m_log.Contains(test.logLine)) << test.logLine;
    }
    // Long enough for the whole reveal to run out, so that what follows sees the final state.
    Frames(120);
    EXPECT_TRUE(Enabled(pScreen));
    // The sequence has passed every slot, the empty ones included, whatever number of rows was
    // shown.
    EXPECT_EQ(CDuelFinishLayer::kSlots, pScreen->GetNextSlot());
    for (int i = 0; i < CDuelFinishLayer::kSlots; ++i)
        EXPECT_EQ(test.filled[i], pScreen->GetSlot(i)->isVisible()) << "slot " << i;
    // The score comes from MakePlayedDuel and is the same 2 to 1 in every case.
    EXPECT_EQ(LabelText(pScreen->GetLabel("resultadoLocalLbl")), "2");
    EXPECT_EQ(LabelText(pScreen->GetLabel("resultadoRivalLbl")), "1");
}

// Three reward items still fill only two rows, because the third reward slot stays empty. In the
// case of the undefined item the coins keep their row, while the second reward and the prize are
// both skipped. Only the duels without a prize hide the caption.
const RevealCase kRevealCases[] = {
    {"TwoOfThreeItemsAndAVeryRarePrize",
     {{kCoins, 50}, {kGems, 2}, {kTickets, 3}},
     duel_test::Prize(kGems, 5, 2),
     {true, true, false, true},
     true,
     "##IDS_DUELS_REWARD_VERY_RARE##",
     nullptr},
    {"ACommonPrize",
     {{kCoins, 50}},
     duel_test::Prize(kTickets, 1, 0),
     {true, false, false, true},
     true,
     "##IDS_DUELS_REWARD_COMMON##",
     nullptr},
    {"NoPrizeHidesItsCaption",
     {{kCoins, 50}},
     duel_test::Prize(0, 0, -1),
     {true, false, false, false},
     false,
     nullptr,
     nullptr},
    {"AnItemWithoutDefinitionIsSkipped",
     {{kCoins, 5}, {kUnknownItem, 1}},
     duel_test::Prize(kUnknownItem, 1, 1),
     {true, false, false, false},
     true,
     nullptr,
     "WARN: CDuelFinishLayer::FillRewardSlot(): item 99999 has no definition"},
    {"NothingToShowWakesTheButtonAtOnce",
     {},
     duel_test::Prize(0, 0, -1),
     {false, false, false, false},
     false,
     nullptr,
     "WARN: CDuelFinishLayer::ShowRewards(): the duel brings no reward items"},
};
INSTANTIATE_TEST_SUITE_P(Rewards, CDuelFinishRevealGLTest, ::testing::ValuesIn(kRevealCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Once revealed, every part of the result stands on the screen where it is drawn, none over another: the title, the
// clubs, the score, the captions, the reward and prize rows and the button.
TEST_F(CDuelFinishLayerGLTest, EveryPartStandsOnTheScreenApartFromTheOthers)
{
    duel_test::SPlayedDuel played =
        duel_test::MakePlayedDuel({{kCoins, 50}, {kGems, 2}, {kTickets, 3}}, duel_test::Prize(kGems, 5, 2));
    ASSERT_NE(played.duel, nullptr);
    CDuelFinishLayer* pScreen = Open(played.duel.get());
    ASSERT_NE(pScreen, nullptr);
    Frames(120);
    // Header and button come first, then the captions and the score, then the filled rows; boxes
    // below is filled in the same order, so one index serves both lists.
    std::vector<std::pair<std::string, sg2d::SGNode*>> parts = {
        {"header", pScreen->GetHeader()}, {"finishBtn", pScreen->GetFinishButton()->GetControlButton()}};
    for (const char* szLabel :
         {"resultadoTituloLbl", "resultadoLocalLbl", "resultadoRivalLbl", "recompensaLbl", "premioLbl"})
        parts.emplace_back(szLabel, pScreen->GetLabel(szLabel));
    // The rows filled (one item of the three shows no row).
    for (int i = 0; i < CDuelFinishLayer::kSlots; ++i)
        if (pScreen->IsSlotFilled(i))
            parts.emplace_back("slot " + std::to_string(i), pScreen->GetSlot(i));
    // Header and button, five labels, two reward rows and the prize row make 2 + 5 + 3 = 10. A
    // changed count means a row went missing and would otherwise escape the checks.
    ASSERT_EQ(parts.size(), 10u);
    const sg2d::SGRect screen(0, 0, 320, 480);
    std::vector<sg2d::SGRect> boxes;
    for (const auto& [name, pNode] : parts)
    {
        ASSERT_NE(pNode, nullptr) << name;
        EXPECT_TRUE(pNode->isVisible()) << name;
        boxes.push_back(duel_test::WorldBox(pNode));
        EXPECT_GT(boxes.back().size.width, 0.0f) << name;
        // Both the lowest and the highest corner must be on the screen; for an upright box that
        // puts the whole of it inside.
        EXPECT_TRUE(screen.containsPoint(boxes.back().origin) &&
                    screen.containsPoint(sg2d::SGPoint(boxes.back().getMaxX(), boxes.back().getMaxY())))
            << name;
    }
    // Starting at i + 1 compares each pair once and no part with itself, 45 pairs for ten parts.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(duel_test::Overlap(boxes[i], boxes[j])) << parts[i].first << " and " << parts[j].first;
    // Catches the labels that are not in the list above, such as those inside the rows.
    EXPECT_EQ(duel_test::LabelsOutside(pScreen, screen), std::vector<std::string>());
}

TEST_F(CDuelFinishLayerGLTest, FinishCollectsAndClosesWithoutTouchingTheDuelItCopied)
{
    duel_test::SPlayedDuel played = duel_test::MakePlayedDuel({{kCoins, 40}}, duel_test::Prize(kGems, 3, 1));
    ASSERT_NE(played.duel, nullptr);
    CDuelFinishLayer* pScreen = Open(played.duel.get());
    ASSERT_NE(pScreen, nullptr);
    Frames(120);
    ASSERT_TRUE(Enabled(pScreen));
    // The collect deletes the duel; the screen lives on with what it copied.
    played.duel.reset();
    EXPECT_EQ(pScreen->GetHeaderConfig().title, Localize("##IDS_DUELS_HEADER_BTN##"));
    // Taken just before the collect, so the later checks measure what it adds and do not depend on
    // what the player started with.
    const int nCoins = Player()->GetCoins();
    const int nGems = Player()->GetItemCountById(kGems);
    m_log.Clear();
    pScreen->OnFinish();
    // Only the pointer is compared, never followed, because the screen may be gone by the time it
    // has left the stack.
    ASSERT_TRUE(RunUntil([pScreen] { return !City()->IsInStack(pScreen); }));
    Frames(5);
    // The coins come from the rewards and the gems from the prize, so both parts of the duel are
    // paid by the one collect.
    EXPECT_EQ(nCoins + 40, Player()->GetCoins());
    EXPECT_EQ(nGems + 3, Player()->GetItemCountById(kGems));
    EXPECT_EQ(nullptr, CGameWorld::GetDuelMgr()->GetDuelMgrData()->GetCurrentDuel());
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_TRUE(LinesWith("screen: push CMembersLostPopup").empty());
    // A block left behind would keep the city from taking input after the screen has closed.
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CDuelFinishLayerGLTest, ARefusedCollectShowsNoPopupAndClosesKeepingTheUnfinishedDuel)
{
    // The duel is left in the started state, which is what makes the collect impossible; the
    // rewards are there but must not be paid.
    duel_test::SPlayedDuel played =
        duel_test::MakePlayedDuel({{kCoins, 40}}, duel_test::Prize(0, 0, -1), CDuelData::kStateStarted);
    ASSERT_NE(played.duel, nullptr);
    CDuelFinishLayer* pScreen = Open(played.duel.get());
    ASSERT_NE(pScreen, nullptr);
    Frames(120);
    const int nCoins = Player()->GetCoins();
    pScreen->OnFinish();
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_TRUE(m_log.Contains("WARN: CDuelFinishLayer::OnFinish(): the duel " +
                               std::to_string(played.record->GetDataID()) + " cannot be collected; the screen closes"));
    // The screen closes even so, or the player would be stuck on a result he cannot collect.
    ASSERT_TRUE(RunUntil([pScreen] { return !City()->IsInStack(pScreen); }));
    EXPECT_EQ(nCoins, Player()->GetCoins());
    // The record is still the current duel: a refused collect must not clear it.
    EXPECT_EQ(played.record, CGameWorld::GetDuelMgr()->GetDuelMgrData()->GetCurrentDuel());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CDuelFinishLayerGLTest, AFailedSaveShowsTheErrorAndTheRetryClosesWithoutPayingTwice)
{
    duel_test::SPlayedDuel played = duel_test::MakePlayedDuel({{kCoins, 40}}, duel_test::Prize(0, 0, -1));
    ASSERT_NE(played.duel, nullptr);
    CDuelFinishLayer* pScreen = Open(played.duel.get());
    ASSERT_NE(pScreen, nullptr);
    Frames(120);
    played.duel.reset();
    const int nCoins = Player()->GetCoins();
    {
        // The refusal holds only while this object lives. The block ends it before the retry, so
        // the retry meets the real collect.
        CSaveRefused refused;
        pScreen->OnFinish();
        Frames(10);
    }
    EXPECT_TRUE(City()->IsInStack(pScreen));
    EXPECT_FALSE(WaitPopupShown());
    // The screen stays below the error popup, so that the player can press the button again.
    CErrorPopup* pError = ErrorPopup();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ(0, City()->GetInputBlockCount());
    // Paid and cleared before the save answered: the retry is refused and the screen goes.
    EXPECT_EQ(nCoins + 40, Player()->GetCoins());
    pError->OnAccept();
    Frames(10);
    // There is no duel left to collect, so this closes the screen without an error. The coins stay
    // at 40 more than before, not 80.
    pScreen->OnFinish();
    EXPECT_FALSE(WaitPopupShown());
    ASSERT_TRUE(RunUntil([pScreen] { return !City()->IsInStack(pScreen); }));
    EXPECT_EQ(nCoins + 40, Player()->GetCoins());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CDuelFinishLayerGLTest, AChampionshipThatIsNotADuelIsRefused)
{
    // No championship is set in the info, so Init has no duel to show and the push must give null.
    CDuelFinishLayer::TLayerInitInfo info;
    EXPECT_EQ(nullptr, CityScreens::Push<CDuelFinishLayer>(info));
    EXPECT_TRUE(m_log.Contains("WARN: CDuelFinishLayer::Init(): the finished match is not a duel with its record"));
}
} // namespace
