#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/SeenPath.h"

namespace
{
// The mail's path through the running game on fresh data, offline: the footer's second page and its mail button,
// a new mail typed to a nick nobody has, its sending refused with the texts kept ("Player not found", an error popup
// that logs its push and pop as every popup does), the error closed, and home.
const std::vector<std::string> kMailPath = {
    "1 wait CCityLayer",
    "+30 tap draggerBar",
    "+30 tap message_btn",
    "+1 wait CMailMainLayer",
    "+60 tap SGButtonNuevo",
    "+1 wait CMailNewPopup",
    "+30 tap SGBFileTextimputA",
    "+5 text nobody",
    "+5 key return",
    "+5 tap SGBFileTextimputAsunto",
    "+5 text Hello",
    "+5 key return",
    "+5 tap SGBFileTextimputContenido",
    "+5 text How are you",
    "+5 key return",
    "+5 tap SGLabelA",
    "+5 tap enviarBtn2",
    "+20 wait CMailNewPopup",
    "+20 tap reintentarBtn",
    "+30 wait CMailNewPopup",
    "+30 tap homeBtn",
    "+30 wait CCityLayer",
};

const SeenPath::SStep kSteps[] = {
    {"TheInboxFromTheFooter", 4, {"INFO: screen: push CCityLayer", "INFO: screen: push CMailMainLayer"}, {}},
    {"TheComposePopup", 6, {"INFO: screen: push CMailMainLayer", "INFO: screen: push CMailNewPopup"}, {}},
    {"ASendToNobodyKeepsThePopup",
     20,
     {"INFO: screen: push CMailNewPopup", "INFO: screen: push CWaitPopup",
      "WARN: CMailNewPopup::OnSend(): the mail was not sent", "INFO: screen: push CErrorPopup",
      "INFO: screen: pop CWaitPopup"},
     {"INFO: screen: pop CMailNewPopup"}},
    {"HomeLeadsBackToTheCity",
     kMailPath.size(),
     {"INFO: screen: push CMailNewPopup", "INFO: screen: push CErrorPopup", "INFO: screen: pop CErrorPopup",
      "INFO: screen: pop CMailNewPopup", "INFO: screen: pop CMailMainLayer"},
     {}},
};

class MailSeenPathTest : public testing::TestWithParam<SeenPath::SStep>
{
};

TEST_P(MailSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    SeenPath::Expect(kMailPath, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Paths, MailSeenPathTest, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<SeenPath::SStep>& info)
                         { return std::string(info.param.name); });
} // namespace
