#include "classes/client/system/resources/CShaderMgr.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;

namespace
{
// The shipped shader sources, read from the bundle, on the shared headless context; each test starts from an empty
// program cache.
class CShaderMgrGLTest : public sg2d_test::SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        SGShaderCache::purgeSharedShaderCache();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    }
    void TearDown() override
    {
        SGFileUtils::setBundlePath("");
        SGShaderCache::purgeSharedShaderCache();
        SGGLTest::TearDown();
    }
    static bool Linked(SGGLProgram* pProgram)
    {
        GLint nLinked = 0;
        glGetProgramiv(pProgram->getProgram(), GL_LINK_STATUS, &nLinked);
        return nLinked == GL_TRUE;
    }
};

// Init builds nothing: a program is built the first time a node asks for it, and only that one.
TEST_F(CShaderMgrGLTest, AProgramIsBuiltWhenFirstAskedForAndAppliesToASubtree)
{
    CShaderMgr shaders;
    CLogCapture log;
    ASSERT_TRUE(shaders.Init());
    for (int i = CShaderMgr::kGreyScale; i < CShaderMgr::kShaderCount; ++i)
        EXPECT_EQ(SGShaderCache::sharedShaderCache()->programForKey(CShaderMgr::ProgramName(i)), nullptr) << i;

    SGNode* pRoot = SGNode::create();
    SGNode* pChild = SGNode::create();
    pRoot->addChild(pChild);
    shaders.SetShader(pRoot, CShaderMgr::kGreyScale, true);
    SGGLProgram* pGrey = SGShaderCache::sharedShaderCache()->programForKey("BW_shader");
    ASSERT_NE(pGrey, nullptr);
    EXPECT_TRUE(Linked(pGrey));
    EXPECT_EQ(pChild->getShaderProgram(), pGrey);
    EXPECT_EQ(SGShaderCache::sharedShaderCache()->programForKey("Burn_shader"), nullptr);
    shaders.SetShader(pRoot, CShaderMgr::kNormal, true);
    EXPECT_EQ(pRoot->getShaderProgram(),
              SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    EXPECT_EQ(pChild->getShaderProgram(), pRoot->getShaderProgram());
    // Asked again, the built program is the one given.
    shaders.SetShader(pChild, CShaderMgr::kGreyScale, false);
    EXPECT_EQ(pChild->getShaderProgram(), pGrey);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// Each build gives the shader compiler's memory back to the driver; the programs built after it (the next one, the
// engine's reload after a lost context) take it again and build as before.
TEST_F(CShaderMgrGLTest, EveryProgramBuildsAfterTheCompilerIsReleased)
{
    CShaderMgr shaders;
    ASSERT_TRUE(shaders.Init());
    CLogCapture log;
    ASSERT_NE(shaders.GetProgram(CShaderMgr::kBlur), nullptr);
    SGShaderCache::sharedShaderCache()->reloadDefaultShaders();
    for (int i = CShaderMgr::kNormal; i < CShaderMgr::kShaderCount; ++i)
    {
        SGGLProgram* pProgram = shaders.GetProgram(i);
        ASSERT_NE(pProgram, nullptr) << i;
        EXPECT_EQ(pProgram, SGShaderCache::sharedShaderCache()->programForKey(CShaderMgr::ProgramName(i))) << i;
        EXPECT_TRUE(Linked(pProgram)) << i;
    }
    EXPECT_EQ(shaders.GetProgram(-1), nullptr);
    EXPECT_EQ(shaders.GetProgram(CShaderMgr::kShaderCount), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// A program whose sources cannot be read is refused once, with its line, and not tried again on every later ask.
TEST_F(CShaderMgrGLTest, AProgramThatDoesNotBuildIsLoggedOnce)
{
    const std::filesystem::path empty = TestSupport::MakeTempDir("noshaders");
    SGFileUtils::setBundlePath(empty.string());
    CShaderMgr shaders;
    ASSERT_TRUE(shaders.Init());
    CLogCapture log;
    SGNode* pNode = SGNode::create();
    SGGLProgram* pBefore = pNode->getShaderProgram();
    shaders.SetShader(pNode, CShaderMgr::kBurn, false);
    shaders.SetShader(pNode, CShaderMgr::kBurn, false);
    EXPECT_EQ(pNode->getShaderProgram(), pBefore);
    EXPECT_EQ(shaders.GetProgram(CShaderMgr::kBurn), nullptr);
    const std::vector<std::string> expected = {
        "ERROR: CShaderMgr::LoadProgram(): no source for Burn_shader",
        "ERROR: CShaderMgr::SetShader(): Burn_shader was not built",
        "ERROR: CShaderMgr::SetShader(): Burn_shader was not built",
    };
    EXPECT_EQ(log.Lines(), expected);
}
} // namespace
