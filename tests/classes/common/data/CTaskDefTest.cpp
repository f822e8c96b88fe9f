/*
 * Checks task definitions on their own, without a city. GetDuration is not handed any modifiers
 * but finds them through the registered fake, so a test fills that in before it asks. Loading and
 * saving are compared as JSON text, the check of a definition runs against a small set of known
 * content, and icons are inspected as nodes of a fake graphics layer. The fixture keeps content,
 * clock and modifiers together and builds most definitions from a few keys plus an empty level.
 */
#include "classes/common/data/CTaskDef.h"

#include "classes/common/IPlayerModifiers.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CModifierDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using namespace DefTest;

namespace
{
// The server clock at a fixed second.
class CTestClock : public RecordTest::CFakeServerInfo
{
public:
    // nNow already has its value here: member initializers run before the constructor body.
    CTestClock() { nTime = nNow; }
    const int32_t nNow = 1000000;
};

class CTestModifiers : public IPlayerModifiers
{
public:
    CTestModifiers() { Register(this); }
    ~CTestModifiers() override { Register(nullptr); }
    // out is written only on a hit; callers go by the result.
    bool FindActiveModifierOfAmbit(int nAmbit, SActiveModifier& out) override
    {
        const auto it = timed.find(nAmbit);
        if (it == timed.end())
            return false;
        out = it->second;
        return true;
    }
    bool FindActiveGlobalTimeModifier(SActiveModifier& out) override
    {
        out = global;
        return global.pDef != nullptr;
    }
    void GetPermanentModifier(int nKey, int32_t& nAmount, int32_t& nPercent) override
    {
        nAmount = 0;
        // count() comes first, because operator[] would add an entry for a key that is only asked
        // for.
        nPercent = permanent.count(nKey) ? permanent[nKey] : 0;
    }
    std::map<int, SActiveModifier> timed;
    SActiveModifier global;
    std::map<int, int32_t> permanent;
};

// The three records a level must have, all empty. Leaving one out raises, see
// MissingRecordsRaiseAndReadAsDefaults, so tests on other matters add this to their keys.
const char* const kLevel = R"("requisites":{"taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},)"
                           R"("costs":{"items":[]},"rewards":{"items":[]})";

class CTaskDefTest : public testing::Test
{
protected:
    // strKeys is a list of JSON pairs without braces or a closing comma; both are added here,
    // along with one empty level.
    CTaskDef* Task(const std::string& strKeys)
    {
        return AddDef<CTaskDef>(m_content, "{" + strKeys + "," + kLevel + "}");
    }
    CModifierDef* Modifier(int32_t nId, int nType, int nVal, int nProp = 0)
    {
        return AddDef<CModifierDef>(m_content, R"({"ID":)" + std::to_string(nId) + R"(,"type":)" +
                                                   std::to_string(nType) + R"(,"val":)" + std::to_string(nVal) +
                                                   R"(,"prop":)" + std::to_string(nProp) + "}");
    }

    // Declared first and so destroyed last: the modifiers hold pointers to definitions registered
    // in m_content.
    CGameContentMgr m_content;
    CTestClock m_clock;
    CTestModifiers m_modifiers;
};

struct SDurationCase
{
    const char* name;
    int nType;
    // Permanent percentage, put under both keys below; the type alone decides whether it counts.
    int32_t nPercent;
    int nTimedVal;      // 0: no timed modifier
    int32_t nTimedEnds; // seconds from now
    int nGlobalVal;     // 0: no global modifier
    int32_t nExpected;
};

class CTaskDurationTest : public CTaskDefTest, public testing::WithParamInterface<SDurationCase>
{
};

TEST_P(CTaskDurationTest, ModifiersShortenTheDesignedDuration)
{
    const SDurationCase& c = GetParam();
    CTaskDef* pTask = Task(R"("ID":1,"type":)" + std::to_string(c.nType) + R"(,"duration":3600)");
    // Type 4 (research): timed ambit 4, permanent key 32.
    m_modifiers.permanent[32] = c.nPercent;
    m_modifiers.permanent[31] = c.nPercent;
    // Started 100 seconds ago with a length of 100 + nTimedEnds, so that nTimedEnds seconds
    // remain: 600 gives a length of 700.
    if (c.nTimedVal != 0)
        m_modifiers.timed[4] = {Modifier(50, 1, c.nTimedVal), m_clock.nNow - 100, 100 + c.nTimedEnds};
    if (c.nGlobalVal != 0)
        m_modifiers.global = {Modifier(51, 1, c.nGlobalVal, 23), m_clock.nNow, 100000};
    EXPECT_EQ(pTask->GetBaseDuration(0), 3600);
    EXPECT_EQ(pTask->GetDuration(0), c.nExpected);
    // A permanent percentage alone is no active time modifier: PermanentTenPercent expects false.
    EXPECT_EQ(pTask->HasActiveTimeModifier(), (c.nTimedVal != 0 && c.nType == 4) || c.nGlobalVal != 0);
}

