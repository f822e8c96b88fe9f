/*
 * Runs the built-in node loaders against the class table: one test builds, for each concrete
 * built-in class, a layout with a sample value for each property the table lists, reads it and
 * looks for complaints in the log. Another reads hand-written layouts and checks what the getters
 * return. Further down, a fixture that reads sheets from the bundle checks when a sprite sheet is
 * put into the shared frame cache and how frame keyframes play. The reads go through SGBReader,
 * with the loader library and the frame cache as shared state.
 */
#include "extensions/SGBReader/SGBClassTable.h"
#include "extensions/SGBReader/SGBFormat.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/extensions/SGBReader/SGBReaderTestSupport.h"
#include "tests/sg2d/SGGLTestSupport.h"
#include "tools/sgbc/SGBTextPrinter.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sgb_test;

namespace
{
// A value of each property type, as layout text.
std::string SampleValue(int nType)
{
    // The numbers are tied to the table test, which expects tag 1 from Integer, rotation 3 from
    // Degrees, scale 2 from ScaleLock and anchor x 0.25 from Point. Changing one here means
    // changing its check there.
    switch (nType)
    {
    case kSGBPropTypePosition:
        return "1 2 bottomLeft";
    case kSGBPropTypeSize:
        return "10 20 absolute";
    case kSGBPropTypePoint:
    case kSGBPropTypePointLock:
        return "0.25 0.75";
    case kSGBPropTypeScaleLock:
        return "2 3 absolute";
    case kSGBPropTypeDegrees:
    case kSGBPropTypeFloat:
        return "3";
    case kSGBPropTypeInteger:
    case kSGBPropTypeIntegerLabeled:
        return "1";
    case kSGBPropTypeFloatVar:
        return "1 0.5";
    case kSGBPropTypeCheck:
        return "true";
    case kSGBPropTypeSpriteFrame:
        return "\"\" \"\"";
    case kSGBPropTypeByte:
        return "128";
    case kSGBPropTypeColor3:
        return "10 20 30";
    case kSGBPropTypeColor4FVar:
        return "1 1 1 1 0 0 0 0";
    case kSGBPropTypeFlip:
        return "true true";
    case kSGBPropTypeBlendFunc:
        return "one oneMinusSrcAlpha";
    case kSGBPropTypeText:
    case kSGBPropTypeString:
        return "\"text\"";
    case kSGBPropTypeFontTTF:
        return "\"DejaVu Sans\"";
    case kSGBPropTypeFloatScale:
        return "12 absolute";
    case kSGBPropTypeBlock:
        return "\"\" none";
    case kSGBPropTypeBlockSGControl:
        return "\"\" none touchUpInside";
    case kSGBPropTypeAnimation:
        return "\"\" \"\"";
    // Types without a case of their own get an empty quoted string, so a type whose text form
    // needs numbers must have a case above.
    default:
        return "\"\"";
    }
}

class SGBLoaderTableGLTest : public sg2d_test::SGGLTest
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
        // The frame cache outlives a single test, so it is purged here; frames left over would let
        // a later test find a sheet that its own read did not add.
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        SGGLTest::TearDown();
    }
    SGNode* Read(const std::string& strText)
    {
        // A new reader is made for each call, so each call counts as a top-level read of its own.
        SGBReader* pReader = new SGBReader(m_pLibrary, nullptr, nullptr, nullptr);
        SGNode* pRoot = pReader->readNodeGraphFromData(DataOf(LayoutBytes(strText)), nullptr, SGSize(480, 320));
        pReader->release();
        return pRoot;
    }
    SGNodeLoaderLibrary* m_pLibrary = nullptr;
};

TEST_F(SGBLoaderTableGLTest, EachBuiltInLoaderAppliesEveryPropertyOfItsTable)
{
    for (const SGBClassInfo& info : SGBClassTable::shared().classes())
    {
        // Abstract entries and those marked as game loaders are passed over; the default library
        // is expected to hold a loader for each of the rest.
        if (info.bAbstract || info.bGameLoader)
            continue;
        // This comes before the read because an unknown class still yields a plain node, which
        // would hide a missing loader.
        ASSERT_NE(nullptr, m_pLibrary->findSGNodeLoader(info.strName.c_str())) << info.strName;
        std::string strText = "node " + info.strName + " {\n";
        // Adds one line per property: type word, name, then the text from SampleValue, for example
        // "Integer tag 1".
        for (const SGBPropertyInfo& property : SGBClassTable::shared().allProperties(info.strName))
            strText += "    " + std::string(SGBPropTypeName(static_cast<uint32_t>(property.nType))) + " " +
                       sgbc::SGBTextPrinter::name(property.strName) + " " + SampleValue(property.nType) + "\n";
        strText += "}\n";
        // The capture starts just before the read and ends with this pass of the loop, so the
        // lines checked below belong to this class.
        sg2d_test::SGLogCapture log;
        SGNode* pNode = Read(strText);
        ASSERT_NE(nullptr, pNode) << info.strName;
        for (const std::string& strLine : log.Lines())
            EXPECT_EQ(std::string::npos, strLine.find("Unexpected property")) << info.strName << ": " << strLine;
        // The base properties every node has took effect.
        EXPECT_EQ(1, pNode->getTag()) << info.strName;
        EXPECT_EQ(3.0f, pNode->getRotation()) << info.strName;
        EXPECT_EQ(2.0f, pNode->getScaleX()) << info.strName;
        EXPECT_EQ(0.25f, pNode->getAnchorPoint().x) << info.strName;
    }
}

