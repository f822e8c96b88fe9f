/*
 * Reads small text layouts through the node reader and checks that buttons, nine-slice sprites and
 * scroll views come out with the properties written in them. Each test turns its text into layout
 * bytes, lets the default loader library build the node, and then inspects that node and, where a
 * resource is missing, the captured log. A missing frame or sub-layout must cost only the property
 * concerned, not the rest of the node.
 */
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "extensions/GUI/SGScrollView.h"
#include "extensions/SGBReader/SGBReader.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/extensions/SGBReader/SGBReaderTestSupport.h"
#include "tests/sg2d/SGGLTestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sgb_test;

namespace
{
// Runs on the GL fixture and holds one loader library for the length of a test, with a log capture
// beside it.
class SGControlLoadersGLTest : public sg2d_test::SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        m_pLibrary = SGNodeLoaderLibrary::newDefaultSGNodeLoaderLibrary();
    }
    void TearDown() override
    {
        m_pLibrary->release();
        // The frame cache is shared, so it is emptied to keep frames from one test out of the
        // next.
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        SGGLTest::TearDown();
    }
    // Builds the node tree for one layout text, with 480 x 320 as the size given to the reader.
    // The reader is released before the root is returned, so the tests use the node without it.
    SGNode* Read(const std::string& strText)
    {
        SGBReader* pReader = new SGBReader(m_pLibrary, nullptr, nullptr, nullptr);
        SGNode* pRoot = pReader->readNodeGraphFromData(DataOf(LayoutBytes(strText)), nullptr, SGSize(480, 320));
        pReader->release();
        return pRoot;
    }
    // Compares whole lines, so a message with different wording or extra text does not count.
    bool Logged(const std::string& strLine) const
    {
        return std::find(m_log.Lines().begin(), m_log.Lines().end(), strLine) != m_log.Lines().end();
    }

    SGNodeLoaderLibrary* m_pLibrary = nullptr;
    sg2d_test::SGLogCapture m_log;
};
} // namespace

// The number after the bar picks the state: 1 is normal, 2 highlighted and 3 disabled. It is a
// position in the layout, not the state's own value, which is why asking for state 3 gives "On"
// and not "Off".
TEST_F(SGControlLoadersGLTest, AButtonTakesItsPerStatePropertiesWithTheThirdNameForDisabled)
{
    SGControlButton* pButton = dynamic_cast<SGControlButton*>(
        Read("node SGControlButton {\n    String title|1 \"On\"\n    String title|3 \"Off\"\n"
             "    Color3 titleColor|2 1 2 3\n    Size preferedSize 100 40 absolute\n"
             "    Check zoomOnTouchDown false\n    Check enabled false\n}\n"));
    // The cast gives null for a missing node or another class, and the assertion stops the test
    // before the pointer is used.
    ASSERT_NE(nullptr, pButton);
    EXPECT_STREQ("Off", pButton->getTitleForState(SGControlStateDisabled)->getCString());
    EXPECT_STREQ("On", pButton->getTitleForState(3)->getCString()); // no state 3: the normal state's
    EXPECT_EQ(2, pButton->getTitleColorForState(SGControlStateHighlighted).g);
    EXPECT_EQ(SGControlStateDisabled, pButton->getState());
    EXPECT_STREQ("Off", pButton->getCurrentTitle()->getCString());
    EXPECT_TRUE(pButton->getPreferredSize().equals(SGSize(100, 40)));
    EXPECT_FALSE(pButton->getZoomOnTouchDown());
}

TEST_F(SGControlLoadersGLTest, ANineSliceSpriteWhoseFrameIsMissingStaysEmptyAndSaysSo)
{
    SGScale9Sprite* pSprite = dynamic_cast<SGScale9Sprite*>(
        Read("node SGScale9Sprite {\n    SpriteFrame spriteFrame \"\" \"missing.png\"\n"
             "    Float insetLeft 3\n    Byte opacity 100\n    Size preferedSize 30 20 absolute\n}\n"));
    ASSERT_NE(nullptr, pSprite);
    EXPECT_TRUE(Logged("SG2D: SGScale9SpriteLoader: no frame for \"spriteFrame\": the sprite stays without an image"));
    EXPECT_FALSE(pSprite->hasImage());
    // The properties after the failed frame must still be applied, and the preferred size sets the
    // content size even without an image.
    EXPECT_EQ(100, pSprite->getOpacity());
    EXPECT_EQ(3.0f, pSprite->getInsetLeft());
    EXPECT_TRUE(pSprite->getContentSize().equals(SGSize(30, 20)));
}

TEST_F(SGControlLoadersGLTest, AScrollViewKeepsItsContainerWhenTheSubLayoutGivesNone)
{
    SGScrollView* pView = dynamic_cast<SGScrollView*>(
        Read("node SGScrollView {\n    Size contentSize 50 60 absolute\n    SGBFile container \"list.sgbi\"\n"
             "    Check bounces false\n    Check clipsToBounds false\n    IntegerLabeled direction 1\n}\n"));
    ASSERT_NE(nullptr, pView);
    EXPECT_TRUE(Logged("SG2D: SGScrollViewLoader: \"container\" gave no node: the view keeps its own container"));
    ASSERT_NE(nullptr, pView->getContainer());
    // The container must still be a child of the view, not merely a pointer left in it.
    EXPECT_EQ(pView, pView->getContainer()->getParent());
    // For a scroll view, the layout's contentSize ends up as the size of the view.
    EXPECT_TRUE(pView->getViewSize().equals(SGSize(50, 60)));
    EXPECT_FALSE(pView->isBounceable());
    EXPECT_FALSE(pView->isClippingToBounds());
    EXPECT_EQ(kSGScrollViewDirectionVertical, pView->getDirection());
}
