/*
 * Exercises the card picker as its callers use it: a caller fills in the settings, shows the
 * picker and waits on a latent result that ends with a card or an error. The fixture opens it with
 * a listener on that result and another on the card-chosen signal, both writing to one record of
 * answers. The tests cover what the settings make visible, how a pick, a back press or a second
 * show ends the result, and the comparison and training panels. Only one picker can be pending, so
 * tests that open several must end the first before showing the next.
 */
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/components/CAnimableNode.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/headers/CHeaderCompFilter.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Shown;

namespace
{
std::string TextOf(CShadowLabel* pLabel)
{
    return pLabel != nullptr ? std::string(pLabel->GetMainLabel()->getString()) : std::string("<none>");
}

std::string Localized(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
}

// Notes each answer of the picker and each card-chosen signal.
struct CAnswers
{
    void OnDone(CKeloLatentResult* pResult)
    {
        // The count tells a result that was answered once from one that was answered twice; the
        // state and error kept are those of the latest answer.
        ++nDone;
        bOk = pResult->GetState() == CKeloLatentObject::STATE_DONE;
        nError = pResult->GetError();
    }
    void OnChosen(CSceneLayer* pLayer) { chosen.push_back(pLayer); }
    int nDone = 0;
    bool bOk = false;
    int nError = 0;
    std::vector<CSceneLayer*> chosen;
};

class CPlayerCardsLayerGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        if (HasFatalFailure())
            return;
        m_chosen.Connect(CSceneLayer::ms_CardChosenEvent, &m_answers, &CAnswers::OnChosen);
    }
    void TearDown() override
    {
        // Card-chosen signals stop here, but the result's listener stays. Popping a pending picker
        // still answers it, and that is fine because m_answers lives as long as the fixture.
        m_chosen.Disconnect();
        City()->PopToFirstLayer();
        Frames(30);
        cards_test::CCardGLTest::TearDown();
    }
    // The picker shown and its push run to the end; its answer is listened to.
    CPlayerCardsLayer* Open(const CPlayerCardsLayer::SPCInitInfo& info)
    {
        // The listener is added before any frame runs, so an answer given during the push is
        // counted too.
        m_pResult = CPlayerCardsLayer::Show(info);
        EXPECT_NE(nullptr, m_pResult);
        if (m_pResult != nullptr)
            AddListener(m_pResult, &m_answers, &CAnswers::OnDone);
        Frames(40);
        return dynamic_cast<CPlayerCardsLayer*>(City()->GetTopLayer());
    }
    static CPlayerCardsLayer::SPCInitInfo Caller(int nFilter)
    {
        // Settings shared by the tests: touch and pulling up are on, and the filter picks the
        // cards. Tests change further fields on the returned copy before opening.
        CPlayerCardsLayer::SPCInitInfo info;
        info.touchEnabled = true;
        info.bPullEnabled = true;
        info.nCardFilter = nFilter;
        return info;
    }
    static CTeam* Team() { return CGameWorld::GetPlayer()->GetActiveTeam(); }
    // An owned card that the active team does not field, or null.
    static CCard* BenchCard()
    {
        // Needed by the comparison test, where the candidate must be someone whose entry would
        // really change the team.
        for (const auto& [nKey, pCard] : CGameWorld::GetPlayer()->GetCards())
            if (!Team()->HasCard(*pCard, false))
                return pCard;
        return nullptr;
    }
    static CCardFlowCard* Selected(CPlayerCardsLayer* pLayer)
    {
        return pLayer->GetCardFlow()->GetList().GetSelectedCard();
    }

    CAnswers m_answers;
    TEventListener<CSceneLayer*> m_chosen;
    CKeloLatentResult* m_pResult = nullptr;
};

// What each caller's settings show.
struct CallerCase
{
    // The first five fields after the name are inputs or expected results in the order of the
    // struct: filter, two flags and compare slot go in, while comparing, training panel and empty
    // are what the picker must show.
    const char* name;
    int nCardFilter;
    bool bKeepFilteredOut;
    bool bHideCopiesMark;
    int nCompareSlot;
    bool bComparing;
    bool bTrainingPanel;
    bool bEmpty;
};

