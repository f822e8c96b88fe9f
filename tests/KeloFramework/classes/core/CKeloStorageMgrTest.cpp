/*
 * Checks the storage manager between an object and a server. A test sets the scripted server's
 * reply, asks the manager to create, save, load or query, attaches a capture to the returned
 * result and then updates the server until the answer arrives. The server keeps the requests as
 * text, and CTestRecord keeps what was loaded into it and which versions it was given, so both
 * sides can be compared. Later tests cover requests that are cut off by Release(), Reset() or the
 * manager's destruction, and a round trip through the offline server.
 */
#include "KeloFramework/classes/core/CKeloStorageMgr.h"

#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/classes/core/IStorableObject.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/RaiseCapture.h"
#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/KeloFramework/classes/server/ScriptedServer.h"
#include "tests/support/TestSupport.h"

namespace
{
using KeloServer::CKeloServer;

// Given to Init() and sent with each stored object as "VERSION_DATA". A loaded item with a lower
// number, such as 19, goes through the data fix first.
const int kDataVersion = 21;
// Sent as "OBJTYPE", compared when an item is loaded, and the key under which the data fix is
// registered.
const int kRecordType = 42;

// A record stored as an entity of its own.
class CTestRecord : public IStorableObject
{
public:
    std::string strName = "a";
    bool bWritesVersion = true;
    bool bSaveFails = false;
    const char* szKey = "testRecord";
    int nObjType = kRecordType;
    std::string strLoadedName;
    std::string strLoadedOwner;
    // One entry for each SetVersion() call, so an empty list means that the manager left the
    // object's version alone.
    std::vector<int> versions;

    int GetObjType() const override { return nObjType; }
    const char* GetStorageKey() const override { return szKey; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override
    {
        if (bSaveFails)
            return false;
        handler.SaveProperty("name", strName.c_str());
        // A save sends this "version" along, while a creation leaves it out of the item.
        if (bWritesVersion)
            handler.SaveProperty("version", 5);
        return true;
    }
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override
    {
        // The name goes into a field of its own and not back into strName, so a test can tell a
        // loaded name from the one the record started with.
        return handler.LoadProperty("name", strLoadedName, "");
    }
    bool LoadFromSnapshot(const std::string& strOwner, CDataSnapshot::CObjectItemHandler& handler) override
    {
        // Noted only in this overload, so an owner in the record shows that the manager passed it
        // on with the load.
        strLoadedOwner = strOwner;
        return LoadFromSnapshot(handler);
    }
    void SetVersion(int nVersion) override { versions.push_back(nVersion); }
};

// The data fix of the record type: counts its calls and succeeds as told.
class CTestFix
{
public:
    bool bSucceeds = true;
    std::vector<int> versions;
    bool Fix(int nVersion, CDataSnapshot::CObjectItemHandler&)
    {
        // Noted before the outcome is returned, so a fix that refuses is seen to have been called
        // as well.
        versions.push_back(nVersion);
        return bSucceeds;
    }
};

class CKeloStorageMgrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto pServer = std::make_unique<CScriptedServer>();
        // Startup() takes over the server below, so the plain pointer is taken first. It is valid
        // until TearDown() shuts the server down.
        m_pServer = pServer.get();
        // Requests for a type that is not registered fail without reaching the server's store, so
        // this has to come before a test's first request.
        m_pServer->RegisterEntityType("mainData", false, false);
        ASSERT_TRUE(CKeloServer::Startup(std::move(pServer), CKeloServer::SStartupInfo{}));
        CKeloStorageMgr::SInitInfo info;
        info.dataVersion = kDataVersion;
        ASSERT_TRUE(m_mgr.Init(info));
    }
    void TearDown() override
    {
        // The manager is released while the server still exists. The data fixes are cleared last
        // because their delegates point to CTestFix objects local to a test, which are gone by
        // now.
        m_mgr.Release();
        CKeloServer::Shutdown();
        CDataSnapshot::ClearDataFixes();
    }
    // Requests are answered while the server is updated. The tests give a single request two
    // updates and a group of them more, such as 12 for three.
    void Frames(int nFrames)
    {
        for (int i = 0; i < nFrames; ++i)
            m_pServer->Update();
    }

