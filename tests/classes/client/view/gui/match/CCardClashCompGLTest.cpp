#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/view/gui/components/CAnimableNode.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/match/CCardClashBoard.h"
#include "classes/client/view/gui/match/CCardClashComp.h"
#include "classes/client/view/gui/match/CPlayerCardsPopup.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchTeam.h"

#include <cjson/cJSON.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/match/MatchTestSupport.h"

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

// A timer fires on the first frame its delay has passed, so each delay of a chain may end up to a frame late.
float Slack(int nChainedDelays)
{
    return (static_cast<float>(nChainedDelays) + 1.0f) * kFrame;
}

// When each of the clash's signals fired, in seconds from the component's Init.
struct CSignalClock
{
    float fNow = 0.0f;
    std::map<std::string, std::vector<float>> fired;
    void Local(CCardClashComp*) { fired["local"].push_back(fNow); }
    void Visitor(CCardClashComp*) { fired["visitor"].push_back(fNow); }
    void Comparison(CCardClashComp*) { fired["comparison"].push_back(fNow); }
    void Finished(CCardClashComp*) { fired["finished"].push_back(fNow); }
    float First(const char* szName) const
    {
        auto it = fired.find(szName);
        return it == fired.end() || it->second.empty() ? -1.0f : it->second.front();
    }
    size_t Count(const char* szName) const
    {
        auto it = fired.find(szName);
        return it == fired.end() ? 0u : it->second.size();
    }
};

class CCardClashCompGLTest : public match_test::CMatchGLTest
{
protected:
    // The shipped clash event's definition with three rules a side (the shipped ones hold one or two), of the
    // kind and type given.
    const CMatchEventDef* Fixture(int nKind, int nType = -1)
    {
        std::unique_ptr<CMatchEvent> pShipped(
            m_pMatch->CreateEvent(28, &m_pMatch->GetHome(), &m_pMatch->GetAway(), true));
        EXPECT_NE(pShipped, nullptr);
        if (pShipped == nullptr)
            return nullptr;
        CJson::Ptr json(pShipped->GetEventDef()->Save());
        cJSON_ReplaceItemInObject(json.get(), "rulesA", cJSON_CreateString("carta:D-J-A"));
        cJSON_ReplaceItemInObject(json.get(), "rulesB", cJSON_CreateString("carta:A-J-D"));
        cJSON_ReplaceItemInObject(json.get(), "kind", cJSON_CreateNumber(nKind));
        if (nType >= 0)
            cJSON_ReplaceItemInObject(json.get(), "type", cJSON_CreateNumber(nType));
        auto pDef = std::make_unique<CMatchEventDef>();
        EXPECT_TRUE(pDef->Load(json.get()));
        m_defs.push_back(std::move(pDef));
        return m_defs.back().get();
    }
    // An unresolved clash event of the definition; the home side attacks or defends.
    CMatchEvent* Clash(const CMatchEventDef* pDef, bool bHomeAttacks)
    {
        CMatchEvent::TInitInfo info;
        info.def = pDef;
        info.match = m_pMatch;
        info.attacker = bHomeAttacks ? &m_pMatch->GetHome() : &m_pMatch->GetAway();
        info.defender = bHomeAttacks ? &m_pMatch->GetAway() : &m_pMatch->GetHome();
        info.clash = true;
        info.display = true;
        m_events.emplace_back(CMatchEvent::Create(info));
        return m_events.back().get();
    }
    CCardClashComp* Comp()
    {
        if (m_pComp != nullptr)
            return m_pComp;
        m_pComp = GetOrCreateLayer<CCardClashComp>(m_pDirector, nullptr);
        EXPECT_NE(m_pComp, nullptr);
        if (m_pComp == nullptr)
            return nullptr;
        m_pComp->retain();
        City()->GetOverlayNode()->addChild(m_pComp);
        m_finished.Connect(m_pComp->OnClashFinished, &m_clock, &CSignalClock::Finished);
        m_local.Connect(m_pComp->OnLocalCardPlaced, &m_clock, &CSignalClock::Local);
        m_visitor.Connect(m_pComp->OnVisitorCardPlaced, &m_clock, &CSignalClock::Visitor);
        m_comparison.Connect(m_pComp->OnComparisonStarted, &m_clock, &CSignalClock::Comparison);
        return m_pComp;
    }
    bool Stage(CMatchEvent* pEvent, bool bTutorial = false)
    {
        CCardClashComp* pComp = Comp();
        if (pComp == nullptr)
            return false;
        CCardClashComp::TCompInitInfo info;
        info.localProfile = &m_pChallenge->GetHomeProfile();
        info.visitorProfile = &m_pChallenge->GetAwayProfile();
        info.event = pEvent;
        info.tutorial = bTutorial;
        m_clock = CSignalClock();
        return pComp->Init(info);
    }
    // Runs frames of a sixtieth for the seconds, the signal clock following.
    void Run(float fSeconds)
    {
        const int nFrames = static_cast<int>(fSeconds / kFrame + 0.5f);
        for (int i = 0; i < nFrames; ++i)
        {
            Frames(1);
            m_clock.fNow += kFrame;
        }
    }
    // Runs until the clash reports it finished, at most the seconds given.
    bool RunToTheEnd(float fLimit = 14.0f)
    {
        for (float t = 0.0f; t < fLimit && m_clock.Count("finished") == 0; t += kFrame)
            Run(kFrame);
        return m_clock.Count("finished") > 0;
    }
    static std::string Label(CCustomBMFontLabel* pLabel) { return pLabel != nullptr ? pLabel->GetText() : "<none>"; }
    void TearDown() override
    {
        m_finished.Disconnect();
        m_local.Disconnect();
        m_visitor.Disconnect();
        m_comparison.Disconnect();
        if (m_pComp != nullptr)
        {
            m_pComp->Release();
            m_pComp->removeFromParentAndCleanup(true);
            m_pComp->release();
            m_pComp = nullptr;
        }
        match_test::CMatchGLTest::TearDown();
        m_events.clear();
        m_defs.clear();
    }

