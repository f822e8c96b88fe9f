/*
 * Takes each case of a table, loads the layout that the class table pairs with the case's
 * registered name, and offers the loaded root node member names to claim. Loading and lookup sit
 * in the fixture, which keeps the node because the checks need it twice: as the object that
 * answers and as the target of the assignment. A new screen is covered by adding a row to the case
 * table.
 */
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

// The achievement, mail, chat, profile, quest and ranking screens claim the member names of their own tables and
// refuse any other: a name their code does not know is left to the reader, never claimed and dropped.
namespace
{
struct Case
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores, as GoogleTest demands.
    const char* name;
    const char* szRegistered;
    const char* szKnown;
};

class SocialQuestMemberNamesGLTest : public widgets_test::WidgetsGLTest, public ::testing::WithParamInterface<Case>
{
protected:
    // Returns null when the name is not in the table, its row has no layout, or the loaded root is
    // not an assigner; the test reports all three with the registered name.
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

    // Set by Loaded(), which must therefore run before the node is passed on as the target.
    sg2d::SGNode* m_pNode = nullptr;
};

TEST_P(SocialQuestMemberNamesGLTest, AKnownNameIsClaimedAndAnyOtherRefused)
{
    const Case& c = GetParam();
    sg2d::extension::SGBMemberVariableAssigner* pAssigner = Loaded(c.szRegistered);
    ASSERT_NE(pAssigner, nullptr) << c.szRegistered;
    // The node argument is null here too, so a claim has to follow from the name alone, not from
    // the type of the node offered.
    EXPECT_TRUE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create(c.szKnown), nullptr));
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create("noSuchMember"), nullptr));
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create(""), nullptr));
}

// For example, the ChatRow case looks up "chatSlot", loads that row's layout and expects its root
// to claim "iconPrivado"; it runs as
// Classes/SocialQuestMemberNamesGLTest.AKnownNameIsClaimedAndAnyOtherRefused/ChatRow.
const Case kCases[] = {
    {"AchievementScreen", "AchievementLayer", "tabsContainer"},
    {"PendingAchievements", "AchievementPendingList", "listLogros"},
    {"ObtainedAchievements", "AchievementGottenList", "SGScale9BarMedio"},
    {"AchievementCategory", "AchievementCatSlot", "SGSpritePlus"},
    {"AchievementRow", "AchievementSlot", "topJoin"},
    {"ObtainedAchievementRow", "AchievementCompletedSlot", "SGNodeIcono"},
    {"MailScreen", "mailMainLayer", "cabeceraBack"},
    {"Inbox", "mailInOutLayer", "SGSpriteBox"},
    {"InboxRow", "mailInboxSlot", "checkboxNode"},
    {"MailReader", "mailOpenLayer", "SGNodeVlistContenido"},
    {"MailText", "mailTextSlot", "SGLabelMailRecibido"},
    {"MailGifts", "mailRecompensaSlot", "icon02"},
    {"MailCompose", "mailNuevo", "SGBFileTextimputContenido"},
    {"ChatScreen", "ChatMainLayer", "cabeceraTabs"},
    {"ChatRoom", "chatLayer", "nodeEditando"},
    {"ChatRow", "chatSlot", "iconPrivado"},
    {"PrivateChatRow", "chatPrivadoSlot", "fechaLbl"},
    {"PublicProfile", "perfilPublico", "nodeEscudo"},
    {"QuestScreen", "questLayer", "cabeceraTabs"},
    {"QuestList", "questList", "lbl_draw"},
    {"QuestRow", "questSlot", "porcentajeText"},
    {"RecommendedQuestRow", "questSlotRecom", "nodeiconMissionRecomendada"},
    {"RecommendedQuestTitle", "questSlotRecomTitulo", "titleText_v2"},
    {"QuestGroupHeader", "questAmbitSlot", "redBar"},
    {"ShowMoreRow", "questSlotVerMas", "backBlueSelect"},
    {"DailyQuestRow", "DailySlot", "circle02Node04"},
    {"RecommendedMissionIcon", "recommendedMision", "popup"},
    {"RecommendedMissionPanel", "questRecomPopupIcon", "circleProgress"},
    {"QuestInfo", "questInfo", "requisites"},
    {"Ranking", "ranking", "SGControlButtonDerFin"},
    {"RankingRow", "rankingslot", "escudo"},
};
INSTANTIATE_TEST_SUITE_P(Classes, SocialQuestMemberNamesGLTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
