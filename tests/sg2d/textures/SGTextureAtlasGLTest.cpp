/*
 * Checks how a texture atlas keeps its array of quads, its indices and its GL buffers in step.
 * Some tests edit quads and compare only the CPU-side array, with each quad marked by its x.
 * Others draw and probe pixels, or overwrite the vertex buffer directly to see which quads the
 * next draw uploads. The colour program must be in use before an atlas draws, so the drawing tests
 * go through one helper that clears, sets the program and draws. The last tests cover rebuilding
 * the buffers on a notification and leaving the notification centre on destruction.
 */
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/platform/SGImage.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/support/SGNotificationCenter.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureAtlas.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/sg2d/SGGLTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// A quad over the clip-space rectangle in one colour; its x marks it in the ordering tests.
sgV3F_C4B_T2F_Quad Quad(float x0, float y0, float x1, float y1, sgColor4B color)
{
    // The top vertices take y1 and texture coordinate 0, the bottom ones y0 and 1, so the first
    // row of a texture shows at the top.
    sgV3F_C4B_T2F_Quad quad;
    quad.tl = {{x0, y1, 0}, color, {0, 0}};
    quad.bl = {{x0, y0, 0}, color, {0, 1}};
    quad.tr = {{x1, y1, 0}, color, {1, 0}};
    quad.br = {{x1, y0, 0}, color, {1, 1}};
    return quad;
}

// A quad with no area, for tests that only look at the array and never draw.
sgV3F_C4B_T2F_Quad Marked(float x)
{
    return Quad(x, 0, x, 0, {0, 0, 0, 0});
}

class SGTextureAtlasGLTest : public SGGLTest
{
protected:
    // A white 1 x 1 texture; quads draw in their vertex colour.
    static SGTexture2D* WhiteTexture()
    {
        const uint8_t kWhite[] = {255, 255, 255, 255};
        SGImage* pImage = new SGImage();
        EXPECT_TRUE(pImage->initWithImageData(kWhite, 4, SGImage::kFmtRawData, 1, 1, 8));
        SGTexture2D* pTexture = new SGTexture2D();
        EXPECT_TRUE(pTexture->initWithImage(pImage));
        // The pixels have been uploaded by now, so the image can go; the texture itself is left to
        // the pool.
        pImage->release();
        pTexture->autorelease();
        return pTexture;
    }

    static SGTextureAtlas* Atlas(unsigned int nCapacity)
    {
        SGTextureAtlas* pAtlas = SGTextureAtlas::createWithTexture(WhiteTexture(), nCapacity);
        EXPECT_NE(nullptr, pAtlas);
        return pAtlas;
    }

    // Lists the x of each quad in array order. It goes through getQuads(), which also makes the
    // atlas upload again at its next draw, so it has no place in tests of the dirty state.
    static std::vector<float> Marks(SGTextureAtlas* pAtlas)
    {
        std::vector<float> marks;
        for (unsigned int i = 0; i < pAtlas->getTotalQuads(); ++i)
            marks.push_back(pAtlas->getQuads()[i].tl.vertices.x);
        return marks;
    }

    // The program has to be in use before its matrix is set, since GL writes uniforms to the
    // current program. It stays in use, which later direct draws rely on.
    static void UseColorProgram()
    {
        SGGLProgram* pProgram = SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor);
        pProgram->use();
        pProgram->setUniformForModelViewProjectionMatrix();
    }

    static void DrawAll(SGTextureAtlas* pAtlas)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        UseColorProgram();
        pAtlas->drawQuads();
    }
};

TEST_F(SGTextureAtlasGLTest, IndicesMakeTwoTrianglesAQuad)
{
    SGTextureAtlas* pAtlas = Atlas(2);
    // Triangles 0 1 2 and 3 2 1 share the edge between vertices 1 and 2. The next quad repeats the
    // pattern with 4 added to each index.
    const GLushort kExpected[] = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5};
    EXPECT_EQ(std::vector<GLushort>(kExpected, kExpected + 12),
              std::vector<GLushort>(pAtlas->getIndices(), pAtlas->getIndices() + 12));
    EXPECT_EQ(0u, pAtlas->getTotalQuads());
    EXPECT_EQ(2u, pAtlas->getCapacity());
    // One reference is the atlas's, the other still waits in the autorelease pool.
    EXPECT_EQ(2u, pAtlas->getTexture()->retainCount());
}

