#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "classes/common/control/commands/GameCmdChangeNick.h"
#include "classes/common/control/commands/GameCmdChangeUniverse.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/event/CRankingEntity.h"

#include <cjson/cJSON.h>

#include "tests/KeloFramework/RaiseCapture.h"
#include "tests/KeloFramework/classes/server/SignalCount.h"
#include "tests/classes/common/data/WholeGameSupport.h"

using namespace WholeGame;

namespace
{
// The game service's saves go to the data manager, as the game service's own save does.
class CDataService : public GameTest::CFakeService
{
public:
    TKeloLatentResult<bool>* SaveGame(bool bImmediate) override
    {
        saves.push_back(bImmediate);
        return CGameDataMgr::GetInstance()->SaveGame(bImmediate);
    }
};

// The stored item with another data version, its world record's children moved back to the top (the layout
// before the world record) when bOldLayout.
std::string AsVersion(const std::string& strItem, int nVersion, bool bOldLayout)
{
    CJson::Ptr json = CJson::Parse(strItem);
    EXPECT_NE(json, nullptr);
    if (bOldLayout)
    {
        cJSON* pWorld = cJSON_DetachItemFromObject(json.get(), "worldData");
        for (const char* szName : {"cityData", "playerData"})
            cJSON_AddItemToObject(json.get(), szName, cJSON_DetachItemFromObject(pWorld, szName));
        cJSON_Delete(pWorld);
    }
    cJSON_SetNumberValue(cJSON_GetObjectItem(json.get(), "VERSION_DATA"), nVersion);
    char* szText = cJSON_PrintUnformatted(json.get());
    std::string strText = szText;
    cJSON_free(szText);
    return strText;
}

cJSON* FirstMember(cJSON* pObject, int nType)
{
    cJSON* pMember = pObject->child;
    while (pMember != nullptr && (pMember->type & 0xFF) != nType)
        pMember = pMember->next;
    return pMember;
}

// The entity's text of another type (its type code 7), or with its first object member made a number, a number
// put first in its first list, or (lacking both) its first text member made an object.
std::string Malformed(const std::string& strText, bool bOtherType)
{
    CJson::Ptr json = CJson::Parse(strText);
    EXPECT_NE(json, nullptr);
    if (bOtherType)
    {
        cJSON_DeleteItemFromObject(json.get(), "OBJTYPE");
        cJSON_AddNumberToObject(json.get(), "OBJTYPE", 7);
    }
    else if (cJSON* pObject = FirstMember(json.get(), cJSON_Object))
        cJSON_ReplaceItemViaPointer(json.get(), pObject, cJSON_CreateNumber(5));
    else if (cJSON* pList = FirstMember(json.get(), cJSON_Array))
        cJSON_InsertItemInArray(pList, 0, cJSON_CreateNumber(5));
    else if (cJSON* pString = FirstMember(json.get(), cJSON_String))
        cJSON_ReplaceItemViaPointer(json.get(), pString, cJSON_CreateObject());
    char* szText = cJSON_PrintUnformatted(json.get());
    std::string strMalformed = szText;
    cJSON_free(szText);
    return strMalformed;
}

class CGameDataMgrGameTest : public CWholeGameTest
{
protected:
    // Writes the text as the body of the player's "mainData" entity.
    void PutServerCopy(const std::string& strText)
    {
        CResultCapture saved;
        saved.Listen(Storage().SaveEntity("mainData", MainDataID().c_str(), nullptr, strText.c_str()));
        ASSERT_TRUE(Run(saved) && saved.Done());
    }
    // Writes the text as the body of the entity (the record gives the version a versioned back end expects).
    void PutEntity(const char* szType, const std::string& strID, IStorableObject* pRecord, const std::string& strText)
    {
        CResultCapture saved;
        saved.Listen(Storage().SaveEntity(szType, strID.c_str(), pRecord, strText.c_str()));
        ASSERT_TRUE(Run(saved) && saved.Done()) << szType;
    }
    void SetMainDataID(const std::string& strID) { Server()->GetLoggedUser()->custom["mainDataID"] = strID; }
    // The access lists of the peer's only entity of the family and type, as "list:user ..." in the order read,
    // rw, admin.
    static std::string PeerAcl(const std::string& strFamilyType)
    {
        std::string strReply;
        EXPECT_TRUE(Peer().Control("GET", "entities/" + strFamilyType, "", &strReply));
        CJson::Ptr json = CJson::Parse(strReply);
        const cJSON* pEntities = json ? cJSON_GetObjectItem(json.get(), "entities") : nullptr;
        EXPECT_EQ(cJSON_GetArraySize(pEntities), 1) << strReply;
        const cJSON* pAcl = cJSON_GetObjectItem(cJSON_GetArrayItem(pEntities, 0), "_acl");
        std::string strLists;
        for (const char* szList : {"read", "rw", "admin"})
        {
            const cJSON* pUser = nullptr;
            cJSON_ArrayForEach(pUser, cJSON_GetObjectItem(cJSON_GetObjectItem(pAcl, szList), "user")) strLists +=
                std::string(szList) + ":" + cJSON_GetStringValue(pUser) + " ";
        }
        return strLists;
    }
};

TEST_P(CGameDataMgrGameTest, ANewGameCreatesTheMainRecordAndThePlayersEntities)
{
    StartNewGame();
    CMainData* pMain = m_data.GetMainData();
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(pMain->GetDataID(), 1);
    EXPECT_TRUE(m_data.IsMainDataEntityKnown());
    EXPECT_EQ(MainDataID(), m_data.GetMainDataEntityID());
    EXPECT_FALSE(MainDataID().empty());
    CMainData copy;
    ASSERT_TRUE(RecordTest::LoadText(copy, ServerCopy<CMainData>("mainData", MainDataID()), "other"));
    EXPECT_EQ(copy.GetNick(), pMain->GetNick());
    EXPECT_NE(ServerCopy<CSharedProfileData>("sharedProfile", MainDataID()), "");
    EXPECT_NE(ServerCopy<CSharedTeamData>("sharedTeam", MainDataID()), "");
    EXPECT_NE(ServerCopy<CMPBlackBoardData>("mpBlackBoard", MainDataID()), "");
    if (!IsRest())
        return;
    // The access lists as the peer keeps them: read by all, administered by the player; the blackboard
    // written by all.
    const std::string strReadAll = "read:ALL admin:" + User() + " ";
    for (const auto& [szFamilyType, strAcl] : {std::pair<const char*, std::string>{"plain/mainData", strReadAll},
                                               {"plain/sharedProfile", strReadAll},
                                               {"plain/sharedTeam", strReadAll},
                                               {"occ/mpBlackBoard", "rw:ALL admin:" + User() + " "}})
        EXPECT_EQ(PeerAcl(szFamilyType), strAcl) << szFamilyType;
}

TEST_P(CGameDataMgrGameTest, ARequestWhileAnOperationRunsGetsTheSharedFailedResultAndChangesNothing)
{
    StartNewGame();
    CMainData* pMain = m_data.GetMainData();
    CResultCapture save;
    save.Listen(m_data.SaveGame(true));
    for (CKeloLatentResult* pRefused :
         {static_cast<CKeloLatentResult*>(m_data.NewGame("limbo")), static_cast<CKeloLatentResult*>(m_data.LoadGame(1)),
          static_cast<CKeloLatentResult*>(m_data.SaveGame(false))})
    {
        EXPECT_EQ(pRefused, TKeloLatentResult<bool>::GetSharedFailedResult());
        EXPECT_EQ(pRefused->GetState(), CKeloLatentObject::STATE_FAILED);
        EXPECT_EQ(pRefused->GetError(), -1);
    }
    EXPECT_EQ(m_data.GetMainData(), pMain);
    EXPECT_EQ(pMain->GetGameWorld(), CGameDataMgr::kDefaultGameWorld);
    ASSERT_TRUE(Run(save));
    EXPECT_TRUE(save.Done());
}

TEST_P(CGameDataMgrGameTest, TheLoadFallsBackToTheServerAndAnswersItsCodes)
{
    EXPECT_TRUE(Await(m_data.LoadGame(1)).Failed(1004)) << "no local copy and no game on the server";
    EXPECT_EQ(m_data.GetMainData(), nullptr);
    StartNewGame();
    m_data.GetMainData()->SetNick("Keeper", true);
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    const std::string strSaved = m_data.GetLastSavedText();

    struct SCase
    {
        const char* szName;
        std::string strLocal;
        int nMode;
    };
    const SCase cases[] = {
        {"the local copy", strSaved, 1},
        {"no local copy: the server's", "", 1},
        {"a local copy without a world record: the server's", R"({"VERSION_DATA":21,"OBJTYPE":100,"nick":"x"})", 1},
        {"a local copy that is no JSON: the server's", "{\"VERSION_DATA\":21,", 1},
        {"a local copy of another type: the server's", R"({"VERSION_DATA":21,"OBJTYPE":7,"worldData":{}})", 1},
        {"a mistyped world record: the server's", R"({"VERSION_DATA":21,"OBJTYPE":100,"worldData":[1]})", 1},
        {"the server's when asked", "garbage", 0},
    };
    for (const SCase& loadCase : cases)
    {
        m_settings.store.SetString(CGameDataMgr::kLocalKey, loadCase.strLocal);
        CLogCapture quiet;
        EXPECT_TRUE(Await(m_data.LoadGame(loadCase.nMode)).Done()) << loadCase.szName;
        ASSERT_NE(m_data.GetMainData(), nullptr) << loadCase.szName;
        EXPECT_EQ(m_data.GetMainData()->GetNick(), "Keeper") << loadCase.szName;
        EXPECT_EQ(m_data.GetGameWorld(), CGameDataMgr::kDefaultGameWorld);
        EXPECT_EQ(m_data.GetMainDataEntityID(), MainDataID());
        // A server load keeps what it read on the device.
        EXPECT_EQ(LocalCopy(), strSaved) << loadCase.szName;
    }

    SetMainDataID("missing-entity");
    EXPECT_TRUE(Await(m_data.LoadGame(0)).Failed(1006));
    EXPECT_EQ(m_data.GetMainData(), nullptr);
}

TEST_P(CGameDataMgrGameTest, AMissingBlackBoardIsCreatedByTheLoad)
{
    StartNewGame();
    const std::string strID = MainDataID();
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    // The player's main record under a new entity ID without a blackboard.
    TValueCapture<std::string> created;
    created.Listen(Storage().CreateEntity("mainData", m_data.GetMainData(), nullptr));
    ASSERT_TRUE(Run(created) && created.Done());
    SetMainDataID(created.value);
    EXPECT_EQ(ServerCopy<CMPBlackBoardData>("mpBlackBoard", created.value), "");
    EXPECT_TRUE(Await(m_data.LoadGame(0)).Done());
    EXPECT_NE(ServerCopy<CMPBlackBoardData>("mpBlackBoard", created.value), "");
    EXPECT_EQ(m_data.GetBlackBoard()->GetUserId(), User());
}

// Every user may write the player's blackboard: whatever another user wrote into it, it loads leniently (a field
// or envelope member it cannot use is left out, logged), without the framework's data exception, and stays the
// player's: the next save writes the player's own user back.
struct SBoardCase
{
    const char* name;
    // The member written into the stored blackboard, and its JSON value.
    const char* member;
    const char* value;
    // The line the load logs; "USER" stands for the player's user id.
    const char* log;
};

const SBoardCase kBoardCases[] = {
    {"VersionNotANumber", "VERSION_DATA", "\"NaN\"",
     "WARN: CKeloStorageMgr::LoadEntity(): MP_BLACKBOARD: \"VERSION_DATA\" is no number: left out"},
    {"AnotherType", "OBJTYPE", "7",
     "WARN: CKeloStorageMgr::LoadEntity(): MP_BLACKBOARD: \"OBJTYPE\" on a record that stores no type: left out"},
    {"AnotherUser", "userId", "\"intruder\"",
     "WARN: CMPBlackBoardData: the player's blackboard held \"userId\" \"intruder\": the player's \"USER\" kept"},
    {"QualityAnObject", "quality", "{}",
     "WARN: CDataSnapshot::CObjectItemHandler::LoadProperty(): \"quality\" is not a number"},
};

TEST_P(CGameDataMgrGameTest, AForeignBlackBoardLoadsLenientlyAndStaysThePlayers)
{
    StartNewGame();
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    for (const SBoardCase& c : kBoardCases)
    {
        SCOPED_TRACE(c.name);
        CMPBlackBoardData other;
        ASSERT_TRUE(RecordTest::LoadText(other, ServerCopy<CMPBlackBoardData>("mpBlackBoard", MainDataID()), "o"));
        CJson::Ptr json = CJson::Parse(RecordTest::SaveText(other));
        cJSON_DeleteItemFromObjectCaseSensitive(json.get(), c.member);
        cJSON_AddItemToObject(json.get(), c.member, CJson::Parse(c.value).release());
        PutEntity("mpBlackBoard", MainDataID(), &other, CJsonPrinter::Print(json.get()));
        CRaiseCapture raises;
        CLogCapture log;
        ASSERT_TRUE(Await(m_data.LoadGame(0)).Done());
        EXPECT_TRUE(raises.Raises().empty());
        std::string strLog = c.log;
        if (const size_t nAt = strLog.find("USER"); nAt != std::string::npos)
            strLog.replace(nAt, 4, User());
        EXPECT_TRUE(log.Contains(strLog)) << testing::PrintToString(log.Lines());
        EXPECT_EQ(m_data.GetBlackBoard()->GetUserId(), User());
        ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
        CMPBlackBoardData stored;
        ASSERT_TRUE(RecordTest::LoadText(stored, ServerCopy<CMPBlackBoardData>("mpBlackBoard", MainDataID()), "o"));
        EXPECT_EQ(stored.GetUserId(), User());
    }
}

// Any text of the game may hold a marker of the store's scrambling (a nick another player chose, for one): the
// local copy and the store are written and read back unchanged.
TEST_P(CGameDataMgrGameTest, ATextHoldingAScramblingMarkerIsSavedAndLoadedBackUnchanged)
{
    StartNewGame();
    const std::string strNick = "kQ7vX2mPz9Lw";
    m_data.GetMainData()->SetNick(strNick, true);
    CLogCapture log;
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    for (const std::string& strLine : log.Lines())
        EXPECT_EQ(strLine.rfind("INFO: ", 0), 0u) << strLine;
    CMemoryStore reread(m_settings.disk);
    (void)reread.Load("GameData.dat");
    EXPECT_EQ(reread.GetValues(), m_settings.store.GetValues());
    ASSERT_TRUE(Await(m_data.LoadGame(1)).Done());
    EXPECT_EQ(m_data.GetMainData()->GetNick(), strNick);
}

// Another client wrote the player's blackboard meanwhile (its version moved on, in another world): the save's
// batch gets 409 for it, reloads it, brings it back to the player's world and writes it again; only the changed
// shared records go with the batch.
TEST_P(CGameDataMgrGameTest, ABlackBoardWrittenElsewhereIsReloadedSyncedAndSavedAgain)
{
    StartNewGame();
    CMPBlackBoardData other;
    ASSERT_TRUE(RecordTest::LoadText(other, ServerCopy<CMPBlackBoardData>("mpBlackBoard", MainDataID()), "o"));
    other.SetUniverse("elsewhere");
    CResultCapture written;
    written.Listen(Storage().SaveEntity("mpBlackBoard", MainDataID().c_str(), &other));
    ASSERT_TRUE(Run(written) && written.Done());

    m_data.GetBlackBoard()->MarkDirty();
    m_data.GetSharedProfile()->ClearDirty();
    m_data.GetSharedTeam()->ClearDirty();
    m_data.GetRankingEntity()->SetChanged(false);
    if (IsRest())
    {
        ASSERT_TRUE(Peer().ClearRequests());
    }
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    EXPECT_FALSE(m_data.GetBlackBoard()->IsDirty());
    EXPECT_EQ(m_data.GetBlackBoard()->GetGameWorld(), CGameDataMgr::kDefaultGameWorld);
    int nReloads = 0;
    if (IsRest())
    {
        for (const CLoopbackServer::SRequest& request : Peer().Requests())
        {
            nReloads += request.method == "GET" && request.target.find("mpBlackBoard") != std::string::npos;
            for (const char* szUnchanged : {"sharedProfile", "sharedTeam", "rankingEntity"})
                EXPECT_EQ(request.body.find(szUnchanged), std::string::npos) << request.target << " " << szUnchanged;
        }
    }
    CMPBlackBoardData stored;
    ASSERT_TRUE(RecordTest::LoadText(stored, ServerCopy<CMPBlackBoardData>("mpBlackBoard", MainDataID()), "o"));
    EXPECT_EQ(stored.GetGameWorld(), CGameDataMgr::kDefaultGameWorld);
    // The offline back end keeps no versions: there the first write is accepted.
    if (IsRest())
    {
        EXPECT_EQ(nReloads, 1);
        EXPECT_GT(stored.GetVersion(), other.GetVersion());
    }
}

// A shared entity that is gone from the server is made again, record and entity, by the save.
TEST_P(CGameDataMgrGameTest, ASaveMakesAMissingSharedEntityAgain)
{
    StartNewGame();
    const std::string strOldProfile = ServerCopy<CSharedProfileData>("sharedProfile", MainDataID());
    ASSERT_NE(strOldProfile, "");
    // The player's records under a new main data ID that has no shared entities yet.
    TValueCapture<std::string> created;
    created.Listen(Storage().CreateEntity("mainData", m_data.GetMainData(), nullptr));
    ASSERT_TRUE(Run(created) && created.Done());
    SetMainDataID(created.value);
    ASSERT_TRUE(Await(m_data.LoadGame(1)).Done());
    const CSharedProfileData* pBefore = m_data.GetSharedProfile();
    m_data.GetSharedProfile()->SetPrestige(9);
    CLogCapture log;
    EXPECT_TRUE(Await(m_data.SaveGame(true)).Done());
    EXPECT_TRUE(log.Contains("WARN: CGameDataMgr::SaveGame(): the \"sharedProfile\" entity is missing: made again"));
    EXPECT_NE(m_data.GetSharedProfile(), pBefore);
    CSharedProfileData profile;
    ASSERT_TRUE(RecordTest::LoadText(profile, ServerCopy<CSharedProfileData>("sharedProfile", created.value), "o"));
    EXPECT_EQ(profile.GetGameWorld(), CGameDataMgr::kDefaultGameWorld);
}

TEST_P(CGameDataMgrGameTest, AnUnforcedSaveGoesToTheServerOnlyAfterFiveMinutes)
{
    StartNewGame();
    const std::string strBefore = ServerCopy<CMainData>("mainData", MainDataID());
    m_data.GetMainData()->SetNick("Later", true);
    m_service.Advance(200.0f);
    EXPECT_TRUE(Await(m_data.SaveGame(false)).Done());
    EXPECT_FALSE(m_data.IsServerSaveWanted());
    EXPECT_EQ(LocalCopy(), m_data.GetLastSavedText());
    EXPECT_EQ(ServerCopy<CMainData>("mainData", MainDataID()), strBefore);

    m_service.Advance(101.0f);
    EXPECT_TRUE(Await(m_data.SaveGame(false)).Done());
    EXPECT_TRUE(m_data.IsServerSaveWanted());
    EXPECT_EQ(m_data.GetLastServerSaveTime(), m_service.Time().GetTime());
    CMainData copy;
    ASSERT_TRUE(RecordTest::LoadText(copy, ServerCopy<CMainData>("mainData", MainDataID()), "other"));
    EXPECT_EQ(copy.GetNick(), "Later");
    // Right after a server save, only the device again.
    m_data.GetMainData()->SetNick("Again", true);
    EXPECT_TRUE(Await(m_data.SaveGame(false)).Done());
    EXPECT_FALSE(m_data.IsServerSaveWanted());
}

// Inside a frame (a save batch) the device keeps the game as the frame's end leaves it, in one write of the store
// however many saves and keeps the frame asked for, and the server hears of a save only once the device holds it.
// A frame that changed nothing writes nothing.
TEST_P(CGameDataMgrGameTest, InAFrameTheGameIsKeptAtItsEndInOneWriteBeforeTheServerHearsOfIt)
{
    StartNewGame();
    const std::string strServerBefore = ServerCopy<CMainData>("mainData", MainDataID());
    const int nWrites = m_settings.disk.nWrites;
    CKeloLatentResult* pSave = nullptr;
    CResultCapture kept;
    {
        const CKeloSaveBatch frame;
        m_data.GetMainData()->SetNick("Framed", true);
        pSave = m_data.SaveGame(true);
        kept.Listen(m_data.KeepOnDevice());
        m_data.GetMainData()->SetNick("Late", true);
        EXPECT_EQ(m_settings.disk.nWrites, nWrites);
        EXPECT_EQ(kept.nCalls, 0);
        ASSERT_NE(pSave, nullptr);
        EXPECT_EQ(pSave->GetState(), CKeloLatentObject::STATE_PENDING);
        EXPECT_EQ(ServerCopy<CMainData>("mainData", MainDataID()), strServerBefore);
    }
    EXPECT_EQ(m_settings.disk.nWrites, nWrites + 1);
    EXPECT_TRUE(kept.Done());
    const std::string strKept = LocalCopy();
    EXPECT_TRUE(Await(pSave).Done());
    CResultCapture again;
    {
        const CKeloSaveBatch frame;
        again.Listen(m_data.KeepOnDevice());
    }
    EXPECT_TRUE(again.Done());
    EXPECT_EQ(m_settings.disk.nWrites, nWrites + 1);

    // Read last: a record made here takes data IDs from the game's counter, which changes the game.
    CMainData copy;
    ASSERT_TRUE(RecordTest::LoadText(copy, strKept, "device"));
    EXPECT_EQ(copy.GetNick(), "Late");
    CMainData server;
    ASSERT_TRUE(RecordTest::LoadText(server, ServerCopy<CMainData>("mainData", MainDataID()), "server"));
    EXPECT_EQ(server.GetNick(), "Late");
}

TEST_P(CGameDataMgrGameTest, ASaveFailsWithoutLoginOrGameAndSendsNothingWithoutMainDataID)
{
    StartNewGame();
    m_service.bLoggedIn = false;
    EXPECT_TRUE(Await(m_data.SaveGame(true)).Failed(-1));
    m_service.bLoggedIn = true;
    const std::string strBefore = ServerCopy<CMainData>("mainData", MainDataID());
    const std::string strID = MainDataID();
    SetMainDataID("");
    m_data.GetMainData()->SetNick("Unsent", true);
    if (IsRest())
    {
        ASSERT_TRUE(Peer().ClearRequests());
    }
    EXPECT_TRUE(Await(m_data.SaveGame(true)).Failed(1004));
    EXPECT_EQ(LocalCopy(), m_data.GetLastSavedText()) << "the device keeps it all the same";
    if (IsRest())
    {
        for (const CLoopbackServer::SRequest& request : Peer().Requests())
            EXPECT_EQ(request.target.find("/batch"), std::string::npos) << request.target;
    }
    SetMainDataID(strID);
    EXPECT_EQ(ServerCopy<CMainData>("mainData", strID), strBefore);
}

TEST_P(CGameDataMgrGameTest, OldSavedGamesAreBroughtUpToDateOnBothLoads)
{
    StartNewGame();
    m_data.GetMainData()->SetNick("Veteran", true);
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    const std::string strCurrent = m_data.GetLastSavedText();
    for (int nVersion = 16; nVersion <= 20; ++nVersion)
        for (int nMode : {0, 1})
        {
            const std::string strOld = AsVersion(strCurrent, nVersion, nVersion == 16);
            PutServerCopy(strOld);
            m_settings.store.SetString(CGameDataMgr::kLocalKey, strOld);
            EXPECT_TRUE(Await(m_data.LoadGame(nMode)).Done()) << nVersion << " mode " << nMode;
            ASSERT_NE(m_data.GetMainData(), nullptr);
            ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
            // The world record that the oldest layout lacked starts with data ID 0; the tutorial of a version
            // before 19 counts as done.
            std::string strExpected = strCurrent;
            if (nVersion == 16)
                strExpected.replace(strExpected.find(R"("worldData":{"dataID":2,)"), 24, R"("worldData":{"dataID":0,)");
            const std::string::size_type nTutorial = strExpected.find(R"("done":[],"given")");
            if (nVersion <= 18 && nTutorial != std::string::npos)
                strExpected.replace(nTutorial, 10, R"("done":[56000],)");
            EXPECT_EQ(m_data.GetLastSavedText(), strExpected) << nVersion << " mode " << nMode;
        }

    // Too old: refused with the fatal line, and nothing is overwritten.
    const std::string strTooOld = AsVersion(strCurrent, 15, true);
    PutServerCopy(strTooOld);
    m_settings.store.SetString(CGameDataMgr::kLocalKey, strTooOld);
    CLogCapture log;
    EXPECT_TRUE(Await(m_data.LoadGame(1)).Failed(1007));
    EXPECT_TRUE(log.Contains("FATAL: Unable to fix old data version[15] for data key[MAIN_DATA]"));
    EXPECT_EQ(m_data.GetMainData(), nullptr);
    EXPECT_EQ(LocalCopy(), strTooOld);
}

// A saved game too old to fix, repeating a data ID or of another type is outside input like any other: on either
// load it is logged and refused without the framework's data exception, the load fails with 1007 and nothing is
// overwritten; a sound copy loads again afterwards.
TEST_P(CGameDataMgrGameTest, AnUnreadableSavedGameFailsTheLoadWithoutTheDataException)
{
    StartNewGame();
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    const std::string strCurrent = m_data.GetLastSavedText();
    std::string strRepeated = strCurrent;
    const std::string strWorld = R"("worldData":{"dataID":2,)";
    ASSERT_NE(strRepeated.find(strWorld), std::string::npos);
    strRepeated.replace(strRepeated.find(strWorld), strWorld.size(), R"("worldData":{"dataID":1,)");
    std::string strOtherType = strCurrent;
    strOtherType.replace(strOtherType.rfind(R"("OBJTYPE":100)"), 13, R"("OBJTYPE":7)");

    struct SCase
    {
        const char* szName;
        std::string strText;
        const char* szLine;
    };
    const SCase cases[] = {
        {"too old", AsVersion(strCurrent, 15, true),
         "FATAL: Unable to fix old data version[15] for data key[MAIN_DATA]"},
        {"a repeated data ID", strRepeated, "ERROR: CGameDataMgr::LoadGame(): the saved game repeats a data ID"},
        {"another type", strOtherType, "FATAL: Invalid type [100] for data key[MAIN_DATA], expected [7]"},
    };
    const size_t nSharedOnly = 4;
    for (const SCase& c : cases)
        for (int nMode : {0, 1})
        {
            PutServerCopy(c.strText);
            // The server load alone, or the device's copy first and then the server's.
            const std::string strLocal = nMode == 1 ? c.strText : strCurrent;
            m_settings.store.SetString(CGameDataMgr::kLocalKey, strLocal);
            CRaiseCapture raises;
            CLogCapture log;
            EXPECT_TRUE(Await(m_data.LoadGame(nMode)).Failed(1007)) << c.szName << " mode " << nMode;
            EXPECT_TRUE(raises.Raises().empty()) << c.szName << " mode " << nMode;
            EXPECT_TRUE(log.Contains(c.szLine)) << c.szName << " mode " << nMode;
            EXPECT_EQ(m_data.GetMainData(), nullptr);
            EXPECT_EQ(m_data.GetRegisteredCount(User()), nSharedOnly) << c.szName << " mode " << nMode;
            EXPECT_EQ(LocalCopy(), strLocal) << c.szName << " mode " << nMode;
        }

    PutServerCopy(strCurrent);
    ASSERT_TRUE(Await(m_data.LoadGame(0)).Done());
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    EXPECT_EQ(m_data.GetLastSavedText(), strCurrent);
}

// The load's league step: a league that holds the player keeps him and gives his goals from his row; a league
// that is gone or no longer holds him leaves him without a league (state 0), and the load still succeeds.
TEST_P(CGameDataMgrGameTest, TheLoadKeepsOrLeavesThePlayersLeague)
{
    UseShippedContent();
    StartNewGame();
    // A new league holds its creator, the player; a copy of it names another user in his row.
    CLeagueData& league = StartLeague();
    const std::string strWith = CreateLeagueEntity(league);
    std::string strOther = RecordTest::SaveText(league);
    const std::string strMe = R"("pId":")" + User() + "\"";
    ASSERT_NE(strOther.find(strMe), std::string::npos);
    strOther.replace(strOther.find(strMe), strMe.size(), R"("pId":"someone-else")");
    CLeagueData other;
    ASSERT_TRUE(RecordTest::LoadText(other, strOther, CGameDataMgr::kTransientUniverse));
    const std::string strWithout = CreateLeagueEntity(other);