    CCardClashComp* m_pComp = nullptr;
    CSignalClock m_clock;
    TEventListener<CCardClashComp*> m_finished;
    TEventListener<CCardClashComp*> m_local;
    TEventListener<CCardClashComp*> m_visitor;
    TEventListener<CCardClashComp*> m_comparison;
    std::vector<std::unique_ptr<CMatchEventDef>> m_defs;
    std::vector<std::unique_ptr<CMatchEvent>> m_events;
};

// A clash without picker, tutorial or perks, from Init: first card at 0.2 s, second at 0.7 s, the comparisons
// from 2.2 s, one every 1.2 s, and the end at 10.8 s; the boards end on the clash record's totals.
TEST_F(CCardClashCompGLTest, AClashKeepsItsTimingAndEndsOnTheRecordsTotals)
{
    CMatchEvent* pEvent = Clash(Fixture(0), true);
    ASSERT_NE(pEvent, nullptr);
    pEvent->ChooseClashCandidates({});
    ASSERT_FALSE(pEvent->GetClashCandidates().empty());
    if (!pEvent->IsCardChosen())
        pEvent->SetClashCard(pEvent->GetClashCandidates().front());
    ASSERT_TRUE(Stage(pEvent));
    CCardClashComp* pComp = Comp();
    EXPECT_TRUE(pComp->IsLocalFirst());
    EXPECT_FALSE(pComp->IsLocalCardMissing());
    std::vector<std::pair<float, int>> steps;
    for (float t = 0.0f; t < 12.0f && m_clock.Count("finished") == 0; t += kFrame)
    {
        const int nBefore = pComp->GetBoard(true)->GetStep();
        Run(kFrame);
        if (pComp->GetBoard(true)->GetStep() != nBefore)
            steps.emplace_back(m_clock.fNow, pComp->GetBoard(true)->GetStep());
    }
    EXPECT_NEAR(m_clock.First("local"), 0.2f, Slack(1));
    EXPECT_NEAR(m_clock.First("visitor"), 0.7f, Slack(2));
    EXPECT_NEAR(m_clock.First("comparison"), 2.2f, Slack(4));
    EXPECT_NEAR(m_clock.First("finished"), 10.8f, Slack(10));
    ASSERT_EQ(steps.size(), 3u);
    const float expected[] = {3.4f, 4.6f, 5.8f};
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i].first, expected[i], Slack(5 + static_cast<int>(i))) << "comparison " << i;
    for (const char* szSignal : {"local", "visitor", "comparison", "finished"})
        EXPECT_EQ(m_clock.Count(szSignal), 1u) << szSignal;
    // What the boards counted is what the match settled.
    Run(2.0f);
    EXPECT_EQ(pComp->GetBoard(true)->GetTotal(), pEvent->GetHomeClash().total);
    EXPECT_EQ(pComp->GetBoard(false)->GetTotal(), pEvent->GetAwayClash().total);
    EXPECT_EQ(pComp->GetBoard(true)->GetScoreLabel()->getString(), std::to_string(pEvent->GetHomeClash().total));
    EXPECT_EQ(pComp->IsLocalWon(), pEvent->GetClashWinner() == 1);
    EXPECT_TRUE(pComp->IsFinished());
}