TEST_F(SGTextureAtlasGLTest, QuadsUpdateInsertAndRemoveInPlace)
{
    SGTextureAtlas* pAtlas = Atlas(10);
    const sgV3F_C4B_T2F_Quad quad = Marked(5);
    // Writing to index 5 of an empty atlas raises the total to 6, the index plus one, even though
    // the quads before it were never set.
    pAtlas->updateQuad(&quad, 5);
    EXPECT_EQ(6u, pAtlas->getTotalQuads());
    pAtlas->removeAllQuads();
    for (float f : {1.0f, 2.0f, 3.0f})
    {
        const sgV3F_C4B_T2F_Quad q = Marked(f);
        // Updating at the current total appends a quad.
        pAtlas->updateQuad(&q, pAtlas->getTotalQuads());
    }
    const sgV3F_C4B_T2F_Quad first = Marked(0);
    // Inserting moves the quads from that index on up by one; removing moves the later ones down,
    // so the order of the others is kept.
    pAtlas->insertQuad(&first, 0);
    EXPECT_EQ((std::vector<float>{0, 1, 2, 3}), Marks(pAtlas));
    pAtlas->removeQuadAtIndex(3);
    EXPECT_EQ((std::vector<float>{0, 1, 2}), Marks(pAtlas));
    pAtlas->removeQuadAtIndex(0);
    EXPECT_EQ((std::vector<float>{1, 2}), Marks(pAtlas));
    const sgV3F_C4B_T2F_Quad middle = Marked(9);
    pAtlas->insertQuad(&middle, 1);
    EXPECT_EQ((std::vector<float>{1, 9, 2}), Marks(pAtlas));

    // Shrinking below the total cuts the quads at the end: 1, 9, 2 becomes 1, 9.
    EXPECT_TRUE(pAtlas->resizeCapacity(2));
    EXPECT_EQ(2u, pAtlas->getCapacity());
    EXPECT_EQ((std::vector<float>{1, 9}), Marks(pAtlas));
    EXPECT_TRUE(pAtlas->resizeCapacity(4));
    // Growing gives zeroed quads and fills in their indices as well. Entry 3 * 6 + 4 is the fifth
    // index of quad 3: 4 * 3 + 2 = 14.
    EXPECT_EQ(0.0f, pAtlas->getQuads()[3].tr.vertices.x);
    EXPECT_EQ(14, pAtlas->getIndices()[3 * 6 + 4]);
    EXPECT_EQ((std::vector<float>{1, 9}), Marks(pAtlas));

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The capacity is 4 and the total 2, so 4 and 2 are the first indices refused by the two
    // calls.
    EXPECT_SG_ASSERT(pAtlas->updateQuad(&quad, 4), "index < m_uCapacity");
    EXPECT_SG_ASSERT(pAtlas->removeQuadAtIndex(2), "index < m_uTotalQuads");
    // From a total of 2 the first two inserts fill the atlas to 4 and the third would make 5. All
    // of it happens in the child process.
    EXPECT_SG_ASSERT(
        {
            pAtlas->insertQuad(&quad, 0);
            pAtlas->insertQuad(&quad, 0);
            pAtlas->insertQuad(&quad, 0);
        },
        "m_uTotalQuads <= m_uCapacity");
}

TEST_F(SGTextureAtlasGLTest, QuadsDrawWithOneCallAndTheirColours)
{
    SGTextureAtlas* pAtlas = Atlas(4);
    const sgV3F_C4B_T2F_Quad left = Quad(-1, -1, 0, 1, {255, 0, 0, 255});
    const sgV3F_C4B_T2F_Quad right = Quad(0, -1, 1, 1, {0, 255, 0, 255});
    pAtlas->updateQuad(&left, 0);
    pAtlas->updateQuad(&right, 1);
    // The counter is global and may already have counted other draws, so only differences are
    // compared.
    const unsigned int nDrawsBefore = g_uNumberOfDraws;
    DrawAll(pAtlas);
    EXPECT_EQ(nDrawsBefore + 1, g_uNumberOfDraws);
    EXPECT_TRUE(ColorNear(PixelAt(10, 30), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(50, 30), {0, 255, 0, 255}, 0));

    glClear(GL_COLOR_BUFFER_BIT);
    // One quad starting at index 1, so the left half keeps the clear colour. The program is still
    // in use from DrawAll().
    pAtlas->drawNumberOfQuads(1, 1);
    EXPECT_TRUE(ColorNear(PixelAt(10, 30), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(50, 30), {0, 255, 0, 255}, 0));
    // Zero quads issue no GL call: the two draws counted are DrawAll() and the single quad above.
    pAtlas->drawNumberOfQuads(0, 0);
    EXPECT_EQ(nDrawsBefore + 2, g_uNumberOfDraws);
}