    struct SCase
    {
        const char* szName;
        std::string strLeagueID;
        bool bKept;
    };
    const SCase cases[] = {{"a league holding the player", strWith, true},
                           {"a league without the player", strWithout, false},
                           {"a league that is gone", "no-such-league", false}};
    for (const SCase& leagueCase : cases)
    {
        CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
        player.SetLeagueID(leagueCase.strLeagueID);
        player.SetLeagueState(2);
        player.SetLeagueGoals(7);
        ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
        CLogCapture quiet;
        ASSERT_TRUE(Await(m_data.LoadGame(1)).Done()) << leagueCase.szName;
        const CGamePlayerData& loaded = *m_data.GetWorldData()->GetPlayerData();
        EXPECT_EQ(loaded.GetLeagueID(), leagueCase.bKept ? leagueCase.strLeagueID : "") << leagueCase.szName;
        EXPECT_EQ(loaded.GetLeagueState(), leagueCase.bKept ? 2 : 0) << leagueCase.szName;
        EXPECT_EQ(loaded.GetCurrentLeagueGoals(), leagueCase.bKept ? 0 : 7) << leagueCase.szName;
    }
}

TEST_P(CGameDataMgrGameTest, AChangeOfWorldMovesTheSharedRecordsAndSurvivesASaveAndALoad)
{
    StartNewGame("limbo");
    CResultCapture change;
    change.Listen(m_data.ChangeUniverse("international01"));
    // Offline the change ends at once; on the network a second one meanwhile is refused.
    if (IsRest())
    {
        EXPECT_EQ(m_data.ChangeUniverse("international02"), TKeloLatentResult<bool>::GetSharedFailedResult());
    }
    ASSERT_TRUE(Run(change));
    EXPECT_TRUE(change.Done());
    EXPECT_EQ(m_data.GetGameWorld(), "international01");
    EXPECT_EQ(m_data.GetMainData()->GetGameWorld(), "international01");
    EXPECT_EQ(m_data.GetSharedProfile()->GetGameWorld(), "international01");
    EXPECT_EQ(m_data.GetBlackBoard()->GetGameWorld(), "international01");
    ASSERT_NE(m_data.GetRankingEntity(), nullptr);
    EXPECT_EQ(m_data.GetRankingEntity()->GetUniverse(), "international01");

    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    EXPECT_FALSE(m_data.GetRankingEntity()->IsChanged()) << "saved with the batch";
    CRankingEntity ranking;
    ASSERT_TRUE(RecordTest::LoadText(ranking, ServerCopy<CRankingEntity>("rankingEntity", MainDataID()), "o"));
    EXPECT_EQ(ranking.GetUniverse(), "international01");
    ASSERT_TRUE(Await(m_data.LoadGame(0)).Done());
    EXPECT_EQ(m_data.GetMainData()->GetGameWorld(), "international01");
    EXPECT_EQ(m_data.GetBlackBoard()->GetGameWorld(), "international01");
    CSharedProfileData profile;
    ASSERT_TRUE(RecordTest::LoadText(profile, ServerCopy<CSharedProfileData>("sharedProfile", MainDataID()), "o"));
    EXPECT_EQ(profile.GetGameWorld(), "international01");
}

