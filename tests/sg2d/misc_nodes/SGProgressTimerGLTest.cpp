/*
 * Checks a progress timer through the vertices it builds for a percentage, through progress
 * actions that change that percentage, and through pixels on screen. Two tables drive the vertex
 * and action tests, with actions stepped by calling update directly instead of by a scheduler. The
 * timers are made over a white 16 x 16 sprite, apart from the last test, where the sprite has no
 * texture.
 */
#include "sg2d/actions/SGProgressFromTo.h"
#include "sg2d/actions/SGProgressTo.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGProgressTimerGLTest : public SGSpriteGLTest
{
protected:
    // A timer over a white 16 x 16 sprite: vertex positions are alpha points times 16.
    static SGProgressTimer* whiteTimer()
    {
        return SGProgressTimer::create(SGSprite::createWithTexture(SolidTexture(16, 16, 255)));
    }
    static std::vector<SGPoint> positions(SGProgressTimer* pTimer)
    {
        std::vector<SGPoint> points;
        for (int i = 0; i < pTimer->getVertexDataCount(); ++i)
            points.emplace_back(pTimer->getVertexData()[i].vertices.x, pTimer->getVertexData()[i].vertices.y);
        return points;
    }
};

struct VertexCase
{
    const char* name;
    int type;
    bool bReverse;
    SGPoint midpoint;
    // Matters for the bar cases; the radial ones pass (1, 1) just to fill the field.
    SGPoint rate;
    float percentage;
    std::vector<SGPoint> vertices;
};

class ProgressVertexTest : public SGProgressTimerGLTest, public ::testing::WithParamInterface<VertexCase>
{
};

