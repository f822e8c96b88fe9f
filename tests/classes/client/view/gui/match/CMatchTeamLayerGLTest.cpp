#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CAnimableNode.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/CFieldButton.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/match/CMatchCardsLayer.h"
#include "classes/client/view/gui/match/CMatchTeamLayer.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/SModifierEntry.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CMatchTeam.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/classes/common/data/DefTestSupport.h"

namespace
{
std::string Label(sg2d::SGLabelTTF* pLabel)
{
    return pLabel != nullptr ? pLabel->getString() : "<none>";
}

// The substitution screen over the fixture's prepared match, opened as the live screen opens it: the match paused
// first, the screen pushed on the city.
class CMatchTeamLayerGLTest : public match_test::CMatchGLTest
{
protected:
    CMatchTeamLayer* Open(bool bTutorial = false)
    {
        m_pMatch->Pause();
        CMatchTeamLayer::TLayerInitInfo info;
        info.match = m_pMatch;
        info.tutorial = bTutorial;
        auto* pScreen = CityScreens::Push<CMatchTeamLayer>(info);
        if (pScreen == nullptr)
            return nullptr;
        (void)RunUntil([pScreen] { return City()->GetTopLayer() == pScreen && IsSettled(); }, 120);
        return pScreen;
    }
    static bool IsSettled() { return !City()->HasPendingRequests() && !City()->IsTransitionRunning(); }
    template <class T> static T* Top() { return dynamic_cast<T*>(City()->GetTopLayer()); }
    CMatchTeam& Squad() { return m_pMatch->GetHome(); }
    // The forward's place of the formation the pitch taps.
    int ForwardPlace() const
    {
        const CFormationDef* pFormation = m_pMatch->GetHome().GetTeamData()->GetFormation();
        return 1 + pFormation->GetNumDFs() + pFormation->GetNumMFs();
    }
    // Taps the place on the pitch and waits for the bench picker.
    CMatchCardsLayer* TapPlace(CMatchTeamLayer* pScreen, int nPlace)
    {
        CFieldButton* pButton = pScreen->GetField()->GetButton(nPlace);
        EXPECT_NE(pButton, nullptr);
        if (pButton == nullptr)
            return nullptr;
        pButton->GetSlot()->OnSlotPressed(nullptr, sg2d::extension::SGControlEventTouchUpInside);
        (void)RunUntil([] { return Top<CMatchCardsLayer>() != nullptr && IsSettled(); }, 120);
        return Top<CMatchCardsLayer>();
    }
    // The centred bench card thrown up, as a pull does; the picker leaves and the position warning, if any, is
    // answered to go on.
    CCard* PickCentred(CMatchCardsLayer* pPicker)
    {
        CCardFlowCard* pCentred = pPicker->GetCardFlow()->GetList().GetSelectedCard();
        EXPECT_NE(pCentred, nullptr);
        if (pCentred == nullptr)
            return nullptr;
        CCard* pCard = pCentred->GetCard();
        EXPECT_TRUE(pPicker->GetCardFlow()->ThrowSelectedCard(1.0f));
        (void)RunUntil([] { return Top<CMatchCardsLayer>() == nullptr && IsSettled(); }, 240);
        Frames(40);
        if (auto* pWarning = Top<CConfirmationPopup>())
        {
            pWarning->OnCancel();
            (void)RunUntil([] { return Top<CConfirmationPopup>() == nullptr && IsSettled(); }, 120);
        }
        return pCard;
    }
    void Back(CMatchTeamLayer* pScreen)
    {
        pScreen->GetHeader()->OnBackPressed(nullptr, 0);
        (void)RunUntil([] { return IsSettled(); }, 120);
        Frames(5);
    }
    void TearDown() override
    {
        // Whatever a test left open goes before the match does.
        while (City() != nullptr && City()->GetTopLayer() != City()->GetFirstLayer())
        {
            if (!City()->RemoveLayer(City()->GetTopLayer()))
                break;
            Frames(30);
        }
        match_test::CMatchGLTest::TearDown();
    }
};

// The screen opens on the squad as it stands: nothing pending, the change button off, the counter and title by
// the substitutions left.
TEST_F(CMatchTeamLayerGLTest, TheTitleAndCounterFollowTheSubstitutionsLeft)
{
    struct SCase
    {
        int nUsed;
        const char* szTitle;
    };
    for (const SCase& c : {SCase{0, "##IDS_CHANGE_PLAYER_TITLE##"}, SCase{3, "##IDS_OUTOF_SUB##"}})
    {
        int nPlace = 1;
        for (int i = 0; i < c.nUsed; ++i, ++nPlace)
        {
            CTeamPlayer* pIn = nullptr;
            for (const auto& [nBench, pPlayer] : Squad().GetBench())
                if (pIn == nullptr && Squad().IsAvailableForSubstitution(pPlayer))
                    pIn = pPlayer;
            ASSERT_NE(pIn, nullptr) << "the squad needs three bench players";
            ASSERT_TRUE(Squad().RequestSubstitution(nPlace, pIn));
            Squad().ConfirmSubstitution(nPlace);
        }
        CMatchTeamLayer* pScreen = Open();
        ASSERT_NE(pScreen, nullptr);
        EXPECT_EQ(Label(pScreen->GetTitleLabel()), L(c.szTitle)) << c.nUsed;
        EXPECT_EQ(Label(pScreen->GetCounterLabel()), std::to_string(3 - c.nUsed));
        EXPECT_FALSE(Label(pScreen->GetStrategyLabel()).empty());
        EXPECT_EQ(pScreen->GetPendingSlot(), -2);
        EXPECT_FALSE(pScreen->GetChangeButton()->GetControlButton()->isEnabled());
        EXPECT_EQ(pScreen->GetPlayerOut()->GetCard(), nullptr);
        EXPECT_EQ(pScreen->GetPlayerIn()->GetCard(), nullptr);
        ASSERT_NE(pScreen->GetField(), nullptr);
        EXPECT_EQ(pScreen->GetField()->GetButtons().size(), 11u);
        EXPECT_EQ(m_pMatch->GetPauseCount(), 1);
        Back(pScreen);
        EXPECT_EQ(Top<CMatchTeamLayer>(), nullptr) << "nothing pending: back leaves at once";
        EXPECT_EQ(m_pMatch->GetPauseCount(), 0);
    }
}

// A place tapped opens the bench picker with the bench players free to come on; the one pulled up waits pending
// with both players shown and the bars recomputed; confirming counts the change.
TEST_F(CMatchTeamLayerGLTest, APickedBenchCardWaitsPendingAndConfirmingCountsIt)
{
    CMatchTeamLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    const int nPlace = ForwardPlace();
    CTeamPlayer* pOut = Squad().GetTeamPlayer(nPlace);
    ASSERT_NE(pOut, nullptr);
    CMatchCardsLayer* pPicker = TapPlace(pScreen, nPlace);
    ASSERT_NE(pPicker, nullptr);
    EXPECT_EQ(LinesWith("screen: push CMatchCardsLayer").size(), 1u);
    size_t nFree = 0;
    for (const auto& [nBench, pPlayer] : Squad().GetBench())
        nFree += Squad().IsAvailableForSubstitution(pPlayer) ? 1 : 0;
    ASSERT_GT(nFree, 0u) << "the squad has a bench";
    EXPECT_EQ(pPicker->GetCards().size(), nFree);
    EXPECT_EQ(Label(pPicker->GetBottomLabel()), L("##IDS_GEN_LAB_BENCH##"));
    EXPECT_TRUE(pPicker->GetPickupHint()->isVisible());

    CCard* pIn = PickCentred(pPicker);
    ASSERT_NE(pIn, nullptr);
    EXPECT_EQ(Top<CMatchTeamLayer>(), pScreen);
    ASSERT_EQ(Squad().GetRequestedSubstitutions().size(), 1u);
    EXPECT_EQ(Squad().GetRequestedSubstitutions()[0].position, nPlace);
    EXPECT_EQ(Squad().GetRequestedSubstitutions()[0].player, pIn);
    EXPECT_EQ(pScreen->GetPendingSlot(), nPlace);
    EXPECT_EQ(pScreen->GetPlayerOut()->GetCard(), pOut);
    EXPECT_EQ(pScreen->GetPlayerIn()->GetCard(), pIn);
    EXPECT_EQ(pScreen->GetPlayerIn()->GetPositionKind(), 3);
    EXPECT_TRUE(pScreen->GetChangeButton()->GetControlButton()->isEnabled());
    CTeam::TStrength lines{};
    (void)Squad().ComputeStrengthWithSubstitutions(lines);
    EXPECT_EQ(pScreen->GetGraph()->GetMaxValue(), lines[0] + lines[1] + lines[2]);
    EXPECT_EQ(pScreen->GetGraph()->GetTotal(), lines[0] + lines[1] + lines[2]);

    pScreen->OnChangePressed();
    EXPECT_TRUE(Squad().GetRequestedSubstitutions()[0].confirmed);
    EXPECT_EQ(Squad().GetSubstitutionsLeft(), 2);
    EXPECT_EQ(Label(pScreen->GetCounterLabel()), "2");
    EXPECT_EQ(pScreen->GetPendingSlot(), -2);
    EXPECT_FALSE(pScreen->GetChangeButton()->GetControlButton()->isEnabled());
    EXPECT_EQ(pScreen->GetPlayerIn()->GetCard(), nullptr);
    EXPECT_EQ(pScreen->GetField()->GetPendingIndex(), -2);
    EXPECT_EQ(pScreen->GetField()->GetButton(nPlace)->GetSlot()->GetCard(), pIn) << "the place shows the change made";
    // A second press with nothing pending counts nothing.
    pScreen->OnChangePressed();
    EXPECT_EQ(Squad().GetSubstitutionsLeft(), 2);

    // Everything confirmed: back leaves at once and the match runs on with the change kept.
    Back(pScreen);
    EXPECT_EQ(Top<CMatchTeamLayer>(), nullptr);
    EXPECT_EQ(m_pMatch->GetPauseCount(), 0);
    ASSERT_EQ(Squad().GetRequestedSubstitutions().size(), 1u);
    EXPECT_TRUE(Squad().GetRequestedSubstitutions()[0].confirmed);
}

// Leaving with a change not confirmed asks first: "back" stays with the change pending; the other button leaves,
// the change is dropped (the player coming on back to no place), the players marked by events are forgotten and
// the match runs on.
TEST_F(CMatchTeamLayerGLTest, LeavingWithAnUnconfirmedChangeAsksAndThenDropsIt)
{
    // Played in simulation until an event's outcome marks a home player.
    m_pMatch->SetShowEvents(false);
    m_pMatch->Start(0);
    m_pMatch->SetFastMode(true);
    for (int i = 0; i < 20000 && m_pMatch->IsRunning() && m_pMatch->GetInvolvedHomePlayers().empty(); ++i)
        m_pMatch->Update(0.1f);
    ASSERT_TRUE(m_pMatch->IsRunning());
    ASSERT_FALSE(m_pMatch->GetInvolvedHomePlayers().empty());
    CMatchTeamLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    CMatchCardsLayer* pPicker = TapPlace(pScreen, ForwardPlace());
    ASSERT_NE(pPicker, nullptr);
    auto* pIn = dynamic_cast<CTeamPlayer*>(PickCentred(pPicker));
    ASSERT_NE(pIn, nullptr);
    ASSERT_TRUE(Squad().HasUnconfirmedSubstitution());
    EXPECT_EQ(pIn->GetLineupSlot(), ForwardPlace());

    Back(pScreen);
    auto* pAsk = Top<CConfirmationPopup>();
    ASSERT_NE(pAsk, nullptr);
    pAsk->OnAccept();
    (void)RunUntil([] { return Top<CConfirmationPopup>() == nullptr && IsSettled(); }, 120);
    EXPECT_EQ(Top<CMatchTeamLayer>(), pScreen) << "back to the screen";
    EXPECT_TRUE(Squad().HasUnconfirmedSubstitution());
    EXPECT_EQ(m_pMatch->GetPauseCount(), 1);

    Back(pScreen);
    pAsk = Top<CConfirmationPopup>();
    ASSERT_NE(pAsk, nullptr);
    pAsk->OnCancel();
    (void)RunUntil(
        [] { return Top<CMatchTeamLayer>() == nullptr && Top<CConfirmationPopup>() == nullptr && IsSettled(); }, 120);
    EXPECT_EQ(Top<CMatchTeamLayer>(), nullptr);
    EXPECT_FALSE(Squad().HasRequestedSubstitutions());
    EXPECT_EQ(pIn->GetLineupSlot(), -1);
    EXPECT_EQ(Squad().GetSubstitutionsLeft(), 3);
    EXPECT_TRUE(m_pMatch->GetInvolvedHomePlayers().empty()) << "the marks are cleared as the screen closes";
    EXPECT_EQ(m_pMatch->GetPauseCount(), 0);
    EXPECT_EQ(LinesWith("screen: pop CMatchTeamLayer").size(), 1u);
}

// The screen let go while its bench picker is open: the picker's answer fails, nothing is left pending, the match
// has its pause back and input is not held.
TEST_F(CMatchTeamLayerGLTest, ReleasedMidWayItGivesEverythingBack)
{
    CMatchTeamLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    pScreen->retain();
    CMatchCardsLayer* pPicker = TapPlace(pScreen, ForwardPlace());
    ASSERT_NE(pPicker, nullptr);
    ASSERT_EQ(CMatchCardsLayer::GetResult()->GetState(), CKeloLatentObject::STATE_PENDING);

    pScreen->Release();
    EXPECT_FALSE(pScreen->HoldsPause());
    EXPECT_EQ(m_pMatch->GetPauseCount(), 0);
    (void)City()->RemoveLayer(pPicker);
    (void)RunUntil([] { return Top<CMatchCardsLayer>() == nullptr && IsSettled(); }, 120);
    (void)City()->RemoveLayer(pScreen);
    (void)RunUntil([] { return Top<CMatchTeamLayer>() == nullptr && IsSettled(); }, 120);
    EXPECT_EQ(CMatchCardsLayer::GetResult()->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(CMatchCardsLayer::GetResult()->GetError(), -1);
    EXPECT_FALSE(Squad().HasRequestedSubstitutions());
    EXPECT_EQ(m_pMatch->GetPauseCount(), 0) << "the pause is given back once";
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
    pScreen->release();
}

// A place tapped again drops its pending change before the bench opens: left without a new pick, the screen shows
// the squad as it stands, the bars included.
TEST_F(CMatchTeamLayerGLTest, AChangeDroppedOnThePitchTakesItsBarsBack)
{
    CMatchTeamLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    const int nStanding = pScreen->GetGraph()->GetTotal();
    CMatchCardsLayer* pPicker = TapPlace(pScreen, ForwardPlace());
    ASSERT_NE(pPicker, nullptr);
    ASSERT_NE(PickCentred(pPicker), nullptr);
    ASSERT_TRUE(Squad().HasUnconfirmedSubstitution());
    ASSERT_NE(pScreen->GetGraph()->GetTotal(), nStanding) << "the fixture's change must move the bars";

    pPicker = TapPlace(pScreen, ForwardPlace());
    ASSERT_NE(pPicker, nullptr);
    EXPECT_FALSE(Squad().HasUnconfirmedSubstitution());
    pPicker->GetHeader()->OnBackPressed(nullptr, 0);
    (void)RunUntil([pScreen] { return Top<CMatchTeamLayer>() == pScreen && IsSettled(); }, 120);
    EXPECT_EQ(pScreen->GetGraph()->GetTotal(), nStanding);
    EXPECT_EQ(pScreen->GetPendingSlot(), -2);
    EXPECT_EQ(pScreen->GetPlayerIn()->GetCard(), nullptr);
    EXPECT_FALSE(pScreen->GetChangeButton()->GetControlButton()->isEnabled());
}

struct SSparkCase
{
    const char* szName;
    int nPowerup; // a team power-up active on the squad, or 0
};

class CMatchTeamSparkGLTest : public CMatchTeamLayerGLTest, public ::testing::WithParamInterface<SSparkCase>
{
};

// The bars sparkle beside their total while a team power-up lifts the squad: from the opening, through a change
// asked for and confirmed, until the screen leaves and the sparkle goes back. Without a power-up nothing sparkles.
TEST_P(CMatchTeamSparkGLTest, TheBarsSparkleWhileATeamPowerUpLiftsTheSquad)
{
    const bool bBoost = GetParam().nPowerup != 0;
    if (bBoost)
    {
        const CPowerupDef* pPowerup = CGameContentMgr::FindDef<CPowerupDef>(GetParam().nPowerup);
        ASSERT_NE(pPowerup, nullptr);
        // Taken before the match: its entry is already on the record (a change of the record would rebuild the
        // squad's players under the prepared match).
        Squad().GetTeamData()->AddModifiers({SModifierEntry{
            pPowerup->GetModifierDef(), static_cast<int32_t>(RecordLookup::Now()) - 60, pPowerup->GetDuration()}});
    }
    CMatchTeamLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    pScreen->retain();
    CBarGraph* pGraph = pScreen->GetGraph();
    ASSERT_NE(pGraph, nullptr);
    sg2d::SGNode* pTotalSide = pGraph->GetRightEffectNode();
    ASSERT_NE(pTotalSide, nullptr);
    CPowerupSpark* pSpark = pGraph->GetSpark();
    EXPECT_EQ(pSpark != nullptr, bBoost);
    if (bBoost)
    {
        EXPECT_EQ(pSpark->getParent(), pTotalSide) << "the sparkle plays over the total, on the right";
        EXPECT_TRUE(pTotalSide->isVisible());
    }

    CMatchCardsLayer* pPicker = TapPlace(pScreen, ForwardPlace());
    ASSERT_NE(pPicker, nullptr);
    ASSERT_NE(PickCentred(pPicker), nullptr);
    ASSERT_TRUE(Squad().HasUnconfirmedSubstitution());
    CTeam::TStrength lines{};
    EXPECT_EQ(Squad().ComputeStrengthWithSubstitutions(lines), bBoost);
    EXPECT_EQ(pGraph->GetTotal(), lines[0] + lines[1] + lines[2]) << "the bars count the change asked for";
    EXPECT_EQ(pGraph->GetSpark(), pSpark) << "one sparkle, kept";
    pScreen->OnChangePressed();
    EXPECT_EQ(pGraph->GetSpark(), pSpark);
    EXPECT_EQ(pTotalSide->getChildrenCount(), bBoost ? 1u : 0u);

    Back(pScreen);
    EXPECT_EQ(Top<CMatchTeamLayer>(), nullptr);
    EXPECT_EQ(pGraph->GetSpark(), nullptr);
    EXPECT_EQ(pTotalSide->getChildrenCount(), 0u) << "the sparkle went back with the screen";
    EXPECT_EQ(m_pMatch->GetPauseCount(), 0);
    pScreen->release();
}

const SSparkCase kSparkCases[] = {{"NoPowerUp", 0}, {"TeamBoost", 310}};
INSTANTIATE_TEST_SUITE_P(CMatchTeamLayer, CMatchTeamSparkGLTest, ::testing::ValuesIn(kSparkCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Counts the calls of a result's listener.
struct SCount
{
    int n = 0;
    void On(CKeloLatentResult*) { ++n; }
};

// The bench picker on its own: what it shows with and without cards, and its one shared answer.
class CMatchCardsLayerGLTest : public CMatchTeamLayerGLTest
{
protected:
    CMatchCardsLayer::TResult* Show(int nCards, int nDeferFill)
    {
        CMatchCardsLayer::SMCInitInfo info;
        info.deferFill = nDeferFill;
        for (const auto& [nBench, pPlayer] : Squad().GetBench())
            if (static_cast<int>(info.cards.size()) < nCards)
                info.cards[nBench] = pPlayer;
        CMatchCardsLayer::TResult* pResult = CMatchCardsLayer::Show(info);
        (void)RunUntil([] { return IsSettled(); }, 120);
        return pResult;
    }
};

TEST_F(CMatchCardsLayerGLTest, WhatThePickerShowsByItsCards)
{
    struct SCase
    {
        const char* szName;
        int nCards;
        int nDeferFill;
        bool bHint;
        bool bTip;
    };
    for (const SCase& c : {SCase{"cards", 2, 0, true, false}, SCase{"no card", 0, 0, false, true},
                           SCase{"filled later", 2, 1, false, false}})
    {
        CMatchCardsLayer::TResult* pResult = Show(c.nCards, c.nDeferFill);
        auto* pPicker = Top<CMatchCardsLayer>();
        ASSERT_NE(pPicker, nullptr) << c.szName;
        EXPECT_EQ(pPicker->GetPickupHint()->isVisible(), c.bHint) << c.szName;
        EXPECT_EQ(pPicker->GetTipLabel()->isVisible(), c.bTip) << c.szName;
        if (c.bTip)
        {
            EXPECT_EQ(Label(pPicker->GetTipLabel()->GetMainLabel()), L("##IDS_NO_PLAYER_BENCH##"));
        }
        EXPECT_EQ(Label(pPicker->GetBottomLabel()), c.nDeferFill == 0 ? L("##IDS_GEN_LAB_BENCH##") : "") << c.szName;
        EXPECT_FALSE(pPicker->GetHeader()->m_bBackBlocked) << "no lesson runs";
        // Back is the way out: the answer fails once, the picker leaves.
        SCount answers;
        AddListener(pResult, &answers, &SCount::On);
        pPicker->GetHeader()->OnBackPressed(nullptr, 0);
        (void)RunUntil([] { return Top<CMatchCardsLayer>() == nullptr && IsSettled(); }, 120);
        EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_FAILED) << c.szName;
        EXPECT_EQ(pResult->GetError(), -1);
        EXPECT_EQ(answers.n, 1);
    }
}

// One picker at a time: a second Show while the first is pending fails at once and pushes nothing; a pick
// answers once with the card and tells the tutorial a card was chosen; later picks change nothing.
TEST_F(CMatchCardsLayerGLTest, OnePickerAnswersOnceWithThePickedCard)
{
    struct SHear
    {
        int n = 0;
        void On(CSceneLayer*) { ++n; }
    } hear;
    TEventListener<CSceneLayer*> chosen;
    chosen.Connect(CSceneLayer::ms_CardChosenEvent, &hear, &SHear::On);
    CMatchCardsLayer::TResult* pResult = Show(2, 0);
    auto* pPicker = Top<CMatchCardsLayer>();
    ASSERT_NE(pPicker, nullptr);
    CMatchCardsLayer::TResult* pSecond = Show(2, 0);
    EXPECT_NE(pSecond, pResult);
    EXPECT_EQ(pSecond->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(LinesWith("screen: push CMatchCardsLayer").size(), 1u);
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_PENDING);

    CCardFlowCard* pCentred = pPicker->GetCardFlow()->GetList().GetSelectedCard();
    ASSERT_NE(pCentred, nullptr);
    pPicker->OnCardTapped(pCentred);
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(*pResult->GetResult(), pCentred->GetCard());
    EXPECT_EQ(hear.n, 1);
    pPicker->OnCardTapped(pCentred);
    pPicker->OnBack(nullptr);
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(hear.n, 1);
    (void)RunUntil([] { return Top<CMatchCardsLayer>() == nullptr && IsSettled(); }, 120);
    EXPECT_EQ(LinesWith("screen: pop CMatchCardsLayer").size(), 1u);
}
// While the bench lesson runs back is held so that the player picks a card; with no card to pick back stays the
// way out (the lesson would otherwise hold the player on an empty screen).
TEST_F(CMatchCardsLayerGLTest, TheBenchLessonHoldsBackOnlyWhileThereIsACardToPick)
{
    // The lesson's sequence runs on a step of the test's own, which the recording presenter keeps.
    DefTest::AddDef<CQuestTutorialActionDef>(*CGameContentMgr::GetInstance(),
                                             R"({"ID":57990,"label":"tZ","type":0,"nextId":-1})");
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    ASSERT_NE(pTutorial, nullptr);
    // A player who has not had the lesson yet.
    const_cast<std::set<int>&>(pTutorial->GetTutorialMgrData()->GetDone()).erase(CMatchCardsLayer::kBenchLesson);
    ASSERT_EQ(pTutorial->StartAction(CMatchCardsLayer::kBenchLesson, false), CMatchCardsLayer::kBenchLesson);
    pTutorial->RunStep(CMatchCardsLayer::kBenchLesson, 57990);
    ASSERT_TRUE(pTutorial->IsSequenceRunning(CMatchCardsLayer::kBenchLesson));
    for (const int nCards : {2, 0})
    {
        CMatchCardsLayer::TResult* pResult = Show(nCards, 0);
        auto* pPicker = Top<CMatchCardsLayer>();
        ASSERT_NE(pPicker, nullptr) << nCards;
        EXPECT_EQ(pPicker->GetHeader()->m_bBackBlocked, nCards > 0) << nCards;
        pPicker->GetHeader()->OnBackPressed(nullptr, 0);
        Frames(60);
        EXPECT_EQ(Top<CMatchCardsLayer>() == nullptr, nCards == 0) << nCards;
        EXPECT_EQ(pResult->GetState(),
                  nCards == 0 ? CKeloLatentObject::STATE_FAILED : CKeloLatentObject::STATE_PENDING);
        if (nCards > 0)
        {
            pPicker->OnCardTapped(pPicker->GetCardFlow()->GetList().GetSelectedCard());
            (void)RunUntil([] { return Top<CMatchCardsLayer>() == nullptr && IsSettled(); }, 120);
            EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
        }
    }
    pTutorial->ForgetSequence(CMatchCardsLayer::kBenchLesson);
}
} // namespace
