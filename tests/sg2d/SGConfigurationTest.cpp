/*
 * Checks that capabilities come from the extension string and limits from a GL query function. The
 * parameterised cases pass a GLInfo straight to a local configuration, while the last test goes
 * through the shared instance. That instance and the installed query are global, so the fixture
 * removes the query before a test, then restores it and purges the instance.
 */
#include "sg2d/SGConfiguration.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGConfigurationTest : public SGEngineTest
{
protected:
    // Each test starts without a GL query and gives back the one a GL test may have installed.
    void SetUp() override
    {
        SGEngineTest::SetUp();
        // The setter returns the query it replaces, which TearDown() needs to put it back.
        m_pfnInstalled = SGConfiguration::setGLInfoQuery(nullptr);
    }
    void TearDown() override
    {
        SGConfiguration::setGLInfoQuery(m_pfnInstalled);
        // The shared instance may still hold the limits of FakeGL, so it must not outlive the
        // test.
        SGConfiguration::purgeConfiguration();
        SGEngineTest::TearDown();
    }

private:
    SGConfiguration::GLInfoQuery m_pfnInstalled = nullptr;
};

struct ExtensionCase
{
    const char* name;
    const char* extensions;
    bool pvrtc;
    bool bgra8888;
    bool discardFramebuffer;
    bool shareableVAO;
};

// Takes its parameter through WithParamInterface because the fixture is already a gtest Test;
// TestWithParam would add a second Test base.
class SGConfigurationExtensionTest : public SGConfigurationTest, public ::testing::WithParamInterface<ExtensionCase>
{
};

TEST_P(SGConfigurationExtensionTest, CapabilitiesComeFromTheExtensionNames)
{
    const ExtensionCase& c = GetParam();
    SGConfiguration configuration;
    SGConfiguration::GLInfo info;
    info.szExtensions = c.extensions;
    ASSERT_TRUE(configuration.initWithGLInfo(info));
    EXPECT_EQ(c.pvrtc, configuration.supportsPVRTC());
    EXPECT_EQ(c.bgra8888, configuration.supportsBGRA8888());
    EXPECT_EQ(c.discardFramebuffer, configuration.supportsDiscardFramebuffer());
    EXPECT_EQ(c.shareableVAO, configuration.supportsShareableVAO());
    // Expected in all the cases, even with a null extension string.
    EXPECT_TRUE(configuration.supportsNPOT());
}

// Both the OES and the APPLE vertex array names count as shareable VAO support.
const ExtensionCase kExtensionCases[] = {
    {"NoString", nullptr, false, false, false, false},
    {"Empty", "", false, false, false, false},
    {"Mesa", "GL_OES_rgb8_rgba8 GL_EXT_discard_framebuffer GL_OES_vertex_array_object", false, false, true, true},
    {"PowerVR", "GL_IMG_texture_compression_pvrtc GL_IMG_texture_format_BGRA8888 GL_APPLE_vertex_array_object", true,
     true, false, true},
};

INSTANTIATE_TEST_SUITE_P(Extensions, SGConfigurationExtensionTest, ::testing::ValuesIn(kExtensionCases),
                         [](const ::testing::TestParamInfo<ExtensionCase>& info) { return info.param.name; });

SGConfiguration::GLInfo FakeGL()
{
    SGConfiguration::GLInfo info;
    info.szExtensions = "GL_EXT_discard_framebuffer";
    info.nMaxTextureSize = 4096;
    info.nMaxTextureUnits = 16;
    info.nMaxSamplesAllowed = 4;
    return info;
}

TEST_F(SGConfigurationTest, SharedConfigurationReadsTheInstalledGLQuery)
{
    SGConfiguration::purgeConfiguration();
    EXPECT_EQ(0, SGConfiguration::sharedConfiguration()->getMaxTextureSize());

    // An existing instance keeps the values it was made with, so it is purged again before the new
    // query can show.
    SGConfiguration::purgeConfiguration();
    SGConfiguration::setGLInfoQuery(FakeGL);
    SGConfiguration* pConfiguration = SGConfiguration::sharedConfiguration();
    EXPECT_EQ(pConfiguration, SGConfiguration::sharedConfiguration());
    EXPECT_EQ(4096, pConfiguration->getMaxTextureSize());
    EXPECT_EQ(16, pConfiguration->getMaxTextureUnits());
    EXPECT_EQ(4, pConfiguration->getMaxSamplesAllowed());
    // A part of a name is enough: "discard" is found inside GL_EXT_discard_framebuffer.
    EXPECT_TRUE(pConfiguration->checkForGLExtension("discard"));
    EXPECT_FALSE(pConfiguration->checkForGLExtension("GL_OES_depth24"));
}
} // namespace
