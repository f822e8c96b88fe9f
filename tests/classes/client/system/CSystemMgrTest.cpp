#include "classes/client/system/CSystemMgr.h"

#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "KeloFramework/platform/linux/CKeloNotificationsMgr_linux.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/CGameControllerBase.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/ISystemViewDirector.h"
#include "classes/client/system/Notifications.h"
#include "classes/client/system/platform/linux/AppController.h"
#include "classes/common/IDefinitionPatcher.h"
#include "classes/common/IGameDeviceStore.h"
#include "classes/common/IGameLifecycle.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace
{
// A game service that records what the system manager asks of it.
class CRecordingService : public CGameControllerBase
{
public:
    // Points at the running fixture's m_calls and is null between tests. It is static because the
    // factory, not the test, constructs the service.
    static inline std::vector<std::string>* s_pCalls = nullptr;
    // Static, so a value set by one test would carry over to the next; the fixture's constructor
    // sets it back to false.
    static inline bool s_bLoaded = false;

    // std::to_string writes a float with six decimals, so 0.01f is noted as "Update 0.010000".
    void Update(float fDt) override { Note("Update " + std::to_string(fDt)); }
    void Pause() override { Note("Pause"); }
    void Resume() override { Note("Resume"); }
    bool IsGameLoaded() const override { return s_bLoaded; }
    // Returns null rather than a pending result, so the manager is also run with no save to wait
    // for.
    TKeloLatentResult<bool>* SaveGame(bool bImmediate) override
    {
        Note(bImmediate ? "SaveGame immediate" : "SaveGame");
        return nullptr;
    }

private:
    static void Note(const std::string& strCall)
    {
        if (s_pCalls)
            s_pCalls->push_back(strCall);
    }
};

class CFakeViews : public ISystemViewDirector
{
public:
    static inline bool s_bInit = true;
    bool Init() override { return s_bInit; }
    void ClearPools() override {}
    bool IsCityOnTop() override { return false; }
};

struct SCounter
{
    int nFired = 0;
    void OnEvent(CSystemMgr*) { ++nFired; }
};

class CSystemMgrTest : public testing::Test
{
protected:
    CSystemMgrTest()
    {
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        AppController::SetRef(&m_controller);
        CRecordingService::s_pCalls = &m_calls;
        CRecordingService::s_bLoaded = false;
        CFakeViews::s_bInit = true;
        // Must come before Create, which builds the service and the views through these factories.
        // The third entry stays empty, and Create is still expected to succeed.
        CSystemMgr::SetFactories({[]() { return new CRecordingService(); }, []() { return new CFakeViews(); }, {}});
    }
    ~CSystemMgrTest() override
    {
        // Destroyed first, while the controller, the call log and the bundle directory are still
        // in place. The members die only after this body, so the static pointers to them are
        // cleared here as well.
        CSystemMgr::Destroy();
        CSystemMgr::SetFactories({});
        CRecordingService::s_pCalls = nullptr;
        AppController::SetRef(nullptr);
        CKeloPlatformPaths::SetBundleDir({});
    }

    // The calls of the given kind ("Update ...", "Pause" ...).
    std::vector<std::string> Calls(const std::string& strPrefix) const
    {
        std::vector<std::string> found;
        // rfind with position 0 can match only at the start, which makes this a prefix test:
        // "SaveGame" also finds "SaveGame immediate".
        for (const std::string& strCall : m_calls)
            if (strCall.rfind(strPrefix, 0) == 0)
                found.push_back(strCall);
        return found;
    }

    AppController m_controller;
    std::vector<std::string> m_calls;
};
} // namespace

