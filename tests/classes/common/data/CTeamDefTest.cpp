/*
 * Pins how a team definition reads its JSON, writes it back and reports bad lists. Players are an
 * array in the text but a map from slot to card id in memory, with the array position as the slot.
 * Most tests load a text, check the getters and compare the saved text, whose key order is fixed
 * whatever order the input had.
 */
#include "classes/common/data/CTeamDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CTeamDefTest, EmptyListsLoadAndSaveEmpty)
{
    auto pTeam = Load<CTeamDef>(R"({"ID":8000,"players":[],"bench":[],"straIds":[]})");
    EXPECT_TRUE(pTeam->GetPlayers().empty());
    EXPECT_TRUE(pTeam->GetBench().empty());
    EXPECT_TRUE(pTeam->GetStrategyIds().empty());
    EXPECT_EQ(SaveText(*pTeam), R"({"ID":8000,"name":"","formId":0,"straIds":[],"ccode":"","shieldId":"","shirtId":"",)"
                                R"("category":0,"players":[],"bench":[]})");
    EXPECT_EQ(CheckText(*pTeam), "");
}

TEST(CTeamDefTest, PlayersFillTheSlotsInOrder)
{
    auto pTeam = Load<CTeamDef>(R"({"ID":8001,"name":"Rovers","formId":7200,"ccode":"ES","shieldId":"1;2","shirtId":"3",
        "category":2,"players":[101,205,0],"bench":[7,8],"straIds":[7100,7102]})");
    // A card id of 0 keeps its slot, so later players would not shift down.
    const std::map<int, int32_t> players = {{0, 101}, {1, 205}, {2, 0}};
    EXPECT_EQ(pTeam->GetPlayers(), players);
    EXPECT_EQ(pTeam->GetBench(), (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(pTeam->GetStrategyIds(), (std::vector<int32_t>{7100, 7102}));
    EXPECT_EQ(pTeam->GetCategory(), 2);
    EXPECT_EQ(SaveText(*pTeam), R"({"ID":8001,"name":"Rovers","formId":7200,"straIds":[7100,7102],"ccode":"ES",)"
                                R"("shieldId":"1;2","shirtId":"3","category":2,"players":[101,205,0],"bench":[7,8]})");
    ReloadSaved(*pTeam);
}

TEST(CTeamDefTest, LoadingTwiceDoesNotDoubleTheLists)
{
    const char* const szJson = R"({"ID":1,"players":[1,2],"bench":[3],"straIds":[4]})";
    auto pTeam = Load<CTeamDef>(szJson);
    TJson json = Parse(szJson);
    // Loads into the same object again; the lists must be replaced, not appended to.
    ASSERT_TRUE(pTeam->Load(json.get()));
    EXPECT_EQ(pTeam->GetPlayers().size(), 2u);
    EXPECT_EQ(pTeam->GetBench().size(), 1u);
    EXPECT_EQ(pTeam->GetStrategyIds().size(), 1u);
}

TEST(CTeamDefTest, MissingListsRaiseTheDataException)
{
    // Has to exist before the load, since it records only what is raised while it lives.
    CExceptionRecorder recorder;
    auto pTeam = Load<CTeamDef>(R"({"ID":1,"players":[1,"x"],"bench":{}})");
    // The text entry "x" raises the first exception; the object given as bench and the absent
    // straIds each raise one for their length. Loading still returns true, and the bad player is
    // kept as 0 in slot 1.
    const std::vector<std::pair<std::string, int>> expected = {{"CDataSnapshot::CArrayItemHandler::LoadElement", 2},
                                                               {"CDataSnapshot::CArrayItemHandler::Length", 0},
                                                               {"CDataSnapshot::CArrayItemHandler::Length", 0}};
    EXPECT_EQ(recorder.raised, expected);
    EXPECT_EQ(pTeam->GetPlayers(), (std::map<int, int32_t>{{0, 1}, {1, 0}}));
}

TEST(CTeamDefTest, SetPlayerReplacesTheSlotsCard)
{
    CTeamDef team;
    team.SetPlayer(0, 10);
    team.SetPlayer(1, 12);
    team.SetPlayer(0, 11);
    team.AddBench(20);
    // Slot 0 was set twice and the last id wins, giving [11,12]. Only this part of the text is
    // compared.
    const std::string strSaved = SaveText(team);
    EXPECT_NE(strSaved.find(R"("players":[11,12],"bench":[20])"), std::string::npos) << strSaved;
}
} // namespace
