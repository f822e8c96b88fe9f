/*
 * Opens the match pause popup over a match and checks that the one pause the popup holds is given
 * back exactly once, whether it ends by resume, by simulation or by being closed. The fixture puts
 * a hand-moved clock in place of the server time, so seconds pass for the popup only when a test
 * moves that clock. After each step the tests run frames before looking, because the popup acts on
 * time and on answers while frames run. Derived fixtures add the two answers to the skip question
 * and a tutorial step that is running.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/match/CMatchPausePopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Enabled;

namespace
{
// Server time that tests move by hand; the rest as the game has it.
class CClock : public IGameServerInfo
{
public:
    // The present server info has to be read before Register puts this object in its place, or the
    // forwarding calls below would lead back here. m_pBefore is declared before m_nNow, so it is
    // already set when the start time is taken from it.
    CClock() : m_pBefore(&IGameServerInfo::Get()), m_nNow(m_pBefore->GetServerTime()) { Register(this); }
    ~CClock() override { Register(nullptr); }
    int32_t GetServerTime() override { return m_nNow; }
    std::string GetLoggedUserId() override { return m_pBefore->GetLoggedUserId(); }
    std::string GetLoggedUserProperty(const std::string& strName) override
    {
        return m_pBefore->GetLoggedUserProperty(strName);
    }
    void Advance(int nSeconds) { m_nNow += nSeconds; }
    void Set(int32_t nNow) { m_nNow = nNow; }

private:
    // Not owned, and used by each forwarding call, so it has to outlive the clock.
    IGameServerInfo* m_pBefore;
    int32_t m_nNow;
};

class CMatchPausePopupGLTest : public match_test::CMatchGLTest
{
protected:
    CMatchPausePopup* Open(bool bPlayerPaused)
    {
        // Ten minutes before the match's time runs out.
        const int32_t nDeadline = CGameWorld::GetMatchMgr()->GetSecondsLeft() + m_clock.GetServerTime();
        // With 2400 seconds left at clock time 1000 the deadline is 3400, and the clock is set to
        // 2800. That leaves the popup 600 seconds, so a countdown cannot run out while a test only
        // draws frames.
        m_clock.Set(nDeadline - 600);
        CMatchPausePopup::TMPInitInfo info;
        info.match = m_pMatch;
        info.playerPaused = bPlayerPaused;
        CMatchPausePopup* pPopup = CMatchPausePopup::Show(info);
        Frames(20);
        return pPopup;
    }
    // Null when the top layer is anything else, which the tests also use to show that the question
    // has gone.
    CConfirmationPopup* Question() { return dynamic_cast<CConfirmationPopup*>(City()->GetTopLayer()); }

    // As a member it is built before SetUp and destroyed after TearDown, so the hand-moved time
    // holds for the fixture's whole run.
    CClock m_clock;
};

TEST_F(CMatchPausePopupGLTest, ThePlayersPauseHoldsOnePauseGivenBackOnceOnResume)
{
    // Counts are compared with the one found here, not with zero, so the test does not depend on
    // pauses already held.
    const int nBefore = m_pMatch->GetPauseCount();
    CMatchPausePopup* pPopup = Open(true);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(nBefore + 1, m_pMatch->GetPauseCount());
    EXPECT_TRUE(Enabled(pPopup->GetResumeButton()));
    EXPECT_TRUE(Enabled(pPopup->GetSimulateButton()));
    struct CCounter
    {
        int n = 0;
        void On(CMatchPausePopup*) { ++n; }
    } resumes;
    // Declared after the counter, so it is destroyed first and never points at a counter that is
    // gone.
    TEventListener<CMatchPausePopup*> resumed;
    resumed.Connect(pPopup->OnResumed, &resumes, &CCounter::On);
    pPopup->OnResume();
    // A second press while the popup is still leaving must neither lower the count again nor send
    // OnResumed twice.
    pPopup->OnResume();
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount());
    EXPECT_EQ(1, resumes.n);
    Frames(30);
    // From here on pPopup serves only as an address to look for; nothing is called on it.
    EXPECT_FALSE(City()->IsInStack(pPopup));
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount()) << "its release gives nothing back twice";
    EXPECT_FALSE(m_pMatch->IsSimulated());
}

// "Simulating the match..." (its text and its shadow) shows only once the rest is simulated.
TEST_F(CMatchPausePopupGLTest, TheSimulatingCaptionShowsOnlyOnceTheMatchIsSimulated)
{
    CMatchPausePopup* pPopup = Open(true);
    ASSERT_NE(nullptr, pPopup);
    CShadowLabel* pCaption = pPopup->GetSimulatingLabel();
    ASSERT_NE(nullptr, pCaption);
    ASSERT_NE(nullptr, pCaption->GetShadowLabel());
    EXPECT_EQ(0, pCaption->GetMainLabel()->getOpacity());
    EXPECT_EQ(0, pCaption->GetShadowLabel()->getOpacity()) << "the shadow showed alone before the simulation";
    pPopup->Simulate();
    Frames(30);
    EXPECT_EQ(255, pCaption->GetMainLabel()->getOpacity());
    EXPECT_EQ(255, pCaption->GetShadowLabel()->getOpacity());
    // A simulated match does not take the popup away by itself, so the test closes it.
    pPopup->Close();
    Frames(30);
}

TEST_F(CMatchPausePopupGLTest, TheTimeUpFormCountsFiveSecondsThenSimulatesOnce)
{
    const int nBefore = m_pMatch->GetPauseCount();
    CMatchPausePopup* pPopup = Open(false);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_FALSE(Enabled(pPopup->GetResumeButton()));
    EXPECT_FALSE(Enabled(pPopup->GetSimulateButton()));
    EXPECT_EQ(L("##IDS_MATCH_TIME_EXPIRE##"), Text(pPopup->GetTitle()));
    // The time-up form starts at five seconds: after 5 there are 5 - 5 = 0 left and it still
    // waits, and one more second gives -1, which starts the simulation.
    m_clock.Advance(5);
    Frames(2);
    EXPECT_FALSE(pPopup->IsSimulating()) << "zero seconds left still counts";
    m_clock.Advance(1);
    Frames(2);
    EXPECT_TRUE(pPopup->IsSimulating());
    EXPECT_TRUE(m_pMatch->IsSimulated());
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount());
    EXPECT_EQ("simular", pPopup->GetCurrentTimeline());
    // Neither a second call nor ten more seconds past the end may give back another pause.
    pPopup->Simulate();
    m_clock.Advance(10);
    Frames(2);
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount()) << "simulating resumes once";
    EXPECT_TRUE(City()->IsInStack(pPopup)) << "it stays above the match";
    pPopup->Close();
    Frames(30);
    EXPECT_FALSE(City()->IsInStack(pPopup));
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount());
}

struct SkipCase
{
    const char* name;
    bool bContinue;
    bool bSimulates;
};

class CMatchPauseSkipGLTest : public CMatchPausePopupGLTest, public testing::WithParamInterface<SkipCase>
{
};

TEST_P(CMatchPauseSkipGLTest, OnlyContinueSimulates)
{
    const int nBefore = m_pMatch->GetPauseCount();
    CMatchPausePopup* pPopup = Open(true);
    ASSERT_NE(nullptr, pPopup);
    pPopup->OnSkip();
    Frames(20);
    CConfirmationPopup* pQuestion = Question();
    ASSERT_NE(nullptr, pQuestion);
    EXPECT_EQ(L("##IDS_WARNING_SIMULATE##"), Text(pQuestion->GetText()));
    // The answers sit the other way round from their handler names: OnCancel is "continue" and
    // starts the simulation, while OnAccept is "back" and leaves the match paused.
    if (GetParam().bContinue)
        pQuestion->OnCancel();
    else
        pQuestion->OnAccept();
    Frames(30);
    EXPECT_EQ(GetParam().bSimulates, pPopup->IsSimulating());
    EXPECT_EQ(GetParam().bSimulates, m_pMatch->IsSimulated());
    // If the count was 0 before, it is 0 again once simulated, and 1 after "back", since the popup
    // still holds its pause.
    EXPECT_EQ(GetParam().bSimulates ? nBefore : nBefore + 1, m_pMatch->GetPauseCount());
    EXPECT_TRUE(City()->IsInStack(pPopup));
    pPopup->Close();
    Frames(30);
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount()) << "a popup that goes gives its pause back";
}

const SkipCase kSkipCases[] = {{"ContinueSimulates", true, true}, {"BackKeepsThePause", false, false}};
// The case names become part of the test names, so they may hold only letters and digits and must
// differ from each other.
INSTANTIATE_TEST_SUITE_P(Answers, CMatchPauseSkipGLTest, testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CMatchPausePopupGLTest, TheCountdownSimulatingUnderAnOpenQuestionClosesItAndResumesOnce)
{
    const int nBefore = m_pMatch->GetPauseCount();
    CMatchPausePopup* pPopup = Open(true);
    ASSERT_NE(nullptr, pPopup);
    pPopup->OnSkip();
    Frames(20);
    ASSERT_NE(nullptr, Question());
    // Called directly in place of a countdown that runs out while the question is still on top.
    pPopup->Simulate();
    Frames(30);
    EXPECT_EQ(nullptr, Question()) << "the question went with the simulation";
    EXPECT_EQ(pPopup, City()->GetTopLayer());
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount());
    // A late answer to the closed question arrives after the simulation has already given the
    // pause back, so it must change nothing.
    pPopup->OnSkipConfirmed(CConfirmationPopup::GetResult());
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount());
    pPopup->Close();
    Frames(30);
}

// A tutorial step runs: the player's pause has no countdown.
class CMatchPauseTutorialGLTest : public CMatchPausePopupGLTest
{
protected:
    // Keeps the first run in the new game, so that a tutorial step can be running when the popup
    // opens.
    bool SkipsFirstRun() const override { return false; }
};

TEST_F(CMatchPauseTutorialGLTest, WhileTheTutorialIsBusyThePlayersPauseWaitsForAButton)
{
    // The first run may already have a step going; one is started only if not, and -1 would mean
    // it did not start.
    if (!CMatch::IsTutorialActionRunning())
    {
        ASSERT_NE(-1, CGameWorld::GetTutorialMgr()->StartAction(56005, true));
    }
    ASSERT_TRUE(CMatch::IsTutorialActionRunning());
    const int nBefore = m_pMatch->GetPauseCount();
    CMatchPausePopup* pPopup = Open(true);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ("--:--", Text(pPopup->GetTime()));
    // Far beyond the 600 seconds Open leaves, so any countdown still at work would have simulated
    // by now.
    m_clock.Advance(100000);
    Frames(5);
    EXPECT_FALSE(pPopup->IsSimulating());
    EXPECT_EQ("--:--", Text(pPopup->GetTime()));
    EXPECT_TRUE(Enabled(pPopup->GetResumeButton()));
    pPopup->OnResume();
    Frames(30);
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount());
}

TEST_F(CMatchPauseTutorialGLTest, WhileTheTutorialIsBusyTheTimeUpFormStillCountsDown)
{
    if (!CMatch::IsTutorialActionRunning())
    {
        ASSERT_NE(-1, CGameWorld::GetTutorialMgr()->StartAction(56005, true));
    }
    const int nBefore = m_pMatch->GetPauseCount();
    CMatchPausePopup* pPopup = Open(false);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_NE("--:--", Text(pPopup->GetTime()));
    // One second past the five of the time-up form, the first moment at which it simulates.
    m_clock.Advance(6);
    Frames(2);
    EXPECT_TRUE(pPopup->IsSimulating()) << "a time-up popup never leaves the match paused";
    EXPECT_EQ(nBefore, m_pMatch->GetPauseCount());
    pPopup->Close();
    Frames(30);
}
} // namespace
