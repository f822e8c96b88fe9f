#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IFileFetcher.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLevelDef.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <memory>

#include "tests/BrevCore/BrevLoopbackFixture.h"
#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/MemoryKeyValueStore.h"
#include "tests/classes/common/data/ContentFixture.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/classes/common/data/RequiredMembers.h"

using namespace DefTest;

namespace
{
class CTestSettings : public IContentSettings
{
public:
    CTestSettings() { Register(this); }
    ~CTestSettings() override { Register(nullptr); }
    int32_t GetBuildVersion() override { return nBuild; }
    int32_t GetBuildContentVersion() override { return nBuildContent; }
    int32_t GetNewestContentVersion() override { return nNewest; }
    std::string GetContentBaseUrl() override { return strBaseUrl; }
    CKeloKeyValueStore* GetKeyValueStore() override { return &store; }

    int32_t nBuild = 7;
    int32_t nBuildContent = 3;
    int32_t nNewest = 5;
    std::string strBaseUrl;
    SDisk disk;
    CMemoryStore store{disk};
};

// The storage manager's file fetch over the server-access core, as the data manager will do it.
class CLoopbackFetcher : public IFileFetcher, public BrevCoreLib::BrevListener
{
public:
    CLoopbackFetcher() { Register(this); }
    ~CLoopbackFetcher() override { Register(nullptr); }

