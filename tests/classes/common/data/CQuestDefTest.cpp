/*
 * Checks how CQuestDef loads, saves and judges quest designs written as JSON. The first test loads
 * a quest without its nested records and reloads what it saves; the parameterised one adds a quest
 * to a small content and compares the whole fault report, in order, with the expected text.
 */
#include "classes/common/data/CQuestDef.h"

#include "classes/common/data/CShopPackDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/ContentFixture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CQuestDefTest, MissingRecordsTakeDefaultsAndSaveAsEmptyObjects)
{
    auto pQuest = Load<CQuestDef>(R"({"ID":5,"type":0,"catId":-2,"priority":-1})");
    // The JSON has neither nested record, yet both accessors return one, with -1 in the fields
    // read here.
    EXPECT_EQ(pQuest->GetRequisites().nTaskType, -1);
    EXPECT_EQ(pQuest->GetPrecondition().nBId, -1);
    // type, catId and priority are not written, so the reload falls back to type -1 and category 0
    // instead of the 0 and -2 that were loaded.
    EXPECT_EQ(SaveText(*pQuest), R"({"ID":5,"parentID":0,"precond":{},"requisites":{},"rewards":{"items":[]}})");
    auto pReloaded = ReloadSaved(*pQuest);
    EXPECT_EQ(pReloaded->GetType(), -1);
    EXPECT_EQ(pReloaded->GetCatId(), 0);
}

struct SQuestCase
{
    const char* name;
    const char* szJson;
    const char* szErrors;
};

// A task without technology files the usual precondition technology -1.
class CQuestCheckTest : public CContentTest, public testing::WithParamInterface<SQuestCase>
{
};

TEST_P(CQuestCheckTest, ReportsTheFaultsOfItsKind)
{
    // The content comes first because the check looks IDs up in it: pack 1000 is what makes the
    // reward [1000,0] a pack.
    LoadFiles(
        {{"ShopPackDefs.json", R"([{"ID":1000}])"},
         {"TaskDefs.json",
          R"([{"ID":4000,"requisites":{"taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},"costs":{"items":[]},"rewards":{"items":[]}}])"}});
    CQuestDef* pQuest = AddDef<CQuestDef>(m_content, GetParam().szJson);
    // The report has one line per fault and goes on after the first, so a case lists its faults in
    // the order of the checks, and a quest without faults gives an empty text.
    EXPECT_EQ(CheckText(*pQuest), GetParam().szErrors);
}

// The accented letters are single Latin-1 bytes. The literal is split after \xED because a hex
// escape takes every hex digit that follows, and the next letter is an a. Screens 8 and 9 stand on
// both sides of the upper bound: 8 reports nothing, 9 is refused. The last case gets four lines,
// from compType 0, the missing category, quantity 2 and qType 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CQuestCheckTest,
    testing::Values(
        SQuestCase{"MatchWithoutQuantityNorKind", R"({"ID":7,"fType":0,"type":3,"requisites":{"matchCond":0}})",
                   "Quest 7: Falta la cantidad\nQuest 7: Tipo de Cantidad invalido (Counter/Now)\n"},
        SQuestCase{"AscendOnAMatch",
                   R"({"ID":7,"fType":0,"type":3,"requisites":{"matchCond":1,"quantity":1,"qType":0}})",
                   "Quest 7: La condicion ASCEND solo es valida para competiciones\n"},
        SQuestCase{"ValidRangeNeedsChallenges",
                   R"({"ID":7,"fType":7,"type":3,"requisites":{"matchCond":0,"quantity":1,"qType":0,"vIndx":0}})",
                   "Quest 7: 'deasfios validos' solo es valido para desafios\n"},
        SQuestCase{
            "PackRewardWithoutQuantity",
            R"({"ID":7,"fType":0,"type":5,"requisites":{"quantity":1},"rewards":{"items":[[1000,0]]}})",
            "Quest 7: La id de item no puede ser de paquete\nQuest 7: La cantidad de items debe ser mayor a 0\n"},
        SQuestCase{"TechnologyModeOnly",
                   R"({"ID":7,"fType":0,"type":1,"requisites":{"techId":3,"taskId":4,"lvl":1,"qType":0,"cType":0}})",
                   "Quest 7: Id Tecnologia incorrecta\nQuest 7: No se puede definir taskID\n"},
        SQuestCase{
            "ValidRangeTexts",
            R"({"ID":7,"fType":0,"type":1,"requisites":{"taskType":2,"taskTypeCat":1,"vIndx":0,"quantity":1,"qType":0,"cType":0}})",
            "Quest 7: La categor\xED"
            "a v\xE1"
            "lido solo es definible para quest definidas por tipo cuyos tipos "
            "sean Promocion, Entrenamiento o Fichaje\nQuest 7: La categor\xED"
            "a v\xE1"
            "lido no es definible para "
            "tareas con categoria\n"},
        SQuestCase{"ScreenNine", R"({"ID":7,"fType":0,"type":10,"requisites":{"quantity":1,"screenId":9}})",
                   "Quest 7: id de pantalla incorrecta\n"},
        SQuestCase{"ScreenEightAndNoTech",
                   R"({"ID":7,"fType":0,"type":10,"precond":{"tId":0},"requisites":{"quantity":1,"screenId":8}})", ""},
        SQuestCase{"BadKindAndFamily", R"({"ID":7,"type":14,"parentID":99,"priority":-1})",
                   "Quest 7: La prioridad no puede ser negativa\nQuest 7: La id del padre es invalida\n"
                   "Quest 7: El tipo de quest es invalida (Quest/Logro/Daily)\nQuest 7: Tipo incorrecto\n"},
        SQuestCase{"AscendCompetition",
                   R"({"ID":7,"fType":1,"type":4,"requisites":{"matchCond":1,"compType":0,"quantity":2,"qType":1}})",
                   "Quest 7: Tipo de condicion ASCEND solo es valido para ligas\nQuest 7: Tipo de condicion ASCEND "
                   "necesita una categoria valida\n"
                   "Quest 7: Tipo de condicion ASCEND solo admite 1 como cantidad\nQuest 7: el parametro Counter solo "
                   "es valido para ligas\n"}),
    [](const auto& info) { return info.param.name; });
} // namespace
