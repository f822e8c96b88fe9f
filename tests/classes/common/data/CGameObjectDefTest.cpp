/*
 * Tests the base of the design data definitions, its ID and label, and the JSON helpers that
 * definitions read and write with. Definitions are loaded from short JSON texts, then saved or
 * reloaded to compare the result. The helper tests fix what a reader gets for a value that is
 * absent, of the wrong type or out of range, and which of these cases raise an exception or write
 * to the log.
 */
#include "classes/common/data/CGameObjectDef.h"

#include "classes/common/data/CDefJson.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
// An ID of -1 stands for no identity, and a definition in that state still counts as valid.
TEST(CGameObjectDefTest, StartsWithoutIdentity)
{
    CGameObjectDef def;
    EXPECT_EQ(def.GetID(), -1);
    EXPECT_EQ(def.GetLabel(), "");
    EXPECT_EQ(CheckText(def), "");
    EXPECT_TRUE(def.IsValid());
}

// A JSON text with the ID and label expected from it.
struct SBaseCase
{
    const char* name;
    const char* szJson;
    int32_t nId;
    const char* szLabel;
};

class CGameObjectDefLoadTest : public testing::TestWithParam<SBaseCase>
{
};

TEST_P(CGameObjectDefLoadTest, ReadsIdAndLabel)
{
    // An absent ID leaves -1, but one of the wrong type reads as 0: "ID":"5" is not converted to
    // 5. Key names match in any case, and the first match in the text wins, so "id":7 before
    // "ID":8 gives 7.
    auto pDef = Load<CGameObjectDef>(GetParam().szJson);
    EXPECT_EQ(pDef->GetID(), GetParam().nId);
    EXPECT_EQ(pDef->GetLabel(), GetParam().szLabel);
}

INSTANTIATE_TEST_SUITE_P(Cases, CGameObjectDefLoadTest,
                         testing::Values(SBaseCase{"Both", R"({"ID":12,"label":"shopA"})", 12, "shopA"},
                                         SBaseCase{"NoId", R"({"label":"x"})", -1, "x"},
                                         SBaseCase{"LowerCaseId", R"({"id":7})", 7, ""},
                                         SBaseCase{"FirstMatchWins", R"({"id":7,"ID":8})", 7, ""},
                                         SBaseCase{"LabelNotText", R"({"ID":3,"label":42})", 3, ""},
                                         SBaseCase{"IdNotNumber", R"({"ID":"5"})", 0, ""}),
                         [](const auto& info) { return info.param.name; });

TEST(CGameObjectDefTest, SaveLeavesOutAnEmptyLabel)
{
    // The label is written once it has text, so a definition without one saves its ID alone.
    auto pDef = Load<CGameObjectDef>(R"({"ID":4})");
    EXPECT_EQ(SaveText(*pDef), R"({"ID":4})");
    pDef->SetLabel("named");
    EXPECT_EQ(SaveText(*pDef), R"({"ID":4,"label":"named"})");
    EXPECT_EQ(ReloadSaved(*pDef)->GetLabel(), "named");
}

TEST(CGameObjectDefTest, LoadOfSomethingThatIsNoObjectFails)
{
    CLogCapture log;
    CGameObjectDef def;
    // An array and a null pointer are both refused with false. The ID in the log text is still -1,
    // as nothing was read.
    TJson array = Parse("[1]");
    EXPECT_FALSE(def.Load(array.get()));
    EXPECT_FALSE(def.Load(nullptr));
    EXPECT_TRUE(log.Contains("ERROR: CGameObjectDef::Load(): no JSON object: definition -1"));
}

TEST(CDefJsonTest, UnsignedValuesKeepAllTheirBits)
{
    TJson json = Parse(R"({"big":4294967295,"neg":-1,"text":"x"})");
    const CDefJson::CObject reader = CDefJson::Object(json.get());
    uint32_t uValue = 0;
    reader.LoadProperty("big", uValue, 0u);
    EXPECT_EQ(uValue, 4294967295u);
    // The bits are kept, not the sign: -1 becomes 4294967295, the largest 32-bit value.
    reader.LoadProperty("neg", uValue, 0u);
    EXPECT_EQ(uValue, 4294967295u);
    // The default of 5 applies to an absent key; a key holding text gives 0 instead.
    reader.LoadProperty("text", uValue, 5u);
    EXPECT_EQ(uValue, 0u);
    reader.LoadProperty("absent", uValue, 5u);
    EXPECT_EQ(uValue, 5u);
}

