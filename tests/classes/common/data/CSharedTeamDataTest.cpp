/*
 * Checks how a shared team record is saved, loaded back and released. The owner's record reads the
 * player's live team, while a record filled from text builds a team and cards of its own. The
 * tests therefore go from a new game through the saved text to a second copy, and compare the two
 * as text, by card count and by registry universe. The registry and the loading universe are state
 * shared through m_data, so the universe is named before each load.
 */
#include "classes/common/data/CSharedTeamData.h"

#include "classes/common/data/CCardData.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
class CSharedTeamDataTest : public CRecordTest
{
protected:
    CSharedTeamDataTest() : m_player(NewGame()) {}

    // Fills a fresh record from strText and hands its ownership to the caller. A failed load is
    // reported without ending the test, so a pointer comes back in either case.
    std::unique_ptr<CSharedTeamData> LoadCopy(const std::string& strText, const char* szOwner = "user2")
    {
        auto pCopy = std::make_unique<CSharedTeamData>();
        // Must come before LoadText, because the cards made during loading are registered under
        // this name.
        m_data.SetLoadingUniverse(szOwner);
        EXPECT_TRUE(LoadText(*pCopy, strText));
        return pCopy;
    }

    CGamePlayerData& m_player;
};

TEST_F(CSharedTeamDataTest, TheOwnersCopyPublishesTheSelectedTeam)
{
    CSharedTeamData* pShared = m_data.CreateSharedTeam();
    CTeamData& team = *m_player.GetTeam();
    // Added after the shared record was created, so finding it in the saved text proves that the
    // record reads the live team and keeps no snapshot.
    team.AddModifier(*m_content.GetDef<CPowerupDef>(300));
    const std::string strSaved = SaveText(*pShared);
    const CCardData* pKeeper = team.GetLineup().at(0);
    EXPECT_EQ(strSaved.substr(0, strSaved.find(R"(,"linedUp")")),
              R"({"dataID":)" + std::to_string(pShared->GetDataID()) +
                  R"(,"id":"main-1","teamName":"Starter","formation":7200,"strategy":7100)");
    EXPECT_NE(strSaved.find(R"("linedUp":[[0,)" + SaveText(*pKeeper) + "],[1,"), std::string::npos) << strSaved;
    EXPECT_NE(strSaved.find(R"(,"modifiers":[[600,)" + std::to_string(kNow) + ",3001]]}"), std::string::npos);
    std::unique_ptr<CSharedTeamData> pCopy = LoadCopy(strSaved);
    EXPECT_EQ(SaveText(*pCopy), strSaved);
    EXPECT_EQ(pCopy->GetCards().size(), 12u);
    // The rebuilt team sits in the transient universe with user id -1, apart from its cards, which
    // are registered under the owner's name.
    EXPECT_EQ(pCopy->GetTeam()->GetRegistryUniverse(), CGameDataMgr::kTransientUniverse);
    EXPECT_EQ(pCopy->GetTeam()->GetUserID(), -1);
    EXPECT_EQ(pCopy->GetTeam()->GetLineup().at(0)->GetRegistryUniverse(), "user2");
}

TEST_F(CSharedTeamDataTest, ACardDefinitionMetTwiceIsLoadedOnce)
{
    CSharedTeamData shared;
    (void)shared.Init(CGameObjectData::TInitInfo(-1, true));
    CTeamData& team = *m_player.GetTeam();
    CCardData* pKeeper = team.GetLineup().at(0);
    // The keeper from slot 0 is now also in slot 10 and on the bench, and the saved text repeats
    // it in full. Loading drops the repeats, so slot 10 and bench place 5 stay empty in the copy.
    team.SetCardAtSlot(pKeeper, 10);
    team.SetBenchCard(pKeeper, 5);
    const std::string strSaved = SaveText(shared);
    EXPECT_NE(strSaved.find("[10," + SaveText(*pKeeper) + "]"), std::string::npos);
    std::unique_ptr<CSharedTeamData> pCopy = LoadCopy(strSaved);
    EXPECT_EQ(pCopy->GetTeam()->GetLineup().count(10), 0u);
    EXPECT_EQ(pCopy->GetTeam()->GetBench().count(5), 0u);
    EXPECT_EQ(pCopy->GetCards().size(), 12u);
}