    CScriptedServer* m_pServer = nullptr;
    CKeloStorageMgr m_mgr;
    CTestRecord m_record;
};

// The id and the version of a creation's answer.
class CCreationCapture : public TValueCapture<std::string>
{
public:
    // Neither a real version nor the -1 reported for a reply without one, so -2 means that no
    // answer was captured.
    int nVersion = -2;

protected:
    void OnComplete(CKeloLatentResult* pResult) override
    {
        TValueCapture<std::string>::OnComplete(pResult);
        // The cast is unchecked, so this capture may only listen to results of CreateEntity(). The
        // version is read here, during the call, while the result is at hand.
        nVersion = static_cast<CCreatedEntityResult*>(pResult)->GetVersion();
    }
};

TEST_F(CKeloStorageMgrTest, CreateSendsTheItemWithoutVersionAndGivesTheNewIdAndItsVersion)
{
    m_pServer->strStoreReply = "{\"id\":\"n7\"}";
    CCreationCapture created;
    created.Listen(m_mgr.CreateEntity("mainData", &m_record, nullptr));
    EXPECT_EQ(m_mgr.GetPendingCount(), 1u);
    Frames(2);
    // The record wrote "version":5, but the creation sends it without that, followed by the
    // manager's data version and the object's type.
    EXPECT_EQ(m_pServer->calls, std::vector<std::string>{"CreateEntity mainData {\"name\":\"a\",\"VERSION_DATA\":21,"
                                                         "\"OBJTYPE\":42}"});
    EXPECT_TRUE(created.Done());
    EXPECT_EQ(created.value, "n7");
    EXPECT_EQ(created.nVersion, -1);
    EXPECT_EQ(m_mgr.GetPendingCount(), 0u);

    // A versioned back end names the new entity's version; the creator decides what to do with it.
    m_pServer->strStoreReply = "{\"id\":\"n8\",\"version\":1}";
    CCreationCapture versioned;
    versioned.Listen(m_mgr.CreateEntity("mainData", &m_record, nullptr));
    Frames(2);
    EXPECT_TRUE(versioned.Done());
    EXPECT_EQ(versioned.value, "n8");
    EXPECT_EQ(versioned.nVersion, 1);
    // The version 1 is found in the result only; the manager does not call SetVersion() on the
    // created object.
    EXPECT_TRUE(m_record.versions.empty());
}

// One save: the text to send, the server's scripted outcome and reply, the request the server must
// receive, and the versions the object must be given.
struct SSaveCase
{
    const char* szName;
    const char* szText; // null: the object's item
    bool bOk;
    const char* szReply;
    const char* szSent;
    std::vector<int> versions;
    int nError;
};

// "GivenText" is sent exactly as given, without "VERSION_DATA" or "OBJTYPE", yet the object still
// takes the replied 8. In "Conflict" the reply names version 9, but the save failed with 409, so
// the object's version is left alone.
const SSaveCase kSaveCases[] = {
    {"ReplyWithVersion",
     nullptr,
     true,
     "{\"version\":7}",
     "ChangeEntity mainData e1 {\"name\":\"a\",\"version\":5,\"VERSION_DATA\":21,\"OBJTYPE\":42}",
     {7},
     0},
    {"ReplyWithoutVersion",
     nullptr,
     true,
     "{}",
     "ChangeEntity mainData e1 {\"name\":\"a\",\"version\":5,\"VERSION_DATA\":21,\"OBJTYPE\":42}",
     {},
     0},
    {"GivenText", "{\"x\":1}", true, "{\"version\":8}", "ChangeEntity mainData e1 {\"x\":1}", {8}, 0},
    {"Conflict",
     nullptr,
     false,
     "{\"version\":9}",
     "ChangeEntity mainData e1 {\"name\":\"a\",\"version\":5,\"VERSION_DATA\":21,\"OBJTYPE\":42}",
     {},
     409},
};

class CKeloStorageMgrSaveTest : public CKeloStorageMgrTest, public testing::WithParamInterface<SSaveCase>
{
};

