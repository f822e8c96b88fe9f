#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/PreparedGame.h"
#include "tests/platform/linux/SeenPath.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;
using PreparedGame::Item;
using PreparedGame::NextDataID;
using PreparedGame::SetNumber;

// The buildings a club meets last (the laboratory at level 8 up to the exchange office at 13), each standing on a
// plot of the prepared game, in the order the path visits them.
struct SBuilt
{
    int nDefID;
    int nSlotID;
};
const SBuilt kBuilt[] = {{407, 600}, {409, 601}, {410, 602}, {411, 603}, {412, 604}};

// A club of level 13 with 500 gems but only 500 coins (short of every upgrade), the late buildings on its plots.
void RaiseClub(cJSON* pMain)
{
    cJSON* pWorld = Item(pMain, "worldData");
    cJSON* pPlayer = Item(pWorld, "playerData");
    SetNumber(pPlayer, "level", 13);
    SetNumber(pPlayer, "XP", 7100);
    SetNumber(pPlayer, "coins", 500);
    SetNumber(pPlayer, "premium", 500);
    cJSON* pBuildings = Item(Item(pWorld, "cityData"), "buildings");
    for (const SBuilt& built : kBuilt)
    {
        cJSON* pBuilding = cJSON_CreateObject();
        SetNumber(pBuilding, "dataID", NextDataID(pMain));
        SetNumber(pBuilding, "defID", built.nDefID);
        SetNumber(pBuilding, "slot", built.nSlotID);
        SetNumber(pBuilding, "level", 1);
        cJSON_AddItemToObject(pBuilding, "tasks", cJSON_CreateArray());
        cJSON_AddItemToArray(pBuildings, pBuilding);
    }
}

// The offline back end's shared profile of the same club.
void RaiseProfile(cJSON* pEntity)
{
    if (cJSON_IsString(Item(pEntity, "entityType")) &&
        std::string(Item(pEntity, "entityType")->valuestring) == "sharedProfile")
        SetNumber(pEntity, "level", 13);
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
        PreparedGame::Edit(s_home, {RaiseClub, RaiseProfile});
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