// A clash entering the scene takes the band of the scene's current screen, its parts the screen's own value, so a
// pooled clash carries no band of an earlier screen.
TEST_F(CCardClashCompGLTest, AClashEnteringTheSceneTakesTheCurrentScreensTouchBand)
{
    CCardClashComp* pComp = Comp();
    ASSERT_NE(pComp, nullptr);
    const int nScreen = City()->GetScreenPriorityCounter();
    EXPECT_EQ(pComp->getTouchPriority(), nScreen + 1);
    ASSERT_NE(pComp->GetBoard(true), nullptr);
    EXPECT_EQ(pComp->GetBoard(true)->getTouchPriority(), nScreen);
    pComp->removeFromParentAndCleanup(false);
    GameUtils::SetTouchPriority(pComp, nScreen + 40);
    City()->GetOverlayNode()->addChild(pComp);
    EXPECT_EQ(pComp->getTouchPriority(), nScreen + 1);
    EXPECT_EQ(pComp->GetBoard(false)->getTouchPriority(), nScreen);
}

// Which card comes first: kind 1 puts the defender's card first, other kinds the attacker's; a missing local
// card is settled (the least tired candidate, as the match itself would send) where the player would pick it.
TEST_F(CCardClashCompGLTest, TheOrderOfTheCardsFollowsTheKindAndTheAttackingSide)
{
    struct Case
    {
        const char* name;
        int nKind;
        bool bHomeAttacks;
        bool bCardSet;
        bool bLocalFirst;
        float fLocal;
        float fVisitor;
    };
    const Case cases[] = {
        {"kind 0, home attacks", 0, true, true, true, 0.2f, 0.7f},
        {"kind 0, home defends", 0, false, true, false, 0.7f, 0.2f},
        {"kind 1, home attacks", 1, true, true, false, 0.7f, 0.2f},
        {"kind 1, home defends", 1, false, true, true, 0.2f, 0.7f},
        {"kind 0, home attacks, no card", 0, true, false, true, 0.2f, 0.7f},
        {"kind 0, home defends, no card", 0, false, false, false, 0.8f, 0.2f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMatchEvent* pEvent = Clash(Fixture(c.nKind), c.bHomeAttacks);
        ASSERT_NE(pEvent, nullptr);
        pEvent->ChooseClashCandidates({});
        if (c.bCardSet && !pEvent->IsCardChosen() && !pEvent->GetClashCandidates().empty())
            pEvent->SetClashCard(pEvent->GetClashCandidates().back());
        if (!c.bCardSet && pEvent->IsCardChosen())
            continue; // a single candidate is set by the draw itself: no choice to make
        CTeamPlayer* pExpected = c.bCardSet ? nullptr : pEvent->LeastTiredCandidate();
        const bool bPicks = !c.bCardSet && pEvent->GetClashCandidates().size() >= 2;
        ASSERT_TRUE(Stage(pEvent));
        CCardClashComp* pComp = Comp();
        EXPECT_EQ(pComp->IsLocalFirst(), c.bLocalFirst);
        EXPECT_EQ(pComp->IsLocalCardMissing(), !c.bCardSet);
        if (bPicks)
        {
            // The picker opens where the local card would come and the clash waits for it; left without a card
            // it fails, and the match's own card goes at once.
            Run(1.0f);
            EXPECT_TRUE(pComp->IsPicking());
            EXPECT_NE(CPlayerCardsPopup::GetOpen(), nullptr);
            EXPECT_EQ(m_clock.Count("local"), 0u);
            if (!c.bLocalFirst)
            {
                EXPECT_NEAR(m_clock.First("visitor"), c.fVisitor, Slack(2));
            }
            const float fLeft = m_clock.fNow;
            City()->PopTopLayer();
            ASSERT_TRUE(RunUntil([] { return CPlayerCardsPopup::GetOpen() == nullptr; }, 120));
            Run(0.1f);
            EXPECT_FALSE(pComp->IsPicking());
            EXPECT_GE(m_clock.First("local"), fLeft);
        }
        else
        {
            Run(1.5f);
            EXPECT_NEAR(m_clock.First("local"), c.fLocal, Slack(2));
            EXPECT_NEAR(m_clock.First("visitor"), c.fVisitor, Slack(2));
        }
        if (!c.bCardSet)
        {
            // The card shown is the card the event holds.
            EXPECT_TRUE(pEvent->IsCardChosen());
            EXPECT_EQ(pComp->GetLocalPlayer(), pExpected);
            EXPECT_EQ(c.bHomeAttacks ? pEvent->GetMainPlayerA() : pEvent->GetMainPlayerB(), pExpected);
            EXPECT_EQ(pComp->GetCard(true)->GetCard(), pExpected);
        }
    }
}

// A clash that offers a choice opens the picker: the card pulled up is the card the clash shows and resolves
// with, placed as soon as it is picked; the clash let go while the player picks closes the picker, whose failed
// answer reaches the clash no more.
TEST_F(CCardClashCompGLTest, TheCardPickedIsTheCardPlayedAndALetGoClashClosesThePicker)
{
    CMatchEvent* pEvent = nullptr;
    for (int nTry = 0; nTry < 20 && pEvent == nullptr; ++nTry)
    {
        CMatchEvent* pDrawn = Clash(Fixture(0), true);
        pDrawn->ChooseClashCandidates({});
        if (pDrawn->GetClashCandidates().size() >= 2)
            pEvent = pDrawn;
    }
    ASSERT_NE(pEvent, nullptr) << "a clash that offers a choice";
    ASSERT_TRUE(Stage(pEvent));
    CCardClashComp* pComp = Comp();
    Run(0.3f);
    ASSERT_TRUE(pComp->IsPicking());
    CPlayerCardsPopup* pPicker = CPlayerCardsPopup::GetOpen();
    ASSERT_NE(pPicker, nullptr);
    Run(1.0f);
    CCardFlowCard* pCentred = pPicker->GetCardFlow()->GetList().GetSelectedCard();
    ASSERT_NE(pCentred, nullptr);
    CCard* pCard = pCentred->GetCard();
    const float fBefore = m_clock.fNow;
    Drag(CentreOf(pCentred), 4, 120, 12);
    for (int i = 0; i < 120 && m_clock.Count("local") == 0; ++i)
        Run(kFrame);
    ASSERT_EQ(m_clock.Count("local"), 1u);
    EXPECT_GE(m_clock.First("local"), fBefore);
    EXPECT_EQ(pComp->GetLocalPlayer(), pCard);
    EXPECT_EQ(pComp->GetCard(true)->GetCard(), pCard);
    EXPECT_EQ(pEvent->GetMainPlayerA(), pCard);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(pEvent->GetMainPlayerA(), pCard) << "the clash resolved with the card picked";

    // Again, let go while the picker is open.
    CMatchEvent* pSecond = nullptr;
    for (int nTry = 0; nTry < 20 && pSecond == nullptr; ++nTry)
    {
        CMatchEvent* pDrawn = Clash(Fixture(0), true);
        pDrawn->ChooseClashCandidates({});
        if (pDrawn->GetClashCandidates().size() >= 2)
            pSecond = pDrawn;
    }
    ASSERT_NE(pSecond, nullptr);
    ASSERT_TRUE(Stage(pSecond));
    Run(0.3f);
    ASSERT_TRUE(pComp->IsPicking());
    CPlayerCardsPopup::TResult* pAnswer = CPlayerCardsPopup::GetResult();
    pComp->Release();
    EXPECT_FALSE(pComp->IsPicking());
    EXPECT_EQ(pAnswer->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pAnswer->GetListenerCount(), 0u);
    ASSERT_TRUE(RunUntil([] { return CPlayerCardsPopup::GetOpen() == nullptr; }, 120));
    EXPECT_FALSE(pSecond->IsCardChosen()) << "nothing settled for a clash that is gone";
    Run(1.0f);
    EXPECT_EQ(m_clock.Count("local"), 0u);
}

// The result: a tie and a clash won on every comparison go to the local side with the WIN2 text, a rival that
// beat every comparison shows LOSE2, and the loser's card turns face down.
TEST_F(CCardClashCompGLTest, TheResultFollowsTheTotalsWithTiesToTheLocalSide)
{
    struct Case
    {
        const char* name;
        bool bLocalCard;
        bool bVisitorCard;
    };
    for (const Case& c : {Case{"no cards: a tie", false, false}, Case{"only the local card", true, false},
                          Case{"only the rival's card", false, true}, Case{"both cards", true, true}})
    {
        SCOPED_TRACE(c.name);
        CMatchEvent* pEvent = Clash(Fixture(0), true);
        ASSERT_NE(pEvent, nullptr);
        if (c.bVisitorCard)
        {
            // Without the local card every line-up player is left out: the rival's card alone is drawn.
            pEvent->ChooseClashCandidates(c.bLocalCard ? std::vector<CTeamPlayer*>() : Players(true));
            if (!c.bLocalCard)
                EXPECT_TRUE(pEvent->GetClashCandidates().empty());
            else if (!pEvent->IsCardChosen())
                pEvent->SetClashCard(pEvent->GetClashCandidates().front());
        }
        else if (c.bLocalCard)
            pEvent->SetClashCard(Players(true).front());
        ASSERT_TRUE(Stage(pEvent));
        ASSERT_TRUE(RunToTheEnd());
        CCardClashComp* pComp = Comp();
        const CMatchEvent::TClashSide& home = pEvent->GetHomeClash();
        const CMatchEvent::TClashSide& away = pEvent->GetAwayClash();
        const bool bLocalWins = away.total <= home.total;
        EXPECT_EQ(pComp->IsLocalWon(), bLocalWins);
        EXPECT_EQ(pEvent->GetClashWinner(), bLocalWins ? 1 : 2);
        if (bLocalWins)
            EXPECT_EQ(Label(pComp->GetResultLabel(true)),
                      IGameLocalization::Get().Localize(home.special ? "##IDS_CARD_BATTLE_WIN2##"
                                                                     : "##IDS_CARD_BATTLE_WIN##"));
        else
            EXPECT_EQ(Label(pComp->GetResultLabel(false)),
                      IGameLocalization::Get().Localize(away.special ? "##IDS_CARD_BATTLE_LOSE2##"
                                                                     : "##IDS_CARD_BATTLE_LOSE##"));
        EXPECT_EQ(Label(pComp->GetResultLabel(!bLocalWins)), "");
        EXPECT_FLOAT_EQ(pComp->GetMovingLines()->getScaleX(), bLocalWins ? 1.0f : -1.0f);
        if (!c.bLocalCard && !c.bVisitorCard)
        {
            EXPECT_EQ(home.total, 0);
            EXPECT_TRUE(bLocalWins);
            EXPECT_TRUE(home.special);
        }
        if (c.bLocalCard && !c.bVisitorCard)
        {
            EXPECT_TRUE(home.special);
        }
        if (!c.bLocalCard && c.bVisitorCard && away.total > 0)
        {
            EXPECT_FALSE(bLocalWins);
        }
    }
}

// A card whose perk is the event's type adds its bonus after the comparisons: its marker shows, its board
// counts the bonus in, and the result comes 1.2 s then 1.0 s after the last comparison.
TEST_F(CCardClashCompGLTest, APerkAddsItsBonusBeforeTheResult)
{
    CTeamPlayer* pPerkCard = nullptr;
    for (CTeamPlayer* pPlayer : Players(true))
        if (pPlayer->GetCardDef() != nullptr && pPlayer->GetCardDef()->GetPerkID() > 0 &&
            pPlayer->GetCardDef()->GetPerkPoints() > 0)
            pPerkCard = pPlayer;
    if (pPerkCard == nullptr)
        GTEST_SKIP() << "no line-up card of the challenge holds a perk";
    CMatchEvent* pEvent = Clash(Fixture(0, pPerkCard->GetCardDef()->GetPerkID()), true);
    ASSERT_NE(pEvent, nullptr);
    pEvent->SetClashCard(pPerkCard);
    ASSERT_TRUE(Stage(pEvent));
    CCardClashComp* pComp = Comp();
    Run(2.3f);
    EXPECT_TRUE(pComp->GetPerkMarker(true)->isVisible());
    EXPECT_FALSE(pComp->GetPerkMarker(false)->isVisible());
    Run(3.6f);
    const int nBonus = pEvent->GetHomeClash().bonus;
    EXPECT_EQ(nBonus, pPerkCard->GetCardDef()->GetPerkPoints());
    EXPECT_EQ(pComp->GetBoard(true)->GetTotal(), pEvent->GetHomeClash().total - nBonus);
    Run(1.3f);
    EXPECT_EQ(pComp->GetBoard(true)->GetTotal(), pEvent->GetHomeClash().total);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_NEAR(m_clock.First("finished"), 12.0f, Slack(11));
}

// Init without an event places the component and stages nothing; the event's Init then stages one clash. A
// component let go mid-clash (or initialised again) runs nothing of the earlier clash.
TEST_F(CCardClashCompGLTest, OnlyAnInitWithAnEventStagesAndReleaseStopsTheClash)
{
    ASSERT_TRUE(Stage(nullptr));
    Run(1.0f);
    EXPECT_TRUE(m_clock.fired.empty());
    EXPECT_FALSE(Comp()->GetCard(true)->isVisible());

    CMatchEvent* pEvent = Clash(Fixture(0), true);
    ASSERT_NE(pEvent, nullptr);
    pEvent->SetClashCard(Players(true).front());
    ASSERT_TRUE(Stage(pEvent));
    Run(2.5f);
    EXPECT_EQ(m_clock.Count("comparison"), 1u);
    Comp()->Release();
    Run(12.0f);
    EXPECT_EQ(m_clock.Count("finished"), 0u);
    EXPECT_EQ(m_clock.Count("comparison"), 1u);

    // Staged again mid-clash: only the new clash runs, once.
    CMatchEvent* pSecond = Clash(Fixture(0), true);
    pSecond->SetClashCard(Players(true).back());
    ASSERT_TRUE(Stage(pSecond));
    Run(1.0f);
    CMatchEvent* pThird = Clash(Fixture(0), true);
    pThird->SetClashCard(Players(true).front());
    ASSERT_TRUE(Stage(pThird));
    ASSERT_TRUE(RunToTheEnd());
    Run(3.0f);
    EXPECT_EQ(m_clock.Count("finished"), 1u);
    EXPECT_EQ(m_clock.Count("local"), 1u);
    EXPECT_EQ(pSecond->GetClashWinner(), 0);
}

// With the tutorial flag the comparisons wait for the comparison lesson; a lesson that cannot start (done or
// running) no longer holds the clash for good: the comparisons start at once.
TEST_F(CCardClashCompGLTest, ALessonThatCannotStartLetsTheComparisonsRun)
{
    CMatchEvent* pEvent = Clash(Fixture(0), true);
    ASSERT_NE(pEvent, nullptr);
    pEvent->SetClashCard(Players(true).front());
    ASSERT_TRUE(Stage(pEvent, true));
    ASSERT_TRUE(RunToTheEnd(16.0f));
    EXPECT_EQ(Comp()->GetTutorialAction(), -1);
    EXPECT_EQ(Comp()->GetBoard(true)->GetStep(), 3);
}
} // namespace