TEST_F(SGTextureAtlasGLTest, VertexBufferIsRefreshedOnlyAfterAChange)
{
    SGTextureAtlas* pAtlas = Atlas(1);
    const sgV3F_C4B_T2F_Quad whole = Quad(-1, -1, 1, 1, {0, 0, 255, 255});
    pAtlas->updateQuad(&whole, 0);
    DrawAll(pAtlas);
    // Drawing uploads what has changed and clears the flag.
    EXPECT_FALSE(pAtlas->isDirty());
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {0, 0, 255, 255}, 0));
    // Zeroed behind the atlas's back: a draw without changes uploads nothing, so nothing shows.
    const std::vector<uint8_t> zeros(sizeof(sgV3F_C4B_T2F_Quad), 0);
    glBindBuffer(GL_ARRAY_BUFFER, pAtlas->getVertexBuffer());
    // Written through GL directly, so the atlas cannot notice. Zeroed vertices all fall on one
    // point and cover no pixel, so the clear colour would show.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(zeros.size()), zeros.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    DrawAll(pAtlas);
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {0, 0, 0, 0}, 0));
    // The pointer handed out can be written through, so asking for it counts as a change and the
    // next draw uploads the quads again.
    pAtlas->getQuads();
    DrawAll(pAtlas);
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {0, 0, 255, 255}, 0));
}

TEST_F(SGTextureAtlasGLTest, ADrawUploadsOnlyTheQuadsChangedSinceTheLastOne)
{
    SGTextureAtlas* pAtlas = Atlas(2);
    const sgV3F_C4B_T2F_Quad left = Quad(-1, -1, 0, 1, {255, 0, 0, 255});
    const sgV3F_C4B_T2F_Quad right = Quad(0, -1, 1, 1, {0, 255, 0, 255});
    pAtlas->updateQuad(&left, 0);
    pAtlas->updateQuad(&right, 1);
    DrawAll(pAtlas);
    // Both zeroed behind the atlas's back: only the quad changed since comes back.
    const std::vector<uint8_t> zeros(2 * sizeof(sgV3F_C4B_T2F_Quad), 0);
    glBindBuffer(GL_ARRAY_BUFFER, pAtlas->getVertexBuffer());
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(zeros.size()), zeros.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Same contents as before, but the call alone marks the place as changed.
    pAtlas->updateQuad(&right, 1);
    DrawAll(pAtlas);
    EXPECT_TRUE(ColorNear(PixelAt(10, 30), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(50, 30), {0, 255, 0, 255}, 0));
    // Removing the first quad moves the second down: that place is uploaded too.
    pAtlas->removeQuadAtIndex(0);
    DrawAll(pAtlas);
    // The green quad now sits in the first place, which was still zeroed in the buffer. Had the
    // removal only lowered the total, nothing would show here.
    EXPECT_TRUE(ColorNear(PixelAt(50, 30), {0, 255, 0, 255}, 0));
    EXPECT_FALSE(pAtlas->isDirty());
}

struct TexelCase
{
    const char* name;
    float fLeft;  // in pixels
    float fWidth; // in pixels, over two texels
    // Column probed; the colour is sampled at the pixel's centre, nProbeX + 0.5.
    int nProbeX;
    std::array<int, 4> expected;
    int nTolerance;
};

class SGTextureAtlasTexelGLTest : public SGTextureAtlasGLTest, public ::testing::WithParamInterface<TexelCase>
{
};

