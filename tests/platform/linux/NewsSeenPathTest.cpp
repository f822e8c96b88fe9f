#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/RestGameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{

// A first start on the REST back end whose worlds list announces a news page for the player's world: the page is
// offered over the city once, then accepted.
const std::vector<std::string> kShownPath = {"1 wait CNewsPopup", "+60 wait CNewsPopup"};
const std::vector<std::string> kAcceptedPath =
    SeenPath::Join({kShownPath, {"+10 tap aceptarBtn", "+60 wait CCityLayer"}});
const std::vector<std::string> kCityPath = {"1 wait CCityLayer", "+60 wait CCityLayer"};

struct Case
{
    const char* name;
    const char* url; // the news page of the player's world
    const std::vector<std::string>* path;
    std::vector<std::string> lines; // in this order in the log
    std::vector<std::string> absent;
};

const Case kCases[] = {
    {"AnHttpsPageIsOfferedOverTheCity",
     "https://news.kelofootball.example/7",
     &kShownPath,
     {"INFO: screen: push CCityLayer", "INFO: screen: push CNewsPopup"},
     {"was not recorded as shown"}},
    {"TheAcceptedPageLeavesTheCity",
     "https://news.kelofootball.example/7",
     &kAcceptedPath,
     {"INFO: screen: push CNewsPopup", "INFO: screen: pop CNewsPopup"},
     {"was not recorded as shown"}},
    // Outside input never opens a page that is not https.
    {"AnHttpPageIsNeverOffered",
     "http://news.kelofootball.example/7",
     &kCityPath,
     // Dropped as the worlds list is read, before the city shows.
     {"WARN: CServersConfig::LoadFromSnapshot(): the news address of english00 is not https: dropped",
      "INFO: screen: push CCityLayer"},
     {"CNewsPopup"}},
};

// The shipped worlds list with the case's news page on every world (an English player is proposed english00).
class NewsSeenPathTest : public RestGameRun::CGameRestTest, public testing::WithParamInterface<Case>
{
protected:
    std::string Worlds() const override
    {
        cJSON* pConfig = cJSON_Parse(RestGameRun::CGameRestTest::Worlds().c_str());
        cJSON* pWorld = nullptr;
        cJSON_ArrayForEach(pWorld, cJSON_GetObjectItemCaseSensitive(pConfig, "servers"))
        {
            cJSON_ReplaceItemInObjectCaseSensitive(pWorld, "newId", cJSON_CreateNumber(7));
            cJSON_ReplaceItemInObjectCaseSensitive(pWorld, "newURL", cJSON_CreateString(GetParam().url));
        }
        char* szText = cJSON_PrintUnformatted(pConfig);
        const std::string strText = szText;
        cJSON_free(szText);
        cJSON_Delete(pConfig);
        return strText;
    }
};

TEST_P(NewsSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(
        *c.path, c.path->size(), RestArgs(CLoopbackServer::CaFile().string()) + " --skip-first-run", "LANGUAGE=en");
    SeenPath::ExpectShot(shot, c.lines, c.absent);
}

INSTANTIATE_TEST_SUITE_P(Paths, NewsSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
