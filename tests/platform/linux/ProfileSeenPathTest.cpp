#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
using GameRun::Has;

// The profile's path through the running game on fresh data: the header's profile button, the crest editor and the
// editor of layer 1 (its empty choice taken), both popped, the edit applied for one profile-change item, the
// information and trophy tabs, and home back to the city.
const std::vector<std::string> kProfilePath = {
    "1 wait CCityLayer",
    "+30 tap profileBtn",
    "+1 wait CProfileTabs",
    "+30 tap escudoBtn",
    "+1 wait CProfileKitLayer",
    "+30 tap element2",
    "+1 wait CProfileEditShieldItem",
    "+30 tap listShield#1/itemSlot1",
    "+30 tap headerBack/m_backBtn",
    "+1 wait CProfileKitLayer",
    "+30 tap header/backBtn",
    "+1 wait CProfileTabs",
    "+30 tap button",
    "+60 wait CProfileTabs",
    "+30 tap cabeceraTabs/tab02Btn",
    "+30 tap cabeceraTabs/tab03Btn",
    "+30 tap homeBtn",
    "+30 wait CCityLayer",
};

struct Case
{
    const char* name;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
    std::vector<std::string> absent;
};

const Case kCases[] = {
    {"TheAppearancePageFromTheHeader", 3, {"INFO: screen: push CCityLayer", "INFO: screen: push CProfileTabs"}, {}},
    {"TheCrestEditorAndALayer",
     8,
     {"INFO: screen: push CProfileTabs", "INFO: screen: push CProfileKitLayer",
      "INFO: screen: push CProfileEditShieldItem"},
     {"INFO: screen: pop CProfileEditShieldItem"}},
    {"BothEditorsPoppedAndTheEditApplied",
     14,
     {"INFO: screen: pop CProfileEditShieldItem", "INFO: screen: pop CProfileKitLayer", "INFO: profile: applied 2"},
     {"INFO: screen: pop CProfileTabs"}},
    {"TheInformationPanels", 15, {"INFO: profile: applied 2"}, {"INFO: screen: pop CProfileTabs"}},
    {"TheTrophyRoom", 16, {"INFO: profile: applied 2"}, {"INFO: screen: pop CProfileTabs"}},
    {"HomeLeadsBackToTheCity",
     kProfilePath.size(),
     {"INFO: screen: push CProfileTabs", "INFO: profile: applied 2", "INFO: screen: pop CProfileTabs"},
     {}},
};

class ProfileSeenPathTest : public testing::TestWithParam<Case>
{
};

TEST_P(ProfileSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(kProfilePath, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines, c.absent);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProfileSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
