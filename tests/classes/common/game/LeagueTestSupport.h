#pragma once

#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/game/CChampionshipMgr.h"

#include <memory>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/common/game/GameTestSupport.h"
#include "tests/classes/common/game/MatchScenario.h"
#include "tests/support/TestSupport.h"

// The league's live objects over the match scenario's teams (both of tier 0, with squads) and a division of four
// clubs, in a world with a championship manager over the city record's championship record.
namespace LeagueTest
{
constexpr int32_t kDivision = 4000;

// The captured lines, one a line, for failure messages.
inline std::string LogText(const CLogCapture& log)
{
    std::string strText;
    for (const std::string& strLine : log.Lines())
        strText += strLine + "\n";
    return strText;
}

inline std::map<std::string, std::string> DesignFiles()
{
    std::map<std::string, std::string> files = MatchScenario::DesignFiles();
    std::string& strTeams = files["teams.json"];
    for (size_t nPos = strTeams.find("\"formId\""); nPos != std::string::npos;
         nPos = strTeams.find("\"formId\"", nPos + 20))
        strTeams.insert(nPos, "\"category\":0,");
    // The match-time tokens.
    std::string strItems = RecordTest::DesignFiles().at("ItemDefs.json");
    strItems.insert(strItems.rfind(']'), R"(,{"ID":136,"category":2})");
    files["ItemDefs.json"] = strItems;
    files["LigueDefs.json"] = R"X([{"ID":4000,"leaguePoints":0,"relegationPoints":0,"numPlayers":4,"leagueType":0,
        "numItemsChangeTS":2,"MTValue":0.5,"rewardPoints":[10,5,2,-3],
        "rewardsStrings":["(100,50,1)","(101,2,1)","(102,1,1)"]},
        {"ID":4010,"leaguePoints":500,"numPlayers":6,"leagueType":1,"rewardPoints":[],"rewardsStrings":["","",""]}])X";
    return files;
}

// A world whose championship manager the fixture makes over the city record's championship record.
class CLeagueWorld : public GameTest::CTestWorld
{
public:
    bool HasRunningMatch() const override { return CGameWorld::HasRunningMatch(); }
};

class CLeagueEnvironment : public GameTest::CGameEnvironment
{
public:
    explicit CLeagueEnvironment(const std::map<std::string, std::string>& files = DesignFiles())
        : CGameEnvironment(files)
    {
    }
    ~CLeagueEnvironment() { DropWorld(); }

    // The new game, its published team and the world with the championship manager.
    void BuildWorld()
    {
        NewGame();
        m_data.CreateSharedProfile();
        m_data.CreateSharedTeam();
        m_pWorld = std::make_unique<CLeagueWorld>();
        m_service.pWorld = m_pWorld.get();
        (void)m_pWorld->Init(CGameObject::TInitInfoBase(nullptr, m_data.GetWorldData()));
        (void)m_champMgr.Init(CGameObject::TInitInfoBase(nullptr, &ChampionshipRecord()));
        m_pWorld->SetChampionshipMgr(&m_champMgr);
    }
    // The player (row 0, the logged user) and three bots in a running league of the division made two days ago,
    // the player record and the league object pointing at it; false when the record did not initialise. The rows'
    // records may be given, the player's first (its row takes the player record's) then the three bots'.
    bool JoinFourClubLeague(const std::vector<CLeagueDef::TStrikeInfo>& strikes = {})
    {
        const auto strikeOf = [&strikes](size_t nRow)
        { return nRow < strikes.size() ? strikes[nRow] : CLeagueDef::TStrikeInfo(); };
        CLeagueData& league = League();
        CLeagueData::TLeagueDataInitInfo info;
        info.defID = kDivision;
        info.transient = true;
        if (!league.Init(info))
            return false;
        if (!strikes.empty())
            Player().GetStrike() = strikes[0];
        league.InitNewLeague(m_server.nTime - 2 * 86400);
        const TTeamProfile profile = Player().GetProfile();
        league.AddPlayer(m_server.strUser, "main-1", "me", profile, 0, CLeagueDef::TStrikeInfo(), 0);
        size_t nRow = 1;
        for (const char* szBot : {"bot-1", "bot-2", "bot-3"})
            league.AddPlayer(szBot, "", szBot, profile, 0, strikeOf(nRow++), 0);
        league.BuildSchedule();
        LeagueLookup::ReinitLeagueObject();
        Player().SetLeagueID("league-1");
        return true;
    }
    void DropWorld()
    {
        m_champMgr.Release();
        if (m_pWorld)
            m_pWorld->SetChampionshipMgr(nullptr);
        m_pWorld.reset();
        m_service.pWorld = nullptr;
    }

    CChampionshipMgrData& ChampionshipRecord()
    {
        return *m_data.GetWorldData()->GetCityData()->GetChampionshipMgrData();
    }
    CLeagueData& League() { return ChampionshipRecord().GetLeagueData(); }
    CLeague& LeagueObject() { return m_champMgr.GetLeagueMgr().m_league; }
    CGamePlayerData& Player() { return *m_data.GetWorldData()->GetPlayerData(); }

    std::unique_ptr<CLeagueWorld> m_pWorld;
    CChampionshipMgr m_champMgr;
};

// The offline back end with a logged guest, whose records use the fixture's clock.
class COfflineBackEnd
{
public:
    explicit COfflineBackEnd(RecordTest::CFakeServerInfo& server, CGameDataMgr& data)
    {
        TestSupport::ResetUserDataHome();
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        CKeloSecretDigest::SetIterations(3);
        m_pDefaults = CKeloUserDefaults_linux::Create();
        KeloServer::CKeloServer::SStartupInfo info;
        info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
        EXPECT_TRUE(KeloServer::CKeloServer::Startup(info));
        static_cast<KeloServer::CKeloServerDummy*>(Server())->SetUserDefaults(m_pDefaults.get());
        CGameDataMgr::RegisterEntityTypes();
        TValueCapture<KeloServer::CUserInfo> created;
        created.Listen(Server()->CreateUser({"internal", "device-1", "token-1"}));
        Settle();
        TValueCapture<KeloServer::CKeloServer::SLoginInfo> login;
        login.Listen(Server()->Login({"internal", "device-1", "token-1"}));
        Settle();
        EXPECT_TRUE(login.Done());
        Server()->GetLoggedUser()->custom["mainDataID"] = "main-1";
        server.strUser = Server()->GetLoggedUser()->id;
        EXPECT_TRUE(data.Init());
    }
    ~COfflineBackEnd()
    {
        KeloServer::CKeloServer::Shutdown();
        m_pDefaults.reset();
        CKeloPlatformPaths::SetBundleDir({});
        CKeloSecretDigest::SetIterations(CKeloSecretDigest::kDefaultIterations);
    }

    static KeloServer::CKeloServer* Server() { return KeloServer::CKeloServer::GetInstance(); }
    static void Settle()
    {
        for (int i = 0; i < 100 && Server()->HasPendingRequests(); ++i)
            Server()->Update();
    }

private:
    std::unique_ptr<CKeloUserDefaults> m_pDefaults;
};
} // namespace LeagueTest
