/*
 * Drives the panel that loads a team by a typed ID, over a running city, and checks the messages,
 * log lines and active team that result. The fixture adds the panel to the city's overlay, types
 * through the text field's insert callback and presses the buttons by a tap or by calling their
 * handler. A recording message box is registered for the fixture's whole life and keeps each
 * message as "title: message". Everything here is compiled only when GAME_DEVELOPER is set.
 */
#if GAME_DEVELOPER

#include "classes/client/view/gui/team/CDebugTeamEdition.h"
#include "classes/client/view/gui/textinput/CTextInput.h"
#include "classes/common/IGameMessageBox.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CDebugTeamEditorMgr.h"
#include "classes/common/game/CTeam.h"
#include "sg2d/menu_nodes/SGMenuItemImage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
class CMessages : public IGameMessageBox
{
public:
    // The initialiser reads the current box before the body registers this one; the other way
    // round the object would remember itself.
    CMessages() : m_pPrevious(&IGameMessageBox::Get()) { Register(this); }
    // Hands the registration back, so that nothing calls a destroyed recorder after the test.
    ~CMessages() override { Register(m_pPrevious); }
    void Show(const std::string& strMessage, const std::string& strTitle) override
    {
        shown.push_back(strTitle + ": " + strMessage);
    }
    std::vector<std::string> shown;

private:
    IGameMessageBox* m_pPrevious;
};

// The panel over a fresh game's city, as the team screen shows it in a developer build.
class CDebugTeamEditionGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        // A failed ASSERT in the base only leaves the base's SetUp, so this check keeps the lines
        // below from using a world that was not built.
        if (HasFatalFailure())
            return;
        m_pEditor = CGameWorld::GetInstance()->GetDebugTeamEditorMgr();
        ASSERT_NE(nullptr, m_pEditor);
        ASSERT_FALSE(m_pEditor->GetTeams().empty());
        m_pPanel = CDebugTeamEdition::Create();
        City()->GetOverlayNode()->addChild(m_pPanel);
        Frames(2);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, and then there is no panel. It is removed
        // before the base takes down the city it hangs from.
        if (m_pPanel != nullptr)
            m_pPanel->removeFromParentAndCleanup(true);
        cards_test::CCardGLTest::TearDown();
    }
    void Type(const std::string& strText)
    {
        CTextInput* pInput = m_pPanel->GetTextInput();
        (void)pInput->onTextFieldInsertText(pInput->GetTextField(), strText.c_str(), static_cast<int>(strText.size()));
    }
    // Builds the expected text from the editor itself: a first key of 5 and a next ID of 9 give
    // "(5-8)". It needs a team list that is not empty, which SetUp asserts.
    std::string Range() const
    {
        return "Error: Introduce Id de equipo (" + std::to_string(m_pEditor->GetTeams().begin()->first) + "-" +
               std::to_string(m_pEditor->GetNextTeamID() - 1) + ")";
    }

    CDebugTeamEditorMgr* m_pEditor = nullptr;
    CDebugTeamEdition* m_pPanel = nullptr;
    // As a member it is registered before SetUp and unregistered after TearDown, so messages from
    // both are recorded too.
    CMessages m_messages;
};

TEST_F(CDebugTeamEditionGLTest, IsBuiltInCodeWithItsFieldAndTwoButtons)
{
    EXPECT_TRUE(m_pPanel->IsInitialised());
    ASSERT_NE(nullptr, m_pPanel->GetTextInput());
    auto at = [](sg2d::SGNode* pNode) { return std::make_pair(pNode->getPositionX(), pNode->getPositionY()); };
    EXPECT_EQ(std::make_pair(120.0f, 465.0f), at(m_pPanel->GetTextInput()));
    EXPECT_EQ(std::make_pair(50.0f, 127.0f), at(m_pPanel->GetLoadItem()));
    EXPECT_EQ(std::make_pair(200.0f, 127.0f), at(m_pPanel->GetSaveItem()));
    EXPECT_EQ(70.0f, m_pPanel->GetLoadItem()->getContentSize().width);
    EXPECT_EQ(30.0f, m_pPanel->GetLoadItem()->getContentSize().height);
}

