#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/IStorableObject.h"

#include <cjson/cJSON.h>

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"

namespace
{
// A small record kept as a server entity; it carries the entity's version when it has one.
class CTestRecord : public IStorableObject
{
public:
    std::string m_strText;
    int m_nScore = 0;
    int m_nVersion = 0;

    const char* GetStorageKey() const override { return "testRecord"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override
    {
        handler.SaveProperty("text", m_strText.c_str());
        handler.SaveProperty("score", m_nScore);
        if (m_nVersion > 0)
            handler.SaveProperty("version", m_nVersion);
        return true;
    }
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override
    {
        handler.LoadProperty("text", m_strText, "");
        handler.LoadProperty("score", m_nScore, 0);
        handler.LoadProperty("version", m_nVersion, 0);
        return true;
    }
    using IStorableObject::LoadFromSnapshot;
    void SetVersion(int nVersion) override { m_nVersion = nVersion; }
};

class CKeloServerBrevStorageTest : public CBrevServerTest
{
protected:
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        CKeloStorageMgr::SInitInfo info;
        info.dataVersion = 21;
        ASSERT_TRUE(m_storage.Init(info));
        LogIn();
    }
    void TearDown() override
    {
        m_storage.Release();
        CBrevServerTest::TearDown();
    }

    std::string Create(const char* szType, CTestRecord& record)
    {
        TValueCapture<std::string> created;
        created.Listen(m_storage.CreateEntity(szType, &record, nullptr));
        EXPECT_TRUE(Await(created) && created.Done());
        return created.value;
    }
    // The load's outcome: done or the error it failed with.
    int Load(const char* szType, const std::string& strID, CTestRecord& record)
    {
        CResultCapture loaded;
        loaded.Listen(m_storage.LoadEntity(szType, "", strID.c_str(), &record));
        EXPECT_TRUE(Await(loaded));
        return loaded.Done() ? 0 : loaded.nError;
    }
    int Save(const char* szType, const std::string& strID, CTestRecord& record)
    {
        CResultCapture saved;
        saved.Listen(m_storage.SaveEntity(szType, strID.c_str(), &record));
        EXPECT_TRUE(Await(saved));
        return saved.Done() ? 0 : saved.nError;
    }

    CKeloStorageMgr m_storage;
};

TEST_F(CKeloServerBrevStorageTest, ARecordIsCreatedSavedAndLoadedBack)
{
    CTestRecord record;
    record.m_strText = "first \"quoted\" text";
    record.m_nScore = 7;
    const std::string strID = Create("mainData", record);
    ASSERT_FALSE(strID.empty());

    CTestRecord loaded;
    ASSERT_EQ(Load("mainData", strID, loaded), 0);
    EXPECT_EQ(loaded.m_strText, "first \"quoted\" text");
    EXPECT_EQ(loaded.m_nScore, 7);

    record.m_strText = "second";
    ASSERT_EQ(Save("mainData", strID, record), 0);
    CTestRecord again;
    ASSERT_EQ(Load("mainData", strID, again), 0);
    EXPECT_EQ(again.m_strText, "second");
    EXPECT_EQ(again.m_nScore, 7);
}

TEST_F(CKeloServerBrevStorageTest, AVersionedRecordTakesTheNewVersionAndAStaleSaveIsRefused)
{
    CTestRecord record;
    record.m_strText = "v";
    const std::string strID = Create("LEAGUE", record);
    ASSERT_EQ(Load("LEAGUE", strID, record), 0);
    EXPECT_EQ(record.m_nVersion, 1);
    CTestRecord stale = record;

    record.m_nScore = 2;
    ASSERT_EQ(Save("LEAGUE", strID, record), 0);
    EXPECT_EQ(record.m_nVersion, 2);
    stale.m_nScore = 3;
    EXPECT_EQ(Save("LEAGUE", strID, stale), 409);
    CTestRecord loaded;
    ASSERT_EQ(Load("LEAGUE", strID, loaded), 0);
    EXPECT_EQ(loaded.m_nScore, 2);
}

TEST_F(CKeloServerBrevStorageTest, RecordsAreFoundAndCountedByQuery)
{
    for (int nScore : {1, 5, 9})
    {
        CTestRecord record;
        record.m_nScore = nScore;
        Create("mainData", record);
    }
    TValueCapture<std::string> found;
    found.Listen(m_storage.FindEntities("mainData", R"({"score":{$gte:5}})", 0, 10, "score", "DESC"));
    ASSERT_TRUE(Await(found));
    EXPECT_TRUE(found.Done());
    CJson::Ptr list = CJson::Parse(found.value);
    ASSERT_TRUE(CJson::IsArray(list.get()));
    ASSERT_EQ(cJSON_GetArraySize(list.get()), 2);
    EXPECT_EQ(CJson::FindMember(cJSON_GetArrayItem(list.get(), 0), "score")->valueint, 9);

    TValueCapture<int> counted;
    counted.Listen(m_storage.CountEntities("mainData", R"({"score":{$lt:9}})"));
    ASSERT_TRUE(Await(counted));
    EXPECT_TRUE(counted.Done());
    EXPECT_EQ(counted.value, 2);
}

TEST_F(CKeloServerBrevStorageTest, AMissingRecordFailsItsLoadWithTheStatus)
{
    CTestRecord record;
    EXPECT_EQ(Load("mainData", "none", record), 404);
}
} // namespace
