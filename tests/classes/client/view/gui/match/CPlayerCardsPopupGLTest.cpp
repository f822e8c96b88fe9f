#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/components/CAnimableNode.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/match/CCardSkillIcon.h"
#include "classes/client/view/gui/match/CMatchEventTimer.h"
#include "classes/client/view/gui/match/CMatchEventTimers.h"
#include "classes/client/view/gui/match/CMatchPausePopup.h"
#include "classes/client/view/gui/match/CPlayerCardsPopup.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/CMatchPowerMoveDef.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchPowerMove.h"
#include "classes/common/game/CMatchTeam.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/platform/SGTextLayout.h"

#include <cjson/cJSON.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/system/TextsInLanguage.h"
#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

// Notes each effect started, and which looped ones are still playing.
class CLoopSound : public IGameSound
{
public:
    CLoopSound() { Register(this); }
    ~CLoopSound() override { Register(nullptr); }
    int PlayEffect(const std::string& strName, bool bLoop) override
    {
        played.push_back(strName);
        if (bLoop)
            looping[++m_nNext] = strName;
        return bLoop ? m_nNext : -1;
    }
    void StopEffect(int nId) override { looping.erase(nId); }
    bool Looping(const std::string& strName) const
    {
        for (const auto& [nId, strLoop] : looping)
            if (strLoop == strName)
                return true;
        return false;
    }
    std::vector<std::string> played;
    std::map<int, std::string> looping;

private:
    int m_nNext = 0;
};

// The answers the picker gave its caller.
struct CAnswerLog
{
    int nCalls = 0;
    int nState = 0;
    int nError = 0;
    CCard* pCard = nullptr;
    void OnAnswer(CKeloLatentResult* pResult)
    {
        ++nCalls;
        nState = pResult->GetState();
        nError = pResult->GetError();
        auto* pAnswer = static_cast<CPlayerCardsPopup::TResult*>(pResult);
        pCard = nState == CKeloLatentObject::STATE_DONE ? *pAnswer->GetResult() : nullptr;
    }
};