TEST_P(CKeloStorageMgrSaveTest, SendsTheTextAndTakesTheRepliedVersion)
{
    const SSaveCase& c = GetParam();
    m_pServer->bStoreOk = c.bOk;
    m_pServer->nStoreError = c.nError;
    m_pServer->strStoreReply = c.szReply;
    CResultCapture saved;
    saved.Listen(m_mgr.SaveEntity("mainData", "e1", &m_record, c.szText));
    Frames(2);
    EXPECT_EQ(m_pServer->calls, std::vector<std::string>{c.szSent});
    EXPECT_EQ(m_record.versions, c.versions);
    if (c.bOk)
        EXPECT_TRUE(saved.Done());
    else
        EXPECT_TRUE(saved.Failed(c.nError));
}

INSTANTIATE_TEST_SUITE_P(Replies, CKeloStorageMgrSaveTest, testing::ValuesIn(kSaveCases),
                         [](const testing::TestParamInfo<SSaveCase>& info) { return info.param.szName; });

TEST_F(CKeloStorageMgrTest, AnUnregisteredTypeFailsWithErrorZero)
{
    TValueCapture<std::string> created;
    created.Listen(m_mgr.CreateEntity("nope", &m_record, nullptr));
    Frames(2);
    // The error is 0 although the request failed, so the state and not the error tells the
    // outcome.
    EXPECT_TRUE(created.Failed(0));
    EXPECT_TRUE(m_pServer->calls.empty());
    EXPECT_EQ(m_mgr.GetPendingCount(), 0u);
}

struct SUnstorableCase
{
    const char* szName;
    // Issues the request, after spoiling the record where the row needs it. The base result type
    // lets creations, saves and loads share one table.
    std::function<CKeloLatentResult*(CKeloStorageMgr&, CTestRecord&)> issue;
    const char* szLog;
};

const SUnstorableCase kUnstorableCases[] = {
    {"CreateRefusedBySave",
     [](CKeloStorageMgr& m, CTestRecord& r)
     {
         r.bSaveFails = true;
         return m.CreateEntity("mainData", &r, nullptr);
     },
     "ERROR: CKeloStorageMgr::CreateEntity(): the object cannot be stored"},
    {"CreateWithoutKey",
     [](CKeloStorageMgr& m, CTestRecord& r)
     {
         r.szKey = nullptr;
         return m.CreateEntity("mainData", &r, nullptr);
     },
     "ERROR: CKeloStorageMgr::CreateEntity(): the object cannot be stored"},
    {"SaveRefusedBySave",
     [](CKeloStorageMgr& m, CTestRecord& r)
     {
         r.bSaveFails = true;
         return m.SaveEntity("mainData", "e1", &r);
     },
     "ERROR: CKeloStorageMgr::SaveEntity(): the object cannot be stored"},
    {"SaveWithoutObject", [](CKeloStorageMgr& m, CTestRecord&) { return m.SaveEntity("mainData", "e1", nullptr); },
     "ERROR: CKeloStorageMgr::SaveEntity(): the object cannot be stored"},
    {"LoadWithoutKey",
     [](CKeloStorageMgr& m, CTestRecord& r)
     {
         r.szKey = nullptr;
         return m.LoadEntity("mainData", "", "e1", &r);
     },
     "ERROR: CKeloStorageMgr::LoadEntity(): the object has no storage key"},
};

class CKeloStorageMgrUnstorableTest : public CKeloStorageMgrTest, public testing::WithParamInterface<SUnstorableCase>
{
};

