/*
 * Checks how a started, logged-in service answers server signals and the pausing and resuming of
 * the application. While a popup state is active, updates are suspended and the view's input
 * blocks are lifted; they come back when the state ends. Signals are raised by firing the static
 * CKeloServer events, the recording view notes what was shown or removed, and closing a popup in
 * it triggers the retry or the restart. The session check behind a resume is held open with kLater
 * and answered by the test through Validation().Complete().
 */
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/system/CGameService.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/IGameServiceLink.h"

#include <gtest/gtest.h>

#include "tests/classes/client/system/GameServiceTestSupport.h"

namespace
{
using KeloServer::CKeloServer;

// Counts TrackMetric calls and ignores the rest of the interface, so balance and level reports
// cannot disturb the count.
class CCountingMetrics : public IGameMetrics
{
public:
    void SetBalance(int, int) override {}
    void TrackLevelUp(int) override {}
    void SetUserLevel(int) override {}
    void TrackInstallLevel(int) override {}
    void TrackMetric(const Metrics::SMetricData&) override { ++nMetrics; }
    int nMetrics = 0;
};

// A started service, logged in, over a scene holding three input blocks.
class CGameServicePopupsTest : public CGameServiceTestBase
{
protected:
    void SetUp() override
    {
        CGameServiceTestBase::SetUp();
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(StartService());
        Server().SetLoggedIn(true);
        // Three blocks rather than one, so the tests can see that the exact number comes back
        // after the popup.
        m_view.nBlocks = 3;
        m_shown.Connect(IGameServiceLink::OnPopupShown(), this, &CGameServicePopupsTest::OnShown);
        m_hidden.Connect(m_service.m_evPopupHidden, this, &CGameServicePopupsTest::OnHidden);
        IGameMetrics::Register(&m_metrics);
    }
    void TearDown() override
    {
        // The metrics sink and both listeners point into this fixture. They are detached before
        // the base TearDown, so nothing sent during the shutdown reaches the counters.
        IGameMetrics::Register(nullptr);
        m_shown.Disconnect();
        m_hidden.Disconnect();
        CGameServiceTestBase::TearDown();
    }
    void OnShown(int) { ++m_nShown; }
    void OnHidden(int) { ++m_nHidden; }
    // Raises the event by itself, without going through the server's own OnConnectionLost().
    void LoseConnection() { CKeloServer::ms_evConnectionLost.Fire(&Server()); }

    TEventListener<int> m_shown;
    TEventListener<int> m_hidden;
    int m_nShown = 0;
    int m_nHidden = 0;
    CCountingMetrics m_metrics;
};

TEST_F(CGameServicePopupsTest, ALostConnectionLiftsTheBlocksUntilTheRetry)
{
    LoseConnection();
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupConnectionLost);
    EXPECT_TRUE(m_service.AreUpdatesSuspended());
    EXPECT_EQ(m_view.nBlocks, 0);
    EXPECT_EQ(m_nShown, 1);
    ASSERT_EQ(m_view.shown.size(), 1u);
    // rfind with start position 0 can match only at index 0, so this is a starts-with test. The
    // text after "error:" is left open.
    EXPECT_EQ(m_view.shown[0].rfind("error:", 0), 0u);
    // A second loss while the popup is up shows nothing more.
    LoseConnection();
    EXPECT_EQ(m_view.shown.size(), 1u);
    // Puts the server itself into the lost state, so the retry has something to clear.
    Server().OnConnectionLost();
    // Closing the error popup is the retry. In this one call, with no frame in between, it clears
    // the server's lost state, ends the popup state, restores the three blocks and lets updates
    // run again.
    m_view.CloseError();
    EXPECT_FALSE(Server().IsConnectionLost());
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupNone);
    EXPECT_FALSE(m_service.AreUpdatesSuspended());
    EXPECT_EQ(m_view.nBlocks, 3);
    EXPECT_EQ(m_nHidden, 1);
}

TEST_F(CGameServicePopupsTest, AnUnrelatedImagePopupClosingEndsTheStateAndTheLaterRetryFindsNone)
{
    LoseConnection();
    // Reports the closing of a basic image popup, which is not the error popup shown for the loss;
    // the service ends its connection state all the same.
    CRecordingServiceView::CloseBasicImagePopup();
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupNone);
    EXPECT_EQ(m_view.nBlocks, 3);
    // The retry now finds no state to end and must change nothing: the blocks stay at 3 and the
    // hidden event is not sent a second time.
    m_view.CloseError();
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupNone);
    EXPECT_EQ(m_view.nBlocks, 3);
    EXPECT_EQ(m_nHidden, 1);
}

