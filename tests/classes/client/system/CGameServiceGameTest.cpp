/*
 * Takes a CGameService through start-up, the starter pack offer, the support address, saving and
 * loading, and checks both the results it returns and the state it leaves behind. The fixture pins
 * the server clock and registers its own world list before the base SetUp runs, and undoes both
 * after the base TearDown. Start-up tests call Startup() on the offline back end and can push
 * frames by hand; the others begin with StartService() and steer the server through m_script and
 * Server(). Two value tables hold the build versions and the offer expirations.
 */
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/COffersMgr.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/client/system/GameServiceTestSupport.h"

namespace
{
using KeloServer::CKeloServer;

const int32_t kNow = 1700000000;

class CGameServiceGameTest : public CGameServiceTestBase
{
protected:
    void SetUp() override
    {
        // The fixed clock makes kNow and kNow + 60 in the offer cases fall exactly on and after
        // the current time. It is set before the base SetUp, so whatever that starts already sees
        // it.
        CKeloServer::SetLocalClock([]() -> int64_t { return kNow; });
        CServersConfig::SetInstance(&m_servers);
        CGameServiceTestBase::SetUp();
    }
    void TearDown() override
    {
        CGameServiceTestBase::TearDown();
        // The registered pointer leads to a member of this fixture, so it is cleared before the
        // fixture goes, in the reverse order of SetUp.
        CServersConfig::SetInstance(nullptr);
        CKeloServer::SetLocalClock(nullptr);
    }
    TKeloLatentResult<CGameService::TConnectResult>* Startup()
    {
        CKeloServer::SStartupInfo info;
        info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
        info.appId = "app1";
        return m_service.Startup(info);
    }
    // Start-up is advanced by hand, one Update a frame with a fixed step, so a test decides how
    // far a pending result gets.
    void Frames(int nFrames)
    {
        for (int i = 0; i < nFrames; ++i)
            m_service.Update(0.05f);
    }

