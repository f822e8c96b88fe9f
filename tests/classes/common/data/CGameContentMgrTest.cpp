#include "classes/common/data/CGameContentMgr.h"

#include "classes/common/IDefinitionPatcher.h"
#include "classes/common/data/CCardLevelsDef.h"
#include "classes/common/data/CDeckDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/CMisteryBoxDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPenaltyDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CShopProducts.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamDef.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/ContentFixture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
// Counts the definitions alive, to see that the manager frees what it owns.
class CCountedDef : public CGameObjectDef
{
public:
    CCountedDef(int32_t nId, const char* szLabel)
    {
        SetID(nId);
        SetLabel(szLabel);
        ++ms_nAlive;
    }
    ~CCountedDef() override { --ms_nAlive; }
    static int ms_nAlive;
};
int CCountedDef::ms_nAlive = 0;

TEST(CGameContentMgrTest, TheNewestManagerIsTheInstance)
{
    EXPECT_EQ(CGameContentMgr::GetInstance(), nullptr);
    EXPECT_EQ(CGameContentMgr::FindDef<CGameObjectDef>(1), nullptr);
    {
        CGameContentMgr content;
        EXPECT_EQ(CGameContentMgr::GetInstance(), &content);
        EXPECT_FALSE(content.IsLoaded());
        EXPECT_TRUE(content.Init());
        EXPECT_TRUE(content.IsLoaded());
        content.Clear();
        EXPECT_FALSE(content.IsLoaded());
    }
    EXPECT_EQ(CGameContentMgr::GetInstance(), nullptr);
}

TEST(CGameContentMgrTest, ADuplicateIdIsReportedAndKeepsTheFirst)
{
    CFakeMessageBox messageBox;
    CLogCapture log;
    {
        CGameContentMgr content;
        auto* pFirst = new CCountedDef(12, "shopA");
        auto* pSecond = new CCountedDef(12, "shopB");
        EXPECT_TRUE(content.RegisterDef(pFirst));
        EXPECT_FALSE(content.RegisterDef(pSecond));
        EXPECT_EQ(content.GetDef(12), pFirst);
        EXPECT_EQ(content.GetDefinitionCount(), 1u);
        EXPECT_FALSE(content.RegisterDef(pFirst));
        EXPECT_FALSE(content.RegisterDef(nullptr));
        EXPECT_EQ(CCountedDef::ms_nAlive, 2);
        content.Clear();
        EXPECT_EQ(CCountedDef::ms_nAlive, 0);
        EXPECT_EQ(content.GetDef(12), nullptr);
        content.RegisterDef(new CCountedDef(3, "a"));
        content.RegisterDef(new CCountedDef(3, "b"));
    }
    EXPECT_EQ(CCountedDef::ms_nAlive, 0);
    const std::pair<std::string, std::string> shown{"Duplicated Definition ID 12 for objects: shopB,shopA", "Error"};
    ASSERT_EQ(messageBox.shown.size(), 2u);
    EXPECT_EQ(messageBox.shown[0], shown);
    EXPECT_TRUE(log.Contains(
        "ERROR: CGameContentMgr::RegisterDef(): duplicated ID: Duplicated Definition ID 12 for objects: shopB,shopA"));
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::RegisterDef(): no definition"));
}

TEST(CGameContentMgrTest, TypedLookupNeedsTheRightClass)
{
    CGameContentMgr content;
    auto* pItem = AddDef<CItemDef>(content, R"({"ID":100})");
    auto* pPack = AddDef<CShopPackDef>(content, R"({"ID":1000})");
    EXPECT_EQ(content.GetDef<CItemDef>(100), pItem);
    EXPECT_EQ(content.GetDef<CShopPackDef>(100), nullptr);
    EXPECT_EQ(content.GetDef<CItemDef>(1000), pPack);
    EXPECT_EQ(content.GetDef<CTeamDef>(1000), nullptr);
    EXPECT_EQ(content.GetDef<CItemDef>(5), nullptr);
    EXPECT_EQ(CGameContentMgr::FindDef<CShopPackDef>(1000), pPack);
}

