/*
 * Loads the layout of each listed competition class and asks the loaded root node whether it
 * claims given member names. A case gives the name under which the class is registered; the
 * fixture finds its row in the layout class table, loads that row's layout and hands the node back
 * as a member assigner. The test then offers one known name, one unknown name and an empty one.
 */
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

// The competition screens' classes claim the member names of their own tables and refuse any other: a name their
// code does not know is left to the reader, never claimed and dropped.
namespace
{
// Ties a registered class name to one member name that the class must claim.
struct SCompetitionMemberCase
{
    const char* name;
    const char* szRegistered;
    const char* szKnown;
};

class CompetitionMemberNamesGLTest : public widgets_test::WidgetsGLTest,
                                     public ::testing::WithParamInterface<SCompetitionMemberCase>
{
protected:
    // Returns null when the name is not registered, its row has no layout, the load gives no node
    // or the node is not a member assigner. The test's assertion reports each of these with the
    // registered name.
    sg2d::extension::SGBMemberVariableAssigner* Loaded(const char* szRegistered)
    {
        const auto& rows = CLayoutClassTable::Rows();
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const TLayoutClassRow& row) { return row.strName == szRegistered; });
        if (it == rows.end() || it->strLayout.empty())
            return nullptr;
        // Kept in the fixture because the test passes the same node as the target of the
        // assignment: the root is both the assigner and the target.
        m_pNode = m_pDirector->LoadSGB(it->strLayout.c_str(), nullptr);
        return dynamic_cast<sg2d::extension::SGBMemberVariableAssigner*>(m_pNode);
    }

    // Set by Loaded, so it is valid only after that call; no reference is taken on it here.
    sg2d::SGNode* m_pNode = nullptr;
};

TEST_P(CompetitionMemberNamesGLTest, AKnownNameIsClaimedAndAnyOtherRefused)
{
    const SCompetitionMemberCase& c = GetParam();
    sg2d::extension::SGBMemberVariableAssigner* pAssigner = Loaded(c.szRegistered);
    ASSERT_NE(pAssigner, nullptr) << c.szRegistered;
    // No child node is passed, so the answer depends on the name alone.
    EXPECT_TRUE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create(c.szKnown), nullptr));
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create("noSuchMember"), nullptr));
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create(""), nullptr));
}

// Names are matched exactly as written, so spellings such as "chanllengeSlotTitle" must stay in
// step with the registered ones: a name without a row makes Loaded return null and the case fail.
const SCompetitionMemberCase kCompetitionMemberCases[] = {
    {"StadiumPage", "stadium", "DefinicionCompeticion"},
    {"LeagueRow", "ligaSlot", "playLeagueButton"},
    {"DuelRow", "duelosSlot", "tiempoSGB"},
    {"ChallengeRow", "desafioSlot", "playbtn"},
    {"LeagueBadge", "ligaIconTime", "iconDiamon"},
    {"DuelScreen", "duelosLayer", "cabeceraBack"},
    {"DuelPage", "duelos", "noDuelosLbl"},
    {"DuelRivalRow", "duelosRivalSlot", "escudoLbl"},
    {"DuelReportRow", "duelosInforme", "SGSpritePlus"},
    {"DuelReportDetail", "duelosInformeCompleto", "revanchaBtn"},
    {"DuelRewardsPanel", "duelosPremios", "SGBPremio04"},
    {"DuelPrize", "duelosPremioSlot", "rarezaLbl"},
    {"EventList", "eventosList", "tilteLbl"},
    {"EventRow", "eventosSlot", "pressedEffect"},
    {"EventInfo", "eventosInfo", "verRankingBtn"},
    {"EventRewardRow", "eventosRecompensaSlot", "posicionLblEstrellas"},
    {"EventCollectPopup", "popupRecompensa", "nodeIconRecompensa"},
    {"EventRanking", "rankingEventos", "nodeescudoplayer"},
    {"ChallengeScreen", "challengeMain", "timerSGB"},
    {"ChallengeTitle", "chanllengeSlotTitle", "barraColor"},
    {"ChallengeMatchRow", "challengeSlot", "shieldContainer"},
    {"ChallengeEpisodeRow", "challengeEpslot", "pressedEffect"},
    {"ChallengeResult", "challengeResult", "SGBFileBonifEstrellas3"},
    {"ChallengeBanner", "desafioCompleted", "SGLabelGanaste"},
    {"EpisodePopup", "desafioSuperado", "SGNodeCard"},
};
// Uses the case's own name as the test's suffix, so a failure names the class; the names must
// therefore be unique.
INSTANTIATE_TEST_SUITE_P(Classes, CompetitionMemberNamesGLTest, ::testing::ValuesIn(kCompetitionMemberCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
