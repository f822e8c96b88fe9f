#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/SeenPath.h"

namespace
{
// The ranking, the player's own profile and the chat room through the running game on fresh data, offline: the
// footer's second page and its ranking button, the own crest, home, the chat button and a line sent with a
// forbidden word, and home.
const std::vector<std::string> kSocialPath = {
    "1 wait CCityLayer",
    "+30 tap draggerBar",
    "+30 tap asociacion_btn",
    "+1 wait CRankingMainLayer",
    "+60 tap nodeescudoplayer",
    "+1 wait CPublicProfileLayer",
    "+60 tap homeBtn",
    "+30 wait CCityLayer",
    "+30 tap chatBtn",
    "+1 wait CChatMainLayer",
    "+60 tap input",
    "+5 text you idiot",
    "+5 key return",
    "+5 tap SGButtonEditar",
    "+60 tap homeBtn",
    "+30 wait CCityLayer",
};

const SeenPath::SStep kSteps[] = {
    {"TheRankingFromTheFooter", 4, {"INFO: screen: push CCityLayer", "INFO: screen: push CRankingMainLayer"}, {}},
    {"TheOwnCrestOpensTheOwnProfile",
     6,
     {"INFO: screen: push CRankingMainLayer", "INFO: screen: push CPublicProfileLayer"},
     {}},
    {"TheChatRoomFromTheCity",
     10,
     {"INFO: screen: pop CPublicProfileLayer", "INFO: screen: pop CRankingMainLayer",
      "INFO: screen: push CChatMainLayer"},
     {}},
    {"ALineSentStaysOnTheRoom", 14, {"INFO: screen: push CChatMainLayer"}, {"INFO: screen: pop CChatMainLayer"}},
    {"HomeLeadsBackToTheCity", kSocialPath.size(), {"INFO: screen: pop CChatMainLayer"}, {}},
};

class SocialSeenPathTest : public testing::TestWithParam<SeenPath::SStep>
{
};

TEST_P(SocialSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    SeenPath::Expect(kSocialPath, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Paths, SocialSeenPathTest, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<SeenPath::SStep>& info)
                         { return std::string(info.param.name); });
} // namespace