TEST_P(CGameDataMgrGameTest, AChangeOfWorldIsAnsweredByItsMailStepWhateverTheNewWorldsOffersAnswer)
{
    if (!IsRest())
        GTEST_SKIP() << "offline the offers answer at once";
    StartNewGame("limbo");
    ASSERT_TRUE(Peer().AddRule(R"({"action":"status","status":500,"pathPrefix":"/v1/entities/offer","times":0})"));
    CLogCapture log;
    const CResultCapture change = Await(m_data.ChangeUniverse("international01"));
    EXPECT_TRUE(change.Done());
    EXPECT_EQ(m_data.GetMainData()->GetGameWorld(), "international01");
    ASSERT_TRUE(Peer().ClearRules());
}

TEST_P(CGameDataMgrGameTest, TheCommandsSaveThroughTheDataManager)
{
    CDataService service;
    service.bControllerStarted = true;
    StartNewGame("limbo");
    m_cmdMgr.Start();
    service.pCmdMgr = &m_cmdMgr;
    MakeWorld();
    auto fnRunCommand = [this](CKeloLatentResult* pResult)
    {
        CResultCapture capture;
        EXPECT_NE(pResult, nullptr);
        if (pResult == nullptr)
            return capture;
        capture.Listen(pResult);
        for (int i = 0; i < 400 && capture.nCalls == 0; ++i)
        {
            Frame();
            m_cmdMgr.Update();
        }
        return capture;
    };
    CGameCmdChangeUniverse::SCUInitInfo change;
    change.universe = CGameDataMgr::kDefaultGameWorld;
    EXPECT_TRUE(fnRunCommand(m_cmdMgr.AddCommand<CGameCmdChangeUniverse>(change)).Done());
    CGameCmdChangeNick::TInitInfo nick;
    nick.mode = CGameCommand::kModeSaveNow;
    nick.nick = "Captain";
    EXPECT_TRUE(fnRunCommand(m_cmdMgr.AddCommand<CGameCmdChangeNick>(nick)).Done());
    DeleteWorld();
    CMainData copy;
    ASSERT_TRUE(RecordTest::LoadText(copy, ServerCopy<CMainData>("mainData", MainDataID()), "other"));
    EXPECT_EQ(copy.GetNick(), "Captain");
    EXPECT_EQ(copy.GetGameWorld(), CGameDataMgr::kDefaultGameWorld);
    EXPECT_FALSE(service.saves.empty());
}

