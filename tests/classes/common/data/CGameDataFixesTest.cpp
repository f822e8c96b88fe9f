/*
 * Runs saved items of several data versions through CGameDataFixes and compares the rewritten JSON
 * with the expected text. Each table row is parsed, wrapped in an item handler and passed to Run
 * with its version, and the edited tree is then printed again. Because the comparison is on
 * printed text, the order of the members counts as much as their values. A separate test checks
 * the two lists of quest IDs.
 */
#include "classes/common/data/CGameDataFixes.h"

#include "KeloFramework/classes/core/CJson.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
struct SFixCase
{
    const char* szName;
    int nVersion;
    const char* szItem;
    // What Run must return; the two false rows, versions 15 and 25, also expect their item
    // unchanged.
    bool bFixed;
    const char* szExpected;
};

// Reprints the expected JSON without whitespace, so a row may break its raw string over several
// lines and still match. A text that does not parse is reported and gives an empty string;
// ASSERT_NE is no choice here, as it cannot leave a function that returns a value.
std::string Compact(const char* szJson)
{
    CJson::Ptr json = CJson::Parse(szJson);
    EXPECT_NE(json, nullptr) << szJson;
    char* szText = cJSON_PrintUnformatted(json.get());
    std::string strText = szText ? szText : "";
    cJSON_free(szText);
    return strText;
}

// The version picks the first step to run. From version 19, quest 7201 goes from type 110 to 116
// and 59008 to 112; from version 20, 7201 stays at 110 and only 59109 becomes 112. A defID held as
// text, such as "7201", matches no list.
const SFixCase kFixCases[] = {
    {"WorldRecordBuiltAndNextDataIDKeptOnTop", 16,
     R"({"nick":"a","cityData":{"c":1},"playerData":{"p":2},"nextDataID":57,"universe":"u"})", true,
     R"({"nick":"a","universe":"u","worldData":{"cityData":{"c":1},"playerData":{"p":2}},"nextDataID":57})"},
    {"MissingMembersBecomeEmptyObjects", 16, R"({"nick":"a"})", true,
     R"({"nick":"a","worldData":{"cityData":{},"playerData":{},"nextDataID":{}}})"},
    {"AWorldThatIsNoObjectIsReplaced", 16, R"({"worldData":3,"playerData":{"p":1},"nextDataID":9})", true,
     R"({"worldData":{"cityData":{},"playerData":{"p":1}},"nextDataID":9})"},
    {"TutorialActionMovesAndBecomesDone", 17, R"({"worldData":{"cityData":{"questMgr":{"actionId":12,"q":1}}}})", true,
     R"({"worldData":{"cityData":{"questMgr":{"q":1},"tutoMgr":{"done":[56000]}}}})"},
    {"ATutorialWithoutActionIsStillMarkedDone", 18, R"({"worldData":{"cityData":{"tutoMgr":{"actionId":3}}}})", true,
     R"({"worldData":{"cityData":{"tutoMgr":{"done":[56000]}}}})"},
    {"StarAndMatchQuestsRetyped", 19,
     R"({"worldData":{"cityData":{"questMgr":{"activeQuests":[{"defID":7201,"OBJTYPE":110},
        {"defID":59010,"OBJTYPE":110},{"defID":59008,"OBJTYPE":110},{"OBJTYPE":110},
        {"defID":7200,"OBJTYPE":"x"},5,{"defID":"7201","OBJTYPE":110}]}}}})",
     true,
     R"({"worldData":{"cityData":{"questMgr":{"activeQuests":[{"defID":7201,"OBJTYPE":116},
        {"defID":59010,"OBJTYPE":110},{"defID":59008,"OBJTYPE":112},{"OBJTYPE":110},
        {"defID":7200,"OBJTYPE":"x"},5,{"defID":"7201","OBJTYPE":110}]}}}})"},
    {"Version20RunsOnlyTheMatchQuests", 20,
     R"({"worldData":{"cityData":{"questMgr":{"actionId":1,"activeQuests":[{"defID":7201,"OBJTYPE":110},
        {"defID":59109,"OBJTYPE":110}]}}}})",
     true,
     R"({"worldData":{"cityData":{"questMgr":{"actionId":1,"activeQuests":[{"defID":7201,"OBJTYPE":110},
        {"defID":59109,"OBJTYPE":112}]}}}})"},
    {"MissingOrMistypedLevelsChangeNothing", 17, R"({"worldData":{"cityData":[1],"x":{"questMgr":2}}})", true,
     R"({"worldData":{"cityData":[1],"x":{"questMgr":2}}})"},
    {"Version15CannotBeFixed", 15, R"({"cityData":{}})", false, R"({"cityData":{}})"},
    {"AVersionAboveTheTableCannotBeFixed", 25, R"({"a":1})", false, R"({"a":1})"},
};

class CGameDataFixesTest : public testing::TestWithParam<SFixCase>
{
};

TEST_P(CGameDataFixesTest, RewritesTheItemUpToTheCurrentVersion)
{
    const SFixCase& fixCase = GetParam();
    CJson::Ptr json = CJson::Parse(fixCase.szItem);
    ASSERT_NE(json, nullptr);
    // The handler edits the tree that json still owns, so printing json below shows the result.
    CDataSnapshot::CObjectItemHandler item(json.get());
    CGameDataFixes fixes;
    EXPECT_EQ(fixes.Run(fixCase.nVersion, item), fixCase.bFixed);
    char* szText = cJSON_PrintUnformatted(json.get());
    EXPECT_EQ(std::string(szText), Compact(fixCase.szExpected));
    cJSON_free(szText);
}

INSTANTIATE_TEST_SUITE_P(Cases, CGameDataFixesTest, testing::ValuesIn(kFixCases),
                         [](const testing::TestParamInfo<SFixCase>& info) { return info.param.szName; });

TEST(CGameDataFixesListTest, TheQuestListsHoldTheirIDsOnly)
{
    for (int nID : {7200, 7201, 7202, 7203, 55179, 55180, 55181, 55182, 55194})
        EXPECT_TRUE(CGameDataFixes::IsStarQuest(nID)) << nID;
    EXPECT_FALSE(CGameDataFixes::IsStarQuest(7204));
    EXPECT_TRUE(CGameDataFixes::IsMatchQuest(59008));
    EXPECT_TRUE(CGameDataFixes::IsMatchQuest(59109));
    // 59010 lies between the two match quests above, so a range check in place of the list would
    // fail here.
    EXPECT_FALSE(CGameDataFixes::IsMatchQuest(59010));
    EXPECT_FALSE(CGameDataFixes::IsMatchQuest(7201));
}
} // namespace
