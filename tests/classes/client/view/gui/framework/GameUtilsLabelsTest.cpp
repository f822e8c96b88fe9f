#include "classes/client/view/gui/framework/GameUtilsLabels.h"

#include "classes/common/IGameLocalization.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/CityTestSupport.h"

using namespace CityTest;

namespace
{
// Shows the text key and the argument it was given.
class CArgumentLanguage : public IGameLocalization
{
public:
    CArgumentLanguage() { Register(this); }
    ~CArgumentLanguage() override { Register(nullptr); }
    std::string Localize(const std::string& strTextId) override { return "[" + strTextId + "]"; }
    std::string LocalizeParam(const std::string& strTextId, const std::string& strArgument) override
    {
        return strTextId + "(" + strArgument + ")";
    }
    int GetLanguageType() override { return 0; }
};

struct FinishNowCase
{
    const char* name;
    int32_t nBuilding; // kStadium: the city's stadium; -1: a new shop still under construction; else built first
    int32_t nTaskDef;  // the task on it (-1: the construction), started unless it is the stadium's
    int32_t nLeft;     // the clock is moved until this many seconds are left
    const char* szText;
};

const FinishNowCase kFinishNowCases[] = {
    {"construction", -1, -1, 61, "##IDS_GEN_BUILDING_NOW##( 1m 1s)"},
    {"constructionInItsLastSecond", -1, -1, 1, "##IDS_GEN_BUILDING_NOW##( 1s)"},
    {"research", kResearch, 4026, 1261, "##IDS_GEN_INV_NOW##( 21m 1s)"},
    {"shopWorkSkipsZeroMinutes", kShops, 4031, 3600, "##IDS_GEN_TASK_NOW##( 1h 0s)"},
    {"idleDemolition", kStadium, 4001, 0, "##IDS_GEN_TASK_NOW##( 0s)"},
};

class FinishNowTextTest : public CCityTest, public testing::WithParamInterface<FinishNowCase>
{
protected:
    CTaskData* TaskOfCase(const FinishNowCase& c)
    {
        if (c.nBuilding < 0)
            return City().AddBuilding(kPlot, kShops, false)->FindTaskOfType(0);
        if (c.nBuilding == kStadium)
            return City().GetBuildings().begin()->second->GetTaskForDef(c.nTaskDef);
        CTaskData* pTask = Build(c.nBuilding)->GetTaskForDef(c.nTaskDef);
        if (pTask != nullptr && pTask->CanStart(CTaskData::TStartInfo(pTask->GetDataID(), false)))
            pTask->Start(CTaskData::TStartInfo(pTask->GetDataID(), false));
        return pTask;
    }
};

// The key follows the kind of the task's definition; the time left shows in three units at the most, zero units
// after the first skipped.
TEST_P(FinishNowTextTest, TheTextOfTheTasksKindCarriesItsRemainingTime)
{
    const FinishNowCase& c = GetParam();
    CArgumentLanguage language;
    MakeRich();
    CTaskData* pTask = TaskOfCase(c);
    ASSERT_NE(nullptr, pTask);
    ASSERT_EQ(c.nLeft > 0, pTask->IsRunning());
    ASSERT_GE(pTask->GetTimeLeft(), c.nLeft) << "the task is too short for the case";
    Advance(pTask->GetTimeLeft() - c.nLeft);
    EXPECT_EQ(c.szText, GameUtils::GetFinishNowText(*pTask));
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishNowTextTest, testing::ValuesIn(kFinishNowCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