class CGameContentMgrLoadTest : public CContentTest
{
};

TEST_F(CGameContentMgrLoadTest, EveryFileOfTheLoadOrderIsRead)
{
    CLogCapture log;
    LoadFiles({});
    const std::vector<CGameContentMgr::SFileReport>& report = m_content.GetLoadReport();
    ASSERT_EQ(report.size(), std::size(kDesignFiles));
    for (size_t i = 0; i < report.size(); ++i)
    {
        EXPECT_EQ(report[i].strFile, kDesignFiles[i]);
        EXPECT_TRUE(report[i].bRead) << report[i].strFile;
    }
    EXPECT_EQ(report[0].strClass, "CCitySlotDef");
    EXPECT_EQ(report[4].strClass, "CPlayerDef");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(m_content.GetDefinitionCount(), 0u);
    EXPECT_EQ(m_content.GetDuelDef(), nullptr);
    EXPECT_EQ(m_content.GetPlayerDef(), nullptr);
    EXPECT_EQ(m_content.GetMatchDef(), nullptr);
    EXPECT_EQ(m_content.GetCardLevelsDef(), nullptr);
}

TEST_F(CGameContentMgrLoadTest, SingleReadersTakeOnlyTheFirstElement)
{
    LoadFiles({{"MatchDefs.json", R"([{"ID":5001,"mapCatProbByTime":[],"mapCardTypeByZone":[]},
                                      {"ID":5002,"mapCatProbByTime":[],"mapCardTypeByZone":[]}])"},
               {"CardLevels.json", R"([{"ID":9500,"levels":[]}])"}});
    ASSERT_NE(m_content.GetMatchDef(), nullptr);
    EXPECT_EQ(m_content.GetMatchDef()->GetID(), 5001);
    EXPECT_EQ(m_content.GetDef(5002), nullptr);
    EXPECT_EQ(m_content.GetCardLevelsDef(), m_content.GetDef<CCardLevelsDef>(9500));
    EXPECT_EQ(m_content.GetLoadReport()[5].nDefinitions, 1);
}

TEST_F(CGameContentMgrLoadTest, ADownloadedTextReplacesTheBundleFile)
{
    m_content.SetDownloadedDesignText("ItemDefs.json", R"([{"ID":100,"label":"downloaded"}])");
    LoadFiles({{"ItemDefs.json", R"([{"ID":100,"label":"bundled"}])"}, {"PenaltyDefs.json", R"([{"ID":7000}])"}});
    EXPECT_EQ(m_content.GetDef(100)->GetLabel(), "downloaded");
    EXPECT_NE(m_content.GetDef(7000), nullptr);
    EXPECT_EQ(m_content.GetDownloadedDesignTexts().size(), 1u);
    m_content.Clear();
    EXPECT_EQ(m_content.GetDesignFileText("ItemDefs.json"), R"([{"ID":100,"label":"downloaded"}])");
}

TEST_F(CGameContentMgrLoadTest, AMissingFileIsRefusedAndAddsNothing)
{
    CFakeMessageBox messageBox;
    CExceptionRecorder recorder;
    CLogCapture log;
    const std::filesystem::path bundle = WriteBundle({});
    std::filesystem::remove(bundle / "common/content/design/LevelDefs.json");
    m_content.SetBundleDir(bundle);
    m_content.LoadAll();
    const std::string strPath = (bundle / "common/content/design/LevelDefs.json").string();
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].first, "Error al leer el fichero " + strPath);
    EXPECT_EQ(messageBox.shown[0].second, "Error de lectura");
    EXPECT_TRUE(recorder.raised.empty());
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::LoadAll(): design file is no JSON array: LevelDefs.json"));
    EXPECT_EQ(m_content.GetFirstRefusal(), "LevelDefs.json: no JSON array");
    EXPECT_TRUE(m_content.GetLevelDefs().empty());
}