TEST_P(CKeloStorageMgrUnstorableTest, FailsWithMinusOneOnTheNextUpdateWithoutARequest)
{
    CLogCapture log;
    CResultCapture result;
    result.Listen(GetParam().issue(m_mgr, m_record));
    // The reason is logged during the call itself, while the result fails only with the next
    // update.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{GetParam().szLog});
    EXPECT_EQ(result.nCalls, 0); // the caller could still attach its listener
    m_pServer->Update();
    EXPECT_TRUE(result.Failed(-1));
    // The server was not asked, so -1 comes from the manager and not from a reply.
    EXPECT_TRUE(m_pServer->calls.empty());
    EXPECT_EQ(m_mgr.GetPendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Objects, CKeloStorageMgrUnstorableTest, testing::ValuesIn(kUnstorableCases),
                         [](const testing::TestParamInfo<SUnstorableCase>& info) { return info.param.szName; });

// --- Loads ---

struct SLoadCase
{
    const char* szName;
    bool bServerOk;
    const char* szReply;
    bool bFixSucceeds;
    // The versions the data fix must be called with; empty means that it must not be called.
    std::vector<int> fixedVersions;
    int nState;
    int nError;
    const char* szLoadedName;
};

// An item of version 21 is current and skips the fix, while one of version 19 is passed to it and
// loads only if it succeeds. A refused fix, another type and a text that is not JSON all end in
// error 2. When the server itself fails, its own error, 404, is passed on.
const SLoadCase kLoadCases[] = {
    {"Current",
     true,
     "{\"name\":\"b\",\"VERSION_DATA\":21,\"OBJTYPE\":42}",
     true,
     {},
     CKeloLatentObject::STATE_DONE,
     0,
     "b"},
    {"OldFixed",
     true,
     "{\"name\":\"c\",\"VERSION_DATA\":19,\"OBJTYPE\":42}",
     true,
     {19},
     CKeloLatentObject::STATE_DONE,
     0,
     "c"},
    {"OldNotFixed",
     true,
     "{\"name\":\"c\",\"VERSION_DATA\":19,\"OBJTYPE\":42}",
     false,
     {19},
     CKeloLatentObject::STATE_FAILED,
     2,
     ""},
    {"OtherType",
     true,
     "{\"name\":\"d\",\"VERSION_DATA\":21,\"OBJTYPE\":7}",
     true,
     {},
     CKeloLatentObject::STATE_FAILED,
     2,
     ""},
    {"NotJSON", true, "<html>", true, {}, CKeloLatentObject::STATE_FAILED, 2, ""},
    {"NotFound", false, "", true, {}, CKeloLatentObject::STATE_FAILED, 404, ""},
};

class CKeloStorageMgrLoadTest : public CKeloStorageMgrTest, public testing::WithParamInterface<SLoadCase>
{
};

TEST_P(CKeloStorageMgrLoadTest, LoadsTheReplyIntoTheObjectThroughTheDataFix)
{
    const SLoadCase& c = GetParam();
    CLogCapture log;
    CRaiseCapture raises;
    CTestFix fix;
    fix.bSucceeds = c.bFixSucceeds;
    // The delegate points to the local fix, so the fix has to live until the frames below have
    // run.
    CDataSnapshot::RegisterDataFix(kRecordType, CDataSnapshot::DataFixDelegate(&fix, &CTestFix::Fix));
    m_pServer->bStoreOk = c.bServerOk;
    // Set for all rows, but it shows up only in the one where the server fails; a good reply must
    // end with error 0 or 2.
    m_pServer->nStoreError = 404;
    m_pServer->strStoreReply = c.szReply;
    TValueCapture<IStorableObject*> loaded;
    loaded.Listen(m_mgr.LoadEntity("mainData", "universe-1", "e1", &m_record));
    Frames(2);
    EXPECT_EQ(loaded.nCalls, 1);
    EXPECT_EQ(loaded.nState, c.nState);
    EXPECT_EQ(loaded.nError, c.nError);
    // The result names the object after a failure too, so a listener can tell which load went
    // wrong.
    EXPECT_EQ(loaded.value, &m_record);
    EXPECT_EQ(fix.versions, c.fixedVersions);
    EXPECT_EQ(m_record.strLoadedName, c.szLoadedName);
    // The owner must stay empty after a failure: the record is not asked to load an item that was
    // refused.
    EXPECT_EQ(m_record.strLoadedOwner, c.nState == CKeloLatentObject::STATE_DONE ? "universe-1" : "");
}

INSTANTIATE_TEST_SUITE_P(Replies, CKeloStorageMgrLoadTest, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<SLoadCase>& info) { return info.param.szName; });