class CPlayerCardsPopupGLTest : public match_test::CMatchGLTest
{
protected:
    // The shipped clash definition with the rules given and a field-player role for both cards, so that the
    // clash offers several cards.
    const CMatchEventDef* Def(const char* szRulesA, const char* szRulesB, int nType = -1)
    {
        std::unique_ptr<CMatchEvent> pShipped(
            m_pMatch->CreateEvent(28, &m_pMatch->GetHome(), &m_pMatch->GetAway(), true));
        EXPECT_NE(pShipped, nullptr);
        if (pShipped == nullptr)
            return nullptr;
        CJson::Ptr json(pShipped->GetEventDef()->Save());
        cJSON_ReplaceItemInObject(json.get(), "rulesA", cJSON_CreateString(szRulesA));
        cJSON_ReplaceItemInObject(json.get(), "rulesB", cJSON_CreateString(szRulesB));
        cJSON_ReplaceItemInObject(json.get(), "cardA", cJSON_CreateString("3"));
        cJSON_ReplaceItemInObject(json.get(), "cardB", cJSON_CreateString("3"));
        if (nType >= 0)
            cJSON_ReplaceItemInObject(json.get(), "type", cJSON_CreateNumber(nType));
        auto pDef = std::make_unique<CMatchEventDef>();
        EXPECT_TRUE(pDef->Load(json.get()));
        m_defs.push_back(std::move(pDef));
        return m_defs.back().get();
    }
    // A clash of the definition with its cards drawn, as the live screen prepares it.
    CMatchEvent* Clash(const CMatchEventDef* pDef, bool bHomeAttacks = true)
    {
        CMatchEvent::TInitInfo info;
        info.def = pDef;
        info.match = m_pMatch;
        info.attacker = bHomeAttacks ? &m_pMatch->GetHome() : &m_pMatch->GetAway();
        info.defender = bHomeAttacks ? &m_pMatch->GetAway() : &m_pMatch->GetHome();
        info.clash = true;
        info.display = true;
        m_events.emplace_back(CMatchEvent::Create(info));
        m_events.back()->ChooseClashCandidates({});
        return m_events.back().get();
    }
    CMatchEvent* PickableClash(const char* szRules = "carta:D-J-A", bool bHomeAttacks = true)
    {
        CMatchEvent* pEvent = Clash(Def(szRules, szRules), bHomeAttacks);
        EXPECT_GE(pEvent->GetClashCandidates().size(), 2u) << "the clash offers a choice";
        return pEvent;
    }
    CPlayerCardsPopup::TResult* Show(CMatchEvent* pEvent, CMatchPowerMove* pMove = nullptr, bool bTutorial = false)
    {
        CPlayerCardsPopup::TPopupInitInfo info;
        info.event = pEvent;
        info.powerMove = pMove;
        info.tutorial = bTutorial;
        CPlayerCardsPopup::TResult* pResult = CPlayerCardsPopup::Show(info);
        AddListener(pResult, &m_answers, &CAnswerLog::OnAnswer);
        return pResult;
    }
    // Opens the picker on the clash and waits until it stands on top.
    CPlayerCardsPopup* Open(CMatchEvent* pEvent, CMatchPowerMove* pMove = nullptr, bool bTutorial = false)
    {
        (void)Show(pEvent, pMove, bTutorial);
        CPlayerCardsPopup* pPopup = nullptr;
        EXPECT_TRUE(RunUntil(
            [&pPopup]
            {
                pPopup = dynamic_cast<CPlayerCardsPopup*>(City()->GetTopLayer());
                return pPopup != nullptr && !City()->IsTransitionRunning();
            },
            120));
        return pPopup;
    }
    // Runs until the carousel has come up.
    void WaitForCarousel(CPlayerCardsPopup* pPopup)
    {
        Frames(static_cast<int>(1.0f / kFrame));
        (void)pPopup;
    }
    void Run(float fSeconds) { Frames(static_cast<int>(fSeconds / kFrame + 0.5f)); }
    static CCardFlowCard* Centred(CPlayerCardsPopup* pPopup)
    {
        return pPopup->GetCardFlow()->GetList().GetSelectedCard();
    }
    static int SkillIn(CPlayerCardsPopup* pPopup, int nContainer)
    {
        sg2d::SGNode* pContainer = pPopup->GetSkillContainer(nContainer);
        if (pContainer == nullptr || pContainer->getChildrenCount() == 0)
            return -2;
        auto* pIcon = dynamic_cast<CCardSkillIcon*>(pContainer->getChildren()->objectAtIndex(0));
        return pIcon != nullptr ? pIcon->GetSkill() : -3;
    }
    bool PickerOnTop() const { return dynamic_cast<CPlayerCardsPopup*>(City()->GetTopLayer()) != nullptr; }
    // The clash of a shipped definition whose title, in the texts shown, has the most characters.
    CMatchEvent* LongestTitledClash()
    {
        CMatchEvent* pLongest = nullptr;
        size_t uLongest = 0;
        for (const CMatchEventDef* pDef : CGameContentMgr::GetInstance()->GetMatchEventDefs())
        {
            if (pDef->GetTexts().empty())
                continue;
            CMatchEvent* pEvent = Clash(pDef);
            const size_t uLength = sg2d::SGTextLayout::decodeUTF8(pEvent->GetClashText().c_str()).size();
            if (uLength > uLongest)
            {
                pLongest = pEvent;
                uLongest = uLength;
            }
        }
        return pLongest;
    }
    void TearDown() override
    {
        CPlayerCardsPopup::Withdraw();
        Frames(30);
        for (const auto& pMove : m_moves)
            for (const CMatchPowerMove::TStep& step : pMove->GetSteps())
                delete step.event;
        m_moves.clear();
        m_events.clear();
        match_test::CMatchGLTest::TearDown();
    }