TEST_F(CSharedTeamDataTest, AStoredTeamWithoutFormationOrStrategyHasNone)
{
    std::unique_ptr<CSharedTeamData> pCopy = LoadCopy(R"({"dataID":5,"id":"m9","linedUp":[]})");
    EXPECT_EQ(pCopy->GetOwnerID(), "m9");
    EXPECT_EQ(pCopy->GetTeam()->GetFormation(), nullptr);
    EXPECT_EQ(pCopy->GetTeam()->GetStrategy(), nullptr);
    EXPECT_TRUE(pCopy->GetTeam()->GetLineup().empty());
    // An absent formation or strategy is written as -1, and lists missing from the input come out
    // as empty arrays.
    EXPECT_EQ(SaveText(*pCopy), R"({"dataID":5,"id":"m9","teamName":"","formation":-1,"strategy":-1,"linedUp":[],)"
                                R"("bench":[],"modifiers":[]})");
}

TEST_F(CSharedTeamDataTest, BelowTheDuelLevelPublishingOnlyMarksTheRecord)
{
    CSharedTeamData* pShared = m_data.CreateSharedTeam();
    CMPBlackBoardData* pBoard = m_data.CreateBlackBoard(true);
    // Starts from a cleared flag, so that the checks below show what SetTeam alone did to the
    // board.
    pBoard->ClearDirty();
    EXPECT_EQ(pBoard->GetQuality(), 0);
    EXPECT_FALSE(pShared->IsDirty());
    pShared->SetTeam(m_player.GetTeam());
    EXPECT_TRUE(pShared->IsDirty());
    EXPECT_FALSE(pBoard->IsDirty());
    // From the duel level on the blackboard takes the team's strength without bench and boosts.
    m_player.AddXP(300);
    ASSERT_EQ(m_player.GetLevel(), 3);
    m_player.GetTeam()->AddModifier(*m_content.GetDef<CPowerupDef>(300));
    pShared->SetTeam(m_player.GetTeam());
    const CTeamData::TLines lines = m_player.GetTeam()->ComputeStrength(true, false);
    EXPECT_EQ(pBoard->GetQuality(), lines[0] + lines[1] + lines[2]);
    // Rules out that the equality above merely compared zero with zero.
    EXPECT_GT(pBoard->GetQuality(), 0);
    EXPECT_TRUE(pBoard->IsDirty());
}

// A loaded copy owns the team and cards it made: leaving the registry frees them (the owner's copy only
// forgets the borrowed team).
TEST_F(CSharedTeamDataTest, ALoadedCopyFreesItsTeamAndTheOwnersCopyBorrowsIt)
{
    const std::string strSaved = SaveText(*m_data.CreateSharedTeam());
    const size_t nTransient = m_data.GetRegisteredCount(CGameDataMgr::kTransientUniverse);
    {
        std::unique_ptr<CSharedTeamData> pCopy = LoadCopy(strSaved);
        EXPECT_EQ(m_data.GetRegisteredCount(CGameDataMgr::kTransientUniverse), nTransient + 1);
        // The copy's 12 cards plus one more record; its team is counted in the transient universe
        // instead.
        EXPECT_EQ(m_data.GetRegisteredCount("user2"), 13u);
        // Loading again replaces the copy's team and cards.
        m_data.SetLoadingUniverse("user2");
        EXPECT_TRUE(LoadText(*pCopy, strSaved));
        EXPECT_EQ(m_data.GetRegisteredCount(CGameDataMgr::kTransientUniverse), nTransient + 1);
    }
    EXPECT_EQ(m_data.GetRegisteredCount(CGameDataMgr::kTransientUniverse), nTransient);
    EXPECT_EQ(m_data.GetRegisteredCount("user2"), 0u);
    CTeamData* pTeam = m_player.GetTeam();
    m_data.GetSharedTeam()->Unregister();
    EXPECT_EQ(m_player.GetTeam(), pTeam);
    EXPECT_TRUE(pTeam->IsRegistered());
}
} // namespace