// A reply the fix refuses or of another type fails the load with 2 either way; only a strict load raises the
// framework's data exception, a lenient one logs.
TEST_F(CKeloStorageMgrTest, ALenientLoadRefusesABadReplyWithoutRaising)
{
    CTestFix fix;
    fix.bSucceeds = false;
    CDataSnapshot::RegisterDataFix(kRecordType, CDataSnapshot::DataFixDelegate(&fix, &CTestFix::Fix));
    // The first reply is old and refused by the fix; the second is current but has type 7 instead
    // of 42.
    for (const char* szReply :
         {"{\"name\":\"c\",\"VERSION_DATA\":19,\"OBJTYPE\":42}", "{\"name\":\"d\",\"VERSION_DATA\":21,\"OBJTYPE\":7}"})
        for (CKeloStorageMgr::ELoad load : {CKeloStorageMgr::ELoad::kStrict, CKeloStorageMgr::ELoad::kLenient})
        {
            const bool bLenient = load == CKeloStorageMgr::ELoad::kLenient;
            m_pServer->strStoreReply = szReply;
            // The captures and the record are new in each round, so a raise or a loaded name
            // cannot carry over from the round before.
            CLogCapture log;
            CRaiseCapture raises;
            CTestRecord record;
            TValueCapture<IStorableObject*> loaded;
            loaded.Listen(m_mgr.LoadEntity("mainData", "universe-1", "e1", &record, load));
            Frames(2);
            EXPECT_TRUE(loaded.Failed(2)) << szReply << " lenient " << bLenient;
            // No raise is expected exactly when the load is lenient; the error is 2 in both cases.
            EXPECT_EQ(raises.Raises().empty(), bLenient) << szReply << " lenient " << bLenient;
            EXPECT_EQ(record.strLoadedName, "") << szReply;
        }
}

// The envelope of an entity other users write is not trusted: a "VERSION_DATA" or "OBJTYPE" that is no number, and an
// "OBJTYPE" on a record that stores none, are left out and the record read. Any other lenient load keeps the
// envelope, so a record of another type stays refused; a number type on a typed record is checked either way.
struct SEnvelopeCase
{
    const char* szName;
    const char* szReply;
    // With -1 the record stores no type, so an "OBJTYPE" in its reply is a stray one.
    int nObjType;
    CKeloStorageMgr::ELoad load;
    bool bLoaded;
    // A line that must be among the logged ones; others may be there too.
    const char* szLine;
};

// Rows with the same reply differ in the kind of load. "NaN" as the version fails a plain lenient
// load, but is left out and the name "b" read when others write the entity. A typed record gains
// nothing from this: the number 7 is kept and does not match 42, and once "x" is left out the item
// has no type at all, so both loads still fail.
const SEnvelopeCase kEnvelopeCases[] = {
    {"VersionNotANumber", R"({"name":"b","VERSION_DATA":"NaN"})", -1, CKeloStorageMgr::ELoad::kLenient, false,
     "ERROR: CDataSnapshot::SetStorageItem(): VERSION_DATA is not a number: key [testRecord]"},
    {"VersionNotANumberOthersWrite", R"({"name":"b","VERSION_DATA":"NaN"})", -1,
     CKeloStorageMgr::ELoad::kLenientOthersWrite, true,
     "WARN: CKeloStorageMgr::LoadEntity(): testRecord: \"VERSION_DATA\" is no number: left out"},
    {"StrayType", R"({"name":"b","VERSION_DATA":21,"OBJTYPE":7})", -1, CKeloStorageMgr::ELoad::kLenient, false,
     "FATAL: Invalid type [-1] for data key[testRecord], expected [7]"},
    {"StrayTypeOthersWrite", R"({"name":"b","VERSION_DATA":21,"OBJTYPE":7})", -1,
     CKeloStorageMgr::ELoad::kLenientOthersWrite, true,
     "WARN: CKeloStorageMgr::LoadEntity(): testRecord: \"OBJTYPE\" on a record that stores no type: left out"},
    {"AnotherTypeOthersWrite", R"({"name":"b","VERSION_DATA":21,"OBJTYPE":7})", kRecordType,
     CKeloStorageMgr::ELoad::kLenientOthersWrite, false,
     "FATAL: Invalid type [42] for data key[testRecord], expected [7]"},
    {"TypeNotANumber", R"({"name":"b","VERSION_DATA":21,"OBJTYPE":"x"})", kRecordType, CKeloStorageMgr::ELoad::kLenient,
     false, "ERROR: CDataSnapshot::SetStorageItem(): OBJTYPE is not a number: key [testRecord]"},
    {"TypeNotANumberOthersWrite", R"({"name":"b","VERSION_DATA":21,"OBJTYPE":"x"})", kRecordType,
     CKeloStorageMgr::ELoad::kLenientOthersWrite, false,
     "WARN: CKeloStorageMgr::LoadEntity(): testRecord: \"OBJTYPE\" is no number: left out"},
};