    CLoopSound m_sound;
    CAnswerLog m_answers;
    std::vector<std::unique_ptr<CMatchEventDef>> m_defs;
    std::vector<std::unique_ptr<CMatchEvent>> m_events;
    std::vector<std::unique_ptr<CMatchPowerMove>> m_moves;
};

// The clash's title stays whole on the screen in every language, the longest shipped one drawn smaller to fit.
TEST_F(CPlayerCardsPopupGLTest, TheLongestClashTitleStaysOnTheScreenInEveryLanguage)
{
    for (const TextsInLanguage::SLanguage& language : TextsInLanguage::kLanguages)
    {
        TextsInLanguage::CTextsIn texts(language.nSystemCode);
        ASSERT_TRUE(texts.Show()) << language.szName;
        CMatchEvent* pEvent = LongestTitledClash();
        ASSERT_NE(pEvent, nullptr) << language.szName;
        CPlayerCardsPopup* pPopup = Open(pEvent);
        ASSERT_NE(pPopup, nullptr) << language.szName;
        const NodeBounds::SBox title = NodeBounds::TextBox(pPopup->GetTitleLabel());
        ASSERT_FALSE(title.IsEmpty()) << language.szName;
        EXPECT_TRUE(title.Inside(NodeBounds::ScreenBox()))
            << language.szName << " \"" << pEvent->GetClashText() << "\" at " << title;
        CPlayerCardsPopup::Withdraw();
        Frames(30);
    }
}

// A single clash: the picker comes on top with the clash's title, the offered cards, no pitch and one clock
// ticking; the carousel takes touches once it rises into view, not while still below the screen.
TEST_F(CPlayerCardsPopupGLTest, OpensOnTheClashWithItsCardsAndOneRunningClock)
{
    CMatchEvent* pEvent = PickableClash();
    CPlayerCardsPopup* pPopup = Open(pEvent);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(LinesWith("screen: push CPlayerCardsPopup").size(), 1u);
    EXPECT_EQ(pPopup->GetTitleLabel()->GetText(), pEvent->GetClashText());
    std::set<CCard*> shown;
    for (CCardFlowSlot* pSlot : pPopup->GetCardFlow()->GetList().GetSlots())
        shown.insert(dynamic_cast<CCardFlowSlotCard*>(pSlot) != nullptr
                         ? static_cast<CCardFlowSlotCard*>(pSlot)->GetCard()
                         : nullptr);
    std::set<CCard*> offered(pEvent->GetClashCandidates().begin(), pEvent->GetClashCandidates().end());
    EXPECT_EQ(shown, offered);
    EXPECT_FALSE(pPopup->GetClocks()->GetPitch()->isVisible());
    CMatchEventTimer* pClock = pPopup->GetRunningClock();
    ASSERT_NE(pClock, nullptr);
    EXPECT_EQ(pClock, pPopup->GetClocks()->GetClock(0));
    EXPECT_EQ(pClock->GetDefinition(), pEvent->GetEventDef());
    EXPECT_FALSE(pClock->IsPaused());
    EXPECT_TRUE(m_sound.Looping("FX_MATCH_TIMEOUT_1"));
    EXPECT_FALSE(pPopup->GetCardFlow()->IsInteractive()) << "the carousel is still coming up";
    EXPECT_TRUE(pPopup->GetPickupHint()->isVisible());
    EXPECT_FALSE(pPopup->GetHintLabel()->isVisible());
    WaitForCarousel(pPopup);
    EXPECT_TRUE(pPopup->GetCardFlow()->IsInteractive());
    EXPECT_EQ(m_answers.nCalls, 0);
}

