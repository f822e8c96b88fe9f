#include "classes/client/system/resources/CSGBResource.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/CFieldButton.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/match/CCardClashBoard.h"
#include "classes/client/view/gui/match/CCardClashComp.h"
#include "classes/client/view/gui/match/CCardClashTimer.h"
#include "classes/client/view/gui/match/CGoalEventSlot.h"
#include "classes/client/view/gui/match/CMatchCardsLayer.h"
#include "classes/client/view/gui/match/CMatchEffortSlider.h"
#include "classes/client/view/gui/match/CMatchEventSlot.h"
#include "classes/client/view/gui/match/CMatchFieldComp.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/match/CMatchPausePopup.h"
#include "classes/client/view/gui/match/CMatchTeamLayer.h"
#include "classes/client/view/gui/match/CPlayerCardsPopup.h"
#include "classes/client/view/gui/match/CPowerMoveButton.h"
#include "classes/client/view/gui/match/CPowerMoveStepIcon.h"
#include "classes/client/view/gui/match/CPowerMoveSteps.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CExpandableSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchPowerMove.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "extensions/SGBReader/SGBSequence.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/classes/client/system/TextsInLanguage.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/ScreenChecks.h"

namespace
{
// The live screen over the fixture's prepared challenge match; every test lets it go before the city closes.
class CMatchMainLayerGLTest : public match_test::CMatchGLTest
{
protected:
    CMatchMainLayer* Open()
    {
        m_pScreen = CMatchMainLayer::Push(m_pChallenge);
        if (m_pScreen == nullptr)
            return nullptr;
        m_pScreen->retain();
        (void)RunUntil([this] { return City()->GetTopLayer() == m_pScreen && IsSettled(); }, 120);
        return m_pScreen;
    }
    // Kicks off now rather than after the intro's eleven seconds, and waits for the match to run.
    void KickOff()
    {
        m_pScreen->KickOff();
        (void)RunUntil([this] { return m_pMatch->IsRunning(); }, 120);
    }
    // Opens the screen and plays on until the change button is offered and the match runs unpaused; null when it
    // never got there.
    CMatchMainLayer* OpenWithTheMatchRunning()
    {
        CMatchMainLayer* pScreen = Open();
        if (pScreen == nullptr)
            return nullptr;
        KickOff();
        if (!RunUntil([pScreen] { return pScreen->IsBottomPanelShown(); }, 120))
            return nullptr;
        pScreen->GetPitch()->SkipBoard();
        return RunUntil([this] { return m_pMatch->GetPauseCount() == 0; }, 600) ? pScreen : nullptr;
    }
    // Plays the rest shown at full speed, as the pause popup's simulation does, until the screen says "FINAL".
    void PlayToTheEnd()
    {
        m_pMatch->SetFastMode(false);
        (void)RunUntil([this] { return m_pScreen->IsFinished(); }, 20000);
    }
    // Opens the screen and plays the match to "FINAL" with the bottom panel back at rest; null when it never got there.
    CMatchMainLayer* OpenAtFinal()
    {
        CMatchMainLayer* pScreen = Open();
        if (pScreen == nullptr)
            return nullptr;
        KickOff();
        PlayToTheEnd();
        const bool bAtRest =
            pScreen->IsFinished() &&
            RunUntil([pScreen] { return pScreen->GetNode("bottomPanel")->numberOfRunningActions() == 0; }, 120);
        return bAtRest ? pScreen : nullptr;
    }
    static bool IsSettled() { return !City()->HasPendingRequests() && !City()->IsTransitionRunning(); }
    struct SBox
    {
        float fLeft, fBottom, fRight, fTop;
    };
    // A node's content rectangle on the screen; an empty box for no node.
    static SBox Box(sg2d::SGNode* pNode)
    {
        if (pNode == nullptr)
            return SBox{0, 0, -1, -1};
        const sg2d::SGSize size = pNode->getContentSize();
        const sg2d::SGPoint a = pNode->convertToWorldSpace(sg2d::SGPoint(0, 0));
        const sg2d::SGPoint b = pNode->convertToWorldSpace(sg2d::SGPoint(size.width, size.height));
        return SBox{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static bool Inside(const SBox& inner, const SBox& outer)
    {
        return inner.fLeft >= outer.fLeft - 0.5f && inner.fBottom >= outer.fBottom - 0.5f &&
               inner.fRight <= outer.fRight + 0.5f && inner.fTop <= outer.fTop + 0.5f;
    }
    static std::string Print(const SBox& b)
    {
        return "[" + std::to_string(b.fLeft) + ", " + std::to_string(b.fBottom) + " .. " + std::to_string(b.fRight) +
               ", " + std::to_string(b.fTop) + "]";
    }
    static std::string Text(sg2d::SGLabelTTF* pLabel) { return pLabel != nullptr ? pLabel->getString() : "<none>"; }
    // Takes the screen off the city and lets it go.
    void Close()
    {
        if (m_pScreen == nullptr)
            return;
        if (City() != nullptr && City()->IsInStack(m_pScreen))
        {
            (void)City()->RemoveLayer(m_pScreen);
            Frames(30);
        }
        m_pScreen->Release();
        m_pScreen->release();
        m_pScreen = nullptr;
    }
    void TearDown() override
    {
        Close();
        match_test::CMatchGLTest::TearDown();
    }

    CMatchMainLayer* m_pScreen = nullptr;
};

TEST_F(CMatchMainLayerGLTest, TheIntroShowsNamesAnEmptyClockAndTheLineUpPitchWithThePanelsAway)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    EXPECT_EQ(1u, LinesWith("screen: push CMatchMainLayer").size());
    EXPECT_EQ(m_pMatch, pScreen->GetMatch());
    EXPECT_EQ("0", Text(pScreen->GetScoreLabel(true)));
    EXPECT_EQ("0", Text(pScreen->GetScoreLabel(false)));
    EXPECT_EQ("", Text(pScreen->GetClockLabel()));
    EXPECT_EQ("", Text(pScreen->GetCaptionLabel()));
    EXPECT_NE(nullptr, pScreen->GetRadialClock()) << "the dial sprite becomes a radial timer";
    EXPECT_FALSE(pScreen->IsBottomPanelShown());
    EXPECT_FALSE(pScreen->IsSkipButtonShown());
    EXPECT_FALSE(pScreen->GetContinueButton()->isVisible()) << "continue belongs to the finished match";
    EXPECT_EQ(CMatchMainLayer::kNoStep, pScreen->GetTutorialStep()) << "every lesson is done on this data";
    EXPECT_EQ(CMatchMainLayer::kFeedBeforeKickOff, pScreen->GetFeedState());
    ASSERT_NE(nullptr, pScreen->GetLineUpPitch());
    EXPECT_EQ(pScreen->GetNode("nodeField"), pScreen->GetLineUpPitch()->getParent());
    EXPECT_TRUE(pScreen->GetNode("nodeField")->isVisible());
    EXPECT_FALSE(m_pMatch->IsRunning()) << "nothing plays before the kick-off";
}

// The skip button slides out past the top edge, under the scoreboard: with it drawn or not, the screen shows the
// same pixels, also while the intro fades the scoreboard in.
TEST_F(CMatchMainLayerGLTest, ASkipButtonSlidOutShowsNowhere)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    ASSERT_FALSE(pScreen->IsSkipButtonShown());
    sg2d::extension::SGControlButton* pSkip = pScreen->GetSkipButton();
    const sg2d::SGSize screen = sg2d::SGDirector::sharedDirector()->getWinSize();
    const int nWidth = static_cast<int>(screen.width);
    const int nHeight = static_cast<int>(screen.height);
    // Halfway through the intro, then with the scoreboard in.
    for (int nFrames : {20, 180})
    {
        Frames(nFrames);
        const gui_test::CPicture drawn(pScreen, nWidth, nHeight);
        pSkip->setVisible(false);
        const gui_test::CPicture left(pScreen, nWidth, nHeight);
        pSkip->setVisible(true);
        int nDiffer = 0;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                nDiffer += drawn.At(x, y) != left.At(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDiffer) << "pixels of the hidden skip button show after " << nFrames << " frames at "
                              << Print(Box(pSkip));
    }
}

// The scoreboard's texts against the minute dial and the skip button, in every language: the dial stands clear of
// "VS", the scores and the caption; the skip button, away during the intro while the scoreboard fades in, is off the
// screen, and in its place after the kick-off it covers no text.
TEST_F(CMatchMainLayerGLTest, TheDialAndTheSkipButtonLeaveTheScoreboardsTextsClear)
{
    for (const TextsInLanguage::SLanguage& language : TextsInLanguage::kLanguages)
    {
        TextsInLanguage::CTextsIn texts(language.nSystemCode);
        ASSERT_TRUE(texts.Show()) << language.szName;
        CMatchMainLayer* pScreen = Open();
        ASSERT_NE(nullptr, pScreen) << language.szName;
        Frames(20);
        sg2d::SGNode* pSkip = pScreen->GetSkipButton();
        const NodeBounds::SBox away = NodeBounds::BoxOf(pSkip);
        EXPECT_FALSE(away.Overlaps(NodeBounds::ScreenBox())) << language.szName << " skip away at " << away;
        // The caption says "FINAL" once the match is over.
        pScreen->GetCaptionLabel()->setString("FINAL");
        // The minute under the dial, at its widest.
        auto* pMinute = dynamic_cast<sg2d::SGLabelProtocol*>(ScreenChecks::NamedMember(pScreen, "matchTime"));
        ASSERT_NE(nullptr, pMinute);
        pMinute->setString("84'");
        const NodeBounds::SBox dial = NodeBounds::BoxOf(pScreen->GetRadialClock());
        for (const char* szText :
             {"vs_lbl", "time_lbl", "localScore", "visitorScore", "teamName", "rivalName", "matchTime"})
        {
            sg2d::SGNode* pText = ScreenChecks::NamedMember(pScreen, szText);
            ASSERT_NE(nullptr, pText) << szText;
            const NodeBounds::SBox text = NodeBounds::TextBox(pText);
            ASSERT_FALSE(text.IsEmpty()) << language.szName << " " << szText;
            EXPECT_FALSE(dial.Overlaps(text)) << language.szName << " dial " << dial << " over " << szText << text;
        }
        KickOff();
        ASSERT_TRUE(RunUntil(
            [pScreen, pSkip] { return pScreen->IsSkipButtonShown() && pSkip->numberOfRunningActions() == 0; }, 240))
            << language.szName;
        const NodeBounds::SBox skip = NodeBounds::BoxOf(pSkip);
        EXPECT_TRUE(skip.Inside(NodeBounds::ScreenBox())) << language.szName << " skip at " << skip;
        NodeBounds::ForEachShownText(pScreen,
                                     [&](sg2d::SGNode* pLabel)
                                     {
                                         sg2d::SGNode* pUp = pLabel;
                                         while (pUp != nullptr && pUp != pSkip)
                                             pUp = pUp->getParent();
                                         if (pUp != nullptr)
                                             return;
                                         EXPECT_FALSE(skip.Overlaps(NodeBounds::BoxOf(pLabel)))
                                             << language.szName << " skip " << skip << " over \""
                                             << dynamic_cast<sg2d::SGLabelProtocol*>(pLabel)->getString() << "\"";
                                     });
        Close();
    }
}

TEST_F(CMatchMainLayerGLTest, TheKickOffComesAfterElevenSecondsAndTheLineUpPitchLeavesWithIt)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    Frames(60 * 10);
    EXPECT_FALSE(pScreen->IsKickedOff());
    ASSERT_NE(nullptr, pScreen->GetLineUpPitch()) << "the rival's line-up still shows a second before";
    // The line-up stands under the scoreboard, clear of the scores, and on the screen.
    const NodeBounds::SBox pitch = NodeBounds::DrawnBox(pScreen->GetLineUpPitch());
    EXPECT_FALSE(pitch.IsEmpty());
    for (bool bHome : {true, false})
        EXPECT_FALSE(pitch.Overlaps(NodeBounds::BoxOf(pScreen->GetScoreLabel(bHome))))
            << pitch << " over " << NodeBounds::BoxOf(pScreen->GetScoreLabel(bHome));
    EXPECT_TRUE(pitch.Inside(NodeBounds::ScreenBox())) << pitch;
    ASSERT_TRUE(RunUntil([pScreen] { return pScreen->IsKickedOff(); }, 90));
    ASSERT_TRUE(RunUntil([this] { return m_pMatch->IsRunning(); }, 60));
    EXPECT_EQ(CMatchMainLayer::kFeedRunning, pScreen->GetFeedState());
    // The pitch fades, then leaves the screen: it hid the small pitch, the board and the bars.
    ASSERT_TRUE(RunUntil([pScreen] { return pScreen->GetLineUpPitch() == nullptr; }, 60));
    EXPECT_FALSE(pScreen->GetNode("nodeField")->isVisible());
    EXPECT_EQ(0u, pScreen->GetNode("nodeField")->getChildrenCount());
    Frames(60);
    EXPECT_TRUE(pScreen->IsBottomPanelShown());
    EXPECT_TRUE(pScreen->IsSkipButtonShown());
    EXPECT_TRUE(pScreen->GetSkipButton()->isEnabled());
}