TEST_F(CGameContentMgrLoadTest, TextsThatAreNoArrayAreRefusedAndAddNothing)
{
    m_bExpectAccepted = false;
    CExceptionRecorder recorder;
    CLogCapture log;
    LoadFiles({{"ItemDefs.json", R"({"ID":100})"}, {"PenaltyDefs.json", "[{\"ID\":7000"}, {"teams.json", ""}});
    EXPECT_TRUE(recorder.raised.empty());
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::LoadAll(): design file is no JSON array: PenaltyDefs.json"));
    EXPECT_EQ(m_content.GetFirstRefusal(), "ItemDefs.json: no JSON array");
    int nRefused = 0;
    for (const CGameContentMgr::SFileReport& report : m_content.GetLoadReport())
        nRefused += report.strRefusal.empty() ? 0 : 1;
    EXPECT_EQ(nRefused, 3);
    EXPECT_EQ(m_content.GetDefinitionCount(), 0u);
}

TEST_F(CGameContentMgrLoadTest, AnEntryThatIsNoObjectRefusesTheRestOfItsFile)
{
    m_bExpectAccepted = false;
    CLogCapture log;
    LoadFiles({{"ShopPackDefs.json", R"([{"ID":1000},7,{"ID":1001}])"}, {"PlayerDefs.json", "[3]"}});
    const CGameContentMgr::TDefList<CShopPackDef>& packs = m_content.GetShopPackDefs();
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[0]->GetID(), 1000);
    EXPECT_EQ(packs[1], nullptr);
    EXPECT_EQ(packs[2], nullptr);
    EXPECT_EQ(m_content.GetPlayerDef(), nullptr);
    EXPECT_TRUE(log.Contains(
        "ERROR: CGameContentMgr::LoadAll(): design file refused: ShopPackDefs.json, entry 1: no JSON object"));
    EXPECT_TRUE(log.Contains(
        "ERROR: CGameContentMgr::LoadAll(): design file refused: PlayerDefs.json, entry 0: no JSON object"));
    EXPECT_EQ(m_content.GetLoadReport()[9].nDefinitions, 1);
    EXPECT_EQ(m_content.GetLoadReport()[9].strRefusal, "ShopPackDefs.json, entry 1: no JSON object");
}

struct SRefusedEntryCase
{
    const char* name;
    const char* szFile;
    const char* szText;
    // The refusal as the log line gives it after "design file refused: ".
    const char* szRefusal;
    // Definitions read before the refused entry.
    int nDefinitions;
};

const SRefusedEntryCase kRefusedEntryCases[] = {
    {"MissingArray", "CardLevels.json", R"([{"ID":9500}])", "CardLevels.json, entry 0 (ID 9500): levels: no array", 0},
    {"ArrayOfAnotherType", "CardLevels.json", R"([{"ID":9500,"levels":{"level":1}}])",
     "CardLevels.json, entry 0 (ID 9500): levels: no array", 0},
    {"ElementOfAnotherType", "CardLevels.json", R"([{"ID":9500,"levels":[{"level":1},"two"]}])",
     "CardLevels.json, entry 0 (ID 9500): levels[1]: no object", 0},
    {"NestedObject", "PlayerDefs.json", R"([{"ID":5000,"aforoReward":{"qualityDiffFactors":7}}])",
     "PlayerDefs.json, entry 0 (ID 5000): aforoReward.qualityDiffFactors: no array", 0},
    {"NumberInATable", "PlayerDefs.json",
     R"([{"ID":5000,"aforoReward":{"qualityDiffFactors":[]},"injuryRanges":[[1,2,3,0.5],[1,"x"]]}])",
     "PlayerDefs.json, entry 0 (ID 5000): injuryRanges[1][1]: no number", 0},
    {"LevelOfAnUpgrade", "TaskDefs.json",
     R"([{"ID":1,"requisites":{"taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},"costs":{"items":[]},)"
     R"("rewards":{"items":[]}},{"ID":2,"upgrades":[{"requisites":{"taskExtBuildReqs":[],"taskTechReqs":[],)"
     R"("itemsReqs":[]},"costs":{"items":[]},"rewards":{"items":[]}},{"requisites":{}}]}])",
     "TaskDefs.json, entry 1 (ID 2): upgrades[1].requisites.taskExtBuildReqs: no array", 1},
    {"EntryWithoutId", "Profanity.json", R"([{"lang":"en","words":["abc"]},{"lang":"es","words":["ok",5]}])",
     "Profanity.json, entry 1: words[1]: no text", 1},
};