TEST_F(CSystemMgrTest, CreatesEveryServiceAndRegistersItselfUntilShutdown)
{
    ASSERT_TRUE(CSystemMgr::Create());
    CSystemMgr* pMgr = CSystemMgr::GetInstance();
    ASSERT_NE(pMgr, nullptr);
    EXPECT_NE(pMgr->GetGlobalConfig(), nullptr);
    EXPECT_NE(pMgr->GetLocalization(), nullptr);
    EXPECT_NE(pMgr->GetAdsMgr(), nullptr);
    ASSERT_NE(pMgr->GetNotifications(), nullptr);
    EXPECT_EQ(Notifications::GetInstance(), pMgr->GetNotifications());
    EXPECT_EQ(pMgr->GetInstallTracking(), nullptr);
    // The cast yields the address of the manager's IDefinitionPatcher base, which can differ from
    // pMgr itself.
    EXPECT_EQ(&IDefinitionPatcher::Get(), static_cast<IDefinitionPatcher*>(pMgr));
    EXPECT_EQ(IGameLifecycle::Get().GetForegroundEvent(), &pMgr->m_OnEnterForeground);
    // Written through the interface and read back through the manager, which shows that both reach
    // the same store.
    IGameDeviceStore::Get().SetStringAndSave("lastMailUser", "8001");
    EXPECT_EQ(pMgr->GetString("lastMailUser", ""), "8001");

    pMgr->CreateInstallTracking("", "");
    EXPECT_NE(pMgr->GetInstallTracking(), nullptr);
    // Shutdown takes the services down but leaves the object alive, so its getters can still be
    // asked below.
    pMgr->Shutdown();
    EXPECT_FALSE(pMgr->IsInitialised());
    EXPECT_EQ(pMgr->GetGlobalConfig(), nullptr);
    EXPECT_EQ(pMgr->GetInstallTracking(), nullptr);
    EXPECT_EQ(Notifications::GetInstance(), nullptr);
    EXPECT_EQ(IGameLifecycle::Get().GetForegroundEvent(), nullptr);
    // Get returns a reference and so has no null to compare with; the test checks only that it is
    // no longer the manager.
    EXPECT_NE(&IDefinitionPatcher::Get(), static_cast<IDefinitionPatcher*>(pMgr));
}

TEST_F(CSystemMgrTest, AFailedStepIsLoggedByNameAndNothingStaysUp)
{
    // Set before Create, because the views are initialised inside it.
    CFakeViews::s_bInit = false;
    CLogCapture log;
    EXPECT_FALSE(CSystemMgr::Create());
    EXPECT_TRUE(log.Contains("ERROR: CSystemMgr::Init(): view director failed"));
    // The instance outlives the failed Create, so its getters can show that the services are gone.
    ASSERT_NE(CSystemMgr::GetInstance(), nullptr);
    EXPECT_EQ(CSystemMgr::GetInstance()->GetGameService(), nullptr);
    EXPECT_EQ(CSystemMgr::GetInstance()->GetSound(), nullptr);
}

TEST_F(CSystemMgrTest, TheFrameTimeIsCappedAt50Milliseconds)
{
    struct Case
    {
        float fDt;
        const char* szSeen;
    };
    // One step above the cap, one below it and one exactly on it: 0.2 is cut to 0.05, the other
    // two pass unchanged.
    const Case cases[] = {{0.2f, "Update 0.050000"}, {0.01f, "Update 0.010000"}, {0.05f, "Update 0.050000"}};
    ASSERT_TRUE(CSystemMgr::Create());
    for (const Case& c : cases)
    {
        m_calls.clear();
        CSystemMgr::GetInstance()->update(c.fDt);
        // Comparing the whole list also proves that one frame reaches the service exactly once.
        EXPECT_EQ(Calls("Update"), std::vector<std::string>{c.szSeen}) << c.fDt;
    }
}

TEST_F(CSystemMgrTest, TheOffersWallPausesOnceAndResumesOnce)
{
    ASSERT_TRUE(CSystemMgr::Create());
    CSystemMgr* pMgr = CSystemMgr::GetInstance();
    m_controller.OnOffersDrawing(true);
    // Several frames under the wall show that the pause follows the change of state: a pause per
    // frame would count 3.
    for (int i = 0; i < 3; ++i)
        pMgr->update(0.016f);
    m_controller.OnOffersDrawing(false);
    pMgr->update(0.016f);
    EXPECT_EQ(Calls("Pause").size(), 1u);
    EXPECT_EQ(Calls("Resume").size(), 1u);
}