// With 10 % permanent, 3600 becomes 3240. TimedEndsFirst takes 50 % of the 600 seconds still
// covered, 3240 - 300 = 2940. GlobalOnTop also takes 25 % of 3240, not of 2940: 2940 - 810 = 2130.
// Two times 100 % would go below zero and stops at 0.
INSTANTIATE_TEST_SUITE_P(Cases, CTaskDurationTest,
                         testing::Values(SDurationCase{"Unchanged", 4, 0, 0, 0, 0, 3600},
                                         SDurationCase{"PermanentTenPercent", 4, 10, 0, 0, 0, 3240},
                                         SDurationCase{"TimedEndsFirst", 4, 10, 50, 600, 0, 2940},
                                         SDurationCase{"TimedOutlastsTask", 4, 0, 50, 99999, 0, 1800},
                                         SDurationCase{"GlobalOnTop", 4, 10, 50, 600, 25, 2130},
                                         SDurationCase{"TypeThreeHasNoModifiers", 3, 10, 50, 600, 0, 3600},
                                         SDurationCase{"TooMuchClampsAtZero", 4, 0, 100, 99999, 100, 0},
                                         SDurationCase{"ConstructionUsesItsOwnKey", 0, 50, 0, 0, 0, 1800}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CTaskDefTest, ATimedModifierOfPointsTakesNothing)
{
    // Type 0 counts points, type 1 a percentage; were 50 read as a percentage, the 100 seconds
    // covered would cost 50 and leave 550.
    IPlayerModifiers::SActiveModifier timed{Modifier(60, 0, 50), m_clock.nNow, 100};
    EXPECT_EQ(CTaskDef::ApplyTimeModifiers(600, &timed, 0, 0), 600);
    EXPECT_EQ(CTaskDef::GetDurationForType(600, 11), 600);
}

TEST_F(CTaskDefTest, OneLevelOrUpgradesAndTheirSave)
{
    // The empty piece between the commas is skipped, so three numbers remain and the colour is
    // saved as 10,20,30. techID 0 is not written.
    CTaskDef* pSingle = Task(R"("ID":12,"type":5,"duration":600,"techID":0,"iconColor":"10,,20,30")");
    EXPECT_FALSE(pSingle->IsMultiLevel());
    EXPECT_EQ(pSingle->GetLevelCount(), 1);
    EXPECT_EQ(pSingle->GetIconColor(), (SColorRGB{10, 20, 30}));
    EXPECT_EQ(SaveText(*pSingle),
              R"({"ID":12,"type":5,"buildingID":0,"menuVisualID":"","title":"","description":"",)"
              R"("summary":"","iconColor":"10,20,30","CardCat":0,"taskCat":0,"order":0,"duration":600,)"
              R"("requisites":{"buildingLevel":0,"taskTechLevel":0,"playerLevelReq":0,)"
              R"("taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},"costs":{"items":[]},)"
              R"("rewards":{"items":[]}})");
    // The levels hold their duration before or after the other records to show that the order of
    // keys does not matter. None carries a level number; the save adds it from the index.
    auto pMulti =
        Load<CTaskDef>(std::string(R"({"ID":13,"type":4,"techID":5,"iconColor":"10,20","upgrades":[)") + "{" + kLevel +
                       R"(,"duration":60},{"duration":120,)" + kLevel + "},{" + kLevel + R"(,"duration":180}]})");
    EXPECT_TRUE(pMulti->IsMultiLevel());
    EXPECT_EQ(pMulti->GetLevelCount(), 3);
    EXPECT_EQ(pMulti->GetBaseDuration(2), 180);
    // Two components do not make a colour, and white is used instead.
    EXPECT_EQ(pMulti->GetIconColor(), (SColorRGB{255, 255, 255}));
    const std::string strSaved = SaveText(*pMulti);
    EXPECT_NE(strSaved.find(R"("techID":5,"upgrades":[{"level":0,"duration":60)"), std::string::npos);
    EXPECT_NE(strSaved.find(R"({"level":2,"duration":180)"), std::string::npos);
    ReloadSaved(*pMulti);
}

