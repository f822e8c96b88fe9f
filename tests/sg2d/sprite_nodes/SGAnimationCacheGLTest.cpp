/*
 * Feeds animation lists written by the tests through the shared animation cache and checks the
 * animations that come out. Helpers build the list as text, and loading it also brings in the
 * sprite sheets it names, from which the frame names are resolved. Format 1 gives names and one
 * delay for all; format 2 gives each frame its own delay units and can add loops, restoring and
 * user data. The remaining tests cover refused versions, replacing, copying, and a sprite showing
 * one frame of a cached animation.
 */
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/sprite_nodes/SGAnimation.h"
#include "sg2d/sprite_nodes/SGAnimationCache.h"
#include "sg2d/sprite_nodes/SGAnimationFrame.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
SGAnimationCache* cache()
{
    return SGAnimationCache::sharedAnimationCache();
}

// A 4 by 4 frame at x with nothing trimmed: the offset is zero and the source size equals the
// frame's. An x of 8 gives {{8,0},{4,4}}.
std::string Frame(const std::string& strName, int x)
{
    return Entry(strName, Dict(Str("frame", "{{" + std::to_string(x) + ",0},{4,4}}") + Str("offset", "{0,0}") +
                               Str("sourceSize", "{4,4}")));
}

// One frame entry of format 2. Its units multiply the animation's delay per unit, so 2 units at
// 0.05 show the frame for 0.1 seconds.
std::string V2Frame(const std::string& strName, const std::string& strUnits)
{
    return Dict(Str("spriteframe", strName) + Str("delayUnits", strUnits));
}

// A sheet "walk.plist" with frames w1..w3, listed by every animation file below.
class SGAnimationCacheGLTest : public SGSpriteGLTest
{
protected:
    // Only writes the files. The sheet is not loaded here, so that a test can tell whether the
    // animation file brought it in.
    void SetUp() override
    {
        SGSpriteGLTest::SetUp();
        WriteImage("walk.png", Solid(16, 4, 255, 255, 255, 255));
        // The metadata names no image; the sheet and its picture share only the base name.
        WriteFile("walk.plist", Plist(Dict(Entry("frames", Dict(Frame("w1", 0) + Frame("w2", 4) + Frame("w3", 8))) +
                                           Entry("metadata", Dict(Str("format", "1"))))));
    }

    // Writes the same file name on each call, so a later call replaces the text of an earlier one.
    void Load(const std::string& strProperties, const std::string& strAnimations)
    {
        WriteFile("anims.plist", Plist(Dict(strProperties + Entry("animations", Dict(strAnimations)))));
        cache()->addAnimationsWithFile("anims.plist");
    }
    static std::string Properties(const char* szFormat)
    {
        return Entry("properties", Dict(Str("format", szFormat) + Entry("spritesheets", Strings({"walk.plist"}))));
    }
};

TEST_F(SGAnimationCacheGLTest, Version1LoadsTheListedSheetsAndSkipsUnknownFrames)
{
    // Three kinds of entry: one with a single unknown frame, one with no known frame and one with
    // no frame list. Only the first may become an animation.
    Load(Properties("1"),
         Entry("walk", Dict(Entry("frames", Strings({"w1", "nope", "w2", "w3"})) + Str("delay", "0.1"))) +
             Entry("ghost", Dict(Entry("frames", Strings({"x", "y"})) + Str("delay", "0.1"))) +
             Entry("empty", Dict(Str("delay", "0.1"))));
    EXPECT_TRUE(SGSpriteFrameCache::sharedSpriteFrameCache()->isLoaded("walk.plist"));
    SGAnimation* pWalk = cache()->animationByName("walk");
    ASSERT_NE(nullptr, pWalk);
    EXPECT_EQ(3u, pWalk->getFrames()->count());
    EXPECT_FLOAT_EQ(3.0f, pWalk->getTotalDelayUnits());
    // The three frames that were found count one unit each: 3 x 0.1 = 0.3 seconds. The unknown
    // name adds no time.
    EXPECT_FLOAT_EQ(0.3f, pWalk->getDuration());
    // The file gives no loop count, and format 1 then means one run.
    EXPECT_EQ(1u, pWalk->getLoops());
    EXPECT_EQ(nullptr, cache()->animationByName("ghost"));
    EXPECT_EQ(nullptr, cache()->animationByName("empty"));
}

TEST_F(SGAnimationCacheGLTest, Version2ReadsDelayUnitsLoopsAndNotifications)
{
    Load(
        Properties("2"),
        Entry("run", Dict(Entry("frames", "<array>" + V2Frame("w1", "1") + V2Frame("w2", "2") + V2Frame("gone", "5") +
                                              Dict(Str("spriteframe", "w3") + Str("delayUnits", "1") +
                                                   Entry("notification", Dict(Str("step", "left")))) +
                                              "</array>") +
                          Str("delayPerUnit", "0.05") + Str("loops", "3") + "<key>restoreOriginalFrame</key><true/>")) +
            Entry("still",
                  Dict(Entry("frames", "<array>" + V2Frame("w1", "1") + "</array>") + Str("delayPerUnit", "0.5"))));
    SGAnimation* pRun = cache()->animationByName("run");
    ASSERT_NE(nullptr, pRun);
    EXPECT_EQ(3u, pRun->getFrames()->count());
    // Units 1 + 2 + 1 = 4 at 0.05 seconds make 0.2; the 5 units of the missing frame are left out.
    EXPECT_FLOAT_EQ(0.2f, pRun->getDuration());
    EXPECT_EQ(3u, pRun->getLoops());
    EXPECT_TRUE(pRun->getRestoreOriginalFrame());
    // w3 is fourth in the file but third here, since the skipped frame leaves no gap.
    auto* pLast = static_cast<SGAnimationFrame*>(pRun->getFrames()->objectAtIndex(2));
    ASSERT_NE(nullptr, pLast->getUserInfo());
    EXPECT_NE(nullptr, pLast->getUserInfo()->objectForKey("step"));

    SGAnimation* pStill = cache()->animationByName("still");
    ASSERT_NE(nullptr, pStill);
    // With no loops entry, format 2 gives 0, where format 1 gives 1.
    EXPECT_EQ(0u, pStill->getLoops());
    EXPECT_FALSE(pStill->getRestoreOriginalFrame());
}