// The parts the line-up pitch hid, once it has gone: each whole on the screen, none over another.
TEST_F(CMatchMainLayerGLTest, AfterTheKickOffThePartsStandOnScreenApart)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    KickOff();
    ASSERT_TRUE(
        RunUntil([pScreen] { return pScreen->GetLineUpPitch() == nullptr && pScreen->IsBottomPanelShown(); }, 240));
    Frames(120);
    const auto box = [](sg2d::SGNode* pNode) { return Box(pNode); };
    const sg2d::SGSize screen = sg2d::SGDirector::sharedDirector()->getWinSize();
    const std::vector<std::pair<const char*, sg2d::SGNode*>> parts = {
        {"small pitch", pScreen->GetPitch()},          {"local graph", pScreen->GetBarGraph(true)},
        {"rival graph", pScreen->GetBarGraph(false)},  {"event list", pScreen->GetEventList()},
        {"effort slider", pScreen->GetEffortSlider()}, {"power-move button", pScreen->GetPowerMoveButton()},
        {"change button", pScreen->GetChangeButton()}};
    for (const auto& [szPart, pNode] : parts)
    {
        const SBox b = box(pNode);
        ASSERT_LT(b.fLeft, b.fRight) << szPart << " is missing or empty";
        EXPECT_TRUE(b.fLeft >= -0.5f && b.fBottom >= -0.5f && b.fRight <= screen.width + 0.5f &&
                    b.fTop <= screen.height + 0.5f)
            << szPart << " [" << b.fLeft << ", " << b.fBottom << " .. " << b.fRight << ", " << b.fTop << "]";
    }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
        {
            const SBox a = box(parts[i].second);
            const SBox b = box(parts[j].second);
            EXPECT_FALSE(a.fLeft < b.fRight && b.fLeft < a.fRight && a.fBottom < b.fTop && b.fBottom < a.fTop)
                << parts[i].first << " over " << parts[j].first;
        }
}

TEST_F(CMatchMainLayerGLTest, AFailedStartShowsTheErrorAndTakesTheScreenAway)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    // A start already under way leaves the screen's own request the shared failed result.
    ASSERT_NE(nullptr, CGameWorld::GetMatchMgr()->StartMatch(0));
    pScreen->KickOff();
    (void)RunUntil([pScreen] { return !City()->IsInStack(pScreen) && IsSettled(); }, 120);
    EXPECT_FALSE(City()->IsInStack(pScreen));
    int nErrors = 0;
    if (sg2d::SGNode* pOverlay = City()->GetOverlayNode(); pOverlay != nullptr && pOverlay->getChildren() != nullptr)
        for (unsigned int i = 0; i < pOverlay->getChildren()->count(); ++i)
            if (dynamic_cast<CErrorPopup*>(pOverlay->getChildren()->objectAtIndex(i)) != nullptr)
                ++nErrors;
    EXPECT_EQ(1, nErrors) << "the error popup says the match did not start";
    EXPECT_EQ(1u, LinesWith("WARN: CMatchMainLayer::OnStartFailed(): the match did not start").size());
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchMainLayer").size());
    EXPECT_FALSE(pScreen->IsKickedOff());
}

struct TimeLimitCase
{
    const char* name;
    bool skipHidden;
    bool paused;
};

class CMatchTimeLimitGLTest : public CMatchMainLayerGLTest, public ::testing::WithParamInterface<TimeLimitCase>
{
};