// A save whose server part never answers: the batch stalls on every try and the back end may give it one.
class CInterruptedSaveTest : public CGameDataMgrGameTest
{
};

TEST_P(CInterruptedSaveTest, LosesNothingAndTheNextRunLoadsTheLocalCopyAndBringsTheServerUpToDate)
{
    StartNewGame();
    m_data.GetMainData()->SetNick("Before", true);
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    const std::string strServerBefore = ServerCopy<CMainData>("mainData", MainDataID());
    Server()->SetSendTries(1);
    ASSERT_TRUE(Peer().AddRule(R"({"method":"PUT","path":"/v1/batch","action":"stall","seconds":1,"times":0})"));
    CSignalCount<CKeloServer*> lost(CKeloServer::ms_evConnectionLost);
    m_data.GetMainData()->SetNick("Interrupted", true);
    EXPECT_TRUE(Await(m_data.SaveGame(true)).Failed(-1)) << "the save ends, failed, once the batch is given up";
    EXPECT_EQ(lost.nFired, 1) << "the game service's connection-lost path takes over";
    EXPECT_EQ(LocalCopy(), m_data.GetLastSavedText());
    // The game service's retry; the server keeps its previous copy.
    ASSERT_TRUE(Peer().ClearRules());
    Server()->ClearConnectionLost();
    EXPECT_EQ(ServerCopy<CMainData>("mainData", MainDataID()), strServerBefore);

    // The next run finds the interrupted save on the device.
    m_data.Release();
    ASSERT_TRUE(m_data.Init());
    ASSERT_TRUE(Await(m_data.LoadGame(1)).Done());
    EXPECT_EQ(m_data.GetMainData()->GetNick(), "Interrupted");
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    CMainData copy;
    ASSERT_TRUE(RecordTest::LoadText(copy, ServerCopy<CMainData>("mainData", MainDataID()), "other"));
    EXPECT_EQ(copy.GetNick(), "Interrupted");
}

