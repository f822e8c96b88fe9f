/*
 * Stores the game's records as entities on the offline server and loads them back, comparing the
 * text that both sides save. The fixture starts the server, logs a guest in and begins a new game;
 * its helpers then start a request, listen to its latent result and update the server until
 * nothing is pending. Most tests create an entity from a live record and load it into a fresh one,
 * under an owner that becomes the copy's registry universe. The rest check the registered types, a
 * missing entity, the links of the shared records to user and player, and the queries that fail
 * offline.
 */
#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTransactionData.h"
#include "classes/common/data/event/CRankingEntity.h"
#include "classes/common/game/CRankingMgr.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/common/data/RecordTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace RecordTest;
using KeloServer::CKeloServer;

namespace
{
// The records on the offline back end: a guest logged in with its "mainDataID", the game's entity types
// registered, and the records' own server information (the server interface's clock and user).
class COfflineEntityTest : public CRecordTest
{
protected:
    // The order matters: the server must run before it can take the defaults, the entity types and
    // the user, and the login must come before m_data.Init() and NewGame(), whose records take the
    // user's id and "mainDataID". Checks here are EXPECT_ ones, since a fatal assertion cannot be
    // used in a constructor.
    COfflineEntityTest()
    {
        // Takes away the base fixture's m_server, so the records ask the running server instead;
        // the destructor registers it again.
        IGameServerInfo::Register(nullptr);
        TestSupport::ResetUserDataHome();
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        // This count is static and would carry over into later tests, so the destructor sets the
        // default again.
        CKeloSecretDigest::SetIterations(3);
        m_pDefaults = CKeloUserDefaults_linux::Create();
        CKeloServer::SStartupInfo info;
        info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
        EXPECT_TRUE(CKeloServer::Startup(info));
        // The server receives a bare pointer; m_pDefaults stays the owner and has to outlive the
        // server.
        static_cast<KeloServer::CKeloServerDummy*>(Server())->SetUserDefaults(m_pDefaults.get());
        CGameDataMgr::RegisterEntityTypes();
        TValueCapture<KeloServer::CUserInfo> created;
        Run(created, Server()->CreateUser({"internal", "device-1", "token-1"}));
        TValueCapture<CKeloServer::SLoginInfo> login;
        Run(login, Server()->Login({"internal", "device-1", "token-1"}));
        EXPECT_TRUE(login.Done());
        m_strUser = Server()->GetLoggedUser()->id;
        // Must be set before the new game: the shared records are later expected under exactly
        // this id.
        Server()->GetLoggedUser()->custom["mainDataID"] = "main-77";
        EXPECT_TRUE(m_data.Init());
        NewGame();
    }
    // Undoes the constructor in reverse: the game data goes while the server still exists, and the
    // user defaults only after the shutdown, because the server holds a pointer to them. The
    // static settings are then put back for the next test.
    ~COfflineEntityTest() override
    {
        m_data.Release();
        CKeloServer::Shutdown();
        m_pDefaults.reset();
        CKeloPlatformPaths::SetBundleDir({});
        CKeloSecretDigest::SetIterations(CKeloSecretDigest::kDefaultIterations);
        IGameServerInfo::Register(&m_server);
    }

    static CKeloServer* Server() { return CKeloServer::GetInstance(); }
    CKeloStorageMgr& Storage() { return *m_data.GetStorageMgr(); }
    // Updates the server until no request is pending, at most 100 times, so a request that never
    // ends makes a test fail instead of hang. Reaching the limit is not reported here; the caller
    // sees it as a capture that is not done.
    static void Settle()
    {
        for (int i = 0; i < 100 && Server()->HasPendingRequests(); ++i)
            Server()->Update();
    }
    // Listens before the first update, so the answer cannot arrive unheard. On a null result the
    // assertion leaves only this helper: the caller goes on with a capture that heard nothing.
    template <typename Capture, typename Result> static void Run(Capture& capture, Result* pResult)
    {
        ASSERT_NE(pResult, nullptr);
        capture.Listen(pResult);
        Settle();
    }

    // Stores the record as a new entity and returns the id the storage answered with; a failed
    // creation is reported under the type's name.
    std::string Create(const char* szType, IStorableObject& record, const SEntityAcl* pAcl = nullptr)
    {
        TValueCapture<std::string> created;
        Run(created, Storage().CreateEntity(szType, &record, pAcl));
        EXPECT_TRUE(created.Done()) << szType;
        return created.value;
    }
    // Reads the entity into the given record, with strOwner as the universe it gets registered in.
    // The capture is returned unchecked, so a test can expect a failure as well as a success.
    CResultCapture Load(const char* szType, const std::string& strOwner, const std::string& strID,
                        IStorableObject& record)
    {
        CResultCapture loaded;
        Run(loaded, m_data.RequestEntity(szType, strOwner, strID, &record));
        return loaded;
    }
    // Asks the server directly, past the storage manager, and so gives the entity's body as it is
    // kept.
    std::string StoredText(const char* szType, const std::string& strID)
    {
        TValueCapture<std::string> got;
        Run(got, Server()->GetEntity(szType, strID.c_str()));
        return got.value;
    }