TEST_P(CMatchTimeLimitGLTest, TheTimeUpPopupWaitsForTheSkipButtonAndARunningMatch)
{
    const TimeLimitCase& c = GetParam();
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    if (!c.skipHidden)
    {
        KickOff();
        ASSERT_TRUE(RunUntil([pScreen] { return pScreen->IsSkipButtonShown(); }, 60));
    }
    ASSERT_EQ(c.skipHidden, !pScreen->IsSkipButtonShown()) << c.name;
    if (c.paused)
        m_pMatch->Pause();
    pScreen->OnTimeLimit(m_pMatch);
    if (c.paused || c.skipHidden)
    {
        Frames(30);
        EXPECT_TRUE(pScreen->IsTimeLimitPending()) << c.name;
        EXPECT_EQ(nullptr, pScreen->GetPausePopup()) << c.name;
        EXPECT_TRUE(LinesWith("screen: push CMatchPausePopup").empty()) << c.name;
        if (c.paused)
            m_pMatch->Resume();
        if (c.skipHidden)
            KickOff();
    }
    // The board's announcements pause the match too: the popup comes at the first frame it runs.
    ASSERT_TRUE(RunUntil(
        [this, pScreen]
        {
            pScreen->GetPitch()->SkipBoard();
            return pScreen->GetPausePopup() != nullptr;
        },
        600))
        << c.name;
    Frames(20);
    EXPECT_FALSE(pScreen->IsTimeLimitPending()) << c.name;
    EXPECT_EQ(1u, LinesWith("screen: push CMatchPausePopup").size()) << c.name;
    EXPECT_FALSE(pScreen->GetPausePopup()->IsPlayerPaused()) << c.name;
    pScreen->GetPausePopup()->Close();
    Frames(20);
}

const TimeLimitCase kTimeLimitCases[] = {
    {"SkipShownAndRunning", false, false},
    {"MatchPaused", false, true},
    {"SkipHiddenByAPause", true, false},
};
INSTANTIATE_TEST_SUITE_P(Screen, CMatchTimeLimitGLTest, ::testing::ValuesIn(kTimeLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CMatchMainLayerGLTest, APlayedMatchEndsOnFinalWithEveryPauseGivenBackAndAGoalBarPerGoal)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    struct CFinishWatch
    {
        int n = 0;
        void On(CSceneLayer*) { ++n; }
    } finished;
    TEventListener<CSceneLayer*> listener;
    listener.Connect(CSceneLayer::ms_MatchScreenFinishedEvent, &finished, &CFinishWatch::On);
    KickOff();
    PlayToTheEnd();
    ASSERT_TRUE(pScreen->IsFinished());
    EXPECT_EQ(0, m_pMatch->GetPauseCount());
    EXPECT_EQ("FINAL", Text(pScreen->GetCaptionLabel()));
    EXPECT_EQ("", Text(pScreen->GetClockLabel()));
    EXPECT_EQ(std::to_string(m_pMatch->GetStats().homeGoals), Text(pScreen->GetScoreLabel(true)));
    EXPECT_EQ(std::to_string(m_pMatch->GetStats().awayGoals), Text(pScreen->GetScoreLabel(false)));
    EXPECT_TRUE(pScreen->GetContinueButton()->isVisible());
    // One goal bar for each goal, each followed by the bar of the event that scored it: the newest bar is on top,
    // so the follow-up sits just above its goal bar.
    const std::vector<CBaseSGBSlot*> rows = Rows(pScreen->GetEventList());
    int nGoalBars = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (dynamic_cast<CGoalEventSlot*>(rows[i]) != nullptr)
        {
            ++nGoalBars;
            ASSERT_GT(i, 0u);
            auto* pFollowUp = dynamic_cast<CMatchEventSlot*>(rows[i - 1]);
            ASSERT_NE(nullptr, pFollowUp) << i;
            ASSERT_NE(nullptr, pFollowUp->GetEvent());
            EXPECT_EQ(2, pFollowUp->GetEvent()->GetOutcome());
        }
    EXPECT_EQ(m_pMatch->GetStats().homeGoals + m_pMatch->GetStats().awayGoals, nGoalBars);
    EXPECT_FALSE(rows.empty());
    for (CBaseSGBSlot* pRow : rows)
    {
        auto* pBar = dynamic_cast<CMatchEventSlot*>(pRow);
        if (pBar != nullptr && pBar->GetEvent() != nullptr)
        {
            EXPECT_TRUE(pBar->GetEvent()->IsResolved());
        }
    }
    // A power move plays back one bar per step up to the one that ended it, and none for steps never played.
    for (const CMatchPowerMove* pMove : m_pMatch->GetStats().powerMoves)
    {
        const auto& steps = pMove->GetSteps();
        for (size_t nStep = 0; nStep < steps.size(); ++nStep)
        {
            int nBars = 0;
            for (CBaseSGBSlot* pRow : rows)
                if (auto* pBar = dynamic_cast<CMatchEventSlot*>(pRow);
                    pBar != nullptr && steps[nStep].event != nullptr && pBar->GetEvent() == steps[nStep].event)
                    ++nBars;
            const bool bPlayed = static_cast<int>(nStep) <= pMove->GetStep() && steps[nStep].event != nullptr;
            EXPECT_EQ(bPlayed ? 1 : 0, nBars) << "step " << nStep;
        }
    }
    ASSERT_TRUE(RunUntil([&finished] { return finished.n > 0; }, 120));
    EXPECT_EQ(1, finished.n);

    pScreen->OnContinue();
    (void)RunUntil([] { return dynamic_cast<CMatchFinish*>(City()->GetTopLayer()) != nullptr && IsSettled(); }, 200);
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchMainLayer").size());
    EXPECT_EQ(1u, LinesWith("screen: push CMatchFinish").size());
    EXPECT_FALSE(City()->IsInStack(pScreen));
    if (CSceneLayer* pFinish = City()->GetTopLayer(); dynamic_cast<CMatchFinish*>(pFinish) != nullptr)
    {
        (void)City()->RemoveLayer(pFinish);
        Frames(30);
    }
}

// A card clash holds the match while its component stages it under the clash's bar; the boards end on the
// event's clash record; the controls come back as the component finishes, and 0.3 s later the event resolves and
// play goes on.
TEST_F(CMatchMainLayerGLTest, ACardClashIsStagedUnderItsBarAndResolvesOnceItEnds)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    KickOff();
    ASSERT_TRUE(RunUntil([pScreen] { return pScreen->GetClashComp() != nullptr; }, 20000));
    CCardClashComp* pComp = pScreen->GetClashComp();
    CMatchEvent* pEvent = pComp->GetEvent();
    ASSERT_NE(nullptr, pEvent);
    EXPECT_FALSE(pEvent->IsResolved());
    EXPECT_EQ(CMatchMainLayer::kFeedClashOpen, pScreen->GetFeedState());
    EXPECT_FALSE(pScreen->GetChangeButton()->isEnabled());
    const int nMinute = m_pMatch->GetStats().minute;
    // A clash that offers a choice waits for the player: the card pulled up is the card it plays.
    const bool bChoice = pEvent->GetClashCandidates().size() >= 2;
    CCard* pPicked = nullptr;
    if (bChoice)
    {
        ASSERT_TRUE(RunUntil([] { return CPlayerCardsPopup::GetOpen() != nullptr; }, 120));
        CPlayerCardsPopup* pPicker = CPlayerCardsPopup::GetOpen();
        ASSERT_TRUE(RunUntil([pPicker] { return pPicker->GetCardFlow()->IsInteractive(); }, 120));
        CCardFlowCard* pCentred = pPicker->GetCardFlow()->GetList().GetSelectedCard();
        ASSERT_NE(nullptr, pCentred);
        pPicked = pCentred->GetCard();
        Drag(CentreOf(pCentred), 4, 120, 12);
    }
    ASSERT_TRUE(RunUntil([pComp] { return pComp->IsFinished(); }, 900));
    // The controls come back as the clash ends, while its event waits the moment before it resolves.
    EXPECT_EQ(CMatchMainLayer::kFeedClashResolved, pScreen->GetFeedState());
    EXPECT_EQ(pComp, pScreen->GetClashComp());
    EXPECT_TRUE(pScreen->IsBottomPanelShown());
    EXPECT_TRUE(pScreen->IsSkipButtonShown());
    EXPECT_TRUE(pScreen->GetChangeButton()->isEnabled());
    EXPECT_EQ(LinesWith("screen: push CPlayerCardsPopup").size(), bChoice ? 1u : 0u);
    EXPECT_EQ(LinesWith("screen: pop CPlayerCardsPopup").size(), bChoice ? 1u : 0u);
    if (bChoice)
    {
        EXPECT_EQ(pPicked, pEvent->GetAttacker()->IsHome() ? pEvent->GetMainPlayerA() : pEvent->GetMainPlayerB());
    }
    // The match waited in its clash.
    EXPECT_EQ(nMinute, m_pMatch->GetStats().minute);
    EXPECT_FALSE(pEvent->IsResolved());
    EXPECT_TRUE(pEvent->IsCardChosen());
    EXPECT_EQ(pComp->GetBoard(true)->GetTotal(), pEvent->GetHomeClash().total);
    EXPECT_EQ(pComp->GetBoard(false)->GetTotal(), pEvent->GetAwayClash().total);
    EXPECT_EQ(pComp->IsLocalWon(), pEvent->GetClashWinner() == 1);
    ASSERT_TRUE(RunUntil([pScreen] { return pScreen->GetClashComp() == nullptr; }, 30));
    EXPECT_TRUE(pEvent->IsResolved());
    EXPECT_NE(CMatchMainLayer::kFeedClashOpen, pScreen->GetFeedState());
    EXPECT_TRUE(pScreen->GetChangeButton()->isEnabled() || pScreen->GetNextTutorialStep() != CMatchMainLayer::kNoStep);
}