// Every entity of the server is outside input: one of another type or with a member that is no object fails its
// load with a logged line, never the framework's data exception, and the server's copy stays as it was. Only on an
// entity other users write (the blackboard, the league) is a stray "OBJTYPE" left out and the record read.
TEST_P(CGameDataMgrGameTest, AMalformedEntityFailsItsLoadWithoutTheDataException)
{
    UseShippedContent();
    StartNewGame();
    CLeagueData& league = StartLeague();
    const std::string strLeagueID = CreateLeagueEntity(league);
    // Per entity: the record that writes it (keeping the version a versioned back end expects) and the record
    // the malformed copy is read into.
    CSharedProfileData profiles[2];
    CSharedTeamData teams[2];
    CMPBlackBoardData boards[2];
    CLeagueData leagues[2];
    struct SEntity
    {
        const char* szType;
        std::string strID;
        CGameObjectData* pRecord;
        CGameObjectData* pRead;
        bool bOthersWrite;
    };
    const SEntity entities[] = {{"sharedProfile", MainDataID(), &profiles[0], &profiles[1], false},
                                {"sharedTeam", MainDataID(), &teams[0], &teams[1], false},
                                {"mpBlackBoard", MainDataID(), &boards[0], &boards[1], true},
                                {"LEAGUE", strLeagueID, &leagues[0], &leagues[1], true}};
    for (const SEntity& entity : entities)
    {
        CResultCapture sound;
        sound.Listen(m_data.RequestEntity(entity.szType, "other-user", entity.strID, entity.pRecord));
        ASSERT_TRUE(Run(sound) && sound.Done()) << entity.szType;
        for (bool bOtherType : {true, false})
        {
            const std::string strCase = std::string(entity.szType) + (bOtherType ? " of another type" : " non-object");
            // The record's text carries the version the last write gave it, as a versioned back end expects.
            PutEntity(entity.szType, entity.strID, entity.pRecord,
                      Malformed(RecordTest::SaveText(*entity.pRecord), bOtherType));
            CRaiseCapture raises;
            CLogCapture log;
            CResultCapture loaded;
            loaded.Listen(m_data.RequestEntity(entity.szType, "other-user", entity.strID, entity.pRead));
            ASSERT_TRUE(Run(loaded)) << strCase;
            EXPECT_TRUE(raises.Raises().empty()) << strCase;
            // A stray "OBJTYPE" on a record that stores none is left out where others write; a member the record
            // does not read may be skipped; anything it refuses fails the load with a line.
            const std::string strKey = entity.pRead->GetStorageKey();
            if (bOtherType && !entity.bOthersWrite)
            {
                EXPECT_TRUE(loaded.Failed(2)) << strCase << " error " << loaded.nError;
                EXPECT_TRUE(log.Contains("FATAL: Invalid type [-1] for data key[" + strKey + "], expected [7]"))
                    << strCase << testing::PrintToString(log.Lines());
            }
            else if (bOtherType)
            {
                EXPECT_TRUE(loaded.Done()) << strCase << " error " << loaded.nError;
                EXPECT_TRUE(log.Contains("WARN: CKeloStorageMgr::LoadEntity(): " + strKey +
                                         ": \"OBJTYPE\" on a record that stores no type: left out"))
                    << strCase << testing::PrintToString(log.Lines());
            }
            else if (!loaded.Done())
            {
                EXPECT_TRUE(loaded.Failed(2)) << strCase << " error " << loaded.nError;
                EXPECT_FALSE(log.Lines().empty()) << strCase;
            }
        }
    }
}

