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

// Bronze cards beyond a first start's fourteen: with them the club owns 34 cards, one short of the collector's
// achievement (35).
const int kBronzeCards[] = {20082, 20083, 20084, 20085, 20086, 20087, 20088, 20089, 20090, 20091,
                            20092, 20093, 20094, 20095, 20100, 20101, 20102, 20103, 20104, 20105};

// The first episode's challenges won (3, 3 and 2 stars), its prize not yet given.
struct SWon
{
    int nDefID;
    int nStars;
};
const SWon kFirstEpisode[] = {{700, 3}, {701, 3}, {702, 2}};

cJSON* Find(cJSON* pArray, const char* szKey, int nValue)
{
    cJSON* pItem = nullptr;
    cJSON_ArrayForEach(pItem, pArray)
    {
        if (cJSON_IsNumber(Item(pItem, szKey)) && Item(pItem, szKey)->valueint == nValue)
            return pItem;
    }
    return nullptr;
}

void AddCards(cJSON* pMain, cJSON* pPlayer)
{
    cJSON* pCards = Item(pPlayer, "cards");
    cJSON* pCard = nullptr;
    // Every card of the first start held twice.
    cJSON_ArrayForEach(pCard, pCards)
    {
        SetNumber(pCard, "cCounter", 2);
    }
    for (int nDefID : kBronzeCards)
    {
        pCard = cJSON_CreateObject();
        SetNumber(pCard, "dataID", NextDataID(pMain));
        SetNumber(pCard, "defID", nDefID);
        cJSON_AddItemToArray(pCards, pCard);
    }
    // The eleventh place (a forward) filled with the spare forward, number 20010.
    cJSON* pLinedUp = Item(cJSON_GetArrayItem(Item(pPlayer, "teams"), 0), "teamCards");
    cJSON* pPlace = cJSON_CreateArray();
    cJSON_AddItemToArray(pPlace, cJSON_CreateNumber(10));
    cJSON_AddItemToArray(pPlace, cJSON_CreateNumber(Item(Find(pCards, "defID", 20010), "dataID")->valueint));
    cJSON_AddItemToArray(pLinedUp, pPlace);
}

void WinFirstEpisode(cJSON* pMain, cJSON* pWorld)
{
    cJSON* pEpisodes = Item(Item(Item(Item(pWorld, "cityData"), "champMgr"), "challengeMgr"), "epCompl");
    cJSON* pEpisode = Find(pEpisodes, "defID", 760);
    cJSON* pList = Item(pEpisode, "challenges");
    for (const SWon& won : kFirstEpisode)
    {
        cJSON* pChallenge = Find(pList, "defID", won.nDefID);
        if (pChallenge == nullptr)
        {
            pChallenge = cJSON_CreateObject();
            SetNumber(pChallenge, "dataID", NextDataID(pMain));
            SetNumber(pChallenge, "defID", won.nDefID);
            cJSON_AddItemToArray(pList, pChallenge);
        }
        SetNumber(pChallenge, "bs", won.nStars);
        cJSON_AddItemToObject(pChallenge, "cpl", cJSON_CreateTrue());
        cJSON_AddItemToObject(pChallenge, "played", cJSON_CreateTrue());
    }
}

// A club some weeks old: 500 gems, 1000 members at the end of their patience (a lost match costs some), every card
// repeated, 34 cards owned, a full line-up and the first episode won.
void SeasonClub(cJSON* pMain)
{
    cJSON* pWorld = Item(pMain, "worldData");
    cJSON* pPlayer = Item(pWorld, "playerData");
    SetNumber(pPlayer, "premium", 500);
    SetNumber(pPlayer, "members", 1000);
    SetNumber(pPlayer, "membersAnger", 300);
    SetNumber(pPlayer, "stepAnger", 2);
    AddCards(pMain, pPlayer);
    WinFirstEpisode(pMain, pWorld);
}

const std::vector<std::string> kStart = {"1 wait CStarterPackOfferPopup", "+30 tap closeBtn", "+1 wait CCityLayer"};