TEST_F(CSystemMgrTest, BackgroundSavesOnlyALoadedGameAndTellsItsListeners)
{
    struct Case
    {
        const char* szName;
        bool bLoaded;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{"no game", false, {"Pause"}}, {"loaded game", true, {"Pause", "SaveGame immediate"}}};
    for (const Case& c : cases)
    {
        // The second round calls Create with no Destroy in between, so Create must also return
        // true when a manager is already up.
        ASSERT_TRUE(CSystemMgr::Create()) << c.szName;
        CSystemMgr* pMgr = CSystemMgr::GetInstance();
        CRecordingService::s_bLoaded = c.bLoaded;
        SCounter counter;
        // Declared after the counter and so destroyed before it; the listener never outlives the
        // object it calls.
        TEventListener<CSystemMgr*> listener;
        listener.Connect(pMgr->m_OnEnterBackground, &counter, &SCounter::OnEvent);
        // Drops whatever was noted so far, so the list compared below is the full sequence of the
        // trip: the pause first, then the save.
        m_calls.clear();
        pMgr->OnEnterBackground();
        EXPECT_EQ(m_calls, c.expected) << c.szName;
        EXPECT_EQ(counter.nFired, 1) << c.szName;
        m_calls.clear();
        pMgr->OnEnterForeground();
        EXPECT_EQ(m_calls, std::vector<std::string>{"Resume"}) << c.szName;
    }
}

// The reminders the trip to the background schedules are on the disk when it returns, even inside a frame whose
// saves would otherwise wait for its end: the process may be stopped in the background.
TEST_F(CSystemMgrTest, TheTripToTheBackgroundWritesItsRemindersBeforeItReturns)
{
    ASSERT_TRUE(CSystemMgr::Create());
    CSystemMgr* pMgr = CSystemMgr::GetInstance();
    struct SReminders
    {
        CKeloNotificationsMgr_linux* pNotifications;
        void OnEvent(CSystemMgr*)
        {
            // The three share one time, so the count of 3 below also needs reminders with equal
            // times to be kept apart.
            for (const char* szText : {"first", "second", "third"})
                pNotifications->ScheduleNotification(szText, 1700000000);
        }
    } reminders{pMgr->GetPlatformNotifications()};
    ASSERT_NE(reminders.pNotifications, nullptr);
    TEventListener<CSystemMgr*> listener;
    listener.Connect(pMgr->m_OnEnterBackground, &reminders, &SReminders::OnEvent);
    // Stays open until the test ends, so the reminders read below cannot owe their place on the
    // disk to the batch closing.
    const CKeloSaveBatch frame;
    pMgr->OnEnterBackground();
    // A newly created notifications manager has to read the stored reminders, whereas pMgr's own
    // could answer from memory.
    EXPECT_EQ(CKeloNotificationsMgr_linux::Create()->GetScheduledNotifications().size(), 3u);
}

TEST_F(CSystemMgrTest, TheNotificationsAnswerZeroSwitchesEveryNotificationOff)
{
    ASSERT_TRUE(CSystemMgr::Create());
    CSystemMgr* pMgr = CSystemMgr::GetInstance();
    pMgr->OnNotificationsAnswer(0);
    const std::string strStored = pMgr->GetString(CGlobalConfig::kDeviceSettingsKey, "");
    // The search is for exact text without a space after the colon, so it depends on the settings
    // being stored as compact JSON.
    for (const char* szSwitch : {"\"notifs_city\":false", "\"notifs_team\":false", "\"notifs_manage\":false"})
        EXPECT_NE(strStored.find(szSwitch), std::string::npos) << szSwitch << " in " << strStored;
    EXPECT_FALSE(pMgr->IsAskedForNotificationsByiOS());
    // This flag is separate from the manager's own, which reads false after the answer. The
    // default passed is false, so true can only come from a stored value.
    EXPECT_TRUE(pMgr->GetGameService()->GetUserDefaults()->GetBool("askedForNotifications", false));
}
