/*
 * Draws a CFoilNode around a grey card and reads pixels back to see whether the foil program added
 * a sheen. A CShaderMgr must exist before the visit, since the program is built on the first draw.
 * One test compares the foil with a plain card; the other takes the shader sources away and
 * expects the plain card. In both, no grid may stay on the node after drawing.
 */
#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/components/CFoilNode.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/shaders/SGShaderCache.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/sg2d/SGWindowGLTestSupport.h"

using namespace sg2d;

namespace
{
class CFoilNodeGLTest : public sg2d_test::SGWindowGLTest
{
protected:
    void SetUp() override
    {
        SGWindowGLTest::SetUp();
        // Programs kept from another test would let the missing-source test pass without building
        // anything.
        SGShaderCache::purgeSharedShaderCache();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    }
    void TearDown() override
    {
        SGFileUtils::setBundlePath("");
        SGShaderCache::purgeSharedShaderCache();
        SGWindowGLTest::TearDown();
    }
    // A grey card 24 x 24 at the position, as a foil node's content.
    static CFoilNode* FoilCard(const SGPoint& position)
    {
        CFoilNode* pNode = new CFoilNode();
        pNode->autorelease();
        pNode->setContentSize(SGSize(24, 24));
        pNode->setPosition(position);
        pNode->addChild(SGLayerColor::createWithColorAndSize(sgColor4B{100, 100, 100, 255}, 24, 24));
        EXPECT_TRUE(pNode->Init(CBaseSGBLayer::TSGBInitInfo()));
        return pNode;
    }
    // The sum of the red channel over the 24 x 24 square at the corner.
    static int RedOver(int x0, int y0)
    {
        int nSum = 0;
        // The outer 2 pixels on each side are left out, so 20 x 20 = 400 pixels count and a plain
        // card of red 100 sums to 40000.
        for (int x = x0 + 2; x < x0 + 22; ++x)
            for (int y = y0 + 2; y < y0 + 22; ++y)
                nSum += PixelAt(x, y)[0];
        return nSum;
    }
};

TEST_F(CFoilNodeGLTest, AFoilCardShinesWhereThePlainCardDoesNot)
{
    CShaderMgr shaders;
    ASSERT_TRUE(shaders.Init());
    CFoilNode* pFoil = FoilCard(SGPoint(4, 4));
    SGLayerColor* pPlain = SGLayerColor::createWithColorAndSize(sgColor4B{100, 100, 100, 255}, 24, 24);
    pPlain->setPosition(SGPoint(36, 36));
    pFoil->visit();
    pPlain->visit();
    EXPECT_EQ(100, PixelAt(46, 46)[0]);
    // The foil must exceed the plain 40000 by more than 4000.
    EXPECT_GT(RedOver(4, 4), RedOver(36, 36) + 20 * 20 * 10) << "a sheen of more than 10 on average";
    EXPECT_GE(PixelAt(10, 10)[0], 100) << "never darker than the card";
    // The cards cover 4 to 28 and 36 to 60, so (31, 31) lies in the gap and must stay transparent.
    EXPECT_EQ(0, PixelAt(31, 31)[3]) << "nothing between the cards";
    EXPECT_EQ(nullptr, pFoil->getGrid()) << "no grid stays on the node";
    ASSERT_NE(nullptr, CFoilNode::GetSharedGrid());
}

// The program is built when a foil first draws; one that cannot be built (its sources missing here) leaves the card
// plain.
TEST_F(CFoilNodeGLTest, WithoutTheFoilProgramTheCardDrawsPlainly)
{
    CShaderMgr shaders;
    CShaderMgr::SetInstance(&shaders);
    // Replaces the bundle path from SetUp before the first visit, when the sources are looked up.
    SGFileUtils::setBundlePath(TestSupport::MakeTempDir("noshaders").string());
    CLogCapture log;
    CFoilNode* pFoil = FoilCard(SGPoint(4, 4));
    pFoil->visit();
    // The second visit shows that a failed build is reported once and not on each frame, as the
    // log must hold exactly one line.
    pFoil->visit();
    // The manager is a local object, so the global pointer must be cleared before it goes out of
    // scope.
    CShaderMgr::SetInstance(nullptr);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"ERROR: CShaderMgr::LoadProgram(): no source for Foil_shader"});
    EXPECT_EQ(20 * 20 * 100, RedOver(4, 4));
    EXPECT_EQ(nullptr, pFoil->getGrid());
}
} // namespace
