#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/Encrypt.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;

// The buildings a club meets last (the laboratory at level 8 up to the exchange office at 13), each standing on a
// plot of the prepared game, in the order the path visits them.
struct SBuilt
{
    int nDefID;
    int nSlotID;
};
const SBuilt kBuilt[] = {{407, 600}, {409, 601}, {410, 602}, {411, 603}, {412, 604}};

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Print(const cJSON* pItem)
{
    char* szText = cJSON_PrintUnformatted(pItem);
    std::string text = szText != nullptr ? szText : "";
    cJSON_free(szText);
    return text;
}

void SetNumber(cJSON* pObject, const char* szKey, double fValue)
{
    cJSON_DeleteItemFromObjectCaseSensitive(pObject, szKey);
    cJSON_AddNumberToObject(pObject, szKey, fValue);
}

// A club of level 13 with 500 gems but only 500 coins (short of every upgrade), the late buildings on its plots.
void RaiseClub(cJSON* pMain)
{
    cJSON* pWorld = cJSON_GetObjectItemCaseSensitive(pMain, "worldData");
    cJSON* pPlayer = cJSON_GetObjectItemCaseSensitive(pWorld, "playerData");
    SetNumber(pPlayer, "level", 13);
    SetNumber(pPlayer, "XP", 7100);
    SetNumber(pPlayer, "coins", 500);
    SetNumber(pPlayer, "premium", 500);
    cJSON* pBuildings =
        cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(pWorld, "cityData"), "buildings");
    int nNextID = cJSON_GetObjectItemCaseSensitive(pMain, "nextDataID")->valueint;
    for (const SBuilt& built : kBuilt)
    {
        cJSON* pBuilding = cJSON_CreateObject();
        SetNumber(pBuilding, "dataID", nNextID++);
        SetNumber(pBuilding, "defID", built.nDefID);
        SetNumber(pBuilding, "slot", built.nSlotID);
        SetNumber(pBuilding, "level", 1);
        cJSON_AddItemToObject(pBuilding, "tasks", cJSON_CreateArray());
        cJSON_AddItemToArray(pBuildings, pBuilding);
    }
    SetNumber(pMain, "nextDataID", nNextID);
}

// The offline back end's entities with the same club: its game data and its shared profile.
std::string RaiseEntities(const std::string& strEntities)
{
    const CJson::Ptr entities = CJson::Parse(strEntities);
    cJSON* pEntity = nullptr;
    cJSON_ArrayForEach(pEntity, entities.get())
    {
        if (cJSON_GetObjectItemCaseSensitive(pEntity, "worldData") != nullptr)
            RaiseClub(pEntity);
        else if (cJSON_IsString(cJSON_GetObjectItemCaseSensitive(pEntity, "entityType")) &&
                 std::string(cJSON_GetObjectItemCaseSensitive(pEntity, "entityType")->valuestring) == "sharedProfile")
            SetNumber(pEntity, "level", 13);
    }
    return Print(entities.get());
}

// Rewrites a stored value that holds JSON; unscrambled text reads back as it stands.
void Rewrite(cJSON* pStore, const char* szKey, void (*edit)(cJSON*))
{
    std::string strPlain;
    DecryptString(cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pStore, szKey)), strPlain);
    const CJson::Ptr value = CJson::Parse(strPlain);
    edit(value.get());
    cJSON_ReplaceItemInObjectCaseSensitive(pStore, szKey, cJSON_CreateString(Print(value.get()).c_str()));
}

void RaiseDefaults(cJSON* pDefaults)
{
    const std::string strEntities =
        RaiseEntities(cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pDefaults, "ENTITIESDB")));
    cJSON_ReplaceItemInObjectCaseSensitive(pDefaults, "ENTITIESDB", cJSON_CreateString(strEntities.c_str()));
}

// The saved game of a first start raised, on the device and on the offline back end alike.
void RaiseSavedGame(const std::filesystem::path& home)
{
    const std::filesystem::path dir = home / "KeloFootball";
    std::string strStore;
    DecryptString(ReadFile(dir / "GameData.dat"), strStore);
    const CJson::Ptr store = CJson::Parse(strStore);
    Rewrite(store.get(), "mainData", RaiseClub);
    Rewrite(store.get(), "userDefaultsCopy", RaiseDefaults);
    std::ofstream(dir / "GameData.dat", std::ios::binary | std::ios::trunc) << Print(store.get());
    const CJson::Ptr defaults = CJson::Parse(ReadFile(dir / "UserDefaults.json"));
    RaiseDefaults(defaults.get());
    std::ofstream(dir / "UserDefaults.json", std::ios::binary | std::ios::trunc) << Print(defaults.get());
}