// Slot 5 turns the comparison on, while -1 and -2 both leave it off. The last row repeats the
// pitch row with slot -1, so the slot alone accounts for the missing bar graphs.
const CallerCase kCallerCases[] = {
    // The pitch: the cards outside the line-up, compared in place 5.
    {"pitch", 1, false, true, 5, true, false, false},
    // Fusion: a fresh game holds no repeated card.
    {"fusion", 4, false, false, -2, false, false, true},
    // Training: every card, the first fit one selected.
    {"training", 3, true, true, -2, false, true, false},
    {"no_comparison_at_minus_one", 1, false, true, -1, false, false, false},
};

class CPlayerCardsCallerTest : public CPlayerCardsLayerGLTest, public ::testing::WithParamInterface<CallerCase>
{
};
} // namespace

TEST_P(CPlayerCardsCallerTest, ShowsTheCallersSettings)
{
    const CallerCase& c = GetParam();
    CPlayerCardsLayer::SPCInitInfo info = Caller(c.nCardFilter);
    info.bKeepFilteredOut = c.bKeepFilteredOut;
    info.bHideCopiesMark = c.bHideCopiesMark;
    info.nCompareSlot = c.nCompareSlot;
    CPlayerCardsLayer* pLayer = Open(info);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(1u, LinesWith("screen: push CPlayerCardsLayer").size());
    EXPECT_EQ(c.nCardFilter, pLayer->GetCardFlow()->GetList().GetCardFilter());
    // One expected flag drives three checks: an empty carousel shows the tip and hides the pick-up
    // hint, and a filled one does the opposite.
    EXPECT_EQ(c.bEmpty, pLayer->GetCardFlow()->GetList().GetSlots().empty());
    EXPECT_EQ(c.bEmpty, Shown(pLayer->GetTipLabel()));
    // The tip's text is set in both situations; only its visibility follows the carousel.
    EXPECT_EQ(Localized("##IDS_NO_PLAYER_POSITION##"), TextOf(pLayer->GetTipLabel()));
    EXPECT_EQ(!c.bEmpty, Shown(pLayer->GetPickupHint()));
    EXPECT_EQ(c.bComparing, pLayer->IsComparing());
    EXPECT_EQ(c.bComparing, Shown(pLayer->GetBarGraphA()));
    EXPECT_EQ(c.bComparing, Shown(pLayer->GetBarGraphB()));
    EXPECT_EQ(c.bTrainingPanel, Shown(pLayer->GetTrainingPanel()));
    EXPECT_FALSE(Shown(pLayer->GetEventNode()));
    // The state text stays empty in the training case as well, because the card selected at the
    // start is one that can train.
    EXPECT_EQ("", TextOf(pLayer->GetStateText()));
    const THeaderConfig header = pLayer->GetHeaderConfig();
    EXPECT_EQ(3, header.mode);
    EXPECT_EQ(Localized("##IDS_WTT_ALI##"), header.title);
    EXPECT_FALSE(header.eventBadgeVisible);
    // Showing the picker must not answer it; the result is still waiting at this point.
    EXPECT_EQ(0, m_answers.nDone);
}

