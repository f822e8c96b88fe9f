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
using PreparedGame::Item;

// The first hint (buy a whistle while the club has at most one); a fresh club has none.
constexpr int kWhistleHint = 1600;

// The hints manager's record wherever the club's data keeps it.
cJSON* FindHints(cJSON* pNode)
{
    if (!cJSON_IsObject(pNode) && !cJSON_IsArray(pNode))
        return nullptr;
    if (cJSON* pHints = Item(pNode, "hintsMgr"); cJSON_IsObject(pNode) && pHints != nullptr)
        return pHints;
    cJSON* pChild = nullptr;
    cJSON_ArrayForEach(pChild, pNode)
    {
        if (cJSON* pFound = FindHints(pChild))
            return pFound;
    }
    return nullptr;
}

// A club that skipped its first run (every hint answered), but for the whistle hint, which is still to come.
void ForgetWhistleHint(cJSON* pMain)
{
    cJSON* pHints = FindHints(pMain);
    ASSERT_NE(nullptr, pHints);
    cJSON* pCompleted = Item(pHints, "completed");
    ASSERT_TRUE(cJSON_IsArray(pCompleted));
    for (int i = cJSON_GetArraySize(pCompleted) - 1; i >= 0; --i)
        if (cJSON_GetArrayItem(pCompleted, i)->valueint == kWhistleHint)
            cJSON_DeleteItemFromArray(pCompleted, i);
}

// From the city: the settings opened from the footer's second page and closed again, which uncovers the city.
const std::vector<std::string> kSettingsClosed = {
    "+30 tap config_btn",
    "+1 wait CSettingsPopup",
    "+10 tap closeButton",
};
const std::vector<std::string> kBackOnTheCity = {"+1 wait CCityLayer"};

// The second start offers the starter pack, which is closed; the club is then left untouched for more than the five
// minutes between two hints. The city has been uncovered once; the hint shows as it is uncovered the fourth time.
const std::vector<std::string> kPath = SeenPath::Join({
    {"1 wait CStarterPackOfferPopup", "+30 wait CStarterPackOfferPopup", "+10 tap closeBtn", "+1 wait CCityLayer",
     "+10 idle 320", "+30 tap draggerBar"},
    kSettingsClosed,
    kBackOnTheCity,
    kSettingsClosed,
    kBackOnTheCity,
    kSettingsClosed,
    {"+1 wait CHintPopup", "+30 wait CHintPopup", "+10 tap closeButton", "+1 wait CCityLayer", "+30 wait CCityLayer"},
});

struct Case
{
    const char* name;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
    std::vector<std::string> absent;
};

const size_t kStarterPackShown = 2;
const size_t kHintShown = kPath.size() - 3;

const Case kCases[] = {
    {"TheStarterPackIsOfferedAtTheSecondStart", kStarterPackShown, {"INFO: screen: push CStarterPackOfferPopup"}, {}},
    // The hint comes with the fourth uncovering, not before: the settings are closed three times.
    {"TheHintShowsOverTheCityAfterFiveMinutes",
     kHintShown,
     {"INFO: screen: pop CStarterPackOfferPopup", "INFO: screen: pop CSettingsPopup",
      "INFO: screen: pop CSettingsPopup", "INFO: screen: pop CSettingsPopup", "INFO: screen: push CHintPopup"},
     {}},
    {"TheClosedHintLeavesTheCity", kPath.size(), {"INFO: screen: push CHintPopup", "INFO: screen: pop CHintPopup"}, {}},
};

class HintSeenPathTest : public testing::TestWithParam<Case>
{
protected:
    // A first start saved once, its whistle hint forgotten; each path plays on a copy.
    static void SetUpTestSuite()
    {
        s_home = TestSupport::MakeTempDir("hinted");
        const SeenPath::SShot first = SeenPath::Run({"1 wait CCityLayer"}, 1, "--skip-first-run", "", s_home.string());
        ASSERT_EQ(0, first.run.nExit) << first.run.strOutput;
        PreparedGame::Edit(s_home, {ForgetWhistleHint, nullptr});
    }
    static std::filesystem::path s_home;
};
std::filesystem::path HintSeenPathTest::s_home;

TEST_P(HintSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const std::filesystem::path home = TestSupport::MakeTempDir("home");
    std::filesystem::copy(s_home, home, std::filesystem::copy_options::recursive);
    const SeenPath::SShot shot = SeenPath::Run(kPath, c.nSteps, "--skip-first-run", "LANGUAGE=en", home.string());
    SeenPath::ExpectShot(shot, c.lines, c.absent);
}

INSTANTIATE_TEST_SUITE_P(Paths, HintSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
