#pragma once

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/sprite_nodes/SGAnimationCache.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/vecmath/src/GL/matrix.h"
#include "sg2d/vecmath/src/mat4.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/sg2d/ImageFixtures.h"
#include "tests/sg2d/SGGLTestSupport.h"

namespace sg2d_test
{
// Property-list text: a document around the body, a dictionary, a key with a string, an array of strings.
inline std::string Plist(const std::string& strBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + strBody + "\n</plist>\n";
}
inline std::string Dict(const std::string& strBody)
{
    return "<dict>" + strBody + "</dict>";
}
inline std::string Str(const std::string& strKey, const std::string& strValue)
{
    return "<key>" + strKey + "</key><string>" + strValue + "</string>";
}
inline std::string Entry(const std::string& strKey, const std::string& strValue)
{
    return "<key>" + strKey + "</key>" + strValue;
}
inline std::string Strings(const std::initializer_list<std::string>& values)
{
    std::string strArray = "<array>";
    for (const std::string& strValue : values)
        strArray += "<string>" + strValue + "</string>";
    return strArray + "</array>";
}

// A GL test with a bundle of its own in a temporary folder and a projection in pixels: (0, 0) is the drawable's
// bottom-left pixel and (64, 64) its top-right corner. The sprite-frame and animation caches are purged after it.
class SGSpriteGLTest : public SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        m_bundle = UseNewTempBundle();
        sg2d::vmMat4 ortho;
        sg2d::vmMat4OrthographicProjection(&ortho, 0, kGLTestWidth, 0, kGLTestHeight, -1024, 1024);
        sg2d::vmGLMatrixMode(sg2d::VM_GL_PROJECTION);
        sg2d::vmGLLoadMatrix(&ortho);
        sg2d::vmGLMatrixMode(sg2d::VM_GL_MODELVIEW);
    }
    void TearDown() override
    {
        sg2d::SGAnimationCache::purgeSharedAnimationCache();
        sg2d::SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        sg2d::SGFileUtils::setBundlePath("");
        SGGLTest::TearDown();
    }

    void WriteFile(const std::string& strName, const std::string& strContent)
    {
        WriteBytes(m_bundle / strName, strContent);
    }
    void WriteImage(const std::string& strName, const Pixels& pixels) { WriteFile(strName, EncodePNG(pixels, true)); }

    // Clears to black and draws the node tree as a frame would.
    static void DrawFrame(sg2d::SGNode* pRoot)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        pRoot->visit();
        // As the director ends its frame: the sprites' queued quads are drawn.
        sg2d::sgFlushQueuedQuads();
    }

    std::filesystem::path m_bundle;
};

// Every channel of the frame read back is within a tolerance of the expected frame's, which draws something. Texts
// filtered between pixels may come out a step or two apart from one rasteriser to another when their texels sit
// at other places of other textures, so those comparisons allow a few steps.
inline void ExpectSameFrame(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual,
                            int nTolerance = 0)
{
    ASSERT_EQ(expected.size(), actual.size());
    size_t nDiffering = 0;
    int nLargest = 0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const int nDifference = std::abs(static_cast<int>(expected[i]) - static_cast<int>(actual[i]));
        nDiffering += nDifference > nTolerance ? 1 : 0;
        nLargest = std::max(nLargest, nDifference);
    }
    EXPECT_EQ(0u, nDiffering) << "channels that differ by more than " << nTolerance << " of " << expected.size()
                              << ", by up to " << nLargest;
    EXPECT_NE(std::vector<uint8_t>(expected.size(), 0), expected) << "the scene draws something";
}

// Four quadrants of one colour each, in image order (rows top to bottom): top-left red, top-right green,
// bottom-left blue, bottom-right white.
inline Pixels Quadrants(int nSide)
{
    Pixels pixels{nSide, nSide, {}};
    for (int y = 0; y < nSide; ++y)
        for (int x = 0; x < nSide; ++x)
        {
            bool bTop = y < nSide / 2;
            bool bLeft = x < nSide / 2;
            if (bTop && bLeft)
                pixels.rgba.insert(pixels.rgba.end(), {255, 0, 0, 255});
            else if (bTop)
                pixels.rgba.insert(pixels.rgba.end(), {0, 255, 0, 255});
            else if (bLeft)
                pixels.rgba.insert(pixels.rgba.end(), {0, 0, 255, 255});
            else
                pixels.rgba.insert(pixels.rgba.end(), {255, 255, 255, 255});
        }
    return pixels;
}
} // namespace sg2d_test