class CKeloStorageMgrEnvelopeTest : public CKeloStorageMgrTest, public testing::WithParamInterface<SEnvelopeCase>
{
};

TEST_P(CKeloStorageMgrEnvelopeTest, OnlyALoadOfWhatOthersWriteLeavesOutAnEnvelopeItCannotUse)
{
    const SEnvelopeCase& c = GetParam();
    m_pServer->strStoreReply = c.szReply;
    CLogCapture log;
    CRaiseCapture raises;
    CTestRecord record;
    record.nObjType = c.nObjType;
    TValueCapture<IStorableObject*> loaded;
    loaded.Listen(m_mgr.LoadEntity("mainData", "universe-1", "e1", &record, c.load));
    Frames(2);
    EXPECT_TRUE(c.bLoaded ? loaded.Done() : loaded.Failed(2)) << loaded.nError;
    // Neither kind of lenient load raises, whether the record was read or refused.
    EXPECT_TRUE(raises.Raises().empty());
    EXPECT_TRUE(log.Contains(c.szLine)) << testing::PrintToString(log.Lines());
    EXPECT_EQ(record.strLoadedName, c.bLoaded ? "b" : "");
}

INSTANTIATE_TEST_SUITE_P(Envelopes, CKeloStorageMgrEnvelopeTest, testing::ValuesIn(kEnvelopeCases),
                         [](const testing::TestParamInfo<SEnvelopeCase>& info) { return info.param.szName; });

TEST_F(CKeloStorageMgrTest, AnObjectForgottenWhileItsRequestsArePendingIsNotTouchedByTheAnswers)
{
    // One reply serves all three requests: the load would take the name and the type, the saves
    // take version 9.
    m_pServer->strStoreReply = "{\"name\":\"b\",\"version\":9,\"VERSION_DATA\":21,\"OBJTYPE\":42}";
    auto pLoaded = std::make_unique<CTestRecord>();
    auto pSaved = std::make_unique<CTestRecord>();
    CTestRecord kept;
    TValueCapture<IStorableObject*> loaded;
    loaded.Listen(m_mgr.LoadEntity("mainData", "", "e1", pLoaded.get()));
    CResultCapture saved;
    saved.Listen(m_mgr.SaveEntity("mainData", "e2", pSaved.get()));
    CResultCapture keptSave;
    keptSave.Listen(m_mgr.SaveEntity("mainData", "e3", &kept));
    // An object must be forgotten before it is destroyed, because the pending requests still refer
    // to it.
    m_mgr.ForgetObject(pLoaded.get());
    m_mgr.ForgetObject(pSaved.get());
    pLoaded.reset();
    pSaved.reset();
    Frames(12);
    // With no object left to fill, the load fails and hands out null. The save of the other
    // forgotten object still succeeds, since its text needs the object no longer, and the kept
    // object gets its version as usual.
    EXPECT_TRUE(loaded.Failed(-1));
    EXPECT_EQ(loaded.value, nullptr);
    EXPECT_TRUE(saved.Done());
    EXPECT_TRUE(keptSave.Done());
    EXPECT_EQ(kept.versions, std::vector<int>{9});
}

TEST_F(CKeloStorageMgrTest, EachTableNumbersItsOwnRequests)
{
    m_pServer->strStoreReply = "{\"name\":\"b\",\"OBJTYPE\":42}";
    m_mgr.LoadEntity("mainData", "", "e1", &m_record);
    m_mgr.SaveEntity("mainData", "e1", &m_record);
    m_mgr.LoadEntity("mainData", "", "e2", &m_record);
    m_mgr.FindEntities("mainData", "{}", -1, -1, "", "");
    m_mgr.GetFile("http://files/a");
    Frames(10);
    // In order of the calls, the loads get 0 and 1 around the save's own 0, then the query gets 0
    // and the file request 1. Loads and saves thus count separately, while queries and file
    // requests share one count.
    EXPECT_EQ(m_pServer->tags, (std::vector<int>{0, 0, 1, 0, 1}));
}