TEST_F(CDebugTeamEditionGLTest, TappingLoadWithAnEmptyFieldShowsTheIDRange)
{
    // The tap goes through touch handling, so the button's connection to its handler is tested as
    // well.
    TapAt(CentreOf(m_pPanel->GetLoadItem()));
    Frames(1);
    EXPECT_EQ(std::vector<std::string>{Range()}, m_messages.shown);
    EXPECT_FALSE(m_pEditor->IsTeamLoaded());
}

TEST_F(CDebugTeamEditionGLTest, AListedIDBecomesThePlayersTeam)
{
    const int32_t nID = m_pEditor->GetTeams().begin()->first;
    // Kept for its address alone; it is not dereferenced once the load has replaced the record.
    const CTeamData* pOld = CGameWorld::GetPlayer()->GetActiveTeam()->GetTeamData();
    // The ID is wrapped in a leading space and trailing letters, so 12 is typed as " 12xyz" and
    // must still load team 12.
    Type(" " + std::to_string(nID) + "xyz");
    TapAt(CentreOf(m_pPanel->GetLoadItem()));
    Frames(3);
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_TRUE(m_pEditor->IsTeamLoaded());
    const CTeamData* pNew = CGameWorld::GetPlayer()->GetActiveTeam()->GetTeamData();
    EXPECT_NE(pOld, pNew);
    EXPECT_EQ(nID, pNew->GetDefID());
}

struct LoadCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* szText;
    // Null when no message box may appear.
    const char* szMessage;
    // Null when the panel may log nothing.
    const char* szLog;
};

const LoadCase kLoadCases[] = {
    // No leading digits ask for ID 0, which no team has.
    {"letters", "abc", "Error: La id introducida es invalida", nullptr},
    {"unknown_id", "4242", "Error: La id introducida es invalida", nullptr},
    // Leading digits beyond 32 bits load nothing.
    {"beyond_32_bits", "99999999999", nullptr, "WARN: CDebugTeamEdition::ParseTeamID(): beyond 32 bits: 99999999999"},
};

class CDebugTeamEditionLoadTest : public CDebugTeamEditionGLTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(CDebugTeamEditionLoadTest, ABadIDLoadsNothing)
{
    const LoadCase& c = GetParam();
    Type(c.szText);
    m_pPanel->OnLoadPressed();
    // Comparing whole lists makes a missing message and a surplus one fail alike, and a null never
    // reaches the string constructor.
    EXPECT_EQ(c.szMessage != nullptr ? std::vector<std::string>{c.szMessage} : std::vector<std::string>{},
              m_messages.shown);
    EXPECT_EQ(c.szLog != nullptr ? std::vector<std::string>{c.szLog} : std::vector<std::string>{},
              LinesWith("CDebugTeamEdition::"));
    EXPECT_FALSE(m_pEditor->IsTeamLoaded());
}

INSTANTIATE_TEST_SUITE_P(Texts, CDebugTeamEditionLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(CDebugTeamEditionGLTest, AnEmptyTeamListShowsZeroAsItsLowestID)
{
    // A copy, not a reference, because it has to survive the emptying and put the definitions
    // back.
    const std::map<int32_t, CTeamDef*> teams = m_pEditor->GetTeams();
    CGameContentMgr::GetInstance()->ReplaceTeamDefs({});
    // The editor is initialised again after each swap so that its list follows the definitions.
    m_pEditor->Init();
    m_pPanel->OnLoadPressed();
    CGameContentMgr::GetInstance()->ReplaceTeamDefs(teams);
    m_pEditor->Init();
    // Written out because Range() would dereference the begin() of an empty map. The upper end is
    // the next ID minus one, here -1, so "0-" and "-1" meet as "0--1".
    EXPECT_EQ(std::vector<std::string>{"Error: Introduce Id de equipo (0--1)"}, m_messages.shown);
}

TEST_F(CDebugTeamEditionGLTest, SaveBeforeAnyLoadSaysThatNoTeamIsLoaded)
{
    TapAt(CentreOf(m_pPanel->GetSaveItem()));
    Frames(1);
    EXPECT_EQ(std::vector<std::string>{"Error: No hay equipo cargado, carga o crea uno"}, m_messages.shown);
}
} // namespace

#endif
