/*
 * Checks how a formation reads its player counts and slot points from JSON, and how it answers
 * questions about a slot index. Loading is tried with full, partial, wrongly typed and repeated
 * input, and saved text is compared character by character. The slot tests then derive position
 * and colour from the counts alone, and show the fallback for indexes outside the list.
 */
#include "classes/common/data/CFormationDef.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CFormationDefTest, LoadsCountsAndSlotPoints)
{
    auto pFormation = Load<CFormationDef>(R"({"ID":7200,"name":"##F442##","formation":442,"numDFs":4,"numMFs":4,
        "numFWs":2,"positions":[{"x":50,"y":8},{"x":20.5},{}]})");
    EXPECT_EQ(pFormation->GetName(), "##F442##");
    EXPECT_EQ(pFormation->GetFormation(), 442);
    EXPECT_EQ(pFormation->GetNumFWs(), 2);
    // A coordinate that is left out becomes 0, and an empty object still takes up a slot, so the
    // indexes of later slots do not shift.
    const std::vector<CFormationDef::SPoint> expected = {{50.0f, 8.0f}, {20.5f, 0.0f}, {0.0f, 0.0f}};
    EXPECT_EQ(pFormation->GetPositions(), expected);
    EXPECT_EQ(pFormation->GetSlotPoint(1), (CFormationDef::SPoint{20.5f, 0.0f}));
    // The member order is fixed by the save and differs from the input. Whole coordinates are
    // written without decimals, others with six.
    EXPECT_EQ(SaveText(*pFormation), R"({"ID":7200,"name":"##F442##","numDFs":4,"numMFs":4,"numFWs":2,"formation":442,)"
                                     R"("positions":[{"x":50,"y":8},{"x":20.500000,"y":0},{"x":0,"y":0}]})");
    ReloadSaved(*pFormation);
}

TEST(CFormationDefTest, PositionsThatAreNoArrayGiveNoSlots)
{
    CExceptionRecorder recorder;
    auto pFormation = Load<CFormationDef>(R"({"ID":1,"positions":{"x":1}})");
    // An object in place of the array counts as no slots: it raises nothing, and it is saved as an
    // empty array.
    EXPECT_TRUE(pFormation->GetPositions().empty());
    EXPECT_TRUE(recorder.raised.empty());
    EXPECT_NE(SaveText(*pFormation).find(R"("positions":[])"), std::string::npos);
    EXPECT_TRUE(Load<CFormationDef>(R"({"ID":1})")->GetPositions().empty());
}

TEST(CFormationDefTest, LoadingTwiceKeepsOneSlotList)
{
    auto pFormation = Load<CFormationDef>(R"({"ID":1,"positions":[{"x":1,"y":2}]})");
    TJson json = Parse(R"({"ID":1,"positions":[{"x":1,"y":2}]})");
    // Loading into a filled object must replace the points. Appending them would give 2 slots
    // here.
    ASSERT_TRUE(pFormation->Load(json.get()));
    EXPECT_EQ(pFormation->GetPositions().size(), 1u);
}

struct SSlotCase
{
    int nSlot;
    int nPosition;
    SColorRGB color;
};

TEST(CFormationDefTest, PositionAndColourOfEachSlot)
{
    auto pFormation = Load<CFormationDef>(R"({"ID":1,"numDFs":4,"numMFs":4,"numFWs":2})");
    // With counts 4, 4 and 2, slot 0 is position 0, slots 1 to 4 are position 1, 5 to 8 are
    // position 2, and 9 onwards are position 3. Both ends of the two middle ranges are listed.
    // Slot 12 lies past the last counted forward and still gives 3, while negative slots give -1
    // and a colour of their own.
    const SSlotCase cases[] = {{-2, -1, {87, 89, 89}}, {-1, -1, {87, 89, 89}}, {0, 0, {217, 221, 221}},
                               {1, 1, {103, 193, 37}}, {4, 1, {103, 193, 37}}, {5, 2, {235, 146, 19}},
                               {8, 2, {235, 146, 19}}, {9, 3, {196, 48, 1}},   {12, 3, {196, 48, 1}}};
    for (const SSlotCase& slot : cases)
    {
        EXPECT_EQ(pFormation->GetPositionOfSlot(slot.nSlot), slot.nPosition) << slot.nSlot;
        EXPECT_EQ(pFormation->GetSlotColor(slot.nSlot), slot.color) << slot.nSlot;
    }
}

TEST(CFormationDefTest, ASlotWithoutPointGivesTheOrigin)
{
    CLogCapture log;
    // One point makes 0 the sole valid index, so 1 is just past the end and -1 just before the
    // start. Both give the origin, and the log line names the slot and the formation.
    auto pFormation = Load<CFormationDef>(R"({"ID":3,"positions":[{"x":1,"y":2}]})");
    EXPECT_EQ(pFormation->GetSlotPoint(1), CFormationDef::SPoint());
    EXPECT_EQ(pFormation->GetSlotPoint(-1), CFormationDef::SPoint());
    EXPECT_TRUE(log.Contains("ERROR: CFormationDef::GetSlotPoint(): no such slot: 1 in formation 3"));
}
} // namespace