// A red texel left of a blue one, filtered linearly: met one to one on whole pixels each pixel shows one texel
// exactly; off the pixel grid or scaled, pixels between the texels mix them.
TEST_P(SGTextureAtlasTexelGLTest, LinearTexelsDrawAsFilteredWhereverTheyLand)
{
    const TexelCase& c = GetParam();
    // Both rows are the same, red then blue, so filtering between rows changes nothing and only
    // the horizontal position matters.
    const uint8_t kTexels[] = {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};
    SGTexture2D* pTexture = new SGTexture2D();
    ASSERT_TRUE(pTexture->initWithData(kTexels, kSGTexture2DPixelFormat_RGBA8888, 2, 2, SGSize(2, 2)));
    pTexture->autorelease();
    SGTextureAtlas* pAtlas = SGTextureAtlas::createWithTexture(pTexture, 1);
    // Turns pixels into clip coordinates: with a half width of 32, pixel 10 becomes 10 / 32 - 1 =
    // -0.6875. It serves y as well, which needs a square drawable.
    auto clip = [](float fPixel) { return fPixel / (kGLTestWidth / 2) - 1; };
    const sgV3F_C4B_T2F_Quad quad =
        Quad(clip(c.fLeft), clip(10), clip(c.fLeft + c.fWidth), clip(12), {255, 255, 255, 255});
    pAtlas->updateQuad(&quad, 0);
    DrawAll(pAtlas);
    EXPECT_TRUE(ColorNear(PixelAt(c.nProbeX, 10), c.expected, c.nTolerance));
    EXPECT_TRUE(ColorNear(PixelAt(c.nProbeX, 11), c.expected, c.nTolerance));
    GLint nMin = 0;
    GLint nMag = 0;
    // The draw leaves the texture bound, and no filter was set here, so this shows that linear is
    // the default and that drawing does not change it.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &nMin);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &nMag);
    EXPECT_EQ(GL_LINEAR, nMin);
    EXPECT_EQ(GL_LINEAR, nMag);
}

// Half a pixel right: centre 11.5 is 1 pixel into 2, midway between the two texel centres, hence
// 128 of each. Twice the size: 1.5 of 4 pixels is texel position 0.75, a quarter of the way from
// centre 0.5 to centre 1.5, hence 191 red and 64 blue.
INSTANTIATE_TEST_SUITE_P(Cases, SGTextureAtlasTexelGLTest,
                         ::testing::Values(TexelCase{"OneToOneLeftTexel", 10, 2, 10, {255, 0, 0, 255}, 0},
                                           TexelCase{"OneToOneRightTexel", 10, 2, 11, {0, 0, 255, 255}, 0},
                                           TexelCase{"HalfAPixelRight", 10.5f, 2, 11, {128, 0, 128, 255}, 2},
                                           TexelCase{"TwiceTheSize", 10, 4, 11, {191, 0, 64, 255}, 2}),
                         [](const ::testing::TestParamInfo<TexelCase>& info) { return info.param.name; });

TEST_F(SGTextureAtlasGLTest, ForegroundNotificationRebuildsTheBuffers)
{
    SGTextureAtlas* pAtlas = Atlas(1);
    const sgV3F_C4B_T2F_Quad whole = Quad(-1, -1, 1, 1, {255, 255, 0, 255});
    pAtlas->updateQuad(&whole, 0);
    DrawAll(pAtlas);
    // The old buffer is deleted only after the new one exists: deleted earlier, its name could be
    // handed out again and the comparison would fail.
    GLuint uOld = pAtlas->getVertexBuffer();
    SGNotificationCenter::sharedNotificationCenter()->postNotification("event_come_to_foreground");
    EXPECT_NE(uOld, pAtlas->getVertexBuffer());
    // The new buffer is still empty, so the quads must be marked for upload or the next draw would
    // show nothing.
    EXPECT_TRUE(pAtlas->isDirty());
    glDeleteBuffers(1, &uOld);
    DrawAll(pAtlas);
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {255, 255, 0, 255}, 0));
}

TEST_F(SGTextureAtlasGLTest, DestroyedAtlasLeavesTheNotificationCenter)
{
    // Made with new instead of Atlas(), so that release() drops the last reference and destroys it
    // at once. The counts need no other observer to be registered.
    SGTextureAtlas* pAtlas = new SGTextureAtlas();
    ASSERT_TRUE(pAtlas->initWithTexture(WhiteTexture(), 3));
    EXPECT_EQ(1u, SGNotificationCenter::sharedNotificationCenter()->getObservers()->count());
    pAtlas->release();
    EXPECT_EQ(0u, SGNotificationCenter::sharedNotificationCenter()->getObservers()->count());
}
} // namespace