TEST_F(CTaskDefTest, RecordsReadPairsTriplesAndSaveOnlySetCosts)
{
    auto pTask =
        Load<CTaskDef>(R"({"ID":1,"type":6,"duration":5,"requisites":{"taskExtBuildReqs":[[7,1],[7,3]],)"
                       R"("taskTechReqs":[[2]],"itemsReqs":[]},"costs":{"fans":100,"coins":0,"items":[[301,2]]},)"
                       R"("rewards":{"items":[[301,2]],"modId":0,"modTaskType":-1}})");
    // Building 7 is named twice and the later level, 3, stays; the lone [2] below gets 0 as its
    // second number.
    EXPECT_EQ(pTask->GetRequisites(0).extBuildReqs, (CTaskDef::TIntMap{{7, 3}}));
    EXPECT_EQ(pTask->GetRequisites(0).techReqs, (CTaskDef::TIntMap{{2, 0}}));
    EXPECT_EQ(pTask->GetCosts(0).items, (CTaskDef::TIntMap{{301, 2}}));
    EXPECT_EQ(pTask->GetRewards(0).items[0].nQuantity, 2);
    EXPECT_EQ(pTask->GetRewards(0).items[0].nThird, 0);
    const std::string strSaved = SaveText(*pTask);
    // coins was read as 0 and is left out again, so 0 and absent mean the same.
    EXPECT_NE(strSaved.find(R"("costs":{"fans":100,"items":[[301,2]]})"), std::string::npos);
    // The pair is saved as a triple with its third number 0; modId 0 and modTaskType -1 are not
    // written.
    EXPECT_NE(strSaved.find(R"("rewards":{"items":[[301,2,0]]})"), std::string::npos);
}

TEST_F(CTaskDefTest, MissingRecordsRaiseAndReadAsDefaults)
{
    CExceptionRecorder recorder;
    // The missing requisites raise once, then once for each of their three arrays; the fourth
    // Length comes from rewards without items. costs is complete and raises nothing.
    auto pTask = Load<CTaskDef>(R"({"ID":1,"type":6,"duration":5,"costs":{"items":[]},"rewards":{}})");
    EXPECT_EQ(pTask->GetLevelCount(), 1);
    const std::vector<std::pair<std::string, int>> expected = {{"CDataSnapshot::CObjectItemHandler::LoadProperty", 0},
                                                               {"CDataSnapshot::CArrayItemHandler::Length", 0},
                                                               {"CDataSnapshot::CArrayItemHandler::Length", 0},
                                                               {"CDataSnapshot::CArrayItemHandler::Length", 0},
                                                               {"CDataSnapshot::CArrayItemHandler::Length", 0}};
    EXPECT_EQ(recorder.raised, expected);
}

struct SCheckCase
{
    const char* name;
    const char* szJson;
    // Whole text of the check, one line per message and in the order found; empty for a good
    // definition.
    const char* szErrors;
};

class CTaskCheckTest : public CTaskDefTest, public testing::WithParamInterface<SCheckCase>
{
};

TEST_P(CTaskCheckTest, ReportsEachFault)
{
    // Building 400, item 110 and technology 1 are what the cases may refer to; IDs such as 9 or
    // 999 are unknown.
    AddDef<CBuildingDef>(m_content, R"({"ID":400})");
    AddDef<CItemDef>(m_content, R"({"ID":110,"category":1})");
    AddDef<CTaskDef>(m_content,
                     std::string(R"({"ID":500,"type":4,"buildingID":400,"techID":1,"duration":1,)") + kLevel + "}");
    CTaskDef* pTask = AddDef<CTaskDef>(m_content, GetParam().szJson);
    EXPECT_EQ(CheckText(*pTask), GetParam().szErrors);
}

