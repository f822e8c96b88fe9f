/*
 * Checks the text summary of a game: which lines it has, the digest, and the formation shown as a
 * name. The tests work on the fixture's m_data. Before a game is started the summary has three
 * lines with empty values for the data id and world, and the stored text is empty; after
 * StartNewGame it has seven lines. The stored text is compared after an awaited save, and the
 * lines are compared again after an awaited load.
 */
#include "classes/common/data/CGameSummary.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CTeamData.h"

#include "tests/classes/common/data/WholeGameSupport.h"

using namespace WholeGame;

namespace
{
class CGameSummaryTest : public CWholeGameTest
{
};

// The names of the formations as a language gives them; other texts stay their ids.
class CFormationNames final : public IGameLocalization
{
public:
    // Registers itself for as long as the object lives, so a test gets these names from the point
    // of construction until its scope ends.
    CFormationNames() { Register(this); }
    ~CFormationNames() override { Register(nullptr); }
    std::string Localize(const std::string& strId) override
    {
        // The prefix is 16 characters long, so positions 16 to 18 hold the three digits:
        // "##IDS_FORMATION_442##" becomes "4-4-2".
        return strId.rfind("##IDS_FORMATION_", 0) == 0
                   ? strId.substr(16, 1) + "-" + strId.substr(17, 1) + "-" + strId.substr(18, 1)
                   : strId;
    }
    std::string LocalizeParam(const std::string& strId, const std::string&) override { return Localize(strId); }
    int GetLanguageType() override { return 0; }
};

TEST_P(CGameSummaryTest, NamesTheGameAndDigestsItsStoredText)
{
    EXPECT_EQ(CGameSummary::Digest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(CGameSummary::ReadStoredText(), "");
    EXPECT_EQ(CGameSummary::GetLines(m_data), (std::vector<std::string>{"user: " + User(), "mainDataID: ", "world: "}));

    StartNewGame();
    // The save must be complete before the lines and the stored text are read.
    ASSERT_TRUE(Await(m_data.SaveGame(true)).Done());
    const std::vector<std::string> lines = CGameSummary::GetLines(m_data);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "mainDataID: " + MainDataID());
    EXPECT_EQ(lines[2], std::string("world: ") + CGameDataMgr::kDefaultGameWorld);
    EXPECT_EQ(lines[3].rfind("level: ", 0), 0u);
    EXPECT_EQ(lines[6].rfind("lineup:", 0), 0u);
    EXPECT_EQ(CGameSummary::ReadStoredText(), m_data.GetLastSavedText());

    // A load from the device gives the same lines.
    ASSERT_TRUE(Await(m_data.LoadGame(1)).Done());
    EXPECT_EQ(CGameSummary::GetLines(m_data), lines);
}

// The formation goes by the name the player reads (the shipped formations name theirs by text id), never its id.
TEST_P(CGameSummaryTest, NamesTheFormationAsThePlayerReadsIt)
{
    // Comes before StartNewGame so that the new team gets a shipped formation, whose name is a
    // text id.
    UseShippedContent();
    StartNewGame();
    CFormationNames names;
    const CTeamData* pTeam = m_data.GetWorldData()->GetPlayerData()->GetTeam();
    ASSERT_TRUE(pTeam != nullptr && pTeam->GetFormation() != nullptr);
    const std::string strName = names.Localize(pTeam->GetFormation()->GetName());
    // Five characters, as in "4-4-2", prove that the id was translated; otherwise the last check
    // could pass with the bare id on both sides.
    EXPECT_EQ(strName.size(), 5u) << strName;
    const std::vector<std::string> lines = CGameSummary::GetLines(m_data);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "formation: " + strName);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CGameSummaryTest, testing::Values(EBackEnd::kOffline), BackEndName);
} // namespace