TEST_F(CKeloStorageMgrTest, QueriesCountsAndPermissionsCompleteWithTheirReplies)
{
    TValueCapture<std::string> found;
    TValueCapture<int> count;
    CResultCapture permissions;
    // Each request takes its own part of the same reply: the query the whole text, the count the
    // 3, and the permissions the version 9 for the object.
    m_pServer->strStoreReply = "{\"count\":3,\"version\":9}";
    found.Listen(m_mgr.FindEntities("mainData", "{\"q\":1}", 0, 10, "score", "ASC"));
    count.Listen(m_mgr.CountEntities("mainData", "{}"));
    permissions.Listen(m_mgr.SetEntityPermissions("mainData", "e1", &m_record, nullptr, nullptr));
    Frames(6);
    EXPECT_TRUE(found.Done());
    EXPECT_EQ(found.value, "{\"count\":3,\"version\":9}");
    EXPECT_TRUE(count.Done());
    EXPECT_EQ(count.value, 3);
    EXPECT_TRUE(permissions.Done());
    EXPECT_EQ(m_record.versions, std::vector<int>{9});
    EXPECT_EQ(m_pServer->calls[0], "FindEntities mainData {\"q\":1} 0 10 score ASC");
}

TEST_F(CKeloStorageMgrTest, DeleteHandsOutTheServersOwnResult)
{
    CResultCapture deleted;
    deleted.Listen(m_mgr.DeleteEntity("mainData", "e1", nullptr));
    // The manager has no entry of its own for a deletion, so the count is zero even before the
    // server has answered.
    EXPECT_EQ(m_mgr.GetPendingCount(), 0u);
    Frames(2);
    EXPECT_TRUE(deleted.Done());
}

// --- Release, reset and late answers ---

TEST_F(CKeloStorageMgrTest, ReleaseFailsEveryPendingRequestEvenWithNobodyLoggedIn)
{
    // The requests stay open after the update below, until AnswerStore() is called.
    m_pServer->bAnswerAtOnce = false;
    TValueCapture<IStorableObject*> load;
    CResultCapture save;
    TValueCapture<int> count;
    load.Listen(m_mgr.LoadEntity("mainData", "", "e1", &m_record));
    save.Listen(m_mgr.SaveEntity("mainData", "e1", &m_record));
    count.Listen(m_mgr.CountEntities("mainData", "{}"));
    m_pServer->Update();
    // Returns false here, with nobody logged in, but the pending results have already failed with
    // -1 when the call returns; no further update is needed.
    EXPECT_FALSE(m_mgr.Release());
    EXPECT_TRUE(load.Failed(-1));
    EXPECT_EQ(load.value, &m_record);
    EXPECT_TRUE(save.Failed(-1));
    EXPECT_TRUE(count.Failed(-1));
    EXPECT_EQ(m_mgr.GetPendingCount(), 0u);
    EXPECT_FALSE(m_mgr.IsOk());

    // The server's answer finds nothing left to complete.
    m_pServer->AnswerStore(true, "{\"name\":\"late\",\"VERSION_DATA\":21,\"OBJTYPE\":42}", 200);
    Frames(8);
    // The late answer must neither call the listener a second time nor load "late" into the
    // record.
    EXPECT_EQ(load.nCalls, 1);
    EXPECT_EQ(m_record.strLoadedName, "");
}

TEST_F(CKeloStorageMgrTest, ResetFailsEveryPendingRequestAndLogsOut)
{
    TEventListener<bool> logoutListener;
    struct SLogout
    {
        int nFired = 0;
        // Starts as true, so the false checked below can only come from the event.
        bool bValue = true;
        void On(bool b)
        {
            ++nFired;
            bValue = b;
        }
    } logout;
    logoutListener.Connect(CKeloServer::ms_evLogout, &logout, &SLogout::On);
    m_pServer->SetLoggedIn(true);
    m_pServer->bAnswerAtOnce = false;
    TValueCapture<std::string> created;
    created.Listen(m_mgr.CreateEntity("mainData", &m_record, nullptr));
    m_mgr.Reset();
    // The creation has failed inside Reset(), without an update. Unlike after Release(), the
    // manager stays initialized and can take new requests.
    EXPECT_TRUE(created.Failed(-1));
    EXPECT_EQ(m_mgr.GetPendingCount(), 0u);
    EXPECT_FALSE(m_pServer->IsLoggedIn());
    EXPECT_EQ(logout.nFired, 1);
    EXPECT_FALSE(logout.bValue);
    EXPECT_TRUE(m_mgr.IsOk()); // still usable
}