class CRefusedEntryTest : public CGameContentMgrLoadTest, public testing::WithParamInterface<SRefusedEntryCase>
{
};

// A refused entry names its file, its position, its ID and the member; the file's reading stops there, nothing is
// raised and the other files still load.
TEST_P(CRefusedEntryTest, IsNamedAndEndsItsFile)
{
    const SRefusedEntryCase& c = GetParam();
    m_bExpectAccepted = false;
    CExceptionRecorder recorder;
    CLogCapture log;
    LoadFiles({{c.szFile, c.szText}, {"LevelDefs.json", R"([{"ID":9001,"lvl":1}])"}});
    EXPECT_TRUE(recorder.raised.empty());
    EXPECT_TRUE(log.Contains(std::string("ERROR: CGameContentMgr::LoadAll(): design file refused: ") + c.szRefusal))
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(m_content.GetFirstRefusal(), c.szRefusal);
    for (const CGameContentMgr::SFileReport& report : m_content.GetLoadReport())
    {
        if (report.strFile == c.szFile)
        {
            EXPECT_EQ(report.nDefinitions, c.nDefinitions);
        }
    }
    EXPECT_NE(m_content.GetLevelDef(1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Entries, CRefusedEntryTest, testing::ValuesIn(kRefusedEntryCases),
                         [](const testing::TestParamInfo<SRefusedEntryCase>& info) { return info.param.name; });

TEST_F(CGameContentMgrLoadTest, ADuplicateInAFileStaysInTheLists)
{
    CFakeMessageBox messageBox;
    LoadFiles(
        {{"StrategyDefs.json", R"([{"ID":7100,"label":"first","type":1},{"ID":7100,"label":"second","type":1}])"}});
    ASSERT_EQ(m_content.GetStrategyDefs().size(), 2u);
    EXPECT_EQ(m_content.GetDef(7100)->GetLabel(), "first");
    EXPECT_EQ(m_content.GetStrategyDef(1)->GetLabel(), "second");
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].first, "Duplicated Definition ID 7100 for objects: second,first");
}

TEST_F(CGameContentMgrLoadTest, KeyedMapsKeepTheLastAndListsKeepFileOrder)
{
    LoadFiles({{"LevelDefs.json", R"([{"ID":9001,"lvl":1},{"ID":9002,"lvl":2},{"ID":9003,"lvl":2}])"},
               {"PenaltyDefs.json", R"([{"ID":7000,"type":0},{"ID":7001,"type":3}])"},
               {"FormationDefs.json", R"([{"ID":7201},{"ID":7200}])"}});
    EXPECT_EQ(m_content.GetLevelDef(2)->GetID(), 9003);
    EXPECT_EQ(m_content.GetLevelDef(3), nullptr);
    EXPECT_EQ(m_content.GetPenaltyDef(3)->GetID(), 7001);
    EXPECT_EQ(m_content.GetPenaltyDef(1), nullptr);
    EXPECT_EQ(m_content.GetFormationDefs()[0]->GetID(), 7201);
}

