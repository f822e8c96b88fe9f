/*
 * Checks how event definitions turn JSON into typed data, and what their checks report. The first
 * tests parse one shared event text and compare the getters, then save and reload it, and load a
 * second text into the same object to show that nothing carries over. Later tests compare the
 * exact messages for bad values, which depend on the items put into a content manager beforehand.
 * The last one covers the text and name lookups that write into a string passed by the caller.
 */
#include "classes/common/data/CEventDef.h"

#include "classes/common/data/CEventChallengeDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CItemDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
// The steps come as 10, 50, 30, so the highest is neither the first nor the last, and the limits
// repeat 5 to show that duplicates collapse.
const char* const kEvent =
    R"({"ID":1800,"type":0,"duration":60,"itemDef":110,"rankingUpdateTime":0,)"
    R"("rewardsStep":[[10,[[5,1]]],[50,[[5,2],[5,3]]],[30,[]]],"limitValues":[5,3,5],)"
    R"("rivalTeams":[{"idTeam":8004,"winCondition":0,"winValue":1,"stars":[[1,1,2],[1,4,2,0,0,9]]}]})";

TEST(CEventDefTest, LoadsStepsLimitsAndRivals)
{
    auto pEvent = Load<CEventDef>(kEvent);
    ASSERT_EQ(pEvent->GetRewardSteps().size(), 3u);
    EXPECT_EQ(pEvent->GetRewardSteps()[1].nStep, 50);
    // Item 5 is listed twice in this step, with 2 and then 3. The result is the later amount, not
    // the sum of 5.
    EXPECT_EQ(pEvent->GetRewardSteps()[1].items.at(5), 3);
    EXPECT_EQ(pEvent->GetHighestStep(), 50);
    EXPECT_EQ(pEvent->GetLimitValues(), (std::set<int32_t>{3, 5}));
    EXPECT_EQ(pEvent->GetRankingUpdateTime(), 0);
    // The event text has no member for this time, so 1200 comes from the class and not from the
    // JSON.
    EXPECT_EQ(pEvent->GetRankingUpdatePositionTime(), 1200);
    ASSERT_EQ(pEvent->GetRivalTeams().size(), 1u);
    EXPECT_EQ(pEvent->GetRivalTeams()[0].nTrainingFactor, 0);
    // The first number of a row is its key and the rest fill the row from the left. Both rows have
    // key 1, so [1,4,2,0,0,9] replaces [1,1,2] and leaves {4,2,0,0,9}.
    EXPECT_EQ(pEvent->GetRivalTeams()[0].stars.at(1), (CEventDef::TStarsRow{4, 2, 0, 0, 9}));
    EXPECT_NE(SaveText(*pEvent).find(R"("limitValues":[3,5])"), std::string::npos);
    EXPECT_EQ(ReloadSaved(*pEvent)->GetItemDef(), 110);
}

TEST(CEventDefTest, ASecondLoadStartsFromEmptyLists)
{
    auto pEvent = Load<CEventDef>(kEvent);
    TJson again = Parse(R"({"ID":1800,"type":0,"duration":60,"rewardsStep":[[7,[]]]})");
    // This text leaves out the limits and rivals, so an absent member must also empty its list.
    // Old steps left behind would make the highest step 50 instead of 7.
    ASSERT_TRUE(pEvent->Load(again.get()));
    ASSERT_EQ(pEvent->GetRewardSteps().size(), 1u);
    EXPECT_EQ(pEvent->GetHighestStep(), 7);
    EXPECT_TRUE(pEvent->GetLimitValues().empty());
    EXPECT_TRUE(pEvent->GetRivalTeams().empty());
}

TEST(CEventDefTest, ChecksTypeDurationAndRewardItems)
{
    CGameContentMgr content;
    AddDef<CItemDef>(content, R"({"ID":5,"category":1})");
    auto pBare = Load<CEventDef>(R"({"ID":3,"duration":-5,"rewardsStep":{"a":1}})");
    EXPECT_TRUE(pBare->GetRewardSteps().empty());
    // An absent type is reported as an error too, and both messages come out in one pass, type
    // first.
    EXPECT_EQ(CheckText(*pBare),
              "Evento 3: Error en tipo de evento\nEvento 3: La duracion del evento tiene que ser mayor que 0\n");
    auto pSteps = Load<CEventDef>(R"({"ID":4,"type":1,"duration":1,"rewardsStep":[[1,[[5,1],[6,1]]],[2,[[6,1]]]]})");
    // Item 5 was added above and gives no message. The unknown item 6 is reported once for each
    // step that holds it, hence the same line twice.
    EXPECT_EQ(CheckText(*pSteps), "Evento 4: La id 6 del item de recompensa a todos no es valida\n"
                                  "Evento 4: La id 6 del item de recompensa a todos no es valida\n");
}

TEST(CEventChallengeDefTest, ConditionTextsAndTypeNames)
{
    CGameContentMgr content;
    AddDef<CFormationDef>(content, R"({"ID":7201,"name":"##F433##"})");
    std::string strText = "x";
    // The string starts as "x" and is reused, which shows that every call overwrites it:
    // conditions 8 and -1 leave it empty, not with the earlier text.
    CEventChallengeDef::GetConditionText(strText, 0, 2);
    EXPECT_EQ(strText, "##IDS_COND_SCOREDIF##");
    CEventChallengeDef::GetConditionText(strText, 8, 2);
    EXPECT_EQ(strText, "");
    CEventChallengeDef::GetConditionText(strText, -1, 2);
    EXPECT_EQ(strText, "");
    std::string strName;
    GetChampionshipTypeName(strName, 3);
    EXPECT_EQ(strName, "invalid");
    GetChampionshipTypeName(strName, 1);
    EXPECT_EQ(strName, "league");
    CEventChallengeDef challenge;
    EXPECT_EQ(CheckText(challenge), "");
    EXPECT_EQ(challenge.GetChampionshipType(), 3);
}
} // namespace
