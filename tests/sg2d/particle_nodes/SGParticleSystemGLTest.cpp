/*
 * Exercises the quad particle system from creation to pixels, with a GL context supplied by the
 * fixture. Tests of emission, duration, removal and drawing start from stillSystem, whose steady
 * particles make counts and coverage predictable, and then advance time by calling update by hand.
 * The random, corner and colour tests skip the update loop and pass a single tSGParticle straight
 * to initParticle or updateQuadWithParticle. Drawing runs twice, with and without vertex array
 * objects, by replacing the GL information that SGConfiguration reads; that replacement is global
 * state and has to be undone after the test.
 */
#include "sg2d/SGConfiguration.h"
#include "sg2d/particle_nodes/SGParticleSystemQuad.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
SGTexture2D* whiteTexture()
{
    return SolidTexture(8, 8, 255);
}

// Maps a rand() result to the range -1 to 1, mirroring the arithmetic expected of the system so
// that results can be compared exactly. The factor is 2^-31, so 0 gives -1 and 2^30 gives 0.
float randomOf(int nRand)
{
    return 2.0f * (static_cast<float>(nRand) * 4.656612873077392578125e-10f) - 1.0f;
}

class SGParticleSystemGLTest : public SGSpriteGLTest
{
protected:
    // A system emitting still particles of one colour and size that live ten seconds.
    static SGParticleSystemQuad* stillSystem(unsigned int total, sgColor4F color, float size)
    {
        SGParticleSystemQuad* pSystem = SGParticleSystemQuad::createWithTotalParticles(total);
        pSystem->setLife(10);
        pSystem->setStartColor(color);
        pSystem->setEndColor(color);
        pSystem->setStartSize(size);
        // With this constant the end size follows the start size, so a particle keeps its size for
        // its whole life.
        pSystem->setEndSize(kSGParticleStartSizeEqualToEndSize);
        // One particle falls due per millisecond, so even a step of 0.01 seconds fills a system
        // that has room for one.
        pSystem->setEmissionRate(1000);
        pSystem->setDuration(kSGParticleDurationInfinity);
        pSystem->setPositionType(kSGPositionTypeGrouped);
        pSystem->setTexture(whiteTexture());
        return pSystem;
    }
};

TEST_F(SGParticleSystemGLTest, ADefaultSystemHas150QuadsAndTheirIndices)
{
    SGParticleSystemQuad* pSystem = SGParticleSystemQuad::create();
    ASSERT_NE(nullptr, pSystem);
    EXPECT_EQ(150u, pSystem->getTotalParticles());
    // A quad is four vertices of 24 bytes each: 12 for the position, 4 for the colour and 8 for
    // the texture coordinates. That is 96 bytes, and 150 * 96 = 14400.
    EXPECT_EQ(14400u, sizeof(sgV3F_C4B_T2F_Quad) * pSystem->getTotalParticles());
    const GLushort* pIndices = pSystem->getIndices();
    EXPECT_EQ((std::vector<GLushort>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}),
              std::vector<GLushort>(pIndices, pIndices + 12));
    // Quad i uses the indices 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1. Entry 899 is the sixth index of
    // quad 149, hence 4 * 149 + 1 = 597.
    EXPECT_EQ(597, pIndices[899]);
    EXPECT_EQ((sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}).src, pSystem->getBlendFunc().src);
}

struct EmissionCase
{
    // Becomes the suffix of the test name, so it has to be unique within the table and free of
    // spaces and punctuation.
    const char* name;
    float dt;
    float rate;
    unsigned int total;
    // The expected live count after each successive update; its length also sets how many frames
    // the test runs.
    std::vector<unsigned int> countAfterFrame;
};

class EmissionTest : public SGParticleSystemGLTest, public ::testing::WithParamInterface<EmissionCase>
{
};