INSTANTIATE_TEST_SUITE_P(Cases, CPlayerCardsCallerTest, ::testing::ValuesIn(kCallerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CPlayerCardsLayerGLTest, PullingACardUpAnswersWithItAndLeaves)
{
    CPlayerCardsLayer* pLayer = Open(Caller(1));
    ASSERT_NE(nullptr, pLayer);
    CCardFlowCard* pSelected = Selected(pLayer);
    ASSERT_NE(nullptr, pSelected);
    // Read before the drag, because the picker and its card nodes leave once the card is thrown.
    // The player's card itself stays.
    CCard* pCard = pSelected->GetCard();
    // A mostly upward drag, 120 up against 4 sideways, so it counts as pulling the card out and
    // not as scrolling the carousel.
    Drag(CentreOf(pSelected), 4, 120, 12);
    Frames(60);
    ASSERT_EQ(1, m_answers.nDone);
    EXPECT_TRUE(m_answers.bOk);
    // The outer call gives the picker's shared latent result and the inner one a pointer to the
    // stored card, hence the dereference.
    EXPECT_EQ(pCard, *CPlayerCardsLayer::GetResult()->GetResult());
    ASSERT_EQ(1u, m_answers.chosen.size());
    EXPECT_EQ(pLayer, m_answers.chosen.front());
    EXPECT_TRUE(IsCityIdle()) << "the picker left";
}

TEST_F(CPlayerCardsLayerGLTest, OnlyTheFirstPickAnswers)
{
    CPlayerCardsLayer* pLayer = Open(Caller(0));
    ASSERT_NE(nullptr, pLayer);
    const auto& slots = pLayer->GetCardFlow()->GetList().GetSlots();
    ASSERT_GE(slots.size(), 2u);
    CCardFlowCard* pFirst = Selected(pLayer);
    ASSERT_NE(nullptr, pFirst);
    // Two cards thrown in one frame: the second finds the answer given.
    pLayer->GetCardFlow()->NotifyCardPicked(pFirst);
    // No frame runs between the two calls, so the picker has not left yet and it must itself turn
    // the second pick down.
    pLayer->GetCardFlow()->NotifyCardPicked(pFirst);
    EXPECT_EQ(1, m_answers.nDone);
    EXPECT_EQ(1u, m_answers.chosen.size());
    // Compared before the frames below, while the card node is still there to be asked.
    EXPECT_EQ(pFirst->GetCard(), *CPlayerCardsLayer::GetResult()->GetResult());
    Frames(40);
    EXPECT_TRUE(IsCityIdle());
}

TEST_F(CPlayerCardsLayerGLTest, BackFailsTheAnswerAndMarksTheCardsSeen)
{
    // With at least one card marked new, the loop at the end proves that leaving clears the mark
    // instead of passing on cards that were seen already.
    CGameWorld::GetPlayer()->GetCards().begin()->second->SetNew(true);
    CPlayerCardsLayer* pLayer = Open(Caller(0));
    ASSERT_NE(nullptr, pLayer);
    TapAt(CentreOf(pLayer->GetHeader()->GetBackButton()));
    Frames(40);
    ASSERT_EQ(1, m_answers.nDone);
    EXPECT_FALSE(m_answers.bOk);
    // Backing out is told from a pick by the failed state and the error -1, and no card-chosen
    // signal is sent.
    EXPECT_EQ(-1, m_answers.nError);
    EXPECT_TRUE(m_answers.chosen.empty());
    EXPECT_TRUE(IsCityIdle());
    for (const auto& [nKey, pCard] : CGameWorld::GetPlayer()->GetCards())
        EXPECT_FALSE(pCard->IsNew()) << nKey;
}

TEST_F(CPlayerCardsLayerGLTest, ASecondShowWhileTheFirstIsPendingFailsAtOnce)
{
    ASSERT_NE(nullptr, Open(Caller(0)));
    CAnswers second;
    CKeloLatentResult* pSecond = CPlayerCardsLayer::Show(Caller(1));
    ASSERT_NE(nullptr, pSecond);
    // The refused call gets a result of its own. Failing the shared one would have answered the
    // first caller, who is still waiting.
    EXPECT_NE(static_cast<CKeloLatentResult*>(CPlayerCardsLayer::GetResult()), pSecond);
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, pSecond->GetState());
    EXPECT_EQ(-1, pSecond->GetError());
    Frames(40);
    // The refusal comes before any screen is pushed, so the log still holds the first push alone.
    EXPECT_EQ(1u, LinesWith("screen: push CPlayerCardsLayer").size());
    EXPECT_EQ(0, m_answers.nDone) << "the first picker still waits";
    // Once the first has answered, the picker opens again.
    City()->PopToFirstLayer();
    Frames(40);
    // Popping the picker from outside answers it as well. Without that the result would stay
    // pending and the next show would be refused.
    EXPECT_EQ(1, m_answers.nDone);
    ASSERT_NE(nullptr, Open(Caller(1)));
    EXPECT_EQ(2u, LinesWith("screen: push CPlayerCardsLayer").size());
}

