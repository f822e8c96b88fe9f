/*
 * Exercises the team editor, which exists in developer builds only, as do these tests. A team is
 * loaded into the player's own records, changed there and written back to the definitions file
 * with all the others. Errors reach the user through the message box, so a box that collects texts
 * is registered for the length of each test. Saving uses a path relative to the working folder,
 * which is why that test moves into a temporary one.
 */
#if GAME_DEVELOPER

#include "classes/common/game/CDebugTeamEditorMgr.h"

#include "classes/common/IGameMessageBox.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/game/CTeam.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
// Stands in for the game's message box from construction to destruction and keeps every message as
// "title: text". Just one can be registered at a time.
class CMessages : public IGameMessageBox
{
public:
    CMessages() { Register(this); }
    ~CMessages() override { Register(nullptr); }
    void Show(const std::string& strMessage, const std::string& strTitle) override
    {
        shown.push_back(strTitle + ": " + strMessage);
    }
    std::vector<std::string> shown;
};

// Runs the test in a folder of its own, where the editor's file path leads into the folder's "Design".
class CWorkingFolder
{
public:
    CWorkingFolder() : m_previous(std::filesystem::current_path())
    {
        // Made absolute before the working folder changes; a relative root would lead somewhere
        // else afterwards.
        m_root = std::filesystem::absolute(TestSupport::MakeTempDir("editor"));
        // The extra level "game" puts "Design" beside the working folder, inside the temporary
        // root. "Design" itself is not made here, so a first save finds no folder to write to.
        std::filesystem::create_directories(m_root / "game");
        std::filesystem::current_path(m_root / "game");
    }
    // Goes back to the old folder, so that later tests find their relative paths.
    ~CWorkingFolder() { std::filesystem::current_path(m_previous); }
    std::filesystem::path TeamsFile() const { return m_root / "Design" / "src" / "definitions" / "equipos.json"; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_root;
};

class CDebugTeamEditorMgrTest : public GameTest::CGameTest
{
protected:
    CDebugTeamEditorMgrTest() : m_player(NewGame())
    {
        // The shared team is made before the world, so that a loaded team can be put into it. The
        // message box is a member and is therefore registered before this body runs.
        m_data.CreateSharedTeam();
        m_pEditor = MakeWorld().GetDebugTeamEditorMgr();
    }

    CGamePlayerData& m_player;
    CDebugTeamEditorMgr* m_pEditor = nullptr;
    CMessages m_messages;
};

TEST_F(CDebugTeamEditorMgrTest, StartsWithTheContentsTeams)
{
    ASSERT_NE(m_pEditor, nullptr);
    EXPECT_FALSE(m_pEditor->IsTeamLoaded());
    ASSERT_EQ(m_pEditor->GetTeams().size(), 1u);
    EXPECT_EQ(m_pEditor->GetTeams().begin()->first, 8000);
    // One past the highest ID in the content: 8000 gives 8001.
    EXPECT_EQ(m_pEditor->GetNextTeamID(), 8001);
}

TEST_F(CDebugTeamEditorMgrTest, UnknownIDIsReportedAndKeepsEveryTeamList)
{
    EXPECT_EQ(m_pEditor->LoadTeam(4242), nullptr);
    EXPECT_EQ(m_messages.shown, std::vector<std::string>{"Error: La id introducida es invalida"});
    EXPECT_FALSE(m_pEditor->IsTeamLoaded());
    // A failed search must not leave an empty entry in the content's lists.
    ASSERT_EQ(m_content.GetTeamDefsByCategory(0).size(), 1u);
    EXPECT_EQ(m_content.GetTeamDefsByCategory(0).front()->GetID(), 8000);
}

TEST_F(CDebugTeamEditorMgrTest, LoadingATeamGivesThePlayerItsClubAndANewTeam)
{
    // Kept for the comparison of pointers alone, since loading replaces this team.
    CTeamData* pOld = m_player.GetTeam();
    ASSERT_NE(m_pEditor->LoadTeam(8000), nullptr);
    EXPECT_TRUE(m_pEditor->IsTeamLoaded());
    EXPECT_EQ(m_player.GetProfile().teamName, "Starter");
    EXPECT_NE(m_player.GetTeam(), pOld);
    EXPECT_EQ(m_player.GetTeam()->GetDefID(), 8000);
    // The player's record, the shared team and the live player must all lead to the new team; one
    // left behind would still point to the old.
    EXPECT_EQ(m_data.GetSharedTeam()->GetTeam(), m_player.GetTeam());
    EXPECT_EQ(CGameWorld::GetPlayer()->GetActiveTeam()->GetData(), m_player.GetTeam());
    Frame();
}

TEST_F(CDebugTeamEditorMgrTest, SavingWritesEveryTeamOrReportsWhy)
{
    // Comes before the first save, so that no call can reach the real definitions.
    CWorkingFolder folder;
    m_pEditor->SaveTeam();
    EXPECT_EQ(m_messages.shown, std::vector<std::string>{"Error: No hay equipo cargado, carga o crea uno"});
    ASSERT_NE(m_pEditor->LoadTeam(8000), nullptr);
    // The editor reads the club's name from the player's profile when it saves, so the edit is
    // made there and not in the definition.
    m_player.SetProfile(
        [&]
        {
            TTeamProfile profile = m_player.GetProfile();
            profile.teamName = "Edited";
            return profile;
        }());
    m_pEditor->SaveTeam();
    EXPECT_EQ(m_messages.shown.back(), "Error: Haz el lock del fichero equipos.json");

    // With the folder in place the same call succeeds.
    std::filesystem::create_directories(folder.TeamsFile().parent_path());
    m_pEditor->SaveTeam();
    std::ifstream file(folder.TeamsFile());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"Edited\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"formId\""), std::string::npos) << text.str();
    EXPECT_EQ(m_pEditor->GetCurrentTeam()->GetName(), "Edited");
    EXPECT_EQ(m_pEditor->GetCurrentTeam()->GetPlayers().size(), m_player.GetTeam()->GetLineup().size());
    // Saving a loaded team replaces its definition, so the next free ID doesn't move.
    EXPECT_EQ(m_pEditor->GetNextTeamID(), 8001);
    // Still the two errors from before: a successful save shows no message.
    EXPECT_EQ(m_messages.shown.size(), 2u);
}
} // namespace

#endif