// A clash opens under its bar in the event list, which grows into the room the panels left (down to the screen's
// foot, up over the graphs) so that the bar and the whole clash show inside the list's clip on the screen; once the
// clash is over the list goes back to its place. The same for a power move's clash.
struct ClashRoomCase
{
    const char* name;
    bool powerMove;
};

class CMatchClashRoomGLTest : public CMatchMainLayerGLTest, public ::testing::WithParamInterface<ClashRoomCase>
{
};

TEST_P(CMatchClashRoomGLTest, TheBarAndTheWholeClashShowInsideTheList)
{
    const ClashRoomCase& c = GetParam();
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    KickOff();
    ASSERT_TRUE(
        RunUntil([pScreen] { return pScreen->GetLineUpPitch() == nullptr && pScreen->IsBottomPanelShown(); }, 240));
    const SBox rest = Box(pScreen->GetEventList());
    if (c.powerMove)
    {
        ASSERT_TRUE(RunUntil(
            [pScreen, this]
            {
                return pScreen->GetFeedState() == CMatchMainLayer::kFeedRunning && pScreen->GetClashComp() == nullptr &&
                       m_pMatch->IsRunning();
            },
            600));
        m_pMatch->StartPowerMove(&m_pMatch->GetHome());
        ASSERT_NE(nullptr, m_pMatch->GetPowerMove());
    }
    ASSERT_TRUE(RunUntil(
        [pScreen]
        {
            return pScreen->GetClashComp() != nullptr && pScreen->GetCurrentBar() != nullptr &&
                   pScreen->GetCurrentBar()->GetState() == CExpandableSlot::kExpanded;
        },
        20000))
        << c.name;
    // The list's slide has settled.
    Frames(40);
    CScrollList* pList = pScreen->GetEventList()->GetList();
    ASSERT_NE(nullptr, pList);
    const sg2d::SGPoint clipAt = pList->convertToWorldSpace(sg2d::SGPoint(0, 0));
    const SBox clip{clipAt.x, clipAt.y, clipAt.x + pList->getViewSize().width, clipAt.y + pList->getViewSize().height};
    const sg2d::SGSize screen = sg2d::SGDirector::sharedDirector()->getWinSize();
    const SBox whole{0, 0, screen.width, screen.height};
    const SBox clash = Box(pScreen->GetClashComp());
    const SBox bar = Box(pScreen->GetCurrentBar());
    EXPECT_TRUE(Inside(clip, whole)) << c.name << ": the list's clip " << Print(clip);
    EXPECT_TRUE(Inside(clash, clip)) << c.name << ": the clash " << Print(clash) << " cut by " << Print(clip);
    EXPECT_TRUE(Inside(bar, clip)) << c.name << ": the bar " << Print(bar) << " cut by " << Print(clip);
    for (const bool bLocal : {true, false})
    {
        const SBox board = Box(pScreen->GetClashComp()->GetBoard(bLocal));
        EXPECT_TRUE(Inside(board, clash)) << c.name << ": a scoreboard " << Print(board) << " out of " << Print(clash);
    }
    EXPECT_GE(clash.fBottom + 0.5f, 0.0f) << c.name;
    EXPECT_LE(bar.fBottom, clash.fTop + 0.5f) << c.name << ": the clash stands under its bar";
    EXPECT_FALSE(pScreen->IsBottomPanelShown()) << c.name << ": the grown list takes the bottom panel's room";

    // Once the clash is over the list is back in its place, the newest bar on top inside it.
    m_pMatch->SetFastMode(true);
    ASSERT_TRUE(RunUntil(
        [pScreen]
        { return pScreen->GetClashComp() == nullptr && pScreen->GetFeedState() == CMatchMainLayer::kFeedRunning; },
        600))
        << c.name;
    Frames(40);
    const SBox back = Box(pScreen->GetEventList());
    EXPECT_TRUE(back.fLeft == rest.fLeft && back.fBottom == rest.fBottom && back.fRight == rest.fRight &&
                back.fTop == rest.fTop)
        << c.name << ": " << Print(back) << " instead of " << Print(rest);
    EXPECT_EQ(rest.fTop - rest.fBottom, pList->getViewSize().height) << c.name;
}