    std::unique_ptr<CKeloUserDefaults_linux> m_pDefaults;
    // The logged user's id, which is also the registry universe of the main record.
    std::string m_strUser;
};

TEST_F(COfflineEntityTest, TheMainRecordIsStoredAsItsItemAndLoadsIntoAnotherUniverse)
{
    CMainData& main = *m_data.GetMainData();
    EXPECT_EQ(main.GetRegistryUniverse(), m_strUser);
    main.SetNick("Stored", false);
    const std::string strID = Create("mainData", main);
    const std::string strItem = SaveText(main);
    // The stored body is the record's own text with two members added at its end: the closing
    // brace is cut off and written again after them, so {"a":1} would become
    // {"a":1,"VERSION_DATA":21,"OBJTYPE":100}.
    EXPECT_EQ(StoredText("mainData", strID),
              strItem.substr(0, strItem.size() - 1) + R"(,"VERSION_DATA":21,"OBJTYPE":100})");

    CMainData copy;
    EXPECT_TRUE(Load("mainData", "user2", strID, copy).Done());
    EXPECT_EQ(copy.GetRegistryUniverse(), "user2");
    // The universe must reach the nested records too, not just the outermost one.
    EXPECT_EQ(copy.GetWorldData()->GetPlayerData()->GetRegistryUniverse(), "user2");
    EXPECT_EQ(SaveText(copy), strItem);
    EXPECT_EQ(m_data.GetLoadingUniverse(), "user2");
}

TEST_F(COfflineEntityTest, ASavedChangeIsWhatTheNextLoadReads)
{
    CMainData& main = *m_data.GetMainData();
    const std::string strID = Create("mainData", main);
    main.SetNick("Changed", true);
    main.SetBoolProp("somePurchaseDone", true);
    CResultCapture saved;
    // Writes to the id created above, which still holds the record as it was before both changes;
    // the fresh copy can only get them from this save.
    Run(saved, Storage().SaveEntity("mainData", strID.c_str(), &main));
    EXPECT_TRUE(saved.Done());
    CMainData copy;
    EXPECT_TRUE(Load("mainData", "user2", strID, copy).Done());
    EXPECT_EQ(copy.GetNick(), "Changed");
    EXPECT_TRUE(copy.GetBoolProp("somePurchaseDone"));
}

TEST_F(COfflineEntityTest, EveryEntityTypeIsRegisteredWithItsVersioning)
{
    for (const CGameDataMgr::SEntityType& type : CGameDataMgr::GetEntityTypes())
    {
        EXPECT_TRUE(Server()->IsEntityTypeRegistered(type.szName)) << type.szName;
        // The second flag in the game's type table has to arrive at the server as the type's open
        // state.
        EXPECT_EQ(Server()->IsEntityTypeOpen(type.szName), type.bSecondFlag) << type.szName;
    }
}

TEST_F(COfflineEntityTest, AMissingEntityFailsWithTheServersStatus)
{
    CMainData copy;
    EXPECT_TRUE(Load("mainData", m_strUser, "no-such-id", copy).Failed(404));
    // A failed load must leave the record outside the registry.
    EXPECT_FALSE(copy.IsRegistered());
}

struct SEntityCase
{
    const char* name;
    const char* szType;
    // Makes the player's record to store; the fixture keeps it.
    std::function<IStorableObject*(CGameDataMgr&)> fnMake;
    // Makes the blank record to load into; the test takes ownership of it.
    std::function<IStorableObject*()> fnEmpty;
    // The universe for the loaded copy; an empty text stands for the logged user.
    const char* szOwner;
    // The id the entity must get; an empty text leaves it unchecked, as for the transaction.
    const char* szEntityId;
};

// Adds the parameter through WithParamInterface, because the fixture already derives from
// testing::Test and TestWithParam would bring in that base a second time.
class COfflineEntityRoundTripTest : public COfflineEntityTest, public testing::WithParamInterface<SEntityCase>
{
};

// Each record goes to its entity and comes back into a new record that saves the same item. The shared records
// are entities under the id of the player's main record.
TEST_P(COfflineEntityRoundTripTest, TheLoadedCopySavesTheSameItem)
{
    const SEntityCase& entity = GetParam();
    IStorableObject* pRecord = entity.fnMake(m_data);
    const std::string strID = Create(entity.szType, *pRecord);
    if (entity.szEntityId[0] != '\0')
    {
        EXPECT_EQ(strID, entity.szEntityId);
    }
    std::unique_ptr<IStorableObject> pCopy(entity.fnEmpty());
    const std::string strOwner = entity.szOwner[0] != '\0' ? entity.szOwner : m_strUser;
    EXPECT_TRUE(Load(entity.szType, strOwner, strID, *pCopy).Done());
    EXPECT_EQ(SaveText(*pCopy), SaveText(*pRecord));
    // The storage interface does not offer the registry universe, hence the cast. Its result is
    // used at once, so fnEmpty has to return a type derived from CGameObjectData.
    EXPECT_EQ(dynamic_cast<CGameObjectData*>(pCopy.get())->GetRegistryUniverse(), strOwner);
}

INSTANTIATE_TEST_SUITE_P(Records, COfflineEntityRoundTripTest,
                         testing::Values(SEntityCase{"Transaction", "transaction",
                                                     [](CGameDataMgr& data) -> IStorableObject*
                                                     {
                                                         CTransactionData::TTransactionInitInfo info;
                                                         info.transactionId = "store-1";
                                                         info.productId = "gems.s";
                                                         info.userId = CGameDataMgr::GetLoggedUserId();
                                                         auto* pTransaction =
                                                             CGameObjectData::Create<CTransactionData>(info);
                                                         // Hands the transaction to the main record, so the
                                                         // test has nothing to delete.
                                                         data.GetMainData()->AddRecentTransaction(pTransaction);
                                                         return pTransaction;
                                                     },
                                                     [] { return new CTransactionData(); }, "user2", ""},
                                         SEntityCase{"SharedProfile", "sharedProfile",
                                                     [](CGameDataMgr& data) -> IStorableObject*
                                                     {
                                                         CSharedProfileData* pProfile = data.CreateSharedProfile();
                                                         // Set after creation, so the compared texts carry a
                                                         // value chosen here; the blackboard's shield below
                                                         // does the same.
                                                         pProfile->SetLevel(7);
                                                         return pProfile;
                                                     },
                                                     [] { return new CSharedProfileData(); }, "", "main-77"},
                                         SEntityCase{"SharedTeam", "sharedTeam",
                                                     [](CGameDataMgr& data) -> IStorableObject*
                                                     { return data.CreateSharedTeam(); },
                                                     [] { return new CSharedTeamData(); }, "user2", "main-77"},
                                         SEntityCase{"BlackBoard", "mpBlackBoard",
                                                     [](CGameDataMgr& data) -> IStorableObject*
                                                     {
                                                         CMPBlackBoardData* pBoard = data.CreateBlackBoard(true);
                                                         pBoard->SetActiveShield(12345);
                                                         return pBoard;
                                                     },
                                                     [] { return new CMPBlackBoardData(); }, "", "main-77"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(COfflineEntityTest, TheSharedRecordsFollowTheLoggedUserAndThePlayer)
{
    CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
    CSharedProfileData* pProfile = m_data.CreateSharedProfile();
    EXPECT_EQ(pProfile->GetUserID(), m_strUser);
    EXPECT_EQ(pProfile->GetEntityID(), "main-77");
    EXPECT_EQ(pProfile->GetGameWorld(), "international00");
    EXPECT_EQ(pProfile->GetTeamProfile(), player.GetProfile());
    CMPBlackBoardData* pBoard = m_data.CreateBlackBoard(true);
    EXPECT_EQ(pBoard->GetUserId(), m_strUser);
    const double fNow = static_cast<double>(Server()->GetServerTime());
    // The expiry is the server's time times 1000 plus a fixed span: a server time of 1000 gives
    // 1000000 + 1209600000 = 1210600000.
    EXPECT_EQ(pBoard->GetExpireAt(), fNow * 1000.0 + 1209600000.0);
    CSharedTeamData* pTeam = m_data.CreateSharedTeam();
    EXPECT_EQ(pTeam->GetTeam(), player.GetTeam());
    EXPECT_EQ(pTeam->GetOwnerID(), "main-77");
}
} // namespace

TEST_F(COfflineEntityTest, RankingAndEventQueriesFailWithoutChangingAnythingWhileEntriesSaveAndLoad)
{
    CEventMgrData events;
    ASSERT_TRUE(events.Init(CGameObjectData::TInitInfo()));
    CResultCapture refreshed;
    Run(refreshed, events.RefreshActiveEvents());
    // The offline server answers this query and the ranking one below with -1, and both managers
    // must stay as empty as they were after Init().
    EXPECT_TRUE(refreshed.Failed(-1));
    EXPECT_TRUE(events.GetEvents().empty());
    CRankingMgr rankings;
    ASSERT_TRUE(rankings.Init(CGameObject::TInitInfoBase()));
    CResultCapture ranked;
    Run(ranked, rankings.RefreshRanking());
    EXPECT_TRUE(ranked.Failed(-1));
    EXPECT_EQ(rankings.GetRanking(), nullptr);
    EXPECT_EQ(rankings.GetPlayerPosition(), 0);

    // Unlike the records made through m_data, this one belongs to the test.
    std::unique_ptr<CRankingEntity> pEntity(CGameObjectData::Create<CRankingEntity>(CGameObjectData::TInitInfo()));
    pEntity->SetLeaguePoints(31);
    const std::string strID = Create("rankingEntity", *pEntity);
    CRankingEntity copy;
    EXPECT_TRUE(Load("rankingEntity", CGameDataMgr::kTransientUniverse, strID, copy).Done());
    EXPECT_EQ(copy.GetLeaguePoints(), 31);
    // The test sets only the league points; the id comes from the logged user's "mainDataID" and
    // must survive the round trip.
    EXPECT_EQ(copy.GetID(), "main-77");
}