TEST_F(CPlayerCardsLayerGLTest, FilteringToAnEmptyPositionShowsTheTip)
{
    CPlayerCardsLayer* pLayer = Open(Caller(4));
    ASSERT_NE(nullptr, pLayer);
    // Fusion without repeated cards: nothing at any position, and the header still filters.
    for (int nFilter : {1, 2, 0})
    {
        TapAt(CentreOf(pLayer->GetHeader()->GetFilterButton(nFilter)));
        Frames(5);
        EXPECT_EQ(nFilter, pLayer->GetCardFlow()->GetList().GetPositionFilter());
        EXPECT_TRUE(Shown(pLayer->GetTipLabel()));
        EXPECT_FALSE(Shown(pLayer->GetPickupHint()));
    }
    // A filter with cards hides the tip again.
    City()->PopToFirstLayer();
    Frames(40);
    pLayer = Open(Caller(0));
    ASSERT_NE(nullptr, pLayer);
    TapAt(CentreOf(pLayer->GetHeader()->GetFilterButton(CHeaderCompFilter::kFilterDF)));
    Frames(5);
    EXPECT_FALSE(pLayer->GetCardFlow()->GetList().GetSlots().empty());
    EXPECT_FALSE(Shown(pLayer->GetTipLabel()));
    EXPECT_TRUE(Shown(pLayer->GetPickupHint()));
}

TEST_F(CPlayerCardsLayerGLTest, ComparisonShowsTheTeamWithTheSelectedCard)
{
    const int nSlot = 5;
    CTeam* pTeam = Team();
    // Place 5 must be filled, so that the comparison swaps one player for another.
    ASSERT_NE(nullptr, pTeam->GetTeamPlayer(nSlot));
    CCard* pBench = BenchCard();
    ASSERT_NE(nullptr, pBench);
    // The bench card far stronger than anyone: the line it plays in goes past the current maximum.
    const CCardData::TSkills strong = {400, 400, 400};
    // The first argument is the maximum and the second the current skills. Both are raised
    // together so that the current values do not exceed their limits.
    pBench->GetCardData()->SetSkills(strong, strong);
    CPlayerCardsLayer::SPCInitInfo info = Caller(1);
    info.nCompareSlot = nSlot;
    // Selection goes by the card definition's ID, not by the card's position in the carousel.
    info.nSelectedCardId = pBench->GetCardDef()->GetID();
    CPlayerCardsLayer* pLayer = Open(info);
    ASSERT_NE(nullptr, pLayer);
    ASSERT_EQ(pBench, Selected(pLayer)->GetCard());
    CBarGraph* pA = pLayer->GetBarGraphA();
    CBarGraph* pB = pLayer->GetBarGraphB();
    const CTeam::TStrength now = pTeam->GetStrength();
    // A graph's total is the sum of the three strengths of the team, so lines of 50, 60 and 70
    // give 180.
    EXPECT_EQ(now[0] + now[1] + now[2], pA->GetTotal()) << "A keeps the team as it is";
    // The expected value for B is worked out here on a local line-up: the candidate takes place 5
    // and the team's own line-up stays as it was.
    CTeam::TPlayers players = pTeam->GetLineup();
    CTeamPlayer::TInitInfo candidate;
    candidate.def = pBench->GetCardDef();
    candidate.data = pBench->GetCardData();
    candidate.team = pTeam;
    candidate.lineupSlot = nSlot;
    // The line-up below holds a plain pointer to the candidate, so this owner has to live until
    // the strength has been computed.
    std::unique_ptr<CTeamPlayer> pCandidate(CTeamPlayer::Create(candidate));
    players[nSlot] = pCandidate.get();
    CTeam::TStrength with{};
    (void)pTeam->ComputeStrength(players, with);
    EXPECT_EQ(with[0] + with[1] + with[2], pB->GetTotal());
    const int nLargest = std::max({with[0], with[1], with[2]});
    // Makes sure the scale really had to grow. If the strongest line were 70 and the team quality
    // 80, the check on the maximum below would say nothing about the candidate.
    EXPECT_GT(nLargest, pTeam->GetTeamData()->GetTeamQuality());
    // A must use B's larger scale too, or bars of equal length would stand for different strengths
    // in the two graphs.
    EXPECT_EQ(nLargest, pA->GetMaxValue()) << "A's maximum rose to the candidate's line";
    // Each total shows once, on the right: the layout's left total and its sparkle place are hidden.
    for (CBarGraph* pGraph : {pA, pB})
    {
        EXPECT_EQ(pGraph->GetSide(), 0);
        ASSERT_NE(nullptr, pGraph->GetRightTotalLabel());
        EXPECT_TRUE(Shown(pGraph->GetRightTotalLabel()));
        EXPECT_EQ(pGraph->GetRightTotalLabel()->GetText(), std::to_string(pGraph->GetTotal()));
        EXPECT_FALSE(Shown(pGraph->GetLeftTotalLabel()));
        EXPECT_FALSE(Shown(pGraph->GetLeftEffectNode()));
        EXPECT_TRUE(Shown(pGraph->GetRightEffectNode()));
    }
    // Another card selected changes B, not A.
    const int nTotalA = pA->GetTotal();
    const int nTotalB = pB->GetTotal();
    // Picks an index that differs from the selected one: from 0 it goes to 1, and from anywhere
    // else to 0.
    const int nOther = pLayer->GetCardFlow()->GetList().GetSelectedIndex() == 0 ? 1 : 0;
    pLayer->GetCardFlow()->SelectIndex(nOther, 0.0f);
    Frames(10);
    EXPECT_EQ(nTotalA, pA->GetTotal());
    EXPECT_NE(nTotalB, pB->GetTotal());
}

