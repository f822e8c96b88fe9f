#include "classes/common/data/CGameSummary.h"

#include "tests/classes/common/data/WholeGameSupport.h"

using namespace WholeGame;

namespace
{
class CGameSummaryTest : public CWholeGameTest
{
};

TEST_P(CGameSummaryTest, NamesTheGameAndDigestsItsStoredText)
{
    EXPECT_EQ(CGameSummary::Digest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(CGameSummary::ReadStoredText(), "");
    EXPECT_EQ(CGameSummary::GetLines(m_data),
              (std::vector<std::string>{"user: " + User(), "mainDataID: ", "world: "}));

    StartNewGame();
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

INSTANTIATE_TEST_SUITE_P(BackEnds, CGameSummaryTest, testing::Values(EBackEnd::kOffline), BackEndName);
} // namespace
