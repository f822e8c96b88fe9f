#pragma once

#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/server/CKeloServerBrev.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/BrevCore/loopback/CLoopbackServer.h"
#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/common/game/GameTestSupport.h"
#include "tests/support/TestSupport.h"

// The whole game (new game, load, save, change of world) on either back end: the offline one over user defaults
// in a fresh data folder, or the REST one against the loopback peer (one per process, reset between tests).
// A guest is logged in; the records read the server interface's user with the server clock held still.
namespace WholeGame
{
enum class EBackEnd
{
    kOffline,
    kRest
};

inline const char* BackEndName(const testing::TestParamInfo<EBackEnd>& info)
{
    return info.param == EBackEnd::kOffline ? "Offline" : "Rest";
}

// The server interface's user, with a clock the test holds still.
class CHeldClock : public IGameServerInfo
{
public:
    CHeldClock() { Register(this); }
    ~CHeldClock() override { Register(nullptr); }
    int32_t GetServerTime() override { return nTime; }
    std::string GetLoggedUserId() override { return m_default.GetLoggedUserId(); }
    std::string GetLoggedUserProperty(const std::string& strName) override
    {
        return m_default.GetLoggedUserProperty(strName);
    }

    int32_t nTime = RecordTest::kNow;

private:
    IGameServerInfo::CDefault m_default;
};

inline CLoopbackServer& Peer()
{
    static std::unique_ptr<CLoopbackServer> s_pPeer;
    if (!s_pPeer)
    {
        s_pPeer = std::make_unique<CLoopbackServer>();
        EXPECT_TRUE(s_pPeer->Start()) << s_pPeer->Error();
    }
    return *s_pPeer;
}

class CWholeGameTest : public testing::TestWithParam<EBackEnd>, protected GameTest::CGameEnvironment
{
protected:
    using CKeloServer = KeloServer::CKeloServer;
    static constexpr const char* kAppID = "0123456789abcdef01234567";

    CWholeGameTest()
    {
        TestSupport::ResetUserDataHome();
        CKeloSecretDigest::SetIterations(3);
        m_service.bControllerStarted = true;
        StartServer();
        CGameDataMgr::RegisterEntityTypes();
        LogIn();
        EXPECT_TRUE(m_data.Init());
    }
    ~CWholeGameTest() override
    {
        m_data.Release();
        CKeloServer::Shutdown();
        m_pDefaults.reset();
        CKeloSecretDigest::SetIterations(CKeloSecretDigest::kDefaultIterations);
    }

    bool IsRest() const { return GetParam() == EBackEnd::kRest; }
    // The shipped design content in place of the small game's.
    void UseShippedContent()
    {
        m_content.Clear();
        m_content.SetBundleDir(TestSupport::BundleDir());
        CLogCapture quiet;
        m_content.LoadAll();
    }
    static CKeloServer* Server() { return CKeloServer::GetInstance(); }
    CKeloStorageMgr& Storage() { return *m_data.GetStorageMgr(); }
    std::string User() const { return m_strUser; }
    std::string MainDataID() { return m_clock.GetLoggedUserProperty("mainDataID"); }

    void StartServer()
    {
        CKeloServer::SStartupInfo info;
        if (!IsRest())
        {
            m_pDefaults = CKeloUserDefaults_linux::Create();
            info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
            ASSERT_TRUE(CKeloServer::Startup(info));
            static_cast<KeloServer::CKeloServerDummy*>(Server())->SetUserDefaults(m_pDefaults.get());
            return;
        }
        ASSERT_TRUE(Peer().Reset());
        BrevCoreLib::BrevCore::SSettings transport;
        transport.caFile = CLoopbackServer::CaFile().string();
        transport.lowSpeedTimeSeconds = 1;
        info.serverType = KeloServer::SERVER_TYPE_REST;
        info.appId = kAppID;
        info.serverURL = Peer().BaseUrl(true);
        info.maxBatchSize = 50;
        ASSERT_TRUE(CKeloServer::Startup(std::make_unique<KeloServer::CKeloServerBrev>(transport), info));
    }

    void LogIn()
    {
        TValueCapture<KeloServer::CUserInfo> created;
        created.Listen(Server()->CreateUser({"internal", "device-1", "token-1"}));
        ASSERT_TRUE(Run(created) && created.Done());
        TValueCapture<CKeloServer::SLoginInfo> login;
        login.Listen(Server()->Login({"internal", "device-1", "token-1"}));
        ASSERT_TRUE(Run(login) && login.Done());
        m_strUser = Server()->GetLoggedUser()->id;
    }

    // Frames of the server interface and the mailbox's queue until the capture was called.
    bool Run(const CResultCapture& capture, int nMaxFrames = 400)
    {
        for (int i = 0; i < nMaxFrames && capture.nCalls == 0; ++i)
            Frame();
        return capture.nCalls > 0;
    }
    void Frame()
    {
        Server()->Update();
        if (m_data.GetMainData() != nullptr && m_data.GetMainData()->GetMailMgrData() != nullptr)
            m_data.GetMainData()->GetMailMgrData()->Update();
        if (IsRest())
            Server()->WaitForReplies(50);
    }
    // Runs the operation to its end; the capture of its result.
    CResultCapture Await(CKeloLatentResult* pResult)
    {
        CResultCapture capture;
        EXPECT_NE(pResult, nullptr);
        if (pResult != nullptr)
        {
            capture.Listen(pResult);
            EXPECT_TRUE(Run(capture)) << "the operation never ended";
        }
        return capture;
    }
    // A new game, done.
    void StartNewGame(const std::string& strWorld = CGameDataMgr::kDefaultGameWorld)
    {
        ASSERT_TRUE(Await(m_data.NewGame(strWorld)).Done());
    }
    // The entity's stored text of the type under the main data ID, through a record of the type; empty when
    // it cannot be loaded.
    template <typename Record> std::string ServerCopy(const char* szType, const std::string& strID)
    {
        Record record;
        CResultCapture loaded;
        loaded.Listen(m_data.RequestEntity(szType, "other-user", strID, &record));
        if (!Run(loaded) || !loaded.Done())
            return "";
        return RecordTest::SaveText(record);
    }
    std::string LocalCopy() { return m_settings.store.GetString(CGameDataMgr::kLocalKey, ""); }
    // The city's league record started as a new league of the first shipped division, created by the player.
    CLeagueData& StartLeague()
    {
        CChampionshipMgrData& championships = *m_data.GetWorldData()->GetCityData()->GetChampionshipMgrData();
        EXPECT_TRUE(championships.InitLeagueData());
        CLeagueData& league = championships.GetLeagueData();
        EXPECT_FALSE(m_content.GetLeagueDefs().empty());
        CLeagueData::TLeagueDataInitInfo info;
        info.defID = m_content.GetLeagueDefs().empty() ? -1 : m_content.GetLeagueDefs().front()->GetID();
        info.transient = true;
        info.universe = CGameDataMgr::kDefaultGameWorld;
        EXPECT_TRUE(league.Init(info));
        league.InitNewLeague(m_clock.nTime);
        return league;
    }
    // The ID of a new "LEAGUE" entity of the record; empty when it was not created.
    std::string CreateLeagueEntity(CLeagueData& league)
    {
        TValueCapture<std::string> created;
        created.Listen(Storage().CreateEntity("LEAGUE", &league, nullptr));
        EXPECT_TRUE(Run(created) && created.Done());
        return created.value;
    }

    CHeldClock m_clock;
    std::unique_ptr<CKeloUserDefaults> m_pDefaults;
    std::string m_strUser;
};
} // namespace WholeGame