// Both bar graphs of the comparison lie whole on the screen, side by side on the bottom panel under the carousel.
TEST_F(CPlayerCardsLayerGLTest, TheComparedBarGraphsLieWholeOnTheBottomPanel)
{
    CPlayerCardsLayer::SPCInitInfo info = Caller(1);
    info.nCompareSlot = 5;
    CPlayerCardsLayer* pLayer = Open(info);
    ASSERT_NE(nullptr, pLayer);
    // Further frames after the push, so that the boxes are measured on a layout at rest.
    Frames(30);
    const NodeBounds::SBox a = NodeBounds::DrawnBox(pLayer->GetBarGraphA());
    const NodeBounds::SBox b = NodeBounds::DrawnBox(pLayer->GetBarGraphB());
    for (const NodeBounds::SBox& graph : {a, b})
    {
        // An empty box is ruled out first, since a graph that draws nothing could otherwise pass
        // the checks on its position.
        ASSERT_FALSE(graph.IsEmpty());
        EXPECT_TRUE(graph.Inside(NodeBounds::ScreenBox())) << graph;
        // The panel is looked up from where the graph was drawn, so a graph that has slid off its
        // panel shows up even though it is still on the screen.
        const NodeBounds::SBox panel = NodeBounds::PanelUnder(pLayer, graph);
        EXPECT_TRUE(graph.Inside(panel)) << graph << " off its panel " << panel;
    }
    EXPECT_FALSE(a.Overlaps(b)) << a << " over " << b;
}

