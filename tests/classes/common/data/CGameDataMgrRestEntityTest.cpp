/*
 * Runs the game's records through the entity storage of the REST back end. SetUp logs a user in
 * and builds a record environment with a new game. The helpers then create, load and save entities
 * by type name, await each request and turn its outcome into an ID or an error number. The tests
 * compare what comes back with the record's own saved text, and check which owner a loaded copy is
 * filed under and how an out-of-date save is answered.
 */
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
// The records on the REST back end against the loopback back end: a guest logged in with its "mainDataID", the
// game's entity types registered, and the records' own server information (the server interface's clock and
// user).
class CRestEntityTest : public CBrevServerTest
{
protected:
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        m_strUser = LogIn();
        // The black board and the shared records get this value as their entity ID, so it has to
        // be in place before a test creates them.
        Server().GetLoggedUser()->custom["mainDataID"] = "main-rest";
        CGameDataMgr::RegisterEntityTypes();
        m_pEnv = std::make_unique<CRecordEnvironment>();
        // Comes after the environment is built and before Init, so the data manager starts with no
        // information object registered and takes the logged-in user instead of the test constant.
        IGameServerInfo::Register(nullptr);
        ASSERT_TRUE(m_pEnv->m_data.Init());
        m_pEnv->NewGame();
    }
    void TearDown() override
    {
        // The records go first, while the fixture's server still stands: the reverse of the order
        // in SetUp.
        m_pEnv.reset();
        CBrevServerTest::TearDown();
    }

    CGameDataMgr& Data() { return m_pEnv->m_data; }
    CKeloStorageMgr& Storage() { return *Data().GetStorageMgr(); }

    std::string Create(const char* szType, IStorableObject& record)
    {
        // A failed creation is reported without ending the test, since a fatal assertion cannot be
        // used in a function that returns a value.
        TValueCapture<std::string> created;
        created.Listen(Storage().CreateEntity(szType, &record, nullptr));
        EXPECT_TRUE(Await(created) && created.Done()) << szType;
        return created.value;
    }
    // 0 when done, else the error.
    int Load(const char* szType, const std::string& strOwner, const std::string& strID, IStorableObject& record)
    {
        CResultCapture loaded;
        loaded.Listen(Data().RequestEntity(szType, strOwner, strID, &record));
        EXPECT_TRUE(Await(loaded));
        return loaded.Done() ? 0 : loaded.nError;
    }
    int Save(const char* szType, const std::string& strID, IStorableObject& record)
    {
        CResultCapture saved;
        saved.Listen(Storage().SaveEntity(szType, strID.c_str(), &record));
        EXPECT_TRUE(Await(saved));
        return saved.Done() ? 0 : saved.nError;
    }

    std::unique_ptr<CRecordEnvironment> m_pEnv;
    std::string m_strUser;
};

TEST_F(CRestEntityTest, TheMainRecordTravelsAsItsItem)
{
    CMainData& main = *Data().GetMainData();
    EXPECT_EQ(main.GetRegistryUniverse(), m_strUser);
    const std::string strID = Create("mainData", main);
    // The comparison below cuts the closing brace off this text, so that the storage's keys
    // continue the same JSON object.
    const std::string strItem = SaveText(main);
    // The creation's body is the item with the storage's keys and the (empty) access list.
    EXPECT_EQ(LastRequest().body,
              strItem.substr(0, strItem.size() - 1) + R"(,"VERSION_DATA":21,"OBJTYPE":100,"acl":{}})");
    CMainData copy;
    // Loaded under another owner, the copy keeps the original's data IDs without colliding with
    // them in the registry.
    ASSERT_EQ(Load("mainData", "user2", strID, copy), 0);
    EXPECT_EQ(SaveText(copy), strItem);
    // The owner reaches the nested records too, not just the top one.
    EXPECT_EQ(copy.GetWorldData()->GetPlayerData()->GetRegistryUniverse(), "user2");
    EXPECT_EQ(Load("mainData", "user2", "missing", copy), 404);
}

TEST_F(CRestEntityTest, TheBlackBoardKeepsItsEntityVersionAndAStaleSaveIsRefused)
{
    CMPBlackBoardData* pBoard = Data().CreateBlackBoard(true);
    const std::string strID = Create("mpBlackBoard", *pBoard);
    EXPECT_EQ(strID, "main-rest");
    // Loading into the board itself gives it the entity version, which the later saves depend on.
    ASSERT_EQ(Load("mpBlackBoard", m_strUser, strID, *pBoard), 0);
    EXPECT_EQ(pBoard->GetVersion(), 1);
    // A second copy read at version 1, which falls behind as soon as the board is saved.
    CMPBlackBoardData stale;
    ASSERT_EQ(Load("mpBlackBoard", m_strUser, strID, stale), 0);

    pBoard->SetActiveShield(kNow + 300);
    ASSERT_EQ(Save("mpBlackBoard", strID, *pBoard), 0);
    EXPECT_EQ(pBoard->GetVersion(), 2);
    // The change is made on version 1 while the server already holds version 2, so the save below
    // ends in a conflict, 409.
    stale.AddDayReport();
    EXPECT_EQ(Save("mpBlackBoard", strID, stale), 409);
    CMPBlackBoardData fresh;
    ASSERT_EQ(Load("mpBlackBoard", "user2", strID, fresh), 0);
    EXPECT_EQ(fresh.GetActiveShield(), kNow + 300);
    // The refused save left nothing behind: the shield of the accepted save is there, the day
    // report of the stale copy is not.
    EXPECT_EQ(fresh.GetDayReports(), 0);
    EXPECT_EQ(fresh.GetExpireAt(), pBoard->GetExpireAt());
}

TEST_F(CRestEntityTest, SharedRecordsAreEntitiesUnderTheMainDataId)
{
    CSharedProfileData* pProfile = Data().CreateSharedProfile();
    CSharedTeamData* pTeam = Data().CreateSharedTeam();
    EXPECT_EQ(Create("sharedProfile", *pProfile), "main-rest");
    EXPECT_EQ(Create("sharedTeam", *pTeam), "main-rest");
    CSharedProfileData profileCopy;
    CSharedTeamData teamCopy;
    ASSERT_EQ(Load("sharedProfile", "user2", "main-rest", profileCopy), 0);
    ASSERT_EQ(Load("sharedTeam", "user2", "main-rest", teamCopy), 0);
    EXPECT_EQ(SaveText(profileCopy), SaveText(*pProfile));
    EXPECT_EQ(SaveText(teamCopy), SaveText(*pTeam));
    EXPECT_EQ(profileCopy.GetUserID(), m_strUser);
    EXPECT_EQ(teamCopy.GetCards().size(), 12u);
}
} // namespace