TEST_F(CGameServicePopupsTest, ANewsPopupGoesBeforeTheConnectionPopup)
{
    m_view.bNews = true;
    LoseConnection();
    // The news popup itself goes, never whatever happens to be on top.
    EXPECT_EQ(m_view.nNewsRemoved, 1);
    // The general removal list stays empty, because the news popup goes through a call of its own,
    // counted in nNewsRemoved.
    EXPECT_TRUE(m_view.removed.empty());
}

struct SRestartCase
{
    const char* name;
    // Address of the static event to fire, so the table refers to the real event instead of
    // holding a copy.
    TEvent<CKeloServer*>* signal;
    int state;
    const char* text;
    // True when the stored main data is gone as soon as the popup appears. The restart clears it
    // in either case.
    bool clearsCache;
};

class CGameServiceRestartTest : public CGameServicePopupsTest, public ::testing::WithParamInterface<SRestartCase>
{
};

TEST_P(CGameServiceRestartTest, ThePopupsButtonRestartsFromANewStartupScene)
{
    const SRestartCase& c = GetParam();
    // Seeds the cache with a known text, so the checks can tell kept data from cleared data.
    Store("mainData", "{}");
    c.signal->Fire(&Server());
    EXPECT_EQ(m_service.GetPopupState(), c.state);
    EXPECT_EQ(m_view.nBlocks, 0);
    ASSERT_EQ(m_view.shown.size(), 1u);
    EXPECT_EQ(m_view.shown[0], std::string("basic:") + c.text);
    EXPECT_EQ(Stored("mainData"), c.clearsCache ? "" : "{}");
    // Another signal while it is up shows nothing.
    CKeloServer::ms_evMaintenance.Fire(&Server());
    EXPECT_EQ(m_view.shown.size(), 1u);
    CRecordingServiceView::CloseBasicImagePopup();
    // Closing the popup only records the request and restores the blocks. The next Update carries
    // out the restart, once, and clears the flag.
    EXPECT_TRUE(m_service.IsRestartRequested());
    EXPECT_EQ(m_view.nBlocks, 3);
    m_service.Update(0.05f);
    EXPECT_EQ(m_view.nRestarts, 1);
    EXPECT_FALSE(m_service.IsRestartRequested());
    EXPECT_EQ(Stored("mainData"), "");
}

const SRestartCase kRestartCases[] = {
    {"SessionError", &CKeloServer::ms_evSessionError, CGameService::kPopupSessionError, "##IDS_CONNECTION_EXP##", true},
    {"Maintenance", &CKeloServer::ms_evMaintenance, CGameService::kPopupMaintenance, "##IDS_STARTUP_CLIENT_BLOQUED##",
     false},
};

INSTANTIATE_TEST_SUITE_P(Signals, CGameServiceRestartTest, ::testing::ValuesIn(kRestartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every pause and resume of the application is announced, a pause while already suspended and a resume that
// restores the session alike.
TEST_F(CGameServicePopupsTest, PauseAndResumeAreAnnouncedEachTime)
{
    struct SCount
    {
        int nPaused = 0;
        int nResumed = 0;
        void Paused(CGameService*) { ++nPaused; }
        void Resumed(CGameService*) { ++nResumed; }
    } count;
    TEventListener<CGameService*> paused;
    TEventListener<CGameService*> resumed;
    paused.Connect(m_service.m_evApplicationPaused, &count, &SCount::Paused);
    resumed.Connect(m_service.m_evApplicationResumed, &count, &SCount::Resumed);
    // Keeps the first restore open until Complete() below.
    m_script.validate = CScriptedLoginServer::kLater;
    m_service.Pause();
    m_service.Pause();
    EXPECT_EQ(count.nPaused, 2);
    EXPECT_EQ(count.nResumed, 0);
    m_service.Resume();
    EXPECT_EQ(count.nResumed, 1);
    // Ends the restore begun by the first Resume, so the second one does not meet a check still in
    // progress.
    Server().Validation().Complete(true, true, 0);
    m_service.Resume();
    EXPECT_EQ(count.nResumed, 2);
    EXPECT_EQ(count.nPaused, 2);
}

TEST_F(CGameServicePopupsTest, AResumeWithALiveSessionShowsTheWaitPopupAndCarriesOn)
{
    m_script.validate = CScriptedLoginServer::kLater;
    m_service.Pause();
    EXPECT_TRUE(m_service.AreUpdatesSuspended());
    m_service.Resume();
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupRestoringSession);
    EXPECT_EQ(m_view.shown.back(), "wait:##IDS_RESTORING_SESSION##");
    EXPECT_EQ(m_view.nBlocks, 0);
    // Another popup closing meanwhile leaves the wait popup and its state alone.
    CRecordingServiceView::CloseBasicImagePopup();
    // The connection-lost state ends on this same call, whereas the restoring state waits for the
    // answer about the session.
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupRestoringSession);
    EXPECT_EQ(m_view.nBlocks, 0);
    // The first value tells whether the check succeeded, the second whether the session is still
    // active. The other tests use true, false for an expired session and false, false for a failed
    // check.
    Server().Validation().Complete(true, true, 0);
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupNone);
    // Exactly one removal, aimed at the wait popup's own layer, so other popups on the screen are
    // not touched.
    EXPECT_EQ(m_view.removed, std::vector<void*>{&m_view.nWaitLayer});
    EXPECT_EQ(m_view.nBlocks, 3);
    EXPECT_FALSE(m_service.AreUpdatesSuspended());
    EXPECT_FALSE(m_service.IsSessionRestorePending());
}