const ClashRoomCase kClashRoomCases[] = {
    {"CardClash", false},
    {"PowerMove", true},
};
INSTANTIATE_TEST_SUITE_P(Screen, CMatchClashRoomGLTest, ::testing::ValuesIn(kClashRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bar of a card clash to play, once its clash has opened under it: both players' portraits and the clash's icon
// show whole inside the list's clip on the screen, and its text runs under none of them.
TEST_F(CMatchMainLayerGLTest, AClashBarShowsItsPortraitsWholeAndItsTextClearOfItsIcons)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    KickOff();
    ASSERT_TRUE(RunUntil(
        [pScreen]
        {
            return pScreen->GetClashComp() != nullptr && pScreen->GetCurrentBar() != nullptr &&
                   pScreen->GetCurrentBar()->GetState() == CExpandableSlot::kExpanded;
        },
        20000));
    Frames(40);
    auto* pBar = dynamic_cast<CMatchEventSlot*>(pScreen->GetCurrentBar());
    ASSERT_NE(nullptr, pBar);
    ASSERT_EQ(CMatchEventSlot::kModePending, pBar->GetMode());
    CScrollList* pList = pScreen->GetEventList()->GetList();
    ASSERT_NE(nullptr, pList);
    const sg2d::SGPoint clipAt = pList->convertToWorldSpace(sg2d::SGPoint(0, 0));
    const NodeBounds::SBox clip{clipAt.x, clipAt.y, clipAt.x + pList->getViewSize().width,
                                clipAt.y + pList->getViewSize().height};
    const NodeBounds::SBox text = NodeBounds::BoxOf(pBar->GetTextLabel());
    for (const char* szHolder : {"leftIcon", "centerIcon", "rightIcon"})
    {
        const NodeBounds::SBox icon = NodeBounds::DrawnBox(pBar->GetNode(szHolder));
        ASSERT_FALSE(icon.IsEmpty()) << szHolder;
        EXPECT_TRUE(icon.Inside(clip)) << szHolder << " " << icon << " cut by the list's clip " << clip;
        EXPECT_TRUE(icon.Inside(NodeBounds::ScreenBox())) << szHolder << " " << icon << " off the screen";
        EXPECT_FALSE(text.Overlaps(icon)) << "the text " << text << " runs under " << szHolder << " " << icon;
    }
}

// At "FINAL" the bottom panel comes back under the event list: the power-move ball lit as for a full charge (its
// glow and both arrows) stays inside the panel and draws nothing over the list.
// At "FINAL" neither strip of the initiative stays lit: the one under a side would read as its win.
TEST_F(CMatchMainLayerGLTest, AtFinalNeitherSidesInitiativeStripIsLit)
{
    CMatchMainLayer* pScreen = OpenAtFinal();
    ASSERT_NE(nullptr, pScreen) << "the match never came to rest at \"FINAL\"";
    Frames(30);
    sg2d::SGSpriteFrame* pStrip =
        sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("GrpEsp_matchPossession@2x.png");
    ASSERT_NE(nullptr, pStrip);
    int nStrips = 0;
    NodeBounds::ForEachNode(pScreen,
                            [&nStrips, pStrip](sg2d::SGNode* pNode)
                            {
                                auto* pSprite = dynamic_cast<sg2d::SGSprite*>(pNode);
                                if (pSprite == nullptr || !pSprite->isFrameDisplayed(pStrip))
                                    return;
                                ++nStrips;
                                EXPECT_EQ(0, pSprite->getOpacity()) << pSprite->getPositionX();
                            });
    EXPECT_EQ(2, nStrips);
}

TEST_F(CMatchMainLayerGLTest, AtFinalTheLitPowerMoveBallStaysOffTheEventList)
{
    CMatchMainLayer* pScreen = OpenAtFinal();
    ASSERT_NE(nullptr, pScreen) << "the match never came to rest at \"FINAL\"";
    CPowerMoveButton* pButton = pScreen->GetPowerMoveButton();
    ASSERT_NE(nullptr, pButton);
    for (sg2d::SGNode* pPiece : {pButton->GetBallGlow(), pButton->GetArrowGlow(1), pButton->GetArrowGlow(2)})
    {
        ASSERT_NE(nullptr, pPiece);
        pPiece->setVisible(true);
    }
    const NodeBounds::SBox panel = NodeBounds::BoxOf(pScreen->GetNode("bottomPanel"));
    const NodeBounds::SBox list = NodeBounds::BoxOf(pScreen->GetEventList());
    const NodeBounds::SBox ball = NodeBounds::DrawnBox(pButton);
    EXPECT_TRUE(ball.Inside(panel)) << "the ball " << ball << " out of the panel " << panel;
    EXPECT_FALSE(ball.Overlaps(list)) << "the ball " << ball << " over the event list " << list;
}

// The event list at rest shows whole bars only: every bar it shows lies inside its clip, none is cut at its foot, and
// it holds three of them.
TEST_F(CMatchMainLayerGLTest, AtFinalTheEventListShowsWholeBars)
{
    CMatchMainLayer* pScreen = OpenAtFinal();
    ASSERT_NE(nullptr, pScreen) << "the match never came to rest at \"FINAL\"";
    Frames(40);
    CScrollList* pList = pScreen->GetEventList()->GetList();
    ASSERT_NE(nullptr, pList);
    const sg2d::SGPoint clipAt = pList->convertToWorldSpace(sg2d::SGPoint(0, 0));
    const NodeBounds::SBox clip{clipAt.x, clipAt.y, clipAt.x + pList->getViewSize().width,
                                clipAt.y + pList->getViewSize().height};
    int nShown = 0;
    for (CBaseSGBSlot* pRow : Rows(pScreen->GetEventList()))
    {
        const NodeBounds::SBox row = NodeBounds::BoxOf(pRow);
        if (!row.Overlaps(clip))
            continue;
        ++nShown;
        EXPECT_TRUE(row.Inside(clip)) << "a bar " << row << " cut by the list's clip " << clip;
    }
    EXPECT_EQ(3, nShown);
}

// At "FINAL" the change button still reads as a button: a picture on its face and the changes left written on it,
// apart; its warning mark, shown as when changes are pending, stands whole on the screen.
TEST_F(CMatchMainLayerGLTest, AtFinalTheChangeButtonCarriesItsCountAndAWholeWarning)
{
    CMatchMainLayer* pScreen = OpenAtFinal();
    ASSERT_NE(nullptr, pScreen) << "the match never came to rest at \"FINAL\"";
    sg2d::SGNode* pHolder = ScreenChecks::NamedMember(pScreen, "changeBtnNode");
    sg2d::SGNode* pWarning = pScreen->GetNode("gameWarning");
    auto* pCounter = dynamic_cast<sg2d::SGLabelTTF*>(ScreenChecks::NamedMember(pScreen, "changeCounter"));
    ASSERT_NE(nullptr, pHolder);
    ASSERT_NE(nullptr, pWarning);
    ASSERT_NE(nullptr, pCounter);
    pWarning->setVisible(true);
    const NodeBounds::SBox button = NodeBounds::BoxOf(pScreen->GetChangeButton());
    const NodeBounds::SBox count = NodeBounds::TextBox(pCounter);
    const NodeBounds::SBox warning = NodeBounds::DrawnBox(pWarning);
    EXPECT_FALSE(count.IsEmpty()) << "the changes left are written";
    EXPECT_TRUE(count.Inside(button)) << "the count " << count << " off the button " << button;
    EXPECT_TRUE(warning.Inside(NodeBounds::ScreenBox())) << "the warning " << warning << " cut by the screen";
    std::vector<NodeBounds::SBox> faces;
    for (unsigned int i = 0; i < pHolder->getChildrenCount(); ++i)
    {
        auto* pChild = dynamic_cast<sg2d::SGSprite*>(pHolder->getChildren()->objectAtIndex(i));
        if (pChild != nullptr && pChild != pWarning && pChild != pCounter && pChild->isVisible())
            faces.push_back(NodeBounds::BoxOf(pChild));
    }
    ASSERT_EQ(faces.size(), 1u) << "one picture on the button's face";
    EXPECT_TRUE(faces[0].Inside(button)) << "the picture " << faces[0] << " off the button " << button;
    EXPECT_FALSE(faces[0].Overlaps(count)) << "the picture " << faces[0] << " over the count " << count;
    EXPECT_FALSE(faces[0].Overlaps(warning)) << "the picture " << faces[0] << " under the warning " << warning;
}

// A picker left alone runs out of time: the carousel throws its centred card, the clash plays that card, and the
// match goes on with every pause given back.
TEST_F(CMatchMainLayerGLTest, APickerLeftToItsClockPlaysTheCentredCardAndTheMatchGoesOn)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    KickOff();
    ASSERT_TRUE(RunUntil([] { return CPlayerCardsPopup::GetOpen() != nullptr; }, 20000));
    CCardClashComp* pComp = pScreen->GetClashComp();
    ASSERT_NE(nullptr, pComp);
    CMatchEvent* pEvent = pComp->GetEvent();
    ASSERT_NE(nullptr, pEvent);
    CPlayerCardsPopup* pPicker = CPlayerCardsPopup::GetOpen();
    ASSERT_TRUE(RunUntil([pPicker] { return pPicker->GetCardFlow()->IsInteractive(); }, 120));
    CCardFlowCard* pCentred = pPicker->GetCardFlow()->GetList().GetSelectedCard();
    ASSERT_NE(nullptr, pCentred);
    CCard* pThrown = pCentred->GetCard();
    const int nMinute = m_pMatch->GetStats().minute;
    // Nobody touches the carousel.
    ASSERT_TRUE(RunUntil([] { return CPlayerCardsPopup::GetOpen() == nullptr; }, 1800));
    EXPECT_EQ(1u, LinesWith("screen: pop CPlayerCardsPopup").size());
    EXPECT_TRUE(LinesWith("WARN: CCardClashComp::OnCardPicked()").empty()) << "the thrown card is a pick";
    ASSERT_TRUE(RunUntil([pComp] { return pComp->IsFinished(); }, 900));
    EXPECT_EQ(pThrown, pEvent->GetAttacker()->IsHome() ? pEvent->GetMainPlayerA() : pEvent->GetMainPlayerB());
    ASSERT_TRUE(RunUntil([pEvent] { return pEvent->IsResolved(); }, 60));
    EXPECT_EQ(CMatchMainLayer::kFeedRunning, pScreen->GetFeedState());
    EXPECT_TRUE(RunUntil([this, nMinute] { return m_pMatch->GetStats().minute > nMinute + 2; }, 2400));
    EXPECT_TRUE(pScreen->IsBottomPanelShown());
    EXPECT_TRUE(pScreen->IsSkipButtonShown());
}

// The skip chosen in the middle of a goal never leaves the match waiting in its goal: the step the feed had
// scheduled runs at once, the goal gets its one follow-up bar and play goes on to the end.
struct FastSwitchCase
{
    const char* name;
    int feedState;
};

class CMatchFastSwitchGLTest : public CMatchMainLayerGLTest, public ::testing::WithParamInterface<FastSwitchCase>
{
};

