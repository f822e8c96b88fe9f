#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
using GameRun::Has;

// The quests' path through the running game on fresh data: the club renamed (which completes quest 10018; the
// return key ends the typing), the header's mission panel opening the next recommended quest as from the header,
// the quest screen from the footer with the renamed club's quest under the completed header (second there, after
// the star quest a new club completes at once), its popup collecting it (5,000 coins and its 1,300), and the
// achievements' obtained tab.
const std::vector<std::string> kQuestPath = {
    "1 wait CCityLayer",
    "+30 tap profileBtn",
    "+1 wait CProfileTabs",
    "+30 tap btn_cnombre",
    "+1 wait CChangeNamePopup",
    "+30 text Rovers",
    "+10 key return",
    "+10 tap itembtn",
    "+1 wait CProfileTabs",
    "+30 tap homeBtn",
    "+1 wait CCityLayer",
    "+30 tap recomBtn",
    "+30 tap popup",
    "+1 wait CQuestInfo",
    "+30 tap headerBack/m_backBtn",
    "+1 wait CCityLayer",
    "+30 tap mission_btn",
    "+1 wait CQuestEventTab",
    "+30 tap list#5",
    "+1 wait CQuestInfo",
    "+30 tap btn_cobrar",
    "+1 wait CQuestEventTab",
    "+30 tap homeBtn",
    "+1 wait CCityLayer",
    "+30 tap draggerBar",
    "+30 tap logros_btn",
    "+1 wait CAchievementLayer",
    "+30 tap cabeceraTabs/tab02Btn",
    "+30 wait CAchievementLayer",
};

struct Case
{
    const char* name;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
    std::vector<std::string> absent;
};

const Case kCases[] = {
    {"TheClubRenamed",
     11,
     {"INFO: screen: push CChangeNamePopup",
      "INFO: Event: Quest Completed, Name = Rename your club, vars = {Recommended = 1}, error: 0",
      "INFO: screen: pop CChangeNamePopup", "INFO: screen: pop CProfileTabs"},
     {}},
    {"TheMissionPanelOpensTheRecommendedQuest",
     14,
     {"INFO: screen: pop CProfileTabs", "INFO: screen: push CQuestInfo"},
     {"INFO: screen: pop CQuestInfo"}},
    {"TheQuestScreenFromTheFooter", 18, {"INFO: screen: pop CQuestInfo", "INFO: screen: push CQuestEventTab"}, {}},
    {"TheCompletedQuestCollected",
     22,
     {"INFO: screen: push CQuestEventTab", "INFO: screen: push CQuestInfo", "INFO: screen: pop CQuestInfo"},
     {"INFO: screen: pop CQuestEventTab"}},
    {"TheObtainedAchievements",
     kQuestPath.size(),
     {"INFO: screen: pop CQuestEventTab", "INFO: screen: push CAchievementLayer", "coins: 6300"},
     {}},
};

class QuestSeenPathTest : public testing::TestWithParam<Case>
{
};

TEST_P(QuestSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(kQuestPath, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines, c.absent);
}

INSTANTIATE_TEST_SUITE_P(Steps, QuestSeenPathTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