    TKeloLatentResult<std::string>* GetFile(const std::string& strUrl) override
    {
        auto pResult = std::make_unique<TKeloLatentResult<std::string>>();
        EXPECT_TRUE(pResult->Start());
        BrevCoreLib::SRequestInfo request;
        request.url = strUrl;
        request.retries = 0;
        const int nJob = BrevCoreLib::BrevCore::getSingleton()->addJob(this, request, "");
        m_pending[nJob] = pResult.get();
        m_results.push_back(std::move(pResult));
        return m_results.back().get();
    }
    void onResponse(int jobId, int /*curlResult*/, long httpStatus, std::stringstream* pReply) override
    {
        TKeloLatentResult<std::string>* pResult = m_pending[jobId];
        m_pending.erase(jobId);
        pResult->Complete(httpStatus == 200, pReply->str(), httpStatus == 200 ? 0 : static_cast<int>(httpStatus));
    }

private:
    std::map<int, TKeloLatentResult<std::string>*> m_pending;
    std::vector<std::unique_ptr<TKeloLatentResult<std::string>>> m_results;
};

std::string Gzip(const std::string& strText)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string strOut(deflateBound(&stream, strText.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(strText.data()));
    stream.avail_in = static_cast<uInt>(strText.size());
    stream.next_out = reinterpret_cast<Bytef*>(strOut.data());
    stream.avail_out = static_cast<uInt>(strOut.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    strOut.resize(stream.total_out);
    deflateEnd(&stream);
    return strOut;
}

const char* const kItems = R"([{"ID":100,"label":"coins","category":1}])";
const char* const kItemsV4 =
    R"({"updates":[{"name":"ItemDefs.json","content":[{"ID":100,"label":"coins","category":1},)"
    R"({"ID":101,"label":"gems","category":1}]}]})";
const char* const kItemsV5 =
    R"({"updates":[{"name":"ItemDefs.json","content":[{"ID":100,"label":"coins","category":1},)"
    R"({"ID":101,"label":"gems","category":1},{"ID":102,"label":"tickets","category":1}]},)"
    R"({"name":"LevelDefs.json","content":[{"ID":9001,"lvl":1,"bSlots":3}]}]})";

class CContentUpdateTest : public CBrevLoopbackTest
{
protected:
    void SetUp() override
    {
        CBrevLoopbackTest::SetUp();
        StartCore();
        m_settings.strBaseUrl = Server().ContentUrl("");
        m_bundle = WriteBundle({{"ItemDefs.json", kItems}});
    }

    void Publish(int nVersion, const std::string& strBody, bool bGzip = true)
    {
        ASSERT_TRUE(
            Server().PutFile("gameContent" + std::to_string(nVersion) + ".json.gz", bGzip ? Gzip(strBody) : strBody));
    }

    // One start of the game: a new manager runs the update until it ends.
    std::unique_ptr<CGameContentMgr> RunStart(int& nState)
    {
        auto pContent = std::make_unique<CGameContentMgr>();
        pContent->SetBundleDir(m_bundle);
        (void)pContent->Init();
        CKeloLatentResult* pResult = pContent->BeginContentUpdate();
        while (pResult->GetState() == CKeloLatentObject::STATE_PENDING)
        {
            if (!Core()->waitForFinished(std::chrono::seconds(20)))
                break;
            Core()->update();
        }
        nState = pResult->GetState();
        return pContent;
    }

    std::vector<std::string> ContentRequests()
    {
        std::vector<std::string> targets;
        for (const CLoopbackServer::SRequest& request : Server().Requests())
            if (request.target.rfind("/content/", 0) == 0)
                targets.push_back(request.target);
        return targets;
    }

    CTestSettings m_settings;
    CLoopbackFetcher m_fetcher;
    CFakeMessageBox m_messageBox;
    std::filesystem::path m_bundle;
};

TEST_F(CContentUpdateTest, TwoVersionsAreFetchedInOrderAndTheNextStartUsesTheCache)
{
    Publish(4, kItemsV4);
    Publish(5, kItemsV5);
    int nState = 0;
    std::unique_ptr<CGameContentMgr> pContent = RunStart(nState);
    EXPECT_EQ(nState, CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(ContentRequests(),
              (std::vector<std::string>{"/content/gameContent4.json.gz", "/content/gameContent5.json.gz"}));
    EXPECT_NE(pContent->GetDef<CItemDef>(102), nullptr);
    EXPECT_NE(pContent->GetLevelDef(1), nullptr);
    EXPECT_EQ(m_settings.store.GetInt("currentContentVersion", 0), 5);
    EXPECT_EQ(m_settings.store.GetInt("dynamicContentCacheVersion", 0), 7);
    pContent.reset();

    ASSERT_TRUE(Server().ClearRequests());
    pContent = RunStart(nState);
    EXPECT_EQ(nState, CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(ContentRequests().empty());
    EXPECT_NE(pContent->GetDef<CItemDef>(102), nullptr);
    EXPECT_EQ(pContent->GetCurrentContentVersion(), 5);
}

TEST_F(CContentUpdateTest, AFetchThatFailsHalfWayKeepsVersionFourAndFetchesOnlyFiveNextTime)
{
    Publish(4, kItemsV4);
    Publish(5, kItemsV5);
    ASSERT_TRUE(
        Server().AddRule(R"({"method":"GET","path":"/content/gameContent5.json.gz","action":"status","status":500})"));
    int nState = 0;
    std::unique_ptr<CGameContentMgr> pContent = RunStart(nState);
    EXPECT_EQ(nState, CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pContent->GetContentUpdateResult().GetError(), -1);
    EXPECT_EQ(pContent->GetDefinitionCount(), 0u);
    EXPECT_EQ(m_settings.store.GetInt("currentContentVersion", 0), 4);
    EXPECT_NE(m_settings.store.GetString("content_versions", "").find("gems"), std::string::npos);
    pContent.reset();

    ASSERT_TRUE(Server().ClearRequests());
    pContent = RunStart(nState);
    EXPECT_EQ(nState, CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(ContentRequests(), (std::vector<std::string>{"/content/gameContent5.json.gz"}));
    EXPECT_NE(pContent->GetDef<CItemDef>(102), nullptr);
}

TEST_F(CContentUpdateTest, ANewBuildResetsTheCache)
{
    m_settings.store.SetInt("dynamicContentCacheVersion", 6);
    m_settings.store.SetInt("currentContentVersion", 5);
    m_settings.store.SetString("content_versions", R"({"mapFileVersions":[["ItemDefs.json","[]"]]})");
    m_settings.nNewest = 3;
    int nState = 0;
    std::unique_ptr<CGameContentMgr> pContent = RunStart(nState);
    EXPECT_EQ(nState, CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(pContent->GetDownloadedDesignTexts().empty());
    EXPECT_NE(pContent->GetDef<CItemDef>(100), nullptr);
    EXPECT_EQ(m_settings.store.GetInt("dynamicContentCacheVersion", 0), 7);
    EXPECT_EQ(m_settings.store.GetString("content_versions", "x"), "");
    EXPECT_EQ(m_settings.store.GetInt("currentContentVersion", 0), 3);
    EXPECT_TRUE(ContentRequests().empty());
}

struct SBadVersionCase
{
    const char* name;
    std::string strBody;
    bool bGzip;
    // What the refusal line gives after "refused content version 4 (fetched again at the next start): ".
    const char* szWhy;
};

const SBadVersionCase kBadVersionCases[] = {
    {"NoJson", "this is no JSON", true, "no JSON object"},
    {"BrokenGzip", std::string("\x1f\x8b\x08\x00", 4) + "broken", false, "broken gzip"},
    {"JsonArray", "[1,2]", false, "no JSON object"},
    // Every update of a version is taken or none: the good level file goes with the item file that breaks a rule.
    {"BreaksARule",
     R"({"updates":[{"name":"LevelDefs.json","content":[{"ID":9001,"lvl":1,"bSlots":3}]},)"
     R"({"name":"ItemDefs.json","content":[{"ID":100,"label":"coins"}]}]})",
     true, "ItemDefs.json adds the check line: Item 100: La categoria no  es valida"},
    {"RefusedFile",
     R"({"updates":[{"name":"LevelDefs.json","content":[{"ID":9001,"lvl":1,"bSlots":3}]},)"
     R"({"name":"ItemDefs.json","content":[{"ID":100,"category":1},7]}]})",
     true, "ItemDefs.json, entry 1: no JSON object"},
};

class CBadVersionTest : public CContentUpdateTest, public testing::WithParamInterface<SBadVersionCase>
{
};

// A version that cannot be read or is refused changes nothing, stops the fetching and is fetched again at the next
// start, which then goes on to the versions after it.
TEST_P(CBadVersionTest, ChangesNothingAndIsFetchedAgainAtTheNextStart)
{
    const SBadVersionCase& c = GetParam();
    CLogCapture log;
    CExceptionRecorder exceptions;
    Publish(4, c.strBody, c.bGzip);
    Publish(5, kItemsV5);
    int nState = 0;
    std::unique_ptr<CGameContentMgr> pContent = RunStart(nState);
    EXPECT_EQ(nState, CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(exceptions.raised.empty());
    EXPECT_TRUE(log.Contains(std::string("ERROR: CGameContentMgr::OnContentDownloaded(): refused content version 4 "
                                         "(fetched again at the next start): ") +
                             c.szWhy))
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(ContentRequests(), std::vector<std::string>{"/content/gameContent4.json.gz"});
    EXPECT_EQ(m_settings.store.GetInt("currentContentVersion", 0), 3);
    EXPECT_EQ(pContent->GetCurrentContentVersion(), 3);
    EXPECT_TRUE(pContent->GetDownloadedDesignTexts().empty());
    ASSERT_NE(pContent->GetDef<CItemDef>(100), nullptr);
    EXPECT_EQ(pContent->GetDef<CItemDef>(100)->GetCategory(), 1);
    EXPECT_EQ(pContent->GetLevelDef(1), nullptr);
    pContent.reset();

    ASSERT_TRUE(Server().ClearRequests());
    Publish(4, kItemsV4);
    pContent = RunStart(nState);
    EXPECT_EQ(nState, CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(ContentRequests(),
              (std::vector<std::string>{"/content/gameContent4.json.gz", "/content/gameContent5.json.gz"}));
    EXPECT_EQ(m_settings.store.GetInt("currentContentVersion", 0), 5);
    EXPECT_NE(pContent->GetLevelDef(1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Versions, CBadVersionTest, testing::ValuesIn(kBadVersionCases),
                         [](const testing::TestParamInfo<SBadVersionCase>& info) { return info.param.name; });

// What the content holds of a design file: its first entry's definition as saved, or the forbidden words.
std::string HeldContent(const CGameContentMgr& content, const std::string& strFile)
{
    CJson::Ptr root = CJson::Parse(ShippedDesignText(strFile));
    const cJSON* pId = cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(root.get(), 0), "ID");
    const CGameObjectDef* pDef = cJSON_IsNumber(pId) ? content.GetDef(pId->valueint) : nullptr;
    if (pDef == nullptr)
        return testing::PrintToString(content.GetForbiddenWords());
    CJson::Ptr saved(pDef->Save());
    return CJsonPrinter::Print(saved.get(), false);
}

class CShippedUpdateTest : public CContentUpdateTest, public testing::WithParamInterface<SRequiredMemberCase>
{
};

// A content version whose file lacks a required inner array or object of its first entry (or has another type in its
// place) is refused with the file named: the content held stays whole and the start goes on.
TEST_P(CShippedUpdateTest, IsRefusedAndTheContentHeldStays)
{
    const SRequiredMemberCase& c = GetParam();
    m_bundle = WriteBundle({{c.member.szFile, ShippedDesignText(c.member.szFile)}});
    m_settings.nNewest = 4;
    const std::string strMutated = Mutate(ShippedDesignText(c.member.szFile), c.member.szPath, c.eMutation);
    Publish(4, std::string(R"({"updates":[{"name":")") + c.member.szFile + R"(","content":)" + strMutated + "}]}");
    std::string strBefore;
    {
        CGameContentMgr before;
        before.SetBundleDir(m_bundle);
        before.LoadAll();
        ASSERT_FALSE(before.HasRefusedContent());
        strBefore = HeldContent(before, c.member.szFile);
    }
    CExceptionRecorder exceptions;
    CLogCapture log;
    int nState = 0;
    std::unique_ptr<CGameContentMgr> pContent = RunStart(nState);
    EXPECT_EQ(nState, CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(exceptions.raised.empty());
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::OnContentDownloaded(): refused content version 4 (fetched again "
                             "at the next start): " +
                             FirstEntryRefusal(c.member.szFile, c.member.szRefusal)))
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(HeldContent(*pContent, c.member.szFile), strBefore);
    EXPECT_TRUE(pContent->GetDownloadedDesignTexts().empty());
    EXPECT_EQ(m_settings.store.GetInt("currentContentVersion", 0), 3);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CShippedUpdateTest, testing::ValuesIn(RequiredMemberCases()), RequiredMemberCaseName);

TEST_F(CContentUpdateTest, RefusedTextsKeptOnTheDeviceAreDroppedForTheShippedContent)
{
    CLogCapture log;
    m_settings.store.SetInt("dynamicContentCacheVersion", 7);
    m_settings.store.SetInt("currentContentVersion", 5);
    m_settings.store.SetString(
        "content_versions",
        R"({"mapFileVersions":[["ItemDefs.json","[{\"ID\":100,\"category\":1},{\"ID\":101,\"category\":1}]"],)"
        R"(["CardLevels.json","[{\"ID\":9500}]"]]})");
    int nState = 0;
    std::unique_ptr<CGameContentMgr> pContent = RunStart(nState);
    EXPECT_EQ(nState, CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(
        log.Contains("ERROR: CGameContentMgr::BeginContentUpdate(): the downloaded content kept on the device is "
                     "refused (CardLevels.json, entry 0 (ID 9500): levels: no array); the shipped content is "
                     "loaded"))
        << testing::PrintToString(log.Lines());
    EXPECT_FALSE(pContent->HasRefusedContent());
    EXPECT_NE(pContent->GetDef<CItemDef>(100), nullptr);
    EXPECT_EQ(pContent->GetDef<CItemDef>(101), nullptr);
    EXPECT_TRUE(pContent->GetDownloadedDesignTexts().empty());
    EXPECT_EQ(m_settings.store.GetInt("currentContentVersion", 0), 3);
    EXPECT_EQ(m_settings.store.GetString("content_versions", ""), R"({"mapFileVersions":[]})");
    EXPECT_TRUE(ContentRequests().empty());
}

TEST_F(CContentUpdateTest, RefusedShippedContentFailsTheUpdate)
{
    CLogCapture log;
    m_bundle = WriteBundle({{"ItemDefs.json", kItems}, {"CardLevels.json", R"([{"ID":9500}])"}});
    m_settings.nNewest = m_settings.nBuildContent;
    int nState = 0;
    std::unique_ptr<CGameContentMgr> pContent = RunStart(nState);
    EXPECT_EQ(nState, CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pContent->GetContentUpdateResult().GetError(), CGameContentMgr::kErrorContentRefused);
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::BeginContentUpdate(): the game's content is refused: "
                             "CardLevels.json, entry 0 (ID 9500): levels: no array"));
}

TEST_F(CContentUpdateTest, AnUpdateOverLoadedContentReloadsItWithoutDuplicates)
{
    m_settings.nNewest = m_settings.nBuildContent;
    CGameContentMgr content;
    content.SetBundleDir(m_bundle);
    (void)content.Init();
    content.LoadAll();
    CLogCapture log;
    CKeloLatentResult* pResult = content.BeginContentUpdate();
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    for (const std::string& strLine : log.Lines())
        EXPECT_EQ(strLine.find("duplicated ID"), std::string::npos) << strLine;
    EXPECT_NE(content.GetDef<CItemDef>(100), nullptr);
}

TEST_F(CContentUpdateTest, ASecondBeginWhilePendingGetsTheSharedFailedResult)
{
    Publish(4, kItemsV4);
    m_settings.nNewest = 4;
    CGameContentMgr content;
    content.SetBundleDir(m_bundle);
    CKeloLatentResult* pResult = content.BeginContentUpdate();
    ASSERT_EQ(pResult->GetState(), CKeloLatentObject::STATE_PENDING);
    CKeloLatentResult* pSecond = content.BeginContentUpdate();
    EXPECT_EQ(pSecond, CKeloLatentResult::GetSharedFailedResult());
    EXPECT_EQ(pSecond->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pSecond->GetError(), -1);
    while (pResult->GetState() == CKeloLatentObject::STATE_PENDING && Core()->waitForFinished(std::chrono::seconds(20)))
        Core()->update();
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_NE(content.GetDef<CItemDef>(100), nullptr);
}

TEST(SContentVersionsTest, LoadingMergesPairsAndAHalfPairGivesAnEmptyText)
{
    CGameContentMgr::SContentVersions versions;
    versions.mapFileVersions["Other.json"] = "[1]";
    TJson json = Parse(R"({"mapFileVersions":[["ItemDefs.json","[2]"],["TaskDefs.json"]]})");
    CDataSnapshot::CObjectItemHandler handler(json.get());
    EXPECT_TRUE(versions.LoadFromSnapshot(handler));
    EXPECT_EQ(versions.mapFileVersions, (std::map<std::string, std::string>{
                                            {"ItemDefs.json", "[2]"}, {"Other.json", "[1]"}, {"TaskDefs.json", ""}}));
    const CDataSnapshot::CObjectItemHandler saved(versions);
    std::string strText;
    saved.ToString(strText, false);
    EXPECT_EQ(strText, R"({"mapFileVersions":[["ItemDefs.json","[2]"],["Other.json","[1]"],["TaskDefs.json",""]]})");
}
} // namespace