TEST_F(SGBLoaderTableGLTest, ClassSpecificPropertiesTakeEffect)
{
    SGLayerColor* pColor =
        dynamic_cast<SGLayerColor*>(Read("node SGLayerColor {\n    Color3 color 10 20 30\n    Byte opacity 128\n"
                                         "    BlendFunc blendFunc one oneMinusSrcAlpha\n}\n"));
    ASSERT_NE(nullptr, pColor);
    EXPECT_EQ(20, pColor->getColor().g);
    EXPECT_EQ(128, pColor->getOpacity());
    // 0x303 is GL_ONE_MINUS_SRC_ALPHA, the second word of the blendFunc line.
    EXPECT_EQ(0x303u, pColor->getBlendFunc().dst);

    // Start and end get different numbers in each channel, so swapped colors or opacities would be
    // noticed.
    SGLayerGradient* pGradient = dynamic_cast<SGLayerGradient*>(
        Read("node SGLayerGradient {\n    Color3 startColor 1 2 3\n    Color3 endColor 4 5 6\n"
             "    Byte startOpacity 7\n    Byte endOpacity 8\n    Point vector 0 -1\n}\n"));
    ASSERT_NE(nullptr, pGradient);
    EXPECT_EQ(1, pGradient->getStartColor().r);
    EXPECT_EQ(6, pGradient->getEndColor().b);
    EXPECT_EQ(7, pGradient->getStartOpacity());
    EXPECT_EQ(8, pGradient->getEndOpacity());
    EXPECT_EQ(-1.0f, pGradient->getVector().y);

    SGLabelTTF* pLabel = dynamic_cast<SGLabelTTF*>(
        Read("node SGLabelTTF {\n    FontTTF fontName \"DejaVu Sans\"\n    FloatScale fontSize 14 absolute\n"
             "    Text string \"Hola\"\n    IntegerLabeled horizontalAlignment 2\n"
             "    IntegerLabeled verticalAlignment 1\n    Size dimensions 100 20 absolute\n}\n"));
    ASSERT_NE(nullptr, pLabel);
    EXPECT_STREQ("Hola", pLabel->getString());
    EXPECT_EQ(14.0f, pLabel->getFontSize());
    EXPECT_EQ(2, pLabel->getHorizontalAlignment());
    EXPECT_EQ(1, pLabel->getVerticalAlignment());
    EXPECT_EQ(100.0f, pLabel->getDimensions().width);

    SGSprite* pSprite =
        dynamic_cast<SGSprite*>(Read("node SGSprite {\n    Flip flip true false\n    Byte opacity 9\n}\n"));
    ASSERT_NE(nullptr, pSprite);
    EXPECT_TRUE(pSprite->isFlipX());
    EXPECT_FALSE(pSprite->isFlipY());
    EXPECT_EQ(9, pSprite->getOpacity());
}
} // namespace

namespace
{
const char* const kSheet = "GUI/Gui_game.plist";
const char* const kFrame1 = "grpEsp_iconCategoriaAceleradores@2x.png";
const char* const kFrame2 = "grpEsp_iconMiscMejoraEquipo@2x.png";

// Reads from the bundle the build makes, at the resolution folder the game picks.
class SGBBundleSheetGLTest : public SGBLoaderTableGLTest
{
protected:
    void SetUp() override
    {
        SGBLoaderTableGLTest::SetUp();
        // Both are settings of the shared file utilities and not of the fixture, so TearDown has
        // to set them again, or later tests would look for their files here.
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
    }
    void TearDown() override
    {
        SGFileUtils::sharedFileUtils()->setResourceDirectory("");
        SGFileUtils::setBundlePath("");
        SGBLoaderTableGLTest::TearDown();
    }
};

// Forgets the sheet's frames once its node is complete, so that a later node finds them only if the sheet is
// added to the cache again.
class SheetForgettingLoader : public SGNodeLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SheetForgettingLoader)
    void afterNodeLoaded(SGNode*) override
    {
        SGSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kSheet);
    }
};