TEST_P(CMatchFastSwitchGLTest, TheGoalsPendingStepRunsAtOnce)
{
    const FastSwitchCase& c = GetParam();
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    KickOff();
    ASSERT_TRUE(RunUntil([pScreen, &c] { return pScreen->GetFeedState() == c.feedState; }, 20000)) << c.name;
    if (c.feedState == CMatchMainLayer::kFeedGoalFollowUp)
    {
        ASSERT_EQ(CMatch::kStateGoalEvent, m_pMatch->GetStateId()) << c.name << ": the match waits in its goal";
    }
    CMatchEvent* pGoal = m_pMatch->GetStats().events.back();
    const auto followUps = [pScreen, pGoal]
    {
        int n = 0;
        for (CBaseSGBSlot* pRow : Rows(pScreen->GetEventList()))
            if (auto* pBar = dynamic_cast<CMatchEventSlot*>(pRow); pBar != nullptr && pBar->GetEvent() == pGoal)
                ++n;
        return n;
    };
    EXPECT_EQ(c.feedState == CMatchMainLayer::kFeedGoalShowing ? 0 : 1, followUps()) << c.name;

    m_pMatch->SetFastMode(false);
    EXPECT_EQ(1, followUps()) << c.name << ": the follow-up bar comes with the switch";
    if (c.feedState == CMatchMainLayer::kFeedGoalFollowUp)
    {
        EXPECT_EQ(CMatchMainLayer::kFeedRunning, pScreen->GetFeedState()) << c.name;
        EXPECT_NE(CMatch::kStateGoalEvent, m_pMatch->GetStateId()) << c.name << ": resumed in the same call";
    }
    else
    {
        EXPECT_EQ(CMatchMainLayer::kFeedGoalFollowUp, pScreen->GetFeedState()) << c.name;
    }
    // Within a few frames the match has left its goal.
    EXPECT_TRUE(RunUntil(
        [this, pScreen]
        {
            return m_pMatch->GetStateId() != CMatch::kStateGoalEvent &&
                   pScreen->GetFeedState() != CMatchMainLayer::kFeedGoalFollowUp;
        },
        3))
        << c.name;

    ASSERT_TRUE(RunUntil([pScreen] { return pScreen->IsFinished(); }, 20000)) << c.name;
    EXPECT_EQ(1, followUps()) << c.name << ": nothing scheduled before the switch runs again";
    EXPECT_EQ(0, m_pMatch->GetPauseCount()) << c.name;
}

const FastSwitchCase kFastSwitchCases[] = {
    {"WhileTheGoalBarShows", CMatchMainLayer::kFeedGoalShowing},
    {"WhileTheFollowUpBarShows", CMatchMainLayer::kFeedGoalFollowUp},
};
INSTANTIATE_TEST_SUITE_P(Screen, CMatchFastSwitchGLTest, ::testing::ValuesIn(kFastSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A power move plays each step it reaches as a clash of its own, the card settled through the move, then its
// strip on the move's bar shows the steps played, plain; the match's pauses are all given back.
TEST_F(CMatchMainLayerGLTest, APowerMoveStagesAClashPerStepAndEndsOnItsStrip)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    KickOff();
    ASSERT_TRUE(RunUntil(
        [pScreen, this]
        {
            return pScreen->GetFeedState() == CMatchMainLayer::kFeedRunning && pScreen->GetClashComp() == nullptr &&
                   m_pMatch->IsRunning();
        },
        600));
    m_pMatch->StartPowerMove(&m_pMatch->GetHome());
    CMatchPowerMove* pMove = m_pMatch->GetPowerMove();
    ASSERT_NE(nullptr, pMove);
    int nStaged = 0;
    CMatchEvent* pLastStaged = nullptr;
    const bool bEnded = RunUntil(
        [&]
        {
            if (CCardClashComp* pComp = pScreen->GetClashComp();
                pComp != nullptr && pComp->GetEvent() != pLastStaged && pComp->GetEvent() != nullptr)
            {
                pLastStaged = pComp->GetEvent();
                EXPECT_TRUE(pLastStaged->IsPowerMoveStep());
                ++nStaged;
            }
            return pMove->GetState() == CMatchPowerMove::kFinished &&
                   pScreen->GetFeedState() == CMatchMainLayer::kFeedRunning;
        },
        4000);
    ASSERT_TRUE(bEnded);
    const int nPlayed = pMove->GetStep() + 1;
    EXPECT_EQ(nPlayed, nStaged);
    for (int i = 0; i < nPlayed; ++i)
    {
        const CMatchPowerMove::TStep& step = pMove->GetSteps()[static_cast<size_t>(i)];
        ASSERT_NE(nullptr, step.event);
        EXPECT_TRUE(step.event->IsResolved());
        EXPECT_EQ(step.card, step.event->GetMainPlayerA()) << "step " << i;
    }
    CMatchEventSlot* pBar = nullptr;
    for (CBaseSGBSlot* pRow : Rows(pScreen->GetEventList()))
        if (auto* pSlot = dynamic_cast<CMatchEventSlot*>(pRow); pSlot != nullptr && pSlot->GetPowerMove() == pMove)
            pBar = pSlot;
    ASSERT_NE(nullptr, pBar);
    ASSERT_NE(nullptr, pBar->GetSteps());
    for (int i = 0; i < nPlayed; ++i)
    {
        const bool bWon = pMove->GetSteps()[static_cast<size_t>(i)].won;
        EXPECT_EQ(bWon ? CPowerMoveStepIcon::kPlain : CPowerMoveStepIcon::kPlainLost,
                  pBar->GetSteps()->GetStepIcon(i)->GetState())
            << "step " << i;
    }
    EXPECT_EQ(0, m_pMatch->GetPauseCount());
}

// A power move lost at a step before its last ends there: the feed replays the bars of the steps played, the lost
// one last, and none of the steps the move never reached; every pause is given back, to the end of the match.
// The step lost: an early one (a move stops short of its later steps) or the last (every step replayed).
class CMatchPowerMoveReplayGLTest : public CMatchMainLayerGLTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CMatchPowerMoveReplayGLTest, AFailedPowerMoveReplaysUpToTheLostStep)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    KickOff();
    ASSERT_TRUE(RunUntil(
        [pScreen, this]
        {
            return pScreen->GetFeedState() == CMatchMainLayer::kFeedRunning && pScreen->GetClashComp() == nullptr &&
                   m_pMatch->IsRunning();
        },
        600));
    m_pMatch->StartPowerMove(&m_pMatch->GetHome());
    CMatchPowerMove* pMove = m_pMatch->GetPowerMove();
    ASSERT_NE(nullptr, pMove);
    const int nSteps = static_cast<int>(pMove->GetSteps().size());
    ASSERT_GE(nSteps, 2) << "a move of one step has no step before its last";
    const int nLost = GetParam() ? nSteps - 1 : (nSteps >= 3 ? 1 : 0);
    const int32_t nSide = pMove->GetSide() == &m_pMatch->GetHome() ? 1 : 2;
    const auto barsOf = [pScreen](const CMatchEvent* pEvent)
    {
        int n = 0;
        for (CBaseSGBSlot* pRow : Rows(pScreen->GetEventList()))
            if (auto* pBar = dynamic_cast<CMatchEventSlot*>(pRow); pBar != nullptr && pBar->GetEvent() == pEvent)
                ++n;
        return n;
    };
    // Each step is settled as it is staged: the steps before the lost one won, that one lost.
    CMatchEvent* pForced = nullptr;
    const bool bEnded = RunUntil(
        [&]
        {
            const int nStep = pMove->GetStep();
            if (nStep >= 0 && nStep < nSteps)
                if (CMatchEvent* pEvent = pMove->GetSteps()[static_cast<size_t>(nStep)].event;
                    pEvent != nullptr && pEvent != pForced && !pEvent->IsResolved())
                {
                    pEvent->SetForcedClashWinner(nStep < nLost ? nSide : 3 - nSide);
                    pForced = pEvent;
                }
            return pMove->GetState() == CMatchPowerMove::kFinished &&
                   pScreen->GetFeedState() == CMatchMainLayer::kFeedRunning;
        },
        6000);
    ASSERT_TRUE(bEnded);
    Frames(240);
    ASSERT_EQ(nLost, pMove->GetStep()) << "the move ends at its lost step";
    for (int i = 0; i < nSteps; ++i)
    {
        const CMatchPowerMove::TStep& step = pMove->GetSteps()[static_cast<size_t>(i)];
        if (i > nLost)
        {
            EXPECT_EQ(nullptr, step.event) << "step " << i << " was never reached";
            continue;
        }
        ASSERT_NE(nullptr, step.event) << "step " << i;
        EXPECT_EQ(i < nLost, step.won) << "step " << i;
        EXPECT_EQ(1, barsOf(step.event)) << "step " << i << " is replayed once";
    }
    EXPECT_EQ(0, m_pMatch->GetPauseCount()) << "after the replay";
    PlayToTheEnd();
    ASSERT_TRUE(pScreen->IsFinished());
    EXPECT_EQ(0, m_pMatch->GetPauseCount()) << "at the end";
    for (int i = 0; i <= nLost; ++i)
        EXPECT_EQ(1, barsOf(pMove->GetSteps()[static_cast<size_t>(i)].event)) << "step " << i << " at the end";
}
INSTANTIATE_TEST_SUITE_P(LostStep, CMatchPowerMoveReplayGLTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "last" : "early"; });