TEST_F(CGameContentMgrLoadTest, MatchEventsByCategoryAndType)
{
    LoadFiles({{"MatchEventDefs.json", R"([{"ID":1,"cat":0,"type":2,"texts":[],"results":[]},
        {"ID":2,"cat":1,"type":40,"texts":[],"results":[]},{"ID":3,"cat":0,"type":2,"texts":[],"results":[]}])"}});
    const auto& play = m_content.GetMatchEventDefsByCategory(0);
    ASSERT_EQ(play.size(), 2u);
    EXPECT_EQ(play[1]->GetID(), 3);
    EXPECT_TRUE(m_content.GetMatchEventDefsByCategory(4).empty());
    EXPECT_EQ(m_content.FindMatchEventDefByType(2)->GetID(), 1);
    EXPECT_EQ(m_content.FindMatchEventDefByType(99), nullptr);
    EXPECT_EQ(m_content.GetMatchEventDefs().size(), 3u);
}

TEST_F(CGameContentMgrLoadTest, ShopPackLookups)
{
    LoadFiles({{"ItemDefs.json", R"([{"ID":100},{"ID":102}])"},
               {"ShopPackDefs.json", R"([{"ID":1000,"category":1,"objectId":101,"productIdiTunes":"gems.s"},
                   {"ID":1001,"category":1,"objectId":100,"productIfGooglePlay":"coins"},
                   {"ID":1002,"category":2,"objectId":100},{"ID":1003,"category":1,"objectId":101,"productIdiTunes":"gems.l"}])"}});
    const auto& resources = m_content.GetShopPacksByCategory(1);
    ASSERT_EQ(resources.size(), 3u);
    EXPECT_EQ(resources[2]->GetID(), 1003);
    EXPECT_TRUE(m_content.GetShopPacksByCategory(10).empty());
    EXPECT_EQ(m_content.FindShopPackForItem(m_content.GetDef(100))->GetID(), 1001);
    EXPECT_EQ(m_content.FindShopPackForItem(m_content.GetDef(102)), nullptr);
    EXPECT_EQ(m_content.FindShopPackForItem(nullptr), nullptr);
    EXPECT_EQ(m_content.FindShopPackByObjectId(101)->GetID(), 1000);
    EXPECT_EQ(m_content.FindShopPackByProductId("gems.l")->GetID(), 1003);
    EXPECT_EQ(m_content.FindShopPackByProductId("coins"), nullptr);
    EXPECT_EQ(m_content.FindShopPackByProductId(""), nullptr);
    EXPECT_EQ(m_content.GetAppStoreShopPacks().size(), 2u);
    ASSERT_EQ(m_content.GetGooglePlayShopPacks().size(), 1u);
    EXPECT_EQ(m_content.GetGooglePlayShopPacks()[0]->GetID(), 1001);

    EXPECT_EQ(CShopProducts::GetStoreProvider(), 0);
    std::vector<std::string> productIds{"old"};
    CShopProducts::GetProductIds(productIds);
    EXPECT_EQ(productIds, (std::vector<std::string>{"old", "gems.s", "gems.l"}));
    EXPECT_EQ(CShopProducts::GetProductId(*resources[0]), "gems.s");
    EXPECT_EQ(CShopProducts::FindPackByProductId("gems.s"), resources[0]);
}

TEST_F(CGameContentMgrLoadTest, ModifierAndPowerupLookups)
{
    LoadFiles(
        {{"ModifierDefs.json", R"([{"ID":3000,"ambit":3,"buildings":"10,11"},{"ID":3001,"ambit":0,"buildings":"11"},
                   {"ID":3002,"ambit":3},{"ID":3003,"ambit":8,"buildings":"12"},{"ID":3004,"ambit":9,"buildings":"12"}])"},
         {"PowerupDefs.json",
          R"([{"ID":300,"modifier":3000},{"ID":301,"modifier":3000},{"ID":302},{"ID":303,"modifier":77}])"}});
    EXPECT_EQ(m_content.GetModifierDef(3002)->GetAmbit(), 3);
    EXPECT_EQ(m_content.GetModifierDef(300), nullptr);
    EXPECT_EQ(m_content.GetModifierAmbitsForBuilding(11), (std::vector<int>{0, 3}));
    EXPECT_EQ(m_content.GetModifierAmbitsForBuilding(12), (std::vector<int>{8}));
    EXPECT_TRUE(m_content.GetModifierAmbitsForBuilding(99).empty());
    const CGameContentMgr::TDefList<CModifierDef> modifiers = m_content.GetModifierDefsByAmbits({3, 5, 0});
    ASSERT_EQ(modifiers.size(), 3u);
    EXPECT_EQ(modifiers[0]->GetID(), 3000);
    EXPECT_EQ(modifiers[1]->GetID(), 3002);
    EXPECT_EQ(modifiers[2]->GetID(), 3001);
    EXPECT_EQ(m_content.GetPowerupsByModifier(m_content.GetModifierDef(3000)).size(), 2u);
    EXPECT_EQ(m_content.GetPowerupsByModifier(nullptr).size(), 2u);
    EXPECT_TRUE(m_content.GetPowerupsByModifier(m_content.GetModifierDef(3001)).empty());
}

TEST_F(CGameContentMgrLoadTest, TeamsBoxesAndDecks)
{
    LoadFiles({{"teams.json", R"([{"ID":8000,"category":0,"players":[],"bench":[],"straIds":[]},
                   {"ID":8001,"category":2,"players":[],"bench":[],"straIds":[]}])"},
               {"mBoxes.json", R"([{"ID":9801,"type":0,"tier":1,"hItems":[],"mItems":[],"eItems":[]},
                   {"ID":9802,"type":0,"tier":2,"hItems":[],"mItems":[],"eItems":[]},
                   {"ID":9803,"type":1,"tier":1,"hItems":[],"mItems":[],"eItems":[]}])"},
               {"DeckDefs.json", R"([{"ID":2000}])"}});
    EXPECT_EQ(m_content.GetTeamDefsByCategory(2).size(), 1u);
    EXPECT_TRUE(m_content.GetTeamDefsByCategory(4).empty());
    EXPECT_EQ(m_content.GetMisteryBoxesByType(0).size(), 2u);
    EXPECT_TRUE(m_content.GetMisteryBoxesByType(5).empty());
    EXPECT_EQ(m_content.GetMisteryBoxesByTier().at(1).size(), 2u);
    EXPECT_NE(m_content.GetDef<CDeckDef>(2000), nullptr);
}