// The three children are loaded in order: the first sub-layout adds the sheet and gets its frame,
// Forget removes the frames, and the second sub-layout then asks for the same frame. A top-level
// read remembers across its sub-layouts that the sheet was added, so the second sprite ends up
// without a texture.
TEST_F(SGBBundleSheetGLTest, ASheetIsAddedOncePerTopLevelReadSubLayoutsIncluded)
{
    const std::string strSprite =
        std::string("node SGSprite {\n    SpriteFrame displayFrame \"") + kSheet + "\" \"" + kFrame1 + "\"\n}\n";
    TestSGBFileLoader* pSubLoader = TestSGBFileLoader::loader();
    pSubLoader->layouts["sprite.sgbi"] = LayoutBytes(strSprite);
    // Takes the place of the default SGBFile loader, so that sprite.sgbi is served from the bytes
    // above.
    m_pLibrary->registerSGNodeLoader("SGBFile", pSubLoader);
    m_pLibrary->registerSGNodeLoader("Forget", SheetForgettingLoader::loader());

    SGNode* pRoot = Read(std::string("node SGNode {\n    node SGBFile {\n        SGBFile sgbFile \"sprite.sgbi\"\n"
                                     "    }\n    node Forget {\n    }\n    node SGBFile {\n"
                                     "        SGBFile sgbFile \"sprite.sgbi\"\n    }\n}\n"));
    ASSERT_NE(nullptr, pRoot);
    SGSprite* pFirst = dynamic_cast<SGSprite*>(ChildAt(pRoot, 0));
    SGSprite* pSecond = dynamic_cast<SGSprite*>(ChildAt(pRoot, 2));
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    EXPECT_NE(nullptr, pFirst->getTexture());
    // The second sub-layout did not add the sheet again: its frame is gone, the sprite keeps none.
    EXPECT_EQ(nullptr, pSecond->getTexture());
    // A new top-level read adds it again.
    SGSprite* pAgain = dynamic_cast<SGSprite*>(Read(strSprite));
    ASSERT_NE(nullptr, pAgain);
    EXPECT_NE(nullptr, pAgain->getTexture());
}

// The saved displayFrame is kFrame2 while the keyframe at 0 names kFrame1. Seeing kFrame1 after
// the start therefore shows that the keyframe was applied and the saved value was not simply left
// in place.
TEST_F(SGBBundleSheetGLTest, DisplayFrameKeyframesSwitchTheSpritesFrame)
{
    SGBAnimationManager* pManager = nullptr;
    SGBReader* pReader = new SGBReader(m_pLibrary, nullptr, nullptr, nullptr);
    SGNode* pRoot = pReader->readNodeGraphFromData(
        DataOf(LayoutBytes(std::string("sequence 0 \"A\" 1\nnode SGSprite {\n    timeline 0 {\n"
                                       "        SpriteFrame displayFrame {\n            0 linear \"") +
                           kSheet + "\" \"" + kFrame1 + "\"\n            0.5 linear \"" + kSheet + "\" \"" + kFrame2 +
                           "\"\n        }\n    }\n    SpriteFrame displayFrame \"" + kSheet + "\" \"" + kFrame2 +
                           "\"\n}\n")),
        nullptr, SGSize(480, 320), &pManager);
    // The manager is used after the reader is released, so it needs a reference of its own; the
    // last line of the test gives it up.
    pManager->retain();
    pReader->release();
    SGSprite* pSprite = dynamic_cast<SGSprite*>(pRoot);
    ASSERT_NE(nullptr, pSprite);
    SGSpriteFrameCache* pCache = SGSpriteFrameCache::sharedSpriteFrameCache();
    pSprite->onEnter();
    pManager->runAnimations(0, 0.0f);
    EXPECT_TRUE(pSprite->isFrameDisplayed(pCache->spriteFrameByName(kFrame1)));
    // The step of 0 gives the started actions their first tick; the next step goes to 0.6, past
    // the keyframe at 0.5 but within the sequence of length 1.
    scheduler()->update(0.0f);
    scheduler()->update(0.6f);
    EXPECT_TRUE(pSprite->isFrameDisplayed(pCache->spriteFrameByName(kFrame2)));
    // The sprite is stopped first, then the manager is cut off from it, and last the manager's
    // reference is released.
    pSprite->onExit();
    pSprite->cleanup();
    pManager->setRootNode(nullptr);
    pManager->release();
}
} // namespace