// The skills the clash asks of the local side: the first two rules of the definition (the attacker's list when the
// local side attacks, the defender's otherwise) in the first two places, a place without a rule empty, and the third
// place always the hidden skill.
TEST_F(CPlayerCardsPopupGLTest, ShowsTheFirstTwoRulesAndAHiddenThirdSkill)
{
    struct SCase
    {
        const char* szRulesA;
        const char* szRulesB;
        bool bHomeAttacks;
        int skills[3];
    };
    constexpr int kEmpty = -2;
    const SCase kCases[] = {
        {"carta:D-J-A", "carta:A-A-A", true, {0, 1, CCardSkillIcon::kHidden}},
        {"carta:A", "carta:D", true, {2, kEmpty, CCardSkillIcon::kHidden}},
        {"carta:J-D", "carta:A", true, {1, 0, CCardSkillIcon::kHidden}},
        {"carta:D", "carta:A-J", false, {2, 1, CCardSkillIcon::kHidden}},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(std::string(c.szRulesA) + " / " + c.szRulesB + (c.bHomeAttacks ? " attacking" : " defending"));
        CMatchEvent* pEvent = Clash(Def(c.szRulesA, c.szRulesB), c.bHomeAttacks);
        CPlayerCardsPopup* pPopup = Open(pEvent);
        ASSERT_NE(pPopup, nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(SkillIn(pPopup, i), c.skills[i]) << "container " << i + 1;
        CPlayerCardsPopup::Withdraw();
        ASSERT_TRUE(RunUntil([this] { return !PickerOnTop(); }, 120));
    }
}

// Pulling the centred card up picks it: the clash gets it, the answer carries it, the clock falls silent and the
// picker leaves. A tap on the card picks nothing.
TEST_F(CPlayerCardsPopupGLTest, PullingTheCentredCardUpPicksItAndATapDoesNot)
{
    CMatchEvent* pEvent = PickableClash();
    CPlayerCardsPopup* pPopup = Open(pEvent);
    ASSERT_NE(pPopup, nullptr);
    WaitForCarousel(pPopup);
    CCardFlowCard* pCentred = Centred(pPopup);
    ASSERT_NE(pCentred, nullptr);
    CCard* pCard = pCentred->GetCard();
    Touch(0, CentreOf(pCentred));
    Touch(2, CentreOf(pCentred));
    Run(1.0f);
    EXPECT_EQ(m_answers.nCalls, 0) << "a tap is no pick";
    EXPECT_TRUE(PickerOnTop());
    Drag(CentreOf(pCentred), 4, 120, 12);
    Run(1.0f);
    ASSERT_EQ(m_answers.nCalls, 1);
    EXPECT_EQ(m_answers.nState, CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(m_answers.pCard, pCard);
    EXPECT_EQ(pEvent->GetMainPlayerA(), pCard) << "the attacking local side plays the card";
    EXPECT_TRUE(pEvent->IsCardChosen());
    EXPECT_TRUE(m_sound.looping.empty()) << "no tick is left playing";
    EXPECT_FALSE(PickerOnTop());
    EXPECT_EQ(LinesWith("screen: pop CPlayerCardsPopup").size(), 1u);
}

// A finger on the centred card while the carousel still settles pulls it up like any other: at the first frame the
// carousel takes touches, and half a second in (when a player's drag or a scripted one comes).
TEST_F(CPlayerCardsPopupGLTest, ACardPulledWhileTheCarouselRisesIsPicked)
{
    struct Case
    {
        const char* name;
        int nFrames; // after the picker stands on top; 0: the first frame the carousel takes touches
    };
    const Case kCases[] = {{"first frame it takes touches", 0}, {"half a second in", 30}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        m_answers = CAnswerLog();
        CMatchEvent* pEvent = PickableClash();
        CPlayerCardsPopup* pPopup = Open(pEvent);
        ASSERT_NE(pPopup, nullptr);
        if (c.nFrames > 0)
            Frames(c.nFrames);
        else
            ASSERT_TRUE(RunUntil([pPopup] { return pPopup->GetCardFlow()->IsInteractive(); }, 60));
        CCardFlowCard* pCentred = Centred(pPopup);
        ASSERT_NE(pCentred, nullptr);
        CCard* pCard = pCentred->GetCard();
        Drag(CentreOf(pCentred), 4, 120, 12);
        Run(1.0f);
        ASSERT_EQ(m_answers.nCalls, 1) << "the pull is taken, not left to the clock";
        EXPECT_EQ(m_answers.nState, CKeloLatentObject::STATE_DONE);
        EXPECT_EQ(m_answers.pCard, pCard);
        EXPECT_EQ(pEvent->GetMainPlayerA(), pCard);
        EXPECT_FALSE(PickerOnTop());
    }
}

// Out of time the carousel throws the centred card itself: the clock turns urgent at three quarters of the
// time, runs its out-of-time effect in the last quarter and the pick follows the 15 seconds.
TEST_F(CPlayerCardsPopupGLTest, OutOfTimeTheCentredCardIsThrown)
{
    CMatchEvent* pEvent = PickableClash();
    CPlayerCardsPopup* pPopup = Open(pEvent);
    ASSERT_NE(pPopup, nullptr);
    CMatchEventTimer* pClock = pPopup->GetRunningClock();
    ASSERT_NE(pClock, nullptr);
    Run(10.0f);
    EXPECT_FALSE(pClock->IsInSecondPhase());
    EXPECT_TRUE(m_sound.Looping("FX_MATCH_TIMEOUT_1"));
    Run(2.0f);
    EXPECT_TRUE(pClock->IsInSecondPhase());
    EXPECT_TRUE(m_sound.Looping("FX_MATCH_TIMEOUT_2"));
    EXPECT_FALSE(m_sound.Looping("FX_MATCH_TIMEOUT_1"));
    CCard* pCard = Centred(pPopup)->GetCard();
    Run(2.8f);
    EXPECT_EQ(m_answers.nCalls, 0) << "still within the 15 seconds";
    Run(2.0f);
    ASSERT_EQ(m_answers.nCalls, 1);
    EXPECT_EQ(m_answers.nState, CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(m_answers.pCard, pCard);
    EXPECT_EQ(pEvent->GetMainPlayerA(), pCard);
    EXPECT_TRUE(m_sound.looping.empty());
}

// The application going to the background holds the countdown; its return lets it run on.
TEST_F(CPlayerCardsPopupGLTest, TheCountdownWaitsWhileTheApplicationIsAway)
{
    CPlayerCardsPopup* pPopup = Open(PickableClash());
    ASSERT_NE(pPopup, nullptr);
    CMatchEventTimer* pClock = pPopup->GetRunningClock();
    ASSERT_NE(pClock, nullptr);
    CGameService* pService = CGameService::GetInstance();
    ASSERT_NE(pService, nullptr);
    pService->m_evApplicationPaused.Fire(pService);
    EXPECT_TRUE(pClock->IsPaused());
    const float fLeft = pClock->GetTimeLeft();
    Run(20.0f);
    EXPECT_FLOAT_EQ(pClock->GetTimeLeft(), fLeft);
    EXPECT_EQ(m_answers.nCalls, 0);
    pService->m_evApplicationResumed.Fire(pService);
    EXPECT_FALSE(pClock->IsPaused());
    Run(1.0f);
    EXPECT_LT(pClock->GetTimeLeft(), fLeft - 0.9f);
}

// One picker at a time: a second request while the first is pending fails at once (-1) and opens nothing; a
// picker that leaves without a card fails its answer (-1), so that the next request opens again.
TEST_F(CPlayerCardsPopupGLTest, APendingPickerRefusesASecondAndOneLeftUnchosenFails)
{
    CMatchEvent* pEvent = PickableClash();
    ASSERT_NE(Open(pEvent), nullptr);
    CPlayerCardsPopup::TResult* pSecond = CPlayerCardsPopup::Show(CPlayerCardsPopup::TPopupInitInfo());
    EXPECT_EQ(pSecond->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pSecond->GetError(), -1);
    Frames(10);
    EXPECT_EQ(LinesWith("screen: push CPlayerCardsPopup").size(), 1u);
    EXPECT_EQ(m_answers.nCalls, 0);

    City()->PopTopLayer();
    ASSERT_TRUE(RunUntil([this] { return !PickerOnTop(); }, 120));
    ASSERT_EQ(m_answers.nCalls, 1);
    EXPECT_EQ(m_answers.nState, CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(m_answers.nError, -1);
    EXPECT_FALSE(pEvent->IsCardChosen());
    EXPECT_TRUE(m_sound.looping.empty()) << "the clock left with the picker";

    m_answers = CAnswerLog();
    CPlayerCardsPopup* pAgain = Open(pEvent);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(CPlayerCardsPopup::GetResult()->GetState(), CKeloLatentObject::STATE_PENDING);
}

// A tutorial clash gives 30 seconds and keeps the carousel and its hint back for the lesson; a lesson that cannot
// start (done before, as on this game) counts as ended: the clock runs, the carousel takes touches and the hint
// shows.
TEST_F(CPlayerCardsPopupGLTest, ATutorialPickWhoseLessonCannotStartGoesOn)
{
    CPlayerCardsPopup* pPopup = Open(PickableClash(), nullptr, true);
    ASSERT_NE(pPopup, nullptr);
    CMatchEventTimer* pClock = pPopup->GetRunningClock();
    ASSERT_NE(pClock, nullptr);
    EXPECT_GT(pClock->GetTimeLeft(), 29.0f);
    EXPECT_FALSE(pPopup->GetPickupHint()->isVisible());
    Run(1.0f);
    EXPECT_FALSE(pPopup->GetCardFlow()->IsInteractive()) << "held for the lesson";
    Run(1.0f);
    EXPECT_FALSE(pPopup->IsTutorial());
    EXPECT_EQ(pPopup->GetTutorialAction(), -1);
    EXPECT_FALSE(pClock->IsPaused());
    EXPECT_TRUE(pPopup->GetCardFlow()->IsInteractive());
    EXPECT_TRUE(pPopup->GetPickupHint()->isVisible());
    EXPECT_EQ(pPopup->GetPickupHint()->GetCurrentTimeline(), "anim");
    EXPECT_EQ(LinesWith("lesson 56102 not started").size(), 1u);
}

// The strip's kinds: which clocks run and in what order, with the pitch shown, hidden or turned about.
TEST_F(CPlayerCardsPopupGLTest, TheClockStripLaysOutEachKind)
{
    CPlayerCardsPopup* pPopup = Open(PickableClash());
    ASSERT_NE(pPopup, nullptr);
    CMatchEventTimers* pStrip = pPopup->GetClocks();
    ASSERT_NE(pStrip, nullptr);
    sg2d::SGNode* pPitch = pStrip->GetPitch();
    ASSERT_NE(pPitch, nullptr);
    const float fCentreX =
        pPitch->getPositionX() + pPitch->getContentSize().width * (0.5f - pPitch->getAnchorPoint().x);
    struct SCase
    {
        int nKind;
        bool bPitch;
        bool bMirrored;
        std::vector<int> clocks;
    };
    const SCase kCases[] = {
        {0, false, false, {0}}, {1, true, false, {0}},   {2, true, false, {0, 1}},   {3, true, false, {0, 1, 2}},
        {4, true, true, {0}},   {5, true, true, {1, 0}}, {6, true, true, {2, 1, 0}}, {3, true, false, {0, 1, 2}},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE("kind " + std::to_string(c.nKind));
        std::vector<CMatchEventTimer*> clocks;
        pStrip->Setup(c.nKind, clocks);
        std::vector<CMatchEventTimer*> expected;
        for (int n : c.clocks)
            expected.push_back(pStrip->GetClock(n));
        EXPECT_EQ(clocks, expected);
        EXPECT_EQ(pPitch->isVisible(), c.bPitch);
        EXPECT_EQ(pStrip->IsMirrored(), c.bMirrored);
        EXPECT_FLOAT_EQ(pPitch->getScaleX(), c.bMirrored ? -1.0f : 1.0f);
        // Turned or not, the pitch keeps its place.
        EXPECT_FLOAT_EQ(pPitch->getPositionX() + pPitch->getContentSize().width * (0.5f - pPitch->getAnchorPoint().x),
                        fCentreX);
    }
    std::vector<CMatchEventTimer*> clocks{nullptr};
    pStrip->Setup(7, clocks);
    EXPECT_EQ(clocks.size(), 1u) << "an unknown kind adds nothing";
    EXPECT_FALSE(pStrip->IsMirrored());
}

// A power move's step: the strip shows a clock per step from the side that plays the move; the steps already
// played are marked, the running clock is the current step's, and the pick goes to the move.
TEST_F(CPlayerCardsPopupGLTest, APowerMoveStepRunsItsOwnClockAndHandsThePickToTheMove)
{
    int nOpened = 0;
    for (const CMatchPowerMoveDef* pDef : CGameContentMgr::GetInstance()->GetPowerMoveDefs())
        for (bool bHome : {true, false})
        {
            CMatchPowerMove::TInitInfo info;
            info.def = pDef;
            info.match = m_pMatch;
            info.side = bHome ? &m_pMatch->GetHome() : &m_pMatch->GetAway();
            info.opponent = bHome ? &m_pMatch->GetAway() : &m_pMatch->GetHome();
            info.guaranteed = true;
            m_moves.emplace_back(CMatchPowerMove::Create(info));
            CMatchPowerMove* pMove = m_moves.back().get();
            const int nSteps = static_cast<int>(pMove->GetSteps().size());
            if (nSteps < 2 || nSteps > 3)
                continue;
            // Played up to the first step that offers a choice, the earlier ones resolved.
            CMatchEvent* pEvent = nullptr;
            while ((pEvent = pMove->NextStep()) != nullptr && pEvent->GetClashCandidates().size() < 2)
            {
                if (pMove->GetState() != CMatchPowerMove::kCardChosen)
                    pMove->ChooseCard(pEvent->LeastTiredCandidate());
                (void)pMove->ResolveStep();
                if (pMove->GetState() == CMatchPowerMove::kFinished)
                    break;
            }
            if (pEvent == nullptr || pMove->GetState() == CMatchPowerMove::kFinished)
                continue;
            SCOPED_TRACE(std::to_string(pDef->GetID()) + (bHome ? " home" : " away") + " step " +
                         std::to_string(pMove->GetStep()));
            m_answers = CAnswerLog();
            CPlayerCardsPopup* pPopup = Open(pEvent, pMove);
            ASSERT_NE(pPopup, nullptr);
            ++nOpened;
            CMatchEventTimers* pStrip = pPopup->GetClocks();
            EXPECT_TRUE(pStrip->GetPitch()->isVisible());
            EXPECT_EQ(pStrip->IsMirrored(), !bHome);
            const int nStep = pMove->GetStep();
            // In use order the clocks run left to right for the local side, right to left for the rival.
            const int nClock = bHome ? nStep : nSteps - 1 - nStep;
            EXPECT_EQ(pPopup->GetRunningClock(), pStrip->GetClock(nClock));
            EXPECT_EQ(pPopup->GetRunningClock()->GetDefinition(), pMove->GetSteps()[static_cast<size_t>(nStep)].def);
            WaitForCarousel(pPopup);
            CCard* pCard = Centred(pPopup)->GetCard();
            Drag(CentreOf(Centred(pPopup)), 4, 120, 12);
            ASSERT_TRUE(RunUntil([this] { return m_answers.nCalls > 0 && !PickerOnTop(); }, 120));
            EXPECT_EQ(m_answers.pCard, pCard);
            EXPECT_EQ(pMove->GetSteps()[static_cast<size_t>(nStep)].card, pCard);
            EXPECT_EQ(pMove->GetState(), CMatchPowerMove::kCardChosen);
        }
    EXPECT_GT(nOpened, 0) << "some shipped move offers a choice";
}
} // namespace

namespace
{
struct CExpiryLog
{
    int nFired = 0;
    void OnExpired(CMatchEventTimer*) { ++nFired; }
};

// The clock on its own: a hidden event shows a question mark until the clock starts; the side tints its mask; a
// long frame counts at most a tenth of a second; the time up is told once; a clock let go while it ticks falls
// silent.
TEST_F(CPlayerCardsPopupGLTest, TheClockCountsDownOnceAndFallsSilentWhenLetGo)
{
    const CMatchEventDef* pDef = Def("carta:D", "carta:A");
    CMatchEventTimer::TTimerInitInfo info;
    info.definition = pDef;
    info.hidden = true;
    auto* pClock = MakeSlot<CMatchEventTimer>(TLayoutClassName<CMatchEventTimer>::kName, info);
    ASSERT_NE(pClock, nullptr);
    EXPECT_TRUE(pClock->IsHidden());
    EXPECT_EQ(pClock->GetCurrentTimeline(), "interrogante");
    EXPECT_TRUE(pClock->IsPaused()) << "nothing counts before the start";
    EXPECT_EQ(pClock->GetIconContainer()->getChildrenCount(), pDef->GetIcon().empty() ? 3u : 4u);
    for (bool bHome : {true, false})
    {
        pClock->SetSide(bHome);
        const sg2d::sgColor3B tint = pClock->GetColouredMask()->getColor();
        EXPECT_EQ(tint.r, bHome ? 100 : 180);
        EXPECT_EQ(tint.g, bHome ? 160 : 40);
        EXPECT_EQ(tint.b, bHome ? 39 : 0);
    }

    CExpiryLog expiry;
    TEventListener<CMatchEventTimer*> listener;
    listener.Connect(pClock->m_evExpired, &expiry, &CExpiryLog::OnExpired);
    pClock->Start(2.0f);
    EXPECT_FALSE(pClock->IsHidden());
    EXPECT_EQ(pClock->GetCurrentTimeline(), "interroganteADefault");
    EXPECT_TRUE(m_sound.Looping("FX_MATCH_TIMEOUT_1"));
    pClock->update(5.0f);
    EXPECT_FLOAT_EQ(pClock->GetTimeLeft(), 1.9f) << "a long frame counts a tenth of a second";
    Run(1.5f);
    EXPECT_EQ(expiry.nFired, 0);
    Run(1.0f);
    EXPECT_EQ(expiry.nFired, 1);
    Run(1.0f);
    EXPECT_EQ(expiry.nFired, 1) << "told once";

    pClock->Start(10.0f);
    ASSERT_FALSE(m_sound.looping.empty());
    pClock->Release();
    EXPECT_TRUE(m_sound.looping.empty()) << "no tick outlives the clock";
    listener.Disconnect();
}
} // namespace

namespace
{
// A clash that goes away while another layer covers its picker: the answer fails at once and the picker leaves
// as soon as it is uncovered, instead of staying with no clash and no clock.
TEST_F(CPlayerCardsPopupGLTest, AWithdrawnPickerUnderAnotherLayerLeavesOnceUncovered)
{
    CPlayerCardsPopup* pPicker = Open(PickableClash());
    ASSERT_NE(pPicker, nullptr);
    CMatchPausePopup::TMPInitInfo pause;
    pause.match = m_pMatch;
    CMatchPausePopup* pCover = CMatchPausePopup::Show(pause);
    ASSERT_NE(pCover, nullptr);
    ASSERT_TRUE(RunUntil([pCover] { return City()->GetTopLayer() == pCover && !City()->IsTransitionRunning(); }, 120));
    CPlayerCardsPopup::Withdraw();
    ASSERT_EQ(m_answers.nCalls, 1);
    EXPECT_EQ(m_answers.nState, CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(m_answers.nError, -1);
    EXPECT_TRUE(m_sound.looping.empty());
    Frames(10);
    EXPECT_TRUE(City()->IsInStack(pPicker)) << "covered, it waits";
    (void)City()->RemoveLayer(pCover);
    ASSERT_TRUE(RunUntil([pPicker] { return !City()->IsInStack(pPicker) && !City()->IsTransitionRunning(); }, 240));
    EXPECT_EQ(CPlayerCardsPopup::GetOpen(), nullptr);
    EXPECT_EQ(m_answers.nCalls, 1);
}
} // namespace