// The album: the missing number 15 bought (the 35th card: the collector's achievement shows), then the owned number
// 10, held twice, offered for sale.
const std::vector<std::string> kAlbumPath = SeenPath::Join({
    kStart,
    {"+30 tap album_btn", "+60 wait CCardAlbum", "+10 tap SGButtonNext", "+30 tap cardSlot06", "+90 wait CCardAlbum",
     "+10 tap premiumBtn", "+60 wait CCardAlbum",
     // A tap closes the card.
     "+340 tap SGLabePagNum", "+90 tap cardSlot01", "+90 wait CCardAlbum", "+10 tap venderBtn",
     "+30 wait CSellCardsPopup"},
});

// The challenges: the won first episode opened gives its prize; its first challenge played again and lost (the
// rival is stronger) costs members.
const std::vector<std::string> kChallengePath = SeenPath::Join({
    kStart,
    {"+10 tap ligue_btn", "+1 wait CBuildingLayer", "+60 tap list#1/playbtn", "+1 wait CMainChallenge",
     "+60 wait CMainChallenge",
     // The newest episode comes first: the first one is the third row.
     "+10 tap containerList#3", "+60 wait CEpisodeCompletedPopup", "+60 wait CEpisodeCompletedPopup",
     "+10 tap aceptbtn", "+60 wait CMainChallenge", "+10 tap containerList#2/playbtn", "+60 wait CMatchStatistics"},
    SeenPath::kToPreMatch,
    SeenPath::kSimulateToFinish,
    {"+60 wait CChallengeFinsihInfo", "+300 wait CChallengeFinsihInfo", "+10 tap btn_finish",
     "+60 wait CMembersLostPopup", "+60 wait CMembersLostPopup"},
});

struct Case
{
    const char* name;
    const std::vector<std::string>* path;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
    std::vector<std::string> absent;
};

const Case kCases[] = {
    {"TheThirtyFifthCardShowsTheCollectorsAchievement",
     &kAlbumPath,
     10,
     {"INFO: screen: push CCardAlbum", "INFO: screen: push CAchievementNotify"},
     {"CPremiumShopPopUp"}},
    {"ARepeatedCardIsOfferedForSale",
     &kAlbumPath,
     kAlbumPath.size(),
     {"INFO: screen: push CCardAlbum", "INFO: screen: push CAchievementNotify", "INFO: screen: pop CAchievementNotify",
      "INFO: screen: push CSellCardsPopup"},
     {}},
    {"TheWonEpisodeGivesItsPrize",
     &kChallengePath,
     11,
     {"INFO: screen: push CMainChallenge", "INFO: screen: push CMainChallenge",
      "INFO: Event: SP Challenge Episode Completed, Order = EP1, vars = <none>, error: 0",
      "INFO: screen: push CEpisodeCompletedPopup"},
     {}},
    {"ALostMatchCostsMembers",
     &kChallengePath,
     kChallengePath.size(),
     {"INFO: screen: pop CEpisodeCompletedPopup", "INFO: screen: push CMatchStatistics",
      "INFO: Event: SP Challenge Played, Challenge = CH1, vars = {Stars = 0, Won = 0}, error: 0",
      "INFO: screen: push CChallengeFinsihInfo", "INFO: screen: push CMembersLostPopup"},
     {}},
};

class SeasonedClubSeenPathTest : public testing::TestWithParam<Case>
{
protected:
    // A first start saved once, then seasoned; each path plays on a copy.
    static void SetUpTestSuite()
    {
        s_home = TestSupport::MakeTempDir("seasoned");
        const SeenPath::SShot first = SeenPath::Run({"1 wait CCityLayer"}, 1, "--skip-first-run", "", s_home.string());
        ASSERT_EQ(0, first.run.nExit) << first.run.strOutput;
        PreparedGame::Edit(s_home, {SeasonClub, nullptr});
    }
    static std::filesystem::path s_home;
};
std::filesystem::path SeasonedClubSeenPathTest::s_home;

TEST_P(SeasonedClubSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const std::filesystem::path home = TestSupport::MakeTempDir("home");
    std::filesystem::copy(s_home, home, std::filesystem::copy_options::recursive);
    const SeenPath::SShot shot = SeenPath::Run(*c.path, c.nSteps, "--skip-first-run", "", home.string());
    SeenPath::ExpectShot(shot, c.lines, c.absent);
}

INSTANTIATE_TEST_SUITE_P(Paths, SeasonedClubSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
