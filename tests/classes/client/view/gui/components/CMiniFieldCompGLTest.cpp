/*
 * Builds the small pitch of CMiniFieldComp from formations written as JSON and checks the chips it
 * places. Make gets the layer and calls Init with a formation; SetFormation then swaps it on the
 * same layer. Place coordinates run from 0 to 100 and are scaled to the content size, and a chip's
 * colour follows from its index and the formation's line counts.
 */
#include "classes/client/view/gui/components/CMiniFieldComp.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/common/data/CFormationDef.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
class CMiniFieldCompGLTest : public framework_test::FrameworkGLTest
{
protected:
    void SetUp() override
    {
        framework_test::FrameworkGLTest::SetUp();
        sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    }
    void TearDown() override
    {
        sg2d::SGFileUtils::setBundlePath("");
        framework_test::FrameworkGLTest::TearDown();
    }
    // Null means the layer could not be made, which the tests assert on. The formation is passed
    // as a raw pointer and GetFormation later returns that same pointer, so the caller has to keep
    // it alive while the field uses it.
    CMiniFieldComp* Make(const CFormationDef* pFormation)
    {
        CMiniFieldComp* pField = GetOrCreateLayer<CMiniFieldComp>(m_pDirector, "miniField", nullptr);
        if (pField == nullptr)
            return nullptr;
        CMiniFieldComp::TMFCInitInfo info;
        info.pFormation = pFormation;
        EXPECT_TRUE(pField->Init(info));
        return pField;
    }
};

// Goalkeeper, a defender, a midfielder and a forward at the pitch's corners and centre.
const char* const kFourPlaces = R"({"ID":1,"numDFs":1,"numMFs":1,"numFWs":1,
    "positions":[{"x":0,"y":0},{"x":100,"y":100},{"x":50,"y":50},{"x":100,"y":0}]})";

// The order of "positions" sets the line: index 0 is the goalkeeper, then come numDFs, numMFs and
// numFWs places. With one of each, indices 1, 2 and 3 are defender, midfielder and forward.
TEST_F(CMiniFieldCompGLTest, PutsOneChipPerPlaceTintedByItsLine)
{
    auto pFormation = DefTest::Load<CFormationDef>(kFourPlaces);
    CMiniFieldComp* pField = Make(pFormation.get());
    ASSERT_NE(pField, nullptr);
    const sg2d::SGSize size = pField->getContentSize();
    // With a zero size all four expected points would coincide and the position checks would prove
    // nothing.
    ASSERT_GT(size.width, 0.0f);
    struct Case
    {
        const char* name;
        sg2d::SGPoint point;
        sg2d::sgColor3B colour;
    };
    // y grows upwards: a place at (100, 100) becomes (width, height), the top right, and (50, 50)
    // becomes half of each.
    const Case cases[] = {
        {"goalkeeper bottom left", {0, 0}, {217, 221, 221}},
        {"defender top right", {size.width, size.height}, {103, 193, 37}},
        {"midfielder centre", {size.width / 2, size.height / 2}, {235, 146, 19}},
        {"forward bottom right", {size.width, 0}, {196, 48, 1}},
    };
    // Fatal on purpose, because the loop below indexes the chips by case.
    ASSERT_EQ(pField->GetChips().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        sg2d::SGSprite* pChip = pField->GetChips()[i];
        EXPECT_EQ(pChip->getParent(), pField) << cases[i].name;
        EXPECT_FLOAT_EQ(pChip->getPosition().x, cases[i].point.x) << cases[i].name;
        EXPECT_FLOAT_EQ(pChip->getPosition().y, cases[i].point.y) << cases[i].name;
        EXPECT_EQ(pChip->getColor().r, cases[i].colour.r) << cases[i].name;
        EXPECT_EQ(pChip->getColor().g, cases[i].colour.g) << cases[i].name;
        EXPECT_EQ(pChip->getColor().b, cases[i].colour.b) << cases[i].name;
    }
    EXPECT_FALSE(pField->isTouchEnabled());
}

TEST_F(CMiniFieldCompGLTest, AnotherFormationLeavesNoStaleChips)
{
    auto pFour = DefTest::Load<CFormationDef>(kFourPlaces);
    auto pOne = DefTest::Load<CFormationDef>(R"({"ID":2,"positions":[{"x":50,"y":10}]})");
    CMiniFieldComp* pField = Make(pFour.get());
    ASSERT_NE(pField, nullptr);
    // Taking off the four chips leaves the children that belong to the field itself.
    const unsigned int nOwnChildren = pField->getChildrenCount() - 4;
    pField->SetFormation(pOne.get());
    ASSERT_EQ(pField->GetChips().size(), 1u);
    // The child count catches an old chip that left the list but still hangs on the node.
    EXPECT_EQ(pField->getChildrenCount(), nOwnChildren + 1);
    EXPECT_EQ(pField->GetFormation(), pOne.get());
    // A null formation is valid input and empties the pitch.
    pField->SetFormation(nullptr);
    EXPECT_TRUE(pField->GetChips().empty());
    EXPECT_EQ(pField->getChildrenCount(), nOwnChildren);
}

// A 4-4-2: one goalkeeper plus 4, 4 and 2 players make the 11 places listed.
TEST_F(CMiniFieldCompGLTest, AShippedFormationFillsElevenPlaces)
{
    auto pFormation = DefTest::Load<CFormationDef>(R"({"ID":3,"numDFs":4,"numMFs":4,"numFWs":2,"positions":[
        {"x":50,"y":8},{"x":20,"y":28},{"x":40,"y":28},{"x":60,"y":28},{"x":80,"y":28},{"x":20,"y":55},
        {"x":40,"y":55},{"x":60,"y":55},{"x":80,"y":55},{"x":35,"y":82},{"x":65,"y":82}]})");
    CMiniFieldComp* pField = Make(pFormation.get());
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(pField->GetChips().size(), 11u);
}
} // namespace