// Skipping while a clash is on show settles it at once: the match never waits for the animation.
TEST_F(CMatchMainLayerGLTest, SkippingDuringAClashSettlesItAtOnce)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    KickOff();
    ASSERT_TRUE(RunUntil([pScreen] { return pScreen->GetClashComp() != nullptr; }, 20000));
    CCardClashComp* pComp = pScreen->GetClashComp();
    CMatchEvent* pEvent = pComp->GetEvent();
    ASSERT_NE(nullptr, pEvent);
    Frames(30);
    m_pMatch->SetFastMode(true);
    ASSERT_TRUE(RunUntil([pEvent] { return pEvent->IsResolved(); }, 5));
    EXPECT_EQ(nullptr, pScreen->GetClashComp());
    // The stopped clash fires nothing later.
    Frames(700);
    EXPECT_FALSE(pComp->IsFinished());
}

TEST_F(CMatchMainLayerGLTest, SkipOpensThePlayersPauseOnlyWhileTheMatchRunsAndContinueWaitsForTheEnd)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    pScreen->OnSkip();
    EXPECT_EQ(nullptr, pScreen->GetPausePopup()) << "the skip button is away during the intro";
    pScreen->OnContinue();
    Frames(10);
    EXPECT_TRUE(City()->IsInStack(pScreen)) << "continue does nothing before the end";
    KickOff();
    ASSERT_TRUE(RunUntil([pScreen] { return pScreen->IsSkipButtonShown(); }, 60));
    pScreen->GetPitch()->SkipBoard();
    m_pMatch->Pause();
    pScreen->OnSkip();
    EXPECT_EQ(nullptr, pScreen->GetPausePopup()) << "a paused match offers no skip";
    m_pMatch->Resume();
    pScreen->OnSkip();
    ASSERT_NE(nullptr, pScreen->GetPausePopup());
    EXPECT_TRUE(pScreen->GetPausePopup()->IsPlayerPaused());
    Frames(20);
    // The simulation from the popup plays the rest shown; the finish takes the popup away by reference.
    pScreen->GetPausePopup()->Simulate();
    ASSERT_TRUE(RunUntil([pScreen] { return pScreen->IsFinished(); }, 20000));
    Frames(30);
    EXPECT_EQ(nullptr, pScreen->GetPausePopup());
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchPausePopup").size());
    EXPECT_EQ(pScreen, City()->GetTopLayer());
    EXPECT_EQ(0, m_pMatch->GetPauseCount());
}

// The change button pauses the match and opens the substitution screen (once for a double tap); a change made
// there and confirmed, the screen left, the match has its pause back and plays on with the change pending for its
// next stop.
TEST_F(CMatchMainLayerGLTest, TheChangeButtonOpensTheSubstitutionsAndLeavingThemLetsTheMatchRunOn)
{
    CMatchMainLayer* pScreen = OpenWithTheMatchRunning();
    ASSERT_NE(nullptr, pScreen);

    // A double tap opens one screen and holds one pause.
    pScreen->OnChangePlayer();
    pScreen->OnChangePlayer();
    EXPECT_EQ(1, m_pMatch->GetPauseCount());
    ASSERT_TRUE(
        RunUntil([] { return dynamic_cast<CMatchTeamLayer*>(City()->GetTopLayer()) != nullptr && IsSettled(); }, 120));
    auto* pChanges = dynamic_cast<CMatchTeamLayer*>(City()->GetTopLayer());
    EXPECT_EQ(1u, LinesWith("screen: push CMatchTeamLayer").size());
    EXPECT_EQ(m_pMatch, pChanges->GetMatch());
    EXPECT_FALSE(pChanges->IsTutorial());
    const int nMinute = m_pMatch->GetStats().minute;

    // A forward's place, the centred bench card pulled up, the change confirmed.
    const CFormationDef* pFormation = m_pMatch->GetHome().GetTeamData()->GetFormation();
    const int nPlace = 1 + pFormation->GetNumDFs() + pFormation->GetNumMFs();
    pChanges->GetField()->GetButton(nPlace)->GetSlot()->OnSlotPressed(nullptr,
                                                                      sg2d::extension::SGControlEventTouchUpInside);
    ASSERT_TRUE(
        RunUntil([] { return dynamic_cast<CMatchCardsLayer*>(City()->GetTopLayer()) != nullptr && IsSettled(); }, 120));
    auto* pPicker = dynamic_cast<CMatchCardsLayer*>(City()->GetTopLayer());
    ASSERT_TRUE(pPicker->GetCardFlow()->ThrowSelectedCard(1.0f));
    ASSERT_TRUE(RunUntil(
        [pChanges]
        {
            return City()->GetTopLayer() != nullptr &&
                   dynamic_cast<CMatchCardsLayer*>(City()->GetTopLayer()) == nullptr && IsSettled();
        },
        240));
    Frames(40);
    if (auto* pWarning = dynamic_cast<CConfirmationPopup*>(City()->GetTopLayer()))
        pWarning->OnCancel();
    ASSERT_TRUE(RunUntil([pChanges] { return City()->GetTopLayer() == pChanges && IsSettled(); }, 120));
    ASSERT_EQ(nPlace, pChanges->GetPendingSlot());
    pChanges->OnChangePressed();
    EXPECT_EQ(2, m_pMatch->GetHome().GetSubstitutionsLeft());
    EXPECT_EQ(nMinute, m_pMatch->GetStats().minute) << "the match waits while the screen is open";

    pChanges->GetHeader()->OnBackPressed(nullptr, 0);
    ASSERT_TRUE(RunUntil([pScreen] { return City()->GetTopLayer() == pScreen && IsSettled(); }, 120));
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchTeamLayer").size());
    EXPECT_EQ(0, m_pMatch->GetPauseCount());
    EXPECT_TRUE(RunUntil([this, nMinute] { return m_pMatch->GetStats().minute > nMinute; }, 1200));
}

// A layout whose file cannot be read.
class CUnreadableLayout : public CSGBResource
{
public:
    bool Load(bool) override { return false; }
};

// The substitution screen cannot be opened (its layout cannot be read): the change button gives the pause back at
// once, the failure is logged, input is not held and the match plays on; a later tap tries again.
TEST_F(CMatchMainLayerGLTest, AChangeScreenThatCannotOpenGivesThePauseBack)
{
    CMatchMainLayer* pScreen = OpenWithTheMatchRunning();
    ASSERT_NE(nullptr, pScreen);
    const char* szLayout = CLayoutClassTable::LayoutOf(TLayoutClassName<CMatchTeamLayer>::kName);
    ASSERT_NE(nullptr, szLayout);
    ASSERT_EQ(nullptr, m_resources.FindResource(szLayout, CResource::kSGB)) << "nothing read the layout before";
    auto* pUnreadable = new CUnreadableLayout();
    ASSERT_TRUE(pUnreadable->Init(CResource::kSGB, szLayout));
    ASSERT_TRUE(m_resources.AddResource(pUnreadable));
    const int nMinute = m_pMatch->GetStats().minute;

    for (int nTap = 1; nTap <= 2; ++nTap)
    {
        // The feed's rows hold input while they slide in: the failed opening must add no hold of its own.
        const int nBlocks = City()->GetInputBlockCount();
        pScreen->OnChangePlayer();
        EXPECT_EQ(0, m_pMatch->GetPauseCount()) << nTap;
        EXPECT_FALSE(CMatchTeamLayer::IsOpen());
        EXPECT_EQ(pScreen, City()->GetTopLayer());
        EXPECT_EQ(nBlocks, City()->GetInputBlockCount());
        EXPECT_EQ(static_cast<size_t>(nTap),
                  LinesWith("WARN: CityScreens::Push(): CMatchTeamLayer cannot be opened").size());
    }
    EXPECT_TRUE(LinesWith("screen: push CMatchTeamLayer").empty());
    EXPECT_TRUE(RunUntil([this, nMinute] { return m_pMatch->GetStats().minute > nMinute; }, 1200))
        << "the match plays on";
}