TEST_P(ProgressVertexTest, ThePercentageGivesTheVertices)
{
    const VertexCase& c = GetParam();
    SGProgressTimer* pTimer = whiteTimer();
    pTimer->setType(c.type);
    pTimer->setReverseDirection(c.bReverse);
    pTimer->setMidpoint(c.midpoint);
    pTimer->setBarChangeRate(c.rate);
    // Set last, so that the vertices are built with the type, direction, midpoint and rate already
    // in place.
    pTimer->setPercentage(c.percentage);
    std::vector<SGPoint> got = positions(pTimer);
    // Stops the test on a size mismatch, as the loop indexes both lists with one counter.
    ASSERT_EQ(c.vertices.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_NEAR(c.vertices[i].x, got[i].x, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(c.vertices[i].y, got[i].y, 1e-4f) << "vertex " << i;
    }
}

// Defined above the table that copies it, since objects in one source file are initialised in the
// order of definition.
const SGPoint kMid(0.5f, 0.5f);
// Radial lists start at the centre (8, 8) and the top middle (8, 16), then go clockwise, or
// anticlockwise when reversed; a quarter passes one corner, and a full turn passes four and
// returns to the top. Bar lists are top and bottom pairs. A bar of 50 from the middle fills x 4 to
// 12, so its reverse is the two strips 0 to 4 and 12 to 16, eight vertices in all.
const VertexCase kVertexCases[] = {
    {"RadialQuarter",
     kSGProgressTimerTypeRadial,
     false,
     kMid,
     SGPoint(1, 1),
     25,
     {SGPoint(8, 8), SGPoint(8, 16), SGPoint(16, 16), SGPoint(16, 8)}},
    {"RadialQuarterReversed",
     kSGProgressTimerTypeRadial,
     true,
     kMid,
     SGPoint(1, 1),
     25,
     {SGPoint(8, 8), SGPoint(8, 16), SGPoint(0, 16), SGPoint(0, 8)}},
    {"RadialFull",
     kSGProgressTimerTypeRadial,
     false,
     kMid,
     SGPoint(1, 1),
     100,
     {SGPoint(8, 8), SGPoint(8, 16), SGPoint(16, 16), SGPoint(16, 0), SGPoint(0, 0), SGPoint(0, 16), SGPoint(8, 16)}},
    {"BarFromTheLeftEdge",
     kSGProgressTimerTypeBar,
     false,
     SGPoint(0, 0),
     SGPoint(1, 0),
     50,
     {SGPoint(0, 16), SGPoint(0, 0), SGPoint(8, 16), SGPoint(8, 0)}},
    {"BarReversedDrawsTheComplement",
     kSGProgressTimerTypeBar,
     true,
     kMid,
     SGPoint(1, 0),
     50,
     {SGPoint(0, 16), SGPoint(0, 0), SGPoint(4, 16), SGPoint(4, 0), SGPoint(12, 16), SGPoint(12, 0), SGPoint(16, 16),
      SGPoint(16, 0)}},
};
INSTANTIATE_TEST_SUITE_P(Progress, ProgressVertexTest, ::testing::ValuesIn(kVertexCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGProgressTimerGLTest, ValuesAreClampedAndANewTimerHasNoVertices)
{
    SGProgressTimer* pTimer = whiteTimer();
    EXPECT_EQ(nullptr, pTimer->getVertexData());
    pTimer->setPercentage(150);
    EXPECT_EQ(100, pTimer->getPercentage());
    // Each coordinate is clamped to the range 0 to 1 on its own, so (2, -1) becomes (1, 0).
    pTimer->setMidpoint(SGPoint(2, -1));
    EXPECT_TRUE(pTimer->getMidpoint().equals(SGPoint(1, 0)));

    SGSprite* pSprite = SGSprite::createWithTexture(pTimer->getSprite()->getTexture());
    pSprite->setScaleX(3);
    // Replacing the sprite makes the timer report the new sprite's scale and drops the old
    // vertices.
    pTimer->setSprite(pSprite);
    EXPECT_EQ(3, pTimer->getScaleX());
    EXPECT_EQ(nullptr, pTimer->getVertexData());
}

struct ActionCase
{
    const char* name;
    // The timer's percentage before the action starts; the plain "to" action counts from it, while
    // the from-to action uses its own start value.
    float start;
    float from;
    float to;
    bool bFromTo;
    bool bReversed;
    std::vector<float> atHalfAndEnd;
};

class ProgressActionTest : public SGProgressTimerGLTest, public ::testing::WithParamInterface<ActionCase>
{
};

TEST_P(ProgressActionTest, TheActionMovesThePercentage)
{
    const ActionCase& c = GetParam();
    SGProgressTimer* pTimer = whiteTimer();
    pTimer->setPercentage(c.start);
    // The two arms have different pointer types, so one is cast to the common base to give the
    // expression a type.
    SGActionInterval* pAction = c.bFromTo ? static_cast<SGActionInterval*>(SGProgressFromTo::create(1, c.from, c.to))
                                          : SGProgressTo::create(1, c.to);
    if (c.bReversed)
        pAction = pAction->reverse();
    // Must come after setPercentage, because the "to" action takes its starting point from the
    // timer here.
    pAction->startWithTarget(pTimer);
    pAction->update(0.5f);
    EXPECT_EQ(c.atHalfAndEnd[0], pTimer->getPercentage());
    pAction->update(1);
    EXPECT_EQ(c.atHalfAndEnd[1], pTimer->getPercentage());
}

// A timer already at 100 counts as 0 when sent to 100, so halfway is 50 and not 100. From 40
// halfway is 40 + 60 / 2 = 70. Reversed, 20 to 80 runs from 80 down to 20. From -100 to 300
// halfway is 100, and the end value of 300 is cut to 100.
const ActionCase kActionCases[] = {
    {"ToFullFromFullStartsEmpty", 100, 0, 100, false, false, {50, 100}},
    {"ToFullFromForty", 40, 0, 100, false, false, {70, 100}},
    {"FromToReversed", 0, 20, 80, true, true, {50, 20}},
    {"OutOfRangeClamped", 0, -100, 300, true, false, {100, 100}},
};
INSTANTIATE_TEST_SUITE_P(Progress, ProgressActionTest, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGProgressTimerGLTest, ARadialTimerAtAQuarterColoursOnlyTheTopRightQuarter)
{
    // No type is set, so this also relies on radial being the default.
    SGProgressTimer* pTimer = whiteTimer();
    pTimer->setPosition(SGPoint(32, 32));
    pTimer->setPercentage(25);
    DrawFrame(pTimer);
    // The sprite covers 24 to 40 on both axes around (32, 32), and the four samples lie 4 pixels
    // from the centre, one in each quarter.
    EXPECT_TRUE(ColorNear(PixelAt(36, 36), {255, 255, 255, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(28, 36), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(36, 28), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(28, 28), {0, 0, 0, 0}, 0));
}

// A sprite whose frame was missing from its sheet has no texture: the timer over it draws nothing.
TEST_F(SGProgressTimerGLTest, ATimerOverASpriteWithoutTextureDrawsNothing)
{
    SGProgressTimer* pTimer = SGProgressTimer::create(SGSprite::create());
    pTimer->setPosition(SGPoint(32, 32));
    // A percentage above zero, so that an empty pixel is due to the missing texture and not to an
    // empty timer.
    pTimer->setPercentage(50);
    DrawFrame(pTimer);
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {0, 0, 0, 0}, 0));
}
} // namespace
