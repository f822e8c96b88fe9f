/*
 * Loads the layout behind each registration in a table and offers the resulting node several
 * member names through the assigner interface. Names the class does not have must be refused, and
 * one that it has must be taken. A single parametrised test runs once per table row.
 */
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

// The match screens' rows and panels take the members their layouts name and answer false for any other name, so
// the layout reader hands a stray member to its own defaults instead of the class swallowing it unseen.
namespace
{
struct MemberNameCase
{
    const char* name;
    const char* registration;
    const char* knownMember;
};

// A row holds the test's name, the key for LayoutOf and one member that the class accepts. A
// further class needs only a new row.
const MemberNameCase kMemberNameCases[] = {
    {"PreMatchScreen", "previous", "slotPlayer01"},
    {"StatisticsScreen", "statistics", "vs_lbl"},
    {"StreakIndicator", "streak", "tDay1"},
    {"ClashScoreboard", "cardClashBoard", "score"},
    {"SkillIcon", "iconSkill", "icon_ataque"},
    {"SubstitutionScreen", "matchTeamLayer", "changeBtn"},
    {"LineUpRowLeft", "playerSlotL", "nombre_lbl"},
    {"LineUpRowRight", "playerSlotR", "datos_lbl"},
    {"LiveMatchScreen", "MatchMainLayer", "eventList"},
    {"ClashComponent", "cardClashComp", "rayo"},
};

class MatchMemberNamesGLTest : public widgets_test::WidgetsGLTest, public ::testing::WithParamInterface<MemberNameCase>
{
};

TEST_P(MatchMemberNamesGLTest, AMemberNameTheClassDoesNotKnowIsRefused)
{
    const MemberNameCase& param = GetParam();
    const char* szLayout = CLayoutClassTable::LayoutOf(param.registration);
    ASSERT_NE(nullptr, szLayout) << param.registration;
    sg2d::SGNode* pNode = m_pDirector->LoadSGB(szLayout, nullptr);
    auto* pAssigner = dynamic_cast<sg2d::extension::SGBMemberVariableAssigner*>(pNode);
    ASSERT_NE(nullptr, pAssigner) << szLayout;
    sg2d::SGNode* pStray = sg2d::SGNode::create();
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(pNode, sg2d::SGString::create("strayMember"), pStray));
    // This name and tDay6 look like the real slotPlayer01 and tDay1, so a class that compared only
    // the start of a name would be caught here.
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(pNode, sg2d::SGString::create("slotPlayer12"), pStray));
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(pNode, sg2d::SGString::create("tDay6"), pStray));
    // Only the answer to the name matters, so no node is handed over; the class has to take a null
    // for a member it knows.
    EXPECT_TRUE(pAssigner->onAssignSGBMemberVariable(pNode, sg2d::SGString::create(param.knownMember), nullptr));
}

// The name column becomes part of the test names, so its entries must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Classes, MatchMemberNamesGLTest, ::testing::ValuesIn(kMemberNameCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