TEST_F(CPlayerCardsLayerGLTest, TrainingShowsStepTimesOrWhyACardCannotTrain)
{
    // This copies the map but not the cards: the pointers lead to the player's own cards, so the
    // injuries and skills set below are seen by the picker.
    auto cards = CGameWorld::GetPlayer()->GetCards();
    ASSERT_GE(cards.size(), 3u);
    auto it = cards.begin();
    CCard* pInjured = (it++)->second;
    CCard* pTired = (it++)->second;
    CCard* pFit = it->second;
    pInjured->GetCardData()->Injure();
    pTired->GetCardData()->SetEnergy(0.0f);
    ASSERT_TRUE(pInjured->IsInjured());
    // The tired card must not be injured as well, because the two states have different texts and
    // each card has to stand for one of them.
    ASSERT_TRUE(pTired->IsTired() && !pTired->IsInjured());
    // A fit card with its attack at its maximum.
    const CCardData::TSkills max = pFit->GetCardData()->GetMaxSkills();
    CCardData::TSkills skills = pFit->GetCardData()->GetSkills();
    skills[2] = max[2];
    // Keeps skill 0 at least one point below its maximum so that it has a training time: 80 of 80
    // becomes 79, while 60 of 80 stays 60.
    skills[0] = std::min(skills[0], max[0] - 1);
    pFit->GetCardData()->SetSkills(max, skills);

    struct Expect
    {
        CCard* pCard;
        bool bPanel;
        std::string strText;
    };
    // The first two cards expect a reason and no panel; the fit card expects the panel and no
    // reason.
    const Expect expected[] = {{pInjured, false, Localized("##IDS_TRAIN_PLAYER_HURT##")},
                               {pTired, false, Localized("##IDS_TRAIN_PLAYER_TIRED##")},
                               {pFit, true, ""}};
    for (const Expect& e : expected)
    {
        CPlayerCardsLayer::SPCInitInfo info = Caller(3);
        // Unfit cards stay in the carousel greyed out; the test needs them there to be selected.
        info.bKeepFilteredOut = true;
        info.nSelectedCardId = e.pCard->GetCardDef()->GetID();
        CPlayerCardsLayer* pLayer = Open(info);
        ASSERT_NE(nullptr, pLayer);
        ASSERT_NE(nullptr, Selected(pLayer));
        // The ID asked for must win even when it belongs to a greyed card, or the texts checked
        // below would describe another card.
        ASSERT_EQ(e.pCard, Selected(pLayer)->GetCard());
        EXPECT_EQ(e.pCard != pFit, Selected(pLayer)->IsGreyed());
        EXPECT_EQ(e.bPanel, Shown(pLayer->GetTrainingPanel()));
        EXPECT_EQ(e.strText, TextOf(pLayer->GetStateText()));
        if (e.bPanel)
        {
            EXPECT_EQ(Localized("##IDS_TRAIN_TIME_LBL##"), TextOf(pLayer->GetTitleLabel()));
            // Neither empty nor the maximum text, so skill 0 shows a time. The exact figure is
            // left open.
            EXPECT_NE("", TextOf(pLayer->GetSkillLabel(0)));
            EXPECT_NE(Localized("##IDS_MAX_STAT##"), TextOf(pLayer->GetSkillLabel(0)));
            EXPECT_EQ(Localized("##IDS_MAX_STAT##"), TextOf(pLayer->GetSkillLabel(2)));
            EXPECT_EQ(nullptr, pLayer->GetSpark(0)) << "no time power-up runs";
        }
        // Ends this picker's result, without which the next pass could not show another one.
        City()->PopToFirstLayer();
        Frames(40);
    }
    // One answer for each pass, all three from popping the picker and none from a pick.
    EXPECT_EQ(3, m_answers.nDone);
}

namespace
{
struct SPowerupCase
{
    // The last field says whether a spark must appear on a skill that still has training time.
    const char* name;
    int32_t nPowerup;
    bool bSparks;
};

class CPlayerCardsPowerupTest : public CPlayerCardsLayerGLTest, public testing::WithParamInterface<SPowerupCase>
{
};
} // namespace