TEST_F(CGameServicePopupsTest, AnInactiveSessionOnResumeLeadsToTheSessionErrorPopup)
{
    m_script.validate = CScriptedLoginServer::kLater;
    // Resume runs the session check even though no Pause came before it.
    m_service.Resume();
    Server().Validation().Complete(true, false, 0);
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupSessionError);
    EXPECT_EQ(m_view.shown.back(), "basic:##IDS_CONNECTION_EXP##");
    // One popup has taken over from the other, so the blocks stay lifted.
    EXPECT_EQ(m_view.nBlocks, 0);
}

TEST_F(CGameServicePopupsTest, AFailedRestoreShowsTheConnectionPopupAndItsRetryRestoresAgain)
{
    m_script.validate = CScriptedLoginServer::kLater;
    m_service.Resume();
    Server().Validation().Complete(false, false, 1);
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupConnectionLost);
    // A failed check leaves the question of the session open. The restore stays pending, and the
    // retry starts it again instead of simply carrying on.
    EXPECT_TRUE(m_service.IsSessionRestorePending());
    EXPECT_EQ(m_view.nBlocks, 0);
    m_view.CloseError();
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupRestoringSession);
    Server().Validation().Complete(true, true, 0);
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupNone);
    EXPECT_EQ(m_view.nBlocks, 3);
}

TEST_F(CGameServicePopupsTest, DeferredPopupsWaitUntilAllowedAgain)
{
    m_script.validate = CScriptedLoginServer::kLater;
    m_service.SetConnectionPopupsAllowed(false);
    m_service.Resume();
    // While popups are not allowed, the restore is only remembered; updates keep running because
    // no popup holds the game.
    EXPECT_TRUE(m_service.IsSessionRestorePending());
    EXPECT_FALSE(m_service.AreUpdatesSuspended());
    EXPECT_TRUE(m_view.shown.empty());
    LoseConnection();
    EXPECT_TRUE(m_view.shown.empty());
    EXPECT_TRUE(m_service.IsConnectionLostPopupPending());
    m_service.SetConnectionPopupsAllowed(true);
    // The connection popup comes first; its retry starts the pending restore.
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupConnectionLost);
    m_view.CloseError();
    EXPECT_EQ(m_service.GetPopupState(), CGameService::kPopupRestoringSession);
}

TEST_F(CGameServicePopupsTest, APauseWhileSuspendedSendsNoSessionEndMetric)
{
    m_service.Pause();
    // The first pause suspends updates and sends one metric; the second finds them suspended and
    // adds none, which keeps one session end from being counted twice.
    EXPECT_EQ(m_metrics.nMetrics, 1);
    m_service.Pause();
    EXPECT_EQ(m_metrics.nMetrics, 1);
}

TEST_F(CGameServicePopupsTest, AResumeWithoutATokenEndsTheSessionErrorPopup)
{
    m_script.sessionToken = "";
    // The popup must already be up when Resume runs: without a token Resume has no session to
    // check, so it ends this state and asks for a restart, as the popup's button would.
    CKeloServer::ms_evSessionError.Fire(&Server());
    m_service.Resume();
    EXPECT_TRUE(m_service.IsRestartRequested());
    ASSERT_EQ(m_view.removed.size(), 1u);
    // The removal names no layer, unlike that of the wait popup, which is removed by its address.
    EXPECT_EQ(m_view.removed[0], nullptr);
    EXPECT_FALSE(m_service.AreUpdatesSuspended());
}
} // namespace
