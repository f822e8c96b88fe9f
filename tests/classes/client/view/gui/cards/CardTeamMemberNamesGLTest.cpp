/*
 * Loads the layout of each registered class and asks its root node directly whether it takes a
 * given member name. Loaded finds the layout in CLayoutClassTable and leaves the root in m_pNode,
 * which the tests then pass back as the target of the assignment. The parameter table gives one
 * known name for each class, and a test of its own covers a class that takes none.
 */
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

// The card and team screens' classes claim the member names of their own tables and refuse any other: a name their
// code does not know is left to the reader, never claimed and dropped.
namespace
{
// szRegistered is the key looked up in the class table, szKnown a member name the class has to
// claim, and name the label of the test.
struct Case
{
    const char* name;
    const char* szRegistered;
    const char* szKnown;
};

class CardTeamMemberNamesGLTest : public widgets_test::WidgetsGLTest, public ::testing::WithParamInterface<Case>
{
protected:
    // Null comes back for an unregistered name, for a row without a layout and for a root that is
    // no assigner, so callers assert before use.
    sg2d::extension::SGBMemberVariableAssigner* Loaded(const char* szRegistered)
    {
        const auto& rows = CLayoutClassTable::Rows();
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const TLayoutClassRow& row) { return row.strName == szRegistered; });
        if (it == rows.end() || it->strLayout.empty())
            return nullptr;
        m_pNode = m_pDirector->LoadSGB(it->strLayout.c_str(), nullptr);
        return dynamic_cast<sg2d::extension::SGBMemberVariableAssigner*>(m_pNode);
    }

    // The root of the layout loaded last. No reference is taken on it, so the tests use it at
    // once, without running a frame in between.
    sg2d::SGNode* m_pNode = nullptr;
};

TEST_P(CardTeamMemberNamesGLTest, AKnownNameIsClaimedAndAnyOtherRefused)
{
    const Case& c = GetParam();
    sg2d::extension::SGBMemberVariableAssigner* pAssigner = Loaded(c.szRegistered);
    ASSERT_NE(pAssigner, nullptr) << c.szRegistered;
    // The last argument, the node to bind, is null because only the answer is tested: a class has
    // to accept its known name even then.
    EXPECT_TRUE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create(c.szKnown), nullptr));
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create("noSuchMember"), nullptr));
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create(""), nullptr));
}

// The hint binds nothing at all.
TEST_F(CardTeamMemberNamesGLTest, TheSlideHintRefusesEveryName)
{
    sg2d::extension::SGBMemberVariableAssigner* pAssigner = Loaded("slideHandUp");
    ASSERT_NE(pAssigner, nullptr);
    // One EXPECT serves all the names, so the name is streamed out to tell which one was claimed.
    for (const char* szName : {"anim", "rootNode", "noSuchMember"})
        EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create(szName), nullptr)) << szName;
}

// The second column must match strName exactly, case included. The third must be a name claimed by
// the layout's root, since nodes nested in it are not asked. The first ends up in the test's name,
// so it has to be unique and without spaces.
const Case kCases[] = {
    {"CardComponent", "cardflowcard", "shadow"},
    {"CardLevelBadge", "cardLevel", "numNivel"},
    {"LevelTooltip", "cardComponentInfoLevels", "textLbl"},
    {"PerkTooltip", "cardComponentInfoPerks", "perk"},
    {"CardStatusPanel", "cardStatus", "nodeenergia"},
    {"SliderBar", "slider", "colorListenerNode"},
    {"CardSlot", "cardSlot", "cardContainer"},
    {"CardGroupSlot", "cardGroupSlot", "proxy"},
    {"TeamBrowseLayer", "teamBrowseLayer", "cambiarNombreBtn"},
    {"LevelUpPopup", "cardsLevelUpPopup", "btn"},
    {"TrainingLayer", "CardsTrainingLayer", "skillSelected"},
    {"TeamLayer", "teamLayer", "crearBtn"},
    {"Pitch", "field", "eventoCompeticionNode"},
    {"PitchPlayerSlot", "player01Slot", "warningIcon"},
    {"TeamLayerFooter", "teamLayerFooter", "slideBtn"},
    {"TeamPlayerIcon", "teamPlayerIcon", "iconBorder"},
    {"StrategyFormationPopup", "popupformacionestrategia", "closeButton"},
    {"StrategyRow", "strategySlot", "nombre_v4"},
    {"FormationRow", "teamFormationSlot", "fieldPlayerComp"},
    {"PlayerBaseCard", "playerbaseCard", "SGScale9Verde"},
    {"CategorySelection", "playerBase", "btn_mejoraInmediata"},
    // The progress bar's parts are claimed although the code leaves them as the layout sets them.
    {"FindingPlayers", "findingPlayers", "graficoAvion"},
    {"HirePlayer", "selectCards", "btn_cancelar"},
};
INSTANTIATE_TEST_SUITE_P(Classes, CardTeamMemberNamesGLTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