TEST_F(CKeloStorageMgrTest, AManagerDestroyedBeforeTheAnswerIsNotCalled)
{
    m_pServer->bAnswerAtOnce = false;
    // A manager of its own, because the fixture's one lives until after the test and could not be
    // destroyed in the middle of it.
    auto pMgr = std::make_unique<CKeloStorageMgr>();
    ASSERT_TRUE(pMgr->Init({kDataVersion}));
    CResultCapture save;
    save.Listen(pMgr->SaveEntity("mainData", "e1", &m_record));
    m_pServer->Update();
    pMgr.reset();
    // Destroying the manager completes its open requests with -1, so a listener is not left
    // waiting.
    EXPECT_TRUE(save.Failed(-1));
    m_pServer->AnswerStore(true, "{\"version\":3}", 200);
    Frames(2);
    // The answer arrives when the manager is gone, so nothing may pass its version 3 on to the
    // record.
    EXPECT_TRUE(m_record.versions.empty());
}

// --- Through the offline back end ---

TEST(CKeloStorageMgrOfflineTest, AnObjectCreatedAndSavedLoadsBackAfterARestart)
{
    // Done once, before the loop, so that the second pass finds what the first one stored.
    TestSupport::ResetUserDataHome();
    CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
    CKeloSecretDigest::SetIterations(3);
    std::string strID;
    // The second pass plays the restart: defaults, server and manager are built anew, and besides
    // the stored data only strID is carried over.
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        // The server gets just a plain pointer to the defaults. They are declared outside its
        // lifetime: Shutdown() at the end of the pass runs before they are destroyed.
        auto pDefaults = CKeloUserDefaults_linux::Create();
        CKeloServer::SStartupInfo info;
        ASSERT_TRUE(CKeloServer::Startup(info));
        CKeloServer* pServer = CKeloServer::GetInstance();
        // The cast is unchecked and relies on Startup() creating the offline server when it is
        // given none.
        static_cast<KeloServer::CKeloServerDummy*>(pServer)->SetUserDefaults(pDefaults.get());
        pServer->RegisterEntityType("mainData", false, false);
        CKeloStorageMgr mgr;
        ASSERT_TRUE(mgr.Init({kDataVersion}));
        const CKeloServer::SLoginCredentials credentials{"internal", "device", "token"};
        // The user is created in the first pass only; the second logs in with the same credentials
        // and so has to find the stored user.
        if (nRun == 0)
            pServer->CreateUser(credentials);
        pServer->Login(credentials);
        CTestRecord record;
        record.strName = "saved";
        TValueCapture<std::string> created;
        TValueCapture<IStorableObject*> loaded;
        if (nRun == 0)
            created.Listen(mgr.CreateEntity("mainData", &record, nullptr));
        else
            loaded.Listen(mgr.LoadEntity("mainData", "", strID.c_str(), &record));
        // These updates have to cover the login as well as the creation or the load.
        for (int i = 0; i < 12; ++i)
            pServer->Update();
        if (nRun == 0)
        {
            ASSERT_TRUE(created.Done());
            strID = created.value;
            EXPECT_EQ(strID, "8002");
        }
        else
        {
            EXPECT_TRUE(loaded.Done());
            // The record is new in this pass and strLoadedName starts empty, so "saved" can only
            // come from the stored entity.
            EXPECT_EQ(record.strLoadedName, "saved");
        }
        // The same order as in TearDown(): the manager first, while its server still exists.
        mgr.Release();
        CKeloServer::Shutdown();
    }
    // The iteration count and the bundle directory are shared by the whole program, so both are
    // put back for the tests that follow.
    CKeloSecretDigest::SetIterations(CKeloSecretDigest::kDefaultIterations);
    CKeloPlatformPaths::SetBundleDir({});
}
} // namespace