// From the city: the building on the plot, then its own page (the second tab).
std::vector<std::string> Visit(const std::string& strSlot)
{
    return {"+30 tap " + strSlot, "+60 wait CBuildingLayer", "+10 tap cabeceraTabs/tab02Btn",
            "+60 wait CBuildingLayer"};
}

// From a building's own page back to the city by the header's home button.
const std::vector<std::string> kHome = {
    "+10 tap cabeceraTabs/tab01Btn", "+30 wait CBuildingLayer", "+10 down 48 40", "+3 up 48 40", "+60 wait CCityLayer",
};

// The raised club's path: the laboratory's upgrade asks for the missing coins, then the laboratory's research, the
// museum's tasks, the members' office, the gift shop's catalogue and the exchange office, each from the city.
const std::vector<std::string> kPath = SeenPath::Join({
    {"1 wait CStarterPackOfferPopup", "+30 tap closeBtn", "+1 wait CCityLayer", "+30 tap slot0",
     "+60 wait CBuildingLayer", "+10 tap upgradeBtn", "+60 wait CBuyResourcesPopUp", "+10 tap closeButton",
     "+30 wait CBuildingLayer", "+10 tap cabeceraTabs/tab02Btn", "+60 wait CBuildingLayer"},
    kHome,
    Visit("slot1"),
    kHome,
    Visit("slot2"),
    kHome,
    Visit("slot3"),
    kHome,
    Visit("slot4"),
});

struct Case
{
    const char* name;
    size_t nSteps;
    size_t nPages; // the building screens opened
};

// Each page's path ends on its own page; its length is the lines up to that page.
const size_t kFirstPage = 11;
const size_t kNextPage = 9;
const Case kCases[] = {
    {"TheLaboratorysUpgradeAsksForTheMissingCoins", 7, 1},    {"TheLaboratorysResearch", kFirstPage, 1},
    {"TheMuseumsTasks", kFirstPage + kNextPage, 2},           {"TheMembersOffice", kFirstPage + 2 * kNextPage, 3},
    {"TheGiftShopsCatalogue", kFirstPage + 3 * kNextPage, 4}, {"TheExchangeOffice", kFirstPage + 4 * kNextPage, 5},
};

class LateBuildingsSeenPathTest : public testing::TestWithParam<Case>
{
protected:
    // A first start saved once, then raised; each path plays on a copy.
    static void SetUpTestSuite()
    {
        s_home = TestSupport::MakeTempDir("raised");
        const SeenPath::SShot first = SeenPath::Run({"1 wait CCityLayer"}, 1, "--skip-first-run", "", s_home.string());
        ASSERT_EQ(0, first.run.nExit) << first.run.strOutput;
        RaiseSavedGame(s_home);
    }
    static std::filesystem::path s_home;
};
std::filesystem::path LateBuildingsSeenPathTest::s_home;

TEST_P(LateBuildingsSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const std::filesystem::path home = TestSupport::MakeTempDir("home");
    std::filesystem::copy(s_home, home, std::filesystem::copy_options::recursive);
    const SeenPath::SShot shot = SeenPath::Run(kPath, c.nSteps, "--skip-first-run", "", home.string());
    SeenPath::ExpectShot(shot, {"INFO: screen: push CCityLayer", "INFO: screen: push CBuildingLayer",
                                "INFO: screen: push CBuyResourcesPopUp"});
    const std::string& out = shot.run.strOutput;
    EXPECT_TRUE(Has(out, "  level: 13\n")) << out;
    EXPECT_EQ(c.nPages, SeenPath::Count(out, "screen: push CBuildingLayer")) << out;
    // The missing coins are only asked for: none bought, no upgrade started.
    EXPECT_TRUE(Has(out, "  coins: 500\n")) << out;
}

INSTANTIATE_TEST_SUITE_P(Paths, LateBuildingsSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