TEST_F(CMatchMainLayerGLTest, ThePowerMoveButtonStartsEmptyAndDisabledUntilTheSideMayUseIt)
{
    CMatchMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    CPowerMoveButton* pButton = pScreen->GetPowerMoveButton();
    ASSERT_NE(nullptr, pButton);
    ASSERT_NE(nullptr, pButton->GetRadialFill()) << "the ring sprite becomes a radial timer";
    Frames(30);
    EXPECT_EQ(0, pButton->GetShownCharge());
    EXPECT_FLOAT_EQ(12.0f, pButton->GetRadialFill()->getPercentage()) << "an empty charge still shows the ring's start";
    EXPECT_FALSE(pButton->GetBallGlow()->isVisible());
    EXPECT_FALSE(pButton->GetArrowGlow(1)->isVisible());
    EXPECT_FALSE(pButton->GetArrowGlow(2)->isVisible());
    EXPECT_FALSE(pButton->IsButtonEnabled());
    // A tap on a side that may not use its move changes nothing.
    pButton->OnTapped();
    EXPECT_EQ(nullptr, m_pMatch->GetPowerMove());
}

TEST_F(CMatchMainLayerGLTest, TheOutOfTimeEffectRunsLongerThanAFrame)
{
    auto* pEffect = GetOrCreateLayer<CCardClashTimer>(m_pDirector, nullptr);
    ASSERT_NE(nullptr, pEffect);
    pEffect->retain();
    sg2d::extension::SGBAnimationManager* pAnimations = pEffect->GetAnimationManager();
    ASSERT_NE(nullptr, pAnimations);
    const int nId = pAnimations->getSequenceId("escalado");
    ASSERT_GE(nId, 0);
    ASSERT_NE(nullptr, pAnimations->getSequence(nId));
    // A one-frame timeline restarts every frame and the clash clock waiting for its end never expires.
    EXPECT_GT(pAnimations->getSequence(nId)->getDuration(), 1.0f / 30);
    pEffect->release();
}
// The effort slider of an open live screen, touched at values of its range.
class CMatchEffortSliderGLTest : public CMatchMainLayerGLTest
{
protected:
    CMatchEffortSlider* Slider()
    {
        CMatchMainLayer* pScreen = Open();
        return pScreen != nullptr ? pScreen->GetEffortSlider() : nullptr;
    }
    // The touch at the handle's height where the slider's value would be the given one (screen coordinates).
    static sg2d::SGTouch* TouchAtValue(CMatchEffortSlider* pSlider, float fValue)
    {
        static sg2d::SGTouch touch;
        const float fX = pSlider->GetMinX() + (pSlider->GetMaxX() - pSlider->GetMinX()) * (fValue + 1.0f) / 2.0f;
        sg2d::SGNode* pSpace = pSlider->GetHandle()->getParent();
        const sg2d::SGPoint world =
            pSpace->convertToWorldSpace(sg2d::SGPoint(fX, pSlider->GetHandle()->getPositionY()));
        touch.setTouchInfo(1, world.x, 480.0f - world.y);
        return &touch;
    }
    static void DragTo(CMatchEffortSlider* pSlider, float fValue)
    {
        ASSERT_TRUE(pSlider->sgTouchBegan(TouchAtValue(pSlider, 0.0f), nullptr));
        pSlider->sgTouchMoved(TouchAtValue(pSlider, fValue), nullptr);
        pSlider->sgTouchEnded(TouchAtValue(pSlider, fValue), nullptr);
    }
};

struct ColourCase
{
    const char* name;
    float spent;
    sg2d::sgColor3B colour;
};

TEST_F(CMatchEffortSliderGLTest, TheGlowsTurnFromBlueToRedAsTheEffortIsSpent)
{
    CMatchEffortSlider* pSlider = Slider();
    ASSERT_NE(nullptr, pSlider);
    const ColourCase cases[] = {
        {"Fresh", 0.0f, {7, 155, 251}}, {"StillFresh", 0.05f, {7, 155, 251}},  {"HalfWay", 0.5f, {129, 81, 129}},
        {"Spent", 1.0f, {250, 7, 7}},   {"BeyondTheScale", 1.5f, {250, 7, 7}},
    };
    for (const ColourCase& c : cases)
    {
        const sg2d::sgColor3B colour = pSlider->ColourAt(c.spent);
        // Blends round up, so a key met in single precision may land one step higher.
        EXPECT_NEAR(c.colour.r, colour.r, 1) << c.name;
        EXPECT_NEAR(c.colour.g, colour.g, 1) << c.name;
        EXPECT_NEAR(c.colour.b, colour.b, 1) << c.name;
    }
}

TEST_F(CMatchEffortSliderGLTest, ADragWritesTheSidesEffortAndAChangeElsewhereOnlyMovesTheHandle)
{
    CMatchEffortSlider* pSlider = Slider();
    ASSERT_NE(nullptr, pSlider);
    EXPECT_FLOAT_EQ(0.0f, pSlider->GetValue());
    Frames(2);
    const sg2d::sgColor3B end = pSlider->GetFillBar()->getEndColor();
    const sg2d::sgColor3B attack = pSlider->ColourAt(m_pMatch->GetHome().GetAttackEffort());
    EXPECT_TRUE(end.r == attack.r && end.g == attack.g && end.b == attack.b) << "zero counts as attack";
    DragTo(pSlider, 0.5f);
    EXPECT_NEAR(0.5f, pSlider->GetValue(), 0.02f);
    EXPECT_FLOAT_EQ(pSlider->GetValue(), m_pMatch->GetHome().GetEffort());
    DragTo(pSlider, -3.0f);
    EXPECT_FLOAT_EQ(-1.0f, pSlider->GetValue()) << "the handle stops at the end of its track";
    m_pMatch->GetHome().SetEffort(0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(0.25f, pSlider->GetValue());
    EXPECT_FLOAT_EQ(0.25f, m_pMatch->GetHome().GetEffort());
}

TEST_F(CMatchEffortSliderGLTest, ARequestedSideHoldsTheMatchUntilReachedAndALeftRequestFailsAndResumes)
{
    CMatchEffortSlider* pSlider = Slider();
    ASSERT_NE(nullptr, pSlider);
    const int nBefore = m_pMatch->GetPauseCount();
    CKeloLatentResult* pResult = pSlider->WaitForDirection(CMatchEffortSlider::kDefence);
    ASSERT_NE(nullptr, pResult);
    EXPECT_EQ(CKeloLatentObject::STATE_PENDING, pResult->GetState());
    EXPECT_EQ(nBefore + 1, m_pMatch->GetPauseCount());
    EXPECT_NE(nullptr, pSlider->GetHintArrow());
    CKeloLatentResult* pSecond = pSlider->WaitForDirection(CMatchEffortSlider::kAttack);
    EXPECT_NE(pResult, pSecond);
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, pSecond->GetState());
    // Not far enough: the request waits and the hint plays again.
    DragTo(pSlider, -0.05f);
    EXPECT_EQ(CKeloLatentObject::STATE_PENDING, pResult->GetState());
    EXPECT_TRUE(pSlider->GetHintArrow()->isVisible());
    DragTo(pSlider, -0.5f);
    EXPECT_EQ(CKeloLatentObject::STATE_DONE, pResult->GetState());
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount());
    EXPECT_EQ(nullptr, pSlider->GetHintArrow());
    // A request the screen takes away with it fails and gives the match back.
    pResult = pSlider->WaitForDirection(CMatchEffortSlider::kAttack);
    EXPECT_EQ(nBefore + 1, m_pMatch->GetPauseCount());
    pSlider->Release();
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, pResult->GetState());
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount());
}
} // namespace