TEST_F(CGameContentMgrLoadTest, ReplacedTeamsTakeOverTheirIds)
{
    LoadFiles({{"teams.json", R"([{"ID":8000,"category":0,"players":[],"bench":[],"straIds":[]},
                   {"ID":8001,"category":1,"players":[],"bench":[],"straIds":[]}])"}});
    CGameObjectDef* pOld = m_content.GetDef(8000);
    auto* pEdited =
        Load<CTeamDef>(R"({"ID":8000,"name":"edited","category":3,"players":[],"bench":[],"straIds":[]})").release();
    auto* pNew = Load<CTeamDef>(R"({"ID":8002,"category":3,"players":[],"bench":[],"straIds":[]})").release();
    auto* pSame = m_content.GetDef<CTeamDef>(8001);
    m_content.ReplaceTeamDefs({{8000, pEdited}, {8001, pSame}, {8002, pNew}, {8003, nullptr}});
    EXPECT_EQ(m_content.GetDef(8000), pEdited);
    EXPECT_EQ(m_content.GetDef(8002), pNew);
    EXPECT_EQ(m_content.GetDef(8001), pSame);
    EXPECT_TRUE(m_content.GetTeamDefsByCategory(0).empty());
    EXPECT_EQ(m_content.GetTeamDefsByCategory(3).size(), 2u);
    EXPECT_EQ(m_content.GetTeamDefsByCategory(1).size(), 1u);
    EXPECT_NE(pOld, pEdited);
}

TEST_F(CGameContentMgrLoadTest, ForbiddenWordsShareOneIndex)
{
    LoadFiles({{"Profanity.json", R"([{"lang":"en","words":["abc","abd"]},{"lang":"es","words":["abx","q"]}])"}});
    const auto& words = m_content.GetForbiddenWords();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words.at("ab"), (std::vector<std::string>{"abc", "abd", "abx"}));
    EXPECT_EQ(words.at("q"), (std::vector<std::string>{"q"}));
    EXPECT_EQ(m_content.GetLoadReport()[36].nDefinitions, 4);
}