TEST_F(SGAnimationCacheGLTest, AnUnknownVersionIsLoggedAndAddsNothing)
{
    for (const char* szVersion : {"3", "0"})
    {
        // A new capture for each version, so that each must log exactly one line.
        SGLogCapture log;
        Load(Properties(szVersion), Entry("walk", Dict(Entry("frames", Strings({"w1"})) + Str("delay", "0.1"))));
        EXPECT_EQ(std::vector<std::string>{std::string("SG2D: SGAnimationCache::addAnimationsWithDictionary(): "
                                                       "unsupported animation file version: ") +
                                           szVersion},
                  log.Lines());
        EXPECT_EQ(nullptr, cache()->animationByName("walk"));
        // The refusal comes before the listed sheets are read, so the sheet stays unloaded too.
        EXPECT_FALSE(SGSpriteFrameCache::sharedSpriteFrameCache()->isLoaded("walk.plist"));
    }
}

TEST_F(SGAnimationCacheGLTest, AddingUnderAnExistingNameReplacesTheAnimation)
{
    // Empty frame lists are enough, as only the identity of the stored animation is compared.
    SGAnimation* pFirst = SGAnimation::create(SGArray::create(), 0.1f, 1);
    SGAnimation* pSecond = SGAnimation::create(SGArray::create(), 0.2f, 1);
    cache()->addAnimation(pFirst, "a");
    cache()->addAnimation(pSecond, "a");
    EXPECT_EQ(pSecond, cache()->animationByName("a"));
}

TEST_F(SGAnimationCacheGLTest, ACopiedAnimationKeepsItsFramesAndSettings)
{
    Load(Properties("1"), Entry("walk", Dict(Entry("frames", Strings({"w1", "w2"})) + Str("delay", "0.25"))));
    SGAnimation* pWalk = cache()->animationByName("walk");
    // Turned on by hand, as the file does not set it, so that the copy has a setting to carry
    // over.
    pWalk->setRestoreOriginalFrame(true);
    auto* pCopy = static_cast<SGAnimation*>(pWalk->copy());
    EXPECT_EQ(2u, pCopy->getFrames()->count());
    EXPECT_NE(pWalk->getFrames(), pCopy->getFrames());
    // An array of its own over the same frames, whose sprite frames are the sheet's own.
    EXPECT_EQ(pWalk->getFrames()->objectAtIndex(1), pCopy->getFrames()->objectAtIndex(1));
    EXPECT_EQ(SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("w2"),
              static_cast<SGAnimationFrame*>(pWalk->getFrames()->objectAtIndex(1))->getSpriteFrame());
    // Two frames at 0.25 seconds each.
    EXPECT_FLOAT_EQ(0.5f, pCopy->getDuration());
    EXPECT_TRUE(pCopy->getRestoreOriginalFrame());
    // The caller owns what copy() returns, unlike the animations from the cache, which the tests
    // do not release.
    pCopy->release();
}

TEST_F(SGAnimationCacheGLTest, ASpriteShowsAnAnimationFrameByNameAndIndex)
{
    Load(Properties("1"), Entry("walk", Dict(Entry("frames", Strings({"w1", "w2", "w3"})) + Str("delay", "0.1"))));
    SGSprite* pSprite = SGSprite::createWithSpriteFrameName("w1");
    ASSERT_NE(nullptr, pSprite);
    // Indices count from 0, so 2 is w3, whose rectangle starts at x = 8.
    pSprite->setDisplayFrameWithAnimationName("walk", 2);
    EXPECT_TRUE(pSprite->isFrameDisplayed(SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("w3")));
    EXPECT_EQ(8.0f, pSprite->getTextureRect().origin.x);

    // Starts after the call that works, so the log holds only the three failing ones.
    SGLogCapture log;
    // Three frames allow 0 to 2, so 3 is the first index past the end and -1 the first below it.
    // Each bad call must log and leave the sprite as it was.
    pSprite->setDisplayFrameWithAnimationName("walk", 3);
    pSprite->setDisplayFrameWithAnimationName("walk", -1);
    pSprite->setDisplayFrameWithAnimationName("fly", 0);
    EXPECT_EQ(
        (std::vector<std::string>{"SG2D: SGSprite::setDisplayFrameWithAnimationName(): no frame 3 in animation: walk",
                                  "SG2D: SGSprite::setDisplayFrameWithAnimationName(): no frame -1 in animation: walk",
                                  "SG2D: SGSprite::setDisplayFrameWithAnimationName(): unknown animation: fly"}),
        log.Lines());
    EXPECT_EQ(8.0f, pSprite->getTextureRect().origin.x) << "the shown frame stays";
}
} // namespace