TEST(CDefJsonTest, OnlyJsonTrueReadsAsTrue)
{
    TJson json = Parse(R"({"t":true,"f":false,"one":1,"text":"true"})");
    const CDefJson::CObject reader = CDefJson::Object(json.get());
    bool bValue = false;
    reader.LoadProperty("t", bValue, false);
    EXPECT_TRUE(bValue);
    // The default is true here, so a false result proves that the stored value was read and
    // rejected: neither the number 1 nor the text "true" counts.
    for (const char* szName : {"f", "one", "text"})
    {
        reader.LoadProperty(szName, bValue, true);
        EXPECT_FALSE(bValue) << szName;
    }
    reader.LoadProperty("absent", bValue, true);
    EXPECT_TRUE(bValue);
}

TEST(CDefJsonTest, RequiredStructuresRaiseTheDataException)
{
    CExceptionRecorder recorder;
    CLogCapture log;
    // Each key has a wrong shape on purpose: an object where a list is wanted, a list where an
    // object is wanted, and a text among the elements.
    TJson json = Parse(R"({"list":{},"obj":[],"elements":["x",[1]]})");
    const CDefJson::CObject reader = CDefJson::Object(json.get());
    EXPECT_EQ(CDefJson::RequireArray(reader, "list").Length(), 0);
    CJson::Ptr empty;
    // The reader still gets a usable object after the failure. The pointer passed in is declared
    // outside the call, so it outlives the returned handler.
    EXPECT_FALSE(CDefJson::RequireObject(reader, "obj", empty).GetJSON() == nullptr);
    const CDefJson::CArray elements = CDefJson::RequireArray(reader, "elements");
    // The element is a text, so the result is 0 and not the default of 3.
    EXPECT_EQ(CDefJson::IntAt(elements, 0, 3), 0);
    EXPECT_FALSE(CDefJson::ArrayAt(elements, 0).HasJSON());
    EXPECT_TRUE(CDefJson::ArrayAt(elements, 1).HasJSON());
    // Two elements allow the indexes 0 and 1; index 2 gives an array without JSON.
    EXPECT_FALSE(CDefJson::ArrayAt(elements, 2).HasJSON());
    const std::vector<std::pair<std::string, int>> expected = {{"CDataSnapshot::CArrayItemHandler::Length", 0},
                                                               {"CDataSnapshot::CObjectItemHandler::LoadProperty", 0},
                                                               {"CDataSnapshot::CArrayItemHandler::LoadElement", 2},
                                                               {"CDataSnapshot::CArrayItemHandler::LoadElement", 2}};
    EXPECT_EQ(recorder.raised, expected);
    EXPECT_TRUE(log.Contains("ERROR: CDefJson::RequireArray(): bad design data: no array: list"));
    EXPECT_TRUE(log.Contains("ERROR: CDefJson::RequireObject(): bad design data: no object: obj"));
}

TEST(CDefJsonTest, PairListsReadIntoOrderedMaps)
{
    TJson json = Parse(R"({"pairs":[[5,1],[2,7],[5,3],[9]]})");
    // Starts with an entry that the list lacks, to show that loading replaces the map's content
    // and does not add to it.
    std::map<int32_t, int32_t> values{{100, 100}};
    CDefJson::LoadIntPairs(CDefJson::RequireArray(CDefJson::Object(json.get()), "pairs"), values);
    // For the repeated key 5 the later value 3 wins over 1, and the pair [9] without a second
    // number reads as 0.
    EXPECT_EQ(values, (std::map<int32_t, int32_t>{{2, 7}, {5, 3}, {9, 0}}));
    TJson saved(cJSON_CreateObject());
    CDefJson::CObject writer(saved.get());
    // Saving follows the map's order by key, so the stored order and the duplicate are gone from
    // the text.
    CDefJson::SaveIntPairs(writer, "pairs", values);
    EXPECT_EQ(Print(saved.get()), R"({"pairs":[[2,7],[5,3],[9,0]]})");
}

TEST(CDefJsonTest, FloatsArePrintedByTheSnapshotRules)
{
    TJson json(cJSON_CreateObject());
    CDefJson::CObject writer(json.get());
    writer.SaveProperty("a", 0.25f);
    writer.SaveProperty("b", 1.75f);
    // Fractions are written with six decimals, so a third is cut to 0.333333, while the whole
    // value 2.0 is written as 2.
    writer.SaveProperty("c", 1.0f / 3.0f);
    writer.SaveProperty("d", 2.0f);
    EXPECT_EQ(Print(json.get()), R"({"a":0.250000,"b":1.750000,"c":0.333333,"d":2})");
    float fValue = 0.0f;
    CDefJson::Object(json.get()).LoadProperty("b", fValue, 0.0f);
    // An exact comparison works because 1.75 has an exact binary form and its six decimals lose
    // nothing.
    EXPECT_EQ(fValue, 1.75f);
}
} // namespace
