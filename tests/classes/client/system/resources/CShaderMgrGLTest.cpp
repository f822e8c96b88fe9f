#include "classes/client/system/resources/CShaderMgr.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;

namespace
{
// The shipped shader sources, read from the bundle, on the shared headless context.
class CShaderMgrGLTest : public sg2d_test::SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    }
    void TearDown() override
    {
        SGFileUtils::setBundlePath("");
        SGGLTest::TearDown();
    }
};

TEST_F(CShaderMgrGLTest, TheFiveShippedProgramsBuildAndApplyToASubtree)
{
    CShaderMgr shaders;
    CLogCapture log;
    ASSERT_TRUE(shaders.Init());
    for (int i = CShaderMgr::kGreyScale; i < CShaderMgr::kShaderCount; ++i)
        EXPECT_NE(SGShaderCache::sharedShaderCache()->programForKey(CShaderMgr::ProgramName(i)), nullptr) << i;
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    SGNode* pRoot = SGNode::create();
    SGNode* pChild = SGNode::create();
    pRoot->addChild(pChild);
    shaders.SetShader(pRoot, CShaderMgr::kGreyScale, true);
    EXPECT_EQ(pChild->getShaderProgram(), SGShaderCache::sharedShaderCache()->programForKey("BW_shader"));
    shaders.SetShader(pRoot, CShaderMgr::kNormal, true);
    EXPECT_EQ(pRoot->getShaderProgram(),
              SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    EXPECT_EQ(pChild->getShaderProgram(), pRoot->getShaderProgram());
}

// Init gives the shader compiler's memory back to the driver; programs built after it (a second Init, the engine's
// reload after a lost context) take it again and build as before.
TEST_F(CShaderMgrGLTest, ProgramsBuildAfterTheCompilerIsReleased)
{
    CShaderMgr shaders;
    ASSERT_TRUE(shaders.Init());
    CLogCapture log;
    SGShaderCache::sharedShaderCache()->reloadDefaultShaders();
    ASSERT_TRUE(shaders.Init());
    for (int i = CShaderMgr::kNormal; i < CShaderMgr::kShaderCount; ++i)
    {
        SGGLProgram* pProgram = SGShaderCache::sharedShaderCache()->programForKey(CShaderMgr::ProgramName(i));
        ASSERT_NE(pProgram, nullptr) << i;
        GLint nLinked = 0;
        glGetProgramiv(pProgram->getProgram(), GL_LINK_STATUS, &nLinked);
        EXPECT_EQ(GL_TRUE, nLinked) << i;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}
} // namespace