// Time gathers in a counter, and a particle is emitted while the counter exceeds 1 / rate, which
// is then subtracted. The particles live ten seconds, far longer than the frames run here, so the
// live count equals the number emitted.
TEST_P(EmissionTest, ParticlesAreEmittedWhenTheCounterPassesOnePerRate)
{
    const EmissionCase& c = GetParam();
    SGParticleSystemQuad* pSystem = stillSystem(c.total, sgColor4F{1, 1, 1, 1}, 4);
    pSystem->setEmissionRate(c.rate);
    for (size_t i = 0; i < c.countAfterFrame.size(); ++i)
    {
        pSystem->update(c.dt);
        EXPECT_EQ(c.countAfterFrame[i], pSystem->getParticleCount()) << "frame " << i + 1;
    }
}

const EmissionCase kEmissionCases[] = {
    {"RemainderIsKept", 0.0625f, 10, 100, {0, 1, 1, 2, 3, 3}},
    {"ComparisonIsStrict", 0.25f, 4, 100, {0, 1, 2, 3}},
    {"SeveralInOneFrame", 0.5f, 4, 100, {1, 3, 5}},
    {"FullSystemDoesNotBurstLater", 0.5f, 10, 3, {3, 3, 3}},
};
INSTANTIATE_TEST_SUITE_P(Particles, EmissionTest, ::testing::ValuesIn(kEmissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGParticleSystemGLTest, TheEmitterStopsInTheUpdateWhereElapsedPassesTheDuration)
{
    SGParticleSystemQuad* pSystem = stillSystem(100, sgColor4F{1, 1, 1, 1}, 4);
    pSystem->setDuration(1.0f);
    for (int i = 0; i < 4; ++i)
        pSystem->update(0.25f);
    // Four steps of 0.25 bring the elapsed time to exactly 1.0, which equals the duration but does
    // not pass it.
    EXPECT_TRUE(pSystem->isActive());
    pSystem->update(0.25f);
    EXPECT_FALSE(pSystem->isActive());
    // The fifth step would make 1.25; stopping sets the elapsed time back to the duration.
    EXPECT_EQ(1.0f, pSystem->getElapsed());
}

// Pins the order in which initParticle consumes rand(): life first, then x, then y. Reordering the
// draws would change the look of an effect for a given seed, even though each value stayed within
// its range.
TEST_F(SGParticleSystemGLTest, RandomValuesAreDrawnInTheFixedOrder)
{
    SGParticleSystemQuad* pSystem = SGParticleSystemQuad::create();
    pSystem->setLife(5);
    pSystem->setLifeVar(1);
    pSystem->setPosVar(SGPoint(2, 3));
    std::srand(3);
    int r0 = std::rand(), r1 = std::rand(), r2 = std::rand();
    // Seeding again with the same value lets initParticle receive the three numbers just read.
    std::srand(3);
    tSGParticle particle{};
    pSystem->initParticle(&particle);
    EXPECT_EQ(5 + randomOf(r0), particle.timeToLive);
    EXPECT_EQ(2 * randomOf(r1), particle.pos.x);
    EXPECT_EQ(3 * randomOf(r2), particle.pos.y);

    // A constant size draws one random value fewer.
    std::srand(9);
    pSystem->setEndSize(kSGParticleStartSizeEqualToEndSize);
    pSystem->initParticle(&particle);
    // This extra draw stands for the end size that was not drawn. Both sequences have then
    // advanced equally, so the next rand() has to agree with the one taken after the run with end
    // size 5.
    std::rand();
    int afterConstant = std::rand();
    std::srand(9);
    pSystem->setEndSize(5);
    pSystem->initParticle(&particle);
    EXPECT_EQ(afterConstant, std::rand());
}

struct CornerCase
{
    const char* name;
    float rotation;
    SGPoint bottomLeft;
    SGPoint topRight;
};

class CornerTest : public SGParticleSystemGLTest, public ::testing::WithParamInterface<CornerCase>
{
};

// Writes one particle into quad 0 without running an update and checks two opposite corners, which
// fix both the size and the rotation of the square. The tolerance absorbs the rounding of the sine
// and cosine.
TEST_P(CornerTest, AParticleBecomesASquareAboutItsPosition)
{
    const CornerCase& c = GetParam();
    SGParticleSystemQuad* pSystem = SGParticleSystemQuad::create();
    tSGParticle particle{};
    particle.size = 10;
    particle.rotation = c.rotation;
    pSystem->updateQuadWithParticle(&particle, SGPoint(100, 50));
    const sgV3F_C4B_T2F_Quad& quad = pSystem->getQuads()[0];
    EXPECT_NEAR(c.bottomLeft.x, quad.bl.vertices.x, 1e-4f);
    EXPECT_NEAR(c.bottomLeft.y, quad.bl.vertices.y, 1e-4f);
    EXPECT_NEAR(c.topRight.x, quad.tr.vertices.x, 1e-4f);
    EXPECT_NEAR(c.topRight.y, quad.tr.vertices.y, 1e-4f);
}

// Size 10 puts the corners 5 from the centre (100, 50). A clockwise quarter turn takes an offset
// (x, y) to (y, -x), so bottom left (-5, -5) becomes (-5, 5), which is (95, 55).
const CornerCase kCornerCases[] = {
    {"Upright", 0, SGPoint(95, 45), SGPoint(105, 55)},
    {"QuarterTurnClockwise", 90, SGPoint(95, 55), SGPoint(105, 45)},
};
INSTANTIATE_TEST_SUITE_P(Particles, CornerTest, ::testing::ValuesIn(kCornerCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ColorCase
{
    const char* name;
    bool bOpacityModifyRGB;
    sgColor4F color;
    // The expected vertex colour after scaling to 0..255 with the fraction dropped.
    sgColor4B bytes;
};

class ColorTest : public SGParticleSystemGLTest, public ::testing::WithParamInterface<ColorCase>
{
};

TEST_P(ColorTest, ColourBytesArePremultipliedOnRequestAndClamped)
{
    const ColorCase& c = GetParam();
    SGParticleSystemQuad* pSystem = SGParticleSystemQuad::create();
    pSystem->setOpacityModifyRGB(c.bOpacityModifyRGB);
    tSGParticle particle{};
    particle.color = c.color;
    pSystem->updateQuadWithParticle(&particle, SGPointZero);
    const sgColor4B& got = pSystem->getQuads()[0].tr.colors;
    EXPECT_EQ((std::vector<int>{c.bytes.r, c.bytes.g, c.bytes.b, c.bytes.a}),
              (std::vector<int>{got.r, got.g, got.b, got.a}));
}

// Premultiplied: red is 1 * 0.5 * 255 = 127.5, stored as 127, and green is 0.5 * 0.5 * 255 =
// 63.75, stored as 63. Without the clamp, 1.5 and -0.25 would not fit in a byte.
const ColorCase kColorCases[] = {
    {"Premultiplied", true, {1, 0.5f, 0, 0.5f}, {127, 63, 0, 127}},
    {"Straight", false, {1, 0.5f, 0, 0.5f}, {255, 127, 0, 127}},
    {"OutOfRangeClamped", false, {1.5f, -0.25f, 0.5f, 2}, {255, 0, 127, 255}},
};
INSTANTIATE_TEST_SUITE_P(Particles, ColorTest, ::testing::ValuesIn(kColorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A setter that belongs to the other emitter mode logs a line and leaves the value alone instead
// of asserting. Reading getSpeed() in radius mode logs nothing, since only the two setters appear
// in the captured lines.
TEST_F(SGParticleSystemGLTest, PropertiesOfTheOtherModeAreLoggedAndIgnored)
{
    SGLogCapture log;
    SGParticleSystemQuad* pSystem = SGParticleSystemQuad::create();
    pSystem->setEmitterMode(kSGParticleModeRadius);
    pSystem->setSpeed(30);
    pSystem->setStartRadius(12);
    EXPECT_EQ(0, pSystem->getSpeed());
    EXPECT_EQ(12, pSystem->getStartRadius());
    pSystem->setEmitterMode(kSGParticleModeGravity);
    pSystem->setEndRadius(4);
    EXPECT_EQ((std::vector<std::string>{
                  "SG2D: SGParticleSystem::setSpeed(): a gravity-mode property: ignored in radius mode",
                  "SG2D: SGParticleSystem::setEndRadius(): a radius-mode property: ignored in gravity mode"}),
              log.Lines());
}

// Four vertices per quad give 16384 * 4 = 65536 vertices, so the highest index is 65535, the
// largest a GLushort holds. One more particle would wrap around to the first vertices.
TEST_F(SGParticleSystemGLTest, TotalsThe16BitIndicesCannotReachAreRefused)
{
    SGLogCapture log;
    EXPECT_EQ(nullptr, SGParticleSystemQuad::createWithTotalParticles(16385));
    SGParticleSystemQuad* pSystem = SGParticleSystemQuad::createWithTotalParticles(16384);
    ASSERT_NE(nullptr, pSystem);
    // The fourth index of the last quad, 4 * 16383 + 3.
    EXPECT_EQ(65535, pSystem->getIndices()[16384 * 6 - 3]);
    // A refused resize leaves the system usable with its earlier total.
    pSystem->setTotalParticles(20000);
    EXPECT_EQ(16384u, pSystem->getTotalParticles());
    EXPECT_EQ((std::vector<std::string>{
                  "SG2D: SGParticleSystem::initWithTotalParticles(): too many particles: 16385 (at most 16384)",
                  "SG2D: SGParticleSystem::setTotalParticles(): too many particles: 20000 (at most 16384)"}),
              log.Lines());
}

TEST_F(SGParticleSystemGLTest, EnlargingTheTotalWipesTheParticlesShrinkingKeepsTheArrays)
{
    SGParticleSystemQuad* pSystem = stillSystem(150, sgColor4F{1, 1, 1, 1}, 4);
    pSystem->update(0.05f);
    ASSERT_GT(pSystem->getParticleCount(), 0u);
    const sgV3F_C4B_T2F_Quad* pQuads = pSystem->getQuads();
    pSystem->setTotalParticles(100);
    // The same pointer shows that shrinking reuses the larger arrays and does not reallocate them.
    EXPECT_EQ(pQuads, pSystem->getQuads());
    pSystem->setTotalParticles(300);
    EXPECT_EQ(300u, pSystem->getTotalParticles());
    // The index list has to grow along with the quads: 4 * 299 + 3 = 1199.
    EXPECT_EQ(1199, pSystem->getIndices()[300 * 6 - 3]);
    // A zero step adds no time towards emission, so the wiped particles are dropped and no new
    // ones replace them.
    pSystem->update(0);
    EXPECT_EQ(0u, pSystem->getParticleCount());
}

TEST_F(SGParticleSystemGLTest, AStraightAlphaTextureTurnsTheDefaultBlendIntoSourceAlpha)
{
    SGParticleSystemQuad* pSystem = SGParticleSystemQuad::create();
    pSystem->setTexture(whiteTexture());
    // Going through another pair first makes the next call a real change of value.
    pSystem->setBlendFunc(sgBlendFunc{GL_ONE, GL_ONE});
    pSystem->setBlendFunc(sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    // With straight alpha the colour has not been multiplied yet, so the source factor GL_ONE is
    // replaced by GL_SRC_ALPHA.
    EXPECT_EQ(static_cast<uint32_t>(GL_SRC_ALPHA), pSystem->getBlendFunc().src);
    EXPECT_EQ(static_cast<uint32_t>(GL_ONE_MINUS_SRC_ALPHA), pSystem->getBlendFunc().dst);
    pSystem->setBlendAdditive(true);
    EXPECT_TRUE(pSystem->isBlendAdditive());
}

TEST_F(SGParticleSystemGLTest, AnAutoRemovedSystemLeavesItsParentAndLivesUntilThePoolDrains)
{
    SGNode* pParent = SGNode::create();
    // Keeps the parent alive across drainPool; the release near the end balances it.
    pParent->retain();
    SGParticleSystemQuad* pSystem = stillSystem(1, sgColor4F{1, 1, 1, 1}, 4);
    pSystem->setLife(0.5f);
    pSystem->setDuration(0.1f);
    pSystem->setAutoRemoveOnFinish(true);
    pParent->addChild(pSystem);
    // After this only the parent keeps the system alive, so its removal is what could destroy it.
    drainPool();
    // Emits the single particle, ages it from 0.5 to 0.25 seconds and passes the duration of 0.1,
    // so the emitter is finished while a particle still lives.
    pSystem->update(0.25f);
    ASSERT_EQ(1u, pSystem->getParticleCount());
    // The last particle dies here, which triggers the removal from inside the system's own update.
    pSystem->update(0.5f);
    EXPECT_EQ(0u, pParent->getChildrenCount());
    // Reading the system after its removal relies on it staying alive until the pool drains.
    EXPECT_EQ(0u, pSystem->getParticleCount());
    drainPool();
    pParent->release();

    // Without a parent the same finish has nothing to be removed from and must still complete
    // normally.
    SGParticleSystemQuad* pOrphan = stillSystem(1, sgColor4F{1, 1, 1, 1}, 4);
    pOrphan->setLife(0.5f);
    pOrphan->setAutoRemoveOnFinish(true);
    pOrphan->update(0.25f);
    pOrphan->update(0.5f);
    EXPECT_EQ(0u, pOrphan->getParticleCount());
}

struct DrawCase
{
    const char* name;
    bool bVertexArrayObject;
};

class ParticleDrawTest : public SGParticleSystemGLTest, public ::testing::WithParamInterface<DrawCase>
{
protected:
    void SetUp() override
    {
        // The base fixture comes first. The query is swapped next, and the purge comes last so
        // that the cached configuration is rebuilt from the new answer; purging earlier could
        // leave the old capabilities cached.
        SGParticleSystemGLTest::SetUp();
        if (!GetParam().bVertexArrayObject)
            m_pfnPrevious = SGConfiguration::setGLInfoQuery(
                []() {
                    // The extension list names no vertex array objects, which sends the system
                    // down the path that binds its buffers at draw time.
                    return SGConfiguration::GLInfo{"GL_OES_rgb8_rgba8", 4096, 8, 0};
                });
        SGConfiguration::purgeConfiguration();
    }
    void TearDown() override
    {
        // Stays null in the vertex array case, where no query was replaced and there is nothing to
        // put back.
        if (m_pfnPrevious)
            SGConfiguration::setGLInfoQuery(m_pfnPrevious);
        // Drops the configuration built from the substitute query, so that later tests see the
        // real capabilities again.
        SGConfiguration::purgeConfiguration();
        SGParticleSystemGLTest::TearDown();
    }
    SGConfiguration::GLInfoQuery m_pfnPrevious = nullptr;
};

TEST_P(ParticleDrawTest, AParticleOfKnownColourAndSizeCoversItsSquare)
{
    SGParticleSystemQuad* pSystem = stillSystem(1, sgColor4F{1, 0, 0, 1}, 10);
    EXPECT_EQ(GetParam().bVertexArrayObject, pSystem->usesVertexArrayObject());
    pSystem->setPosition(SGPoint(32, 32));
    pSystem->update(0.01f);
    ASSERT_EQ(1u, pSystem->getParticleCount());
    DrawFrame(pSystem);
    // A size of 10 centred on 32 covers 27 to 37 on both axes: 28 and 36 lie inside, 38 and 26
    // just outside.
    EXPECT_TRUE(ColorNear(PixelAt(28, 28), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(36, 36), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(38, 32), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(32, 26), {0, 0, 0, 0}, 0));

    // An update while hidden leaves nothing fresh: the next draw draws nothing.
    pSystem->setVisible(false);
    pSystem->update(0.01f);
    pSystem->setVisible(true);
    DrawFrame(pSystem);
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {0, 0, 0, 0}, 0));
}

const DrawCase kDrawCases[] = {{"VertexArrayObject", true}, {"BuffersBoundAtDraw", false}};
INSTANTIATE_TEST_SUITE_P(Particles, ParticleDrawTest, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