// The check goes on after a fault, so one definition can list several. The single cost entry
// [999,0] gives four lines, ID and quantity each in two rounds, and the expected text holds them
// all. A duration of 0 passes for type 7 and is a fault for type 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CTaskCheckTest,
    testing::Values(
        SCheckCase{
            "Good",
            R"({"ID":12,"type":5,"buildingID":400,"duration":1,"requisites":{"taskExtBuildReqs":[[400,1]],"taskTechReqs":[],"itemsReqs":[[110,1]]},"costs":{"items":[[110,1]]},"rewards":{"items":[[110,1,0]]}})",
            ""},
        SCheckCase{
            "TypeBuildingTech",
            R"({"ID":12,"type":-1,"buildingID":9,"techID":7,"duration":1,"requisites":{"taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},"costs":{"items":[]},"rewards":{"items":[]}})",
            "Tarea 12: Tipo invalido\nTarea 12: Id de edificio invalida\nTarea 12: Id de tecnologia/tarea es "
            "invalida\n"},
        SCheckCase{
            "CostItemTwice",
            R"({"ID":12,"type":5,"buildingID":400,"duration":1,"requisites":{"taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},"costs":{"items":[[999,0]]},"rewards":{"items":[]}})",
            "Tarea 12: Id de item de coste invalida\nTarea 12: La cantidad del item coste no puede ser q 1\n"
            "Tarea 12: Id de item de coste invalida\nTarea 12: La cantidad del item coste no puede ser menor q 1\n"},
        SCheckCase{
            "Requisites",
            R"({"ID":12,"type":5,"buildingID":400,"duration":1,"requisites":{"buildingLevel":-1,"taskExtBuildReqs":[[9,0]],"taskTechReqs":[[8,0]],"itemsReqs":[[999,0]]},"costs":{"items":[]},"rewards":{"modId":77,"modTaskType":-1,"items":[[999,0,0]]}})",
            "Tarea 12: El nivel de edificio no puede ser menor q 0\nTarea 12: Id de edificio externo invalida\n"
            "Tarea 12: El nivel de edificio externo no puede ser menor q 1\nTarea 12: Id de tecnologia/tarea externa "
            "invalida\n"
            "Tarea 12: El nivel de tecnologia externa no puede ser menor q 1\nTarea 12: Id de item de requisito "
            "invalida\n"
            "Tarea 12: La cantidad del item requisito no puede ser q 1\nTarea 12: La id del modificador de recompensa "
            "es invalida\n"
            "Tarea 12: La categoria del modificador es invalida\nTarea 12: Id de item reward es invalida\n"
            "Tarea 12: La cantidad de item reward no puede ser menor que 1\n"},
        SCheckCase{
            "ZeroDurationOfType7Passes",
            R"({"ID":12,"type":7,"buildingID":400,"duration":0,"requisites":{"taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},"costs":{"items":[]},"rewards":{"items":[]}})",
            ""},
        SCheckCase{
            "ZeroDurationOfType5",
            R"({"ID":12,"type":5,"buildingID":400,"duration":0,"requisites":{"taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},"costs":{"items":[]},"rewards":{"items":[]}})",
            "Tarea 12: la duracion de la tarea no puede ser 0\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(CTaskDefTest, IconsAreBuiltFromThreeSprites)
{
    // The icon's nodes come from this fake, so it must be there before CreateSmallIcon.
    CFakeGraphics graphics;
    CTaskDef* pTask = Task(R"("ID":1,"type":4,"duration":1,"menuVisualID":"pic.png","iconColor":"1,2,3")");
    CFakeGraphics::SNode* pIcon = CFakeGraphics::Get(pTask->CreateSmallIcon());
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(pIcon->fScale, 0.7f);
    ASSERT_EQ(pIcon->children.size(), 3u);
    EXPECT_EQ(pIcon->children[0]->strFrame, "grpEsp_iconTareaColorBase02@2x.png");
    // The tint of the base sprite is the definition's iconColor; the last child is the picture
    // named by menuVisualID.
    EXPECT_EQ(pIcon->children[0]->color, (SColorRGB{1, 2, 3}));
    EXPECT_EQ(pIcon->children[0]->fX, -2.5f);
    EXPECT_EQ(pIcon->children[1]->fY, -2.0f);
    EXPECT_EQ(pIcon->children[2]->strFrame, "pic.png");
    std::string strBar;
    pTask->GetDurationBarImage(strBar);
    EXPECT_EQ(strBar, "grpEsp_icontaskresearch_durationbar@2x.png");
    // This type 3 task names no picture and gets no node at all, not an empty one.
    EXPECT_EQ(Task(R"("ID":2,"type":3,"duration":1)")->CreateIcon(), nullptr);
}
} // namespace