TEST_F(CGameContentMgrLoadTest, ForbiddenWordListsMustBeArraysOfTexts)
{
    m_bExpectAccepted = false;
    CExceptionRecorder recorder;
    LoadFiles({{"Profanity.json", R"([{"lang":"en"},{"lang":"es","words":["ok"]}])"}});
    EXPECT_TRUE(recorder.raised.empty());
    EXPECT_EQ(m_content.GetFirstRefusal(), "Profanity.json, entry 0: words: no array");
    EXPECT_TRUE(m_content.GetForbiddenWords().empty());
}

class CRecordingPatcher : public IDefinitionPatcher
{
public:
    explicit CRecordingPatcher(bool bReady) : m_bReady(bReady) { Register(this); }
    ~CRecordingPatcher() override { Register(nullptr); }
    bool IsGameConfigReady() override { return m_bReady; }
    void PatchDefinitions() override { ++nPatched; }
    void SetPatchPending(bool bPending) override { bPendingSet = bPending; }
    int nPatched = 0;
    bool bPendingSet = false;

private:
    bool m_bReady;
};

TEST_F(CGameContentMgrLoadTest, ReloadPatchesAtOnceOrLater)
{
    m_content.SetBundleDir(WriteBundle({{"ItemDefs.json", R"([{"ID":100}])"}}));
    {
        CRecordingPatcher patcher(true);
        m_content.ReloadAll();
        EXPECT_EQ(patcher.nPatched, 1);
        EXPECT_FALSE(patcher.bPendingSet);
        EXPECT_NE(m_content.GetDef(100), nullptr);
    }
    m_content.Clear();
    CRecordingPatcher patcher(false);
    m_content.ReloadAll();
    EXPECT_EQ(patcher.nPatched, 0);
    EXPECT_TRUE(patcher.bPendingSet);
}

// A reload starts from an empty manager but stays the initialised manager it was: only Clear ends that.
TEST_F(CGameContentMgrLoadTest, AReloadKeepsTheManagerInitialised)
{
    m_content.SetBundleDir(WriteBundle({{"ItemDefs.json", R"([{"ID":100}])"}}));
    CRecordingPatcher patcher(true);
    ASSERT_TRUE(m_content.Init());
    m_content.ReloadAll();
    EXPECT_TRUE(m_content.IsLoaded());
    EXPECT_NE(m_content.GetDef(100), nullptr);
    m_content.ReloadAll();
    EXPECT_TRUE(m_content.IsLoaded());
    EXPECT_EQ(m_content.GetDefinitionCount(), 1u);
}

TEST_F(CGameContentMgrLoadTest, RefusedContentIsNotPatched)
{
    m_content.SetBundleDir(
        WriteBundle({{"ItemDefs.json", R"([{"ID":100}])"}, {"CardLevels.json", R"([{"ID":9500}])"}}));
    CRecordingPatcher patcher(true);
    m_content.ReloadAll();
    EXPECT_TRUE(m_content.HasRefusedContent());
    EXPECT_EQ(patcher.nPatched, 0);
    EXPECT_FALSE(patcher.bPendingSet);
}
} // namespace