// The load's league step and the save's blackboard reload read entities every user may write: a malformed one
// takes the step's own way out without the framework's data exception. A stray "OBJTYPE" is left out and the
// record read; a league it refuses is left (state 0) and the load goes on; a reloaded board whose member is no text
// reads it empty and the sync writes the player's own again; the player's board keeps its user and world.
TEST_P(CGameDataMgrGameTest, AMalformedLeagueOrReloadedBlackBoardTakesTheStepsWayOut)
{
    UseShippedContent();
    StartNewGame();
    CLeagueData& started = StartLeague();
    const std::string strLeagueID = CreateLeagueEntity(started);
    // The writer of the entity: the player's own league record goes with each load.
    CLeagueData league;
    CResultCapture read;
    read.Listen(m_data.RequestEntity("LEAGUE", CGameDataMgr::kTransientUniverse, strLeagueID, &league));
    ASSERT_TRUE(Run(read) && read.Done());
    for (bool bOtherType : {true, false})
    {
        const char* szCase = bOtherType ? "another type" : "non-object member";
        PutEntity("LEAGUE", strLeagueID, &league, Malformed(RecordTest::SaveText(league), bOtherType));
        CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
        player.SetLeagueID(strLeagueID);
        player.SetLeagueState(2);
        ASSERT_TRUE(Await(m_data.SaveGame(true)).Done()) << szCase;
        CRaiseCapture raises;
        CLogCapture log;
        ASSERT_TRUE(Await(m_data.LoadGame(1)).Done()) << szCase;
        EXPECT_TRUE(raises.Raises().empty()) << szCase;
        EXPECT_TRUE(log.Contains(bOtherType
                                     ? "WARN: CKeloStorageMgr::LoadEntity(): LeagueData: \"OBJTYPE\" on a record "
                                       "that stores no type: left out"
                                     : "ERROR: CLeagueData::LoadFromSnapshot(): league refused: \"players\" holds an "
                                       "element of the wrong type"))
            << szCase << testing::PrintToString(log.Lines());
        EXPECT_EQ(m_data.GetWorldData()->GetPlayerData()->GetLeagueID(), bOtherType ? strLeagueID : "") << szCase;
        if (bOtherType)
        {
            EXPECT_NE(m_data.GetWorldData()->GetPlayerData()->GetLeagueState(), 0) << szCase;
        }
        else
        {
            EXPECT_EQ(m_data.GetWorldData()->GetPlayerData()->GetLeagueState(), 0) << szCase;
        }
    }
    // The offline back end keeps no versions: its first write is accepted and nothing is reloaded.
    if (!IsRest())
        return;
    for (bool bOtherType : {true, false})
    {
        const char* szCase = bOtherType ? "another type" : "non-object member";
        // The writer holds the version the last save left.
        CMPBlackBoardData other;
        ASSERT_TRUE(RecordTest::LoadText(other, ServerCopy<CMPBlackBoardData>("mpBlackBoard", MainDataID()), "o"));
        PutEntity("mpBlackBoard", MainDataID(), &other, Malformed(RecordTest::SaveText(other), bOtherType));
        m_data.GetBlackBoard()->MarkDirty();
        CRaiseCapture raises;
        CLogCapture log;
        const CResultCapture saved = Await(m_data.SaveGame(true));
        EXPECT_TRUE(saved.Done()) << szCase;
        EXPECT_TRUE(raises.Raises().empty()) << szCase;
        if (bOtherType)
        {
            EXPECT_TRUE(log.Contains("WARN: CKeloStorageMgr::LoadEntity(): MP_BLACKBOARD: \"OBJTYPE\" on a record "
                                     "that stores no type: left out"));
        }
        EXPECT_EQ(m_data.GetBlackBoard()->GetUserId(), User()) << szCase;
        EXPECT_EQ(m_data.GetBlackBoard()->GetGameWorld(), CGameDataMgr::kDefaultGameWorld) << szCase;
    }
}

INSTANTIATE_TEST_SUITE_P(Rest, CInterruptedSaveTest, testing::Values(EBackEnd::kRest), BackEndName);

INSTANTIATE_TEST_SUITE_P(BackEnds, CGameDataMgrGameTest, testing::Values(EBackEnd::kOffline, EBackEnd::kRest),
                         BackEndName);
} // namespace