    CServersConfig m_servers;
};

struct SStartupCase
{
    const char* name;
    int build;
    int error; // -1 done
    // Compared on success and on failure alike, since a failed start-up carries a status too.
    int status;
    // True when the service must no longer be started one frame after the answer.
    bool stops;
};

// Build 99 is below the minimum of 100, so start-up fails with error 1 and status 2; build 100
// meets both limits and ends with status 0.
const SStartupCase kStartupCases[] = {
    // The offline back end answers the bundle's configuration: minimum and current build 100.
    {"UpToDate", 100, -1, 0, false},
    {"UpdateRequired", 99, 1, 2, true},
};

class CGameServiceStartupTest : public CGameServiceGameTest, public ::testing::WithParamInterface<SStartupCase>
{
};

TEST_P(CGameServiceStartupTest, TheConfigurationBatchGivesTheVersionStatus)
{
    const SStartupCase& c = GetParam();
    m_config.m_localConfig.build_version = c.build;
    TValueCapture<int> startup;
    startup.Listen(Startup());
    // The offline back end answers one operation a frame.
    for (int i = 0; i < 40 && startup.nCalls == 0; ++i)
        Frames(1);
    // The loop gives up after 40 frames, so a start-up that stays silent fails here instead of
    // hanging the run.
    ASSERT_EQ(startup.nCalls, 1);
    EXPECT_EQ(startup.value, c.status);
    if (c.error < 0)
        EXPECT_TRUE(startup.Done());
    else
        EXPECT_TRUE(startup.Failed(c.error));
    EXPECT_TRUE(m_config.m_bAppConfigLoaded);
    EXPECT_TRUE(m_servers.IsWorldListed("international00") || !m_servers.m_servers.empty());
    Frames(1);
    EXPECT_EQ(m_service.IsStarted(), !c.stops);
    // A stopped controller starts again normally.
    EXPECT_TRUE(StartService());
}

INSTANTIATE_TEST_SUITE_P(Versions, CGameServiceStartupTest, ::testing::ValuesIn(kStartupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CGameServiceGameTest, AControllerThatCannotStartAnswersErrorZero)
{
    // The maker yields a null server, so Startup has no back end and fails at once with error 0,
    // before any frame runs.
    CGameControllerBase::SetBackEndMaker([](const CKeloServer::SStartupInfo&)
                                         { return std::unique_ptr<CKeloServer>(); });
    CResultCapture startup;
    startup.Listen(Startup());
    EXPECT_TRUE(startup.Failed(0));
    EXPECT_FALSE(m_service.IsStarted());
    // A later start-up is not refused as pending.
    CResultCapture again;
    again.Listen(Startup());
    EXPECT_TRUE(again.Failed(0));
}

// The started service's randomizer is the one every draw of the game uses, until the service stops.
TEST_F(CGameServiceGameTest, TheStartedServiceLendsItsRandomizerToTheGame)
{
    ASSERT_TRUE(StartService());
    // Checked for null on its own, because the comparison below would also pass with two null
    // pointers.
    ASSERT_NE(m_service.GetRandomizer(), nullptr);
    EXPECT_EQ(CGameRandomizer::GetInstance(), m_service.GetRandomizer());
    (void)m_service.Stop();
    EXPECT_EQ(CGameRandomizer::GetInstance(), nullptr);
}

struct SOfferCase
{
    const char* name;
    int32_t expiration;
    bool offered;
    // Expected endTime; not compared when no offer is made.
    int32_t end;
};

// The limit is exclusive: at expiration == kNow the offer is already gone. 0 means no limit and
// becomes 2147483647, the largest int32_t, while kNow + 60 is taken over unchanged as the end.
const SOfferCase kOfferCases[] = {
    {"NoExpirationOffersForEver", 0, true, 2147483647},
    {"ExpiredAtTheServerTime", kNow, false, 0},
    {"ExpiresLater", kNow + 60, true, kNow + 60},
};

class CGameServiceOfferTest : public CGameServiceGameTest, public ::testing::WithParamInterface<SOfferCase>
{
};

TEST_P(CGameServiceOfferTest, TheStarterPackIsOfferedUntilItsExpiration)
{
    const SOfferCase& c = GetParam();
    ASSERT_TRUE(StartService());
    m_config.m_appConfig.game_settings.starterPackId = 5450;
    m_config.m_appConfig.game_settings.starterPackOffer = 90;
    // The offer takes its universe from this main data, so the world is created before
    // AddStarterPackOffer() is called.
    CMainData* pMain = m_service.GetDataMgr()->CreateMainData("espana00");
    pMain->SetIntProp("starterPackExpiration", c.expiration);
    COffersMgr* pOffers = m_service.GetDataMgr()->GetOffersMgr();
    ASSERT_NE(pOffers, nullptr);
    // Offers may exist already, so the test judges the difference: one more when offered, none
    // otherwise.
    const size_t uBefore = pOffers->GetOffers().size();
    m_service.AddStarterPackOffer();
    ASSERT_EQ(pOffers->GetOffers().size(), uBefore + (c.offered ? 1 : 0));
    // Without a new offer, back() would give an older one, or be undefined on an empty list.
    if (!c.offered)
        return;
    const COffersMgr::SOffer& offer = pOffers->GetOffers().back();
    EXPECT_EQ(offer.itemId, 5450);
    EXPECT_EQ(offer.offerPrice, 90);
    EXPECT_EQ(offer.startTime, 0);
    EXPECT_EQ(offer.endTime, c.end);
    EXPECT_EQ(offer.universe, "espana00");
}

INSTANTIATE_TEST_SUITE_P(Offers, CGameServiceOfferTest, ::testing::ValuesIn(kOfferCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CGameServiceGameTest, TheSupportAddressEncodesEveryValue)
{
    ASSERT_TRUE(StartService());
    m_config.m_localConfig.client_version = {1, 2, 3};
    // With no user data the parameters stay in place with nothing after the equals sign; only the
    // version is filled in.
    EXPECT_EQ(CGameService::MakeSupportURL("https://s/"), "https://s/?id=&nick=&team=&universe=&version=1.2.3");
    Server().GetLoggedUser()->id = "u 1";
    CMainData* pMain = m_service.GetDataMgr()->CreateMainData("espa&a=1");
    pMain->SetNick("A B&C", false);
    // Each value is percent-encoded on its own: a space becomes %20, & becomes %26 and = becomes
    // %3D. A nick such as "A B&C" therefore cannot begin a new parameter.
    EXPECT_EQ(CGameService::MakeSupportURL("https://s/"),
              "https://s/?id=u%201&nick=A%20B%26C&team=&universe=espa%26a%3D1&version=1.2.3");
}

TEST_F(CGameServiceGameTest, NoSaveAndNoEventWithoutAWorld)
{
    ASSERT_TRUE(StartService());
    int nEvents = 0;
    struct SCounter
    {
        int* pCount;
        void On(bool) { ++*pCount; }
    } counter{&nEvents};
    // Declared after counter and so destroyed before it, which keeps the listener from outliving
    // the object it points to.
    TEventListener<bool> started;
    started.Connect(m_service.m_evSaveStarted, &counter, &SCounter::On);
    // Without main data SaveGame returns null rather than a failed result, so a caller has to test
    // the pointer before listening to it.
    EXPECT_EQ(m_service.SaveGame(true), nullptr);
    EXPECT_EQ(nEvents, 0);
}

TEST_F(CGameServiceGameTest, LoadingTwiceWhilePendingGivesThePendingResult)
{
    ASSERT_TRUE(StartService());
    // The synchronisation stays unanswered, which holds the first load pending until FinishSync()
    // below.
    m_script.sync = CScriptedLoginServer::kLater;
    Server().SetLoggedIn(true);
    Server().GetLoggedUser()->id = "u1";
    CKeloLatentResult* pFirst = m_service.LoadGame();
    EXPECT_EQ(pFirst->GetState(), CKeloLatentObject::STATE_PENDING);
    // The second call joins the running load: it gets the same object and starts nothing new.
    EXPECT_EQ(m_service.LoadGame(), pFirst);
    Server().FinishSync(false);
    Server().Update();
    EXPECT_EQ(pFirst->GetState(), CKeloLatentObject::STATE_FAILED);
}

TEST_F(CGameServiceGameTest, ALoadWithoutALoggedUserFailsWithTheSessionsError)
{
    ASSERT_TRUE(StartService());
    CResultCapture load;
    load.Listen(m_service.LoadGame());
    // Error 1 is what a session start gives when no user is logged in; the load passes it on
    // unchanged.
    EXPECT_TRUE(load.Failed(1));
    EXPECT_FALSE(m_service.IsGameLoaded());
}
} // namespace