// A running training or all-task time power-up sparkles on the training times still to run; another power-up does not.
TEST_P(CPlayerCardsPowerupTest, TrainingTimesSparkleUnderATimePowerup)
{
    const SPowerupCase& c = GetParam();
    // The definition belongs to the shared game content, so it is saved to JSON and loaded into a
    // local one instead of being changed in place.
    const CPowerupDef* pShipped = CGameContentMgr::FindDef<CPowerupDef>(c.nPowerup);
    ASSERT_NE(nullptr, pShipped);
    // The shipped all-task power-ups are accelerators, which run out the second they start: give this one an hour,
    // so the picker opens while it runs however slow the frames are.
    cJSON* pJson = pShipped->Save();
    // Adding a number to a cJSON object appends it without replacing an existing key, and a lookup
    // returns the first match. The old duration must go first or it would still be the one read.
    cJSON_DeleteItemFromObject(pJson, "duration");
    cJSON_AddNumberToObject(pJson, "duration", 3600);
    CPowerupDef powerup;
    const bool bLoaded = powerup.Load(pJson);
    // Freed before the assertion, because a failed assertion returns from the test at once and
    // would leak the tree.
    cJSON_Delete(pJson);
    ASSERT_TRUE(bLoaded);
    CGameWorld::GetPlayer()->GetPlayerData()->ActivatePowerup(powerup);
    CCard* pFit = CGameWorld::GetPlayer()->GetCards().begin()->second;
    const CCardData::TSkills max = pFit->GetCardData()->GetMaxSkills();
    CCardData::TSkills skills = pFit->GetCardData()->GetSkills();
    // Skill 0 gets time left to train and skill 2 none, so one card shows both the spark and its
    // absence.
    skills[0] = std::min(skills[0], max[0] - 1);
    skills[2] = max[2];
    pFit->GetCardData()->SetSkills(max, skills);
    CPlayerCardsLayer::SPCInitInfo info = Caller(3);
    info.nSelectedCardId = pFit->GetCardDef()->GetID();
    CPlayerCardsLayer* pLayer = Open(info);
    ASSERT_NE(nullptr, pLayer);
    ASSERT_NE(nullptr, Selected(pLayer));
    ASSERT_EQ(pFit, Selected(pLayer)->GetCard());
    ASSERT_TRUE(Shown(pLayer->GetTrainingPanel()));
    EXPECT_EQ(c.bSparks, pLayer->GetSpark(0) != nullptr);
    EXPECT_EQ(nullptr, pLayer->GetSpark(2)) << "a skill at its maximum has no time to shorten";
    // Selecting the card again adds no second spark.
    CPowerupSpark* pFirst = pLayer->GetSpark(0);
    pLayer->GetCardFlow()->SelectCard(pFit->GetCardDef()->GetID(), 0.0f);
    Frames(10);
    EXPECT_EQ(pFirst, pLayer->GetSpark(0));
}

// Powerups 322 and 300 must shorten training and so sparkle; 310 runs just as long but must leave
// the times plain.
INSTANTIATE_TEST_SUITE_P(Powerups, CPlayerCardsPowerupTest,
                         testing::Values(SPowerupCase{"Coaches", 322, true}, SPowerupCase{"EveryTask", 300, true},
                                         SPowerupCase{"TeamBoost", 310, false}),
                         [](const testing::TestParamInfo<SPowerupCase>& info) { return std::string(info.param.name); });

TEST_F(CPlayerCardsLayerGLTest, AnotherGreyedCardRecoveringKeepsTheHurtText)
{
    auto cards = CGameWorld::GetPlayer()->GetCards();
    auto it = cards.begin();
    CCard* pInjured = (it++)->second;
    CCard* pTired = it->second;
    pInjured->GetCardData()->Injure();
    pTired->GetCardData()->SetEnergy(0.0f);
    CPlayerCardsLayer::SPCInitInfo info = Caller(3);
    info.bKeepFilteredOut = true;
    info.nSelectedCardId = pInjured->GetCardDef()->GetID();
    CPlayerCardsLayer* pLayer = Open(info);
    ASSERT_NE(nullptr, pLayer);
    ASSERT_EQ(pInjured, Selected(pLayer)->GetCard());
    // The tired card recovers while the injured one stays selected, so the recheck lifts the grey
    // from a card other than the one the text describes.
    pTired->GetCardData()->SetEnergy(100.0f);
    pLayer->GetCardFlow()->GetList().RecheckGreyedCards();
    Frames(5);
    // The state text follows the selected card. If the recheck cleared it for whichever card
    // recovered, the injured card would be left without its reason.
    EXPECT_EQ(Localized("##IDS_TRAIN_PLAYER_HURT##"), TextOf(pLayer->GetStateText()));
}

TEST_F(CPlayerCardsLayerGLTest, AnEventTeamShowsItsMarker)
{
    CPlayerCardsLayer::SPCInitInfo info = Caller(0);
    info.bEventTeam = true;
    CPlayerCardsLayer* pLayer = Open(info);
    ASSERT_NE(nullptr, pLayer);
    // The caller tests above leave this flag unset and expect both the marker and the header badge
    // hidden, so the flag is what brings them up.
    EXPECT_TRUE(Shown(pLayer->GetEventNode()));
    EXPECT_TRUE(pLayer->GetHeaderConfig().eventBadgeVisible);
}
