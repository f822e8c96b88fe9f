/*
 * Checks the shared shader programs and the GL state cache against a live GL context, comparing
 * what GL reports with what the caches believe. Programs are looked up by key in one shared cache,
 * and their link status and locations are read back from GL. The tests for skipped calls follow
 * one pattern: set a value through the cache, change it with a raw GL call, ask the cache for the
 * first value again, and expect the raw change to survive. Later steps of such a test build on the
 * state the earlier ones left, so their order matters. The last tests choose a program from the
 * vertex colours of a set of quads.
 */
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sg2d/SGGLTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGShaderCacheGLTest : public SGGLTest
{
protected:
    // Starts from -1 because GL writes nothing when it rejects a query, so a failed one cannot
    // pass for a zero or a real name.
    static GLint Current(GLenum eName)
    {
        GLint nValue = -1;
        glGetIntegerv(eName, &nValue);
        return nValue;
    }

    // Gives GL_TRUE or GL_FALSE for one attribute array; the -1 start matches neither if the query
    // fails.
    static GLint AttribEnabled(GLuint uIndex)
    {
        GLint nEnabled = -1;
        glGetVertexAttribiv(uIndex, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &nEnabled);
        return nEnabled;
    }
};

struct ProgramCase
{
    const char* szKey;
    // Null when the program has no uniform to check beyond the matrix.
    const char* szExtraUniform;
};

TEST_F(SGShaderCacheGLTest, BuiltInProgramsLinkWithTheirUniforms)
{
    const ProgramCase kPrograms[] = {{kSGShader_PositionTextureColor, nullptr},
                                     {kSGShader_PositionTextureColorAlphaTest, kSGUniformAlphaTestValue},
                                     {kSGShader_PositionColor, nullptr},
                                     {kSGShader_PositionTexture, nullptr},
                                     {kSGShader_PositionTexture_uColor, kSGUniformColor},
                                     {kSGShader_PositionTextureA8Color, nullptr},
                                     {kSGShader_Position_uColor, kSGUniformPointSize}};
    SGShaderCache* pCache = SGShaderCache::sharedShaderCache();
    for (const ProgramCase& c : kPrograms)
    {
        SCOPED_TRACE(c.szKey);
        SGGLProgram* pProgram = pCache->programForKey(c.szKey);
        ASSERT_NE(nullptr, pProgram);
        // A second lookup must give the same object; the tests below compare programs by pointer
        // and rely on it.
        EXPECT_EQ(pProgram, pCache->programForKey(c.szKey));
        GLint nLinked = 0;
        glGetProgramiv(pProgram->getProgram(), GL_LINK_STATUS, &nLinked);
        EXPECT_EQ(GL_TRUE, nLinked);
        // GL answers -1 for a uniform that is missing or that the linker dropped as unused, so 0
        // or more means it is active in the linked program.
        EXPECT_GE(pProgram->getUniformMVPMatrix(), 0);
        if (c.szExtraUniform)
        {
            EXPECT_GE(pProgram->getUniformLocationForName(c.szExtraUniform), 0);
        }
        // Vertex arrays are enabled by fixed index, so the linked program must have its position
        // attribute at that same index.
        EXPECT_EQ(kSGVertexAttrib_Position, glGetAttribLocation(pProgram->getProgram(), kSGAttributeNamePosition));
    }
    EXPECT_EQ(nullptr, pCache->programForKey("ShaderUnknown"));
    EXPECT_EQ(
        kSGVertexAttrib_TexCoords,
        glGetAttribLocation(pCache->programForKey(kSGShader_PositionTexture)->getProgram(), kSGAttributeNameTexCoord));
}

TEST_F(SGShaderCacheGLTest, AddedProgramReplacesTheOneUnderItsKey)
{
    SGShaderCache* pCache = SGShaderCache::sharedShaderCache();
    SGGLProgram* pProgram = new SGGLProgram();
    pProgram->initWithVertexShaderByteArray(
        "attribute vec4 a_position; uniform mat4 u_MVPMatrix; void main() { gl_Position = u_MVPMatrix * a_position; }",
        "void main() { gl_FragColor = vec4(1.0); }");
    // The order counts: an attribute index takes effect only at the next link, and uniform
    // locations exist only once the link is done.
    pProgram->addAttribute(kSGAttributeNamePosition, kSGVertexAttrib_Position);
    pProgram->link();
    pProgram->updateUniforms();
    pCache->addProgram(pProgram, "Custom");
    pCache->addProgram(pProgram, kSGShader_PositionColor);
    // One reference from new and one for each of the two keys: 1 + 2 = 3. After the release below,
    // the cache's two keep the program alive for the lookups.
    EXPECT_EQ(3u, pProgram->retainCount());
    pProgram->release();
    EXPECT_EQ(pProgram, pCache->programForKey("Custom"));
    EXPECT_EQ(pProgram, pCache->programForKey(kSGShader_PositionColor));
}

// The sprites' program is kept at hand, and follows a program added under its key.
TEST_F(SGShaderCacheGLTest, TheTexturedColourProgramFollowsItsKey)
{
    SGShaderCache* pCache = SGShaderCache::sharedShaderCache();
    SGGLProgram* pBuiltIn = pCache->programForKey(kSGShader_PositionTextureColor);
    ASSERT_NE(nullptr, pBuiltIn);
    EXPECT_EQ(pBuiltIn, pCache->texturedColourProgram());
    // Holds the built-in program while it is not under its key, so that it can be put back even if
    // the replacement drops the cache's reference.
    pBuiltIn->retain();
    SGGLProgram* pOther = pCache->programForKey(kSGShader_PositionTextureColorAlphaTest);
    pCache->addProgram(pOther, kSGShader_PositionTextureColor);
    EXPECT_EQ(pOther, pCache->texturedColourProgram());
    pCache->addProgram(pBuiltIn, kSGShader_PositionTextureColor);
    // The cache holds the program again by now, so the test's own reference can go before the last
    // check.
    pBuiltIn->release();
    EXPECT_EQ(pBuiltIn, pCache->texturedColourProgram());
}

TEST_F(SGShaderCacheGLTest, BrokenShaderIsLoggedAndDoesNotLink)
{
    // Must exist before the program is built, since the expected lines are logged while the
    // shaders compile.
    SGLogCapture capture;
    SGGLProgram* pProgram = new SGGLProgram();
    // Only the vertex shader is broken, by an undeclared name; the fragment shader is valid, so
    // the failure belongs to the vertex stage.
    pProgram->initWithVertexShaderByteArray("void main() { gl_Position = undefined; }",
                                            "void main() { gl_FragColor = vec4(1.0); }");
    pProgram->link();
    // Starts at 1 so that only an answer from GL can make it GL_FALSE.
    GLint nLinked = 1;
    glGetProgramiv(pProgram->getProgram(), GL_LINK_STATUS, &nLinked);
    EXPECT_EQ(GL_FALSE, nLinked);
    // The link failed but link() did run, so this release does not meet the assertion that the
    // next test expects.
    pProgram->release();
    // Fatal, because the checks below index the first two lines.
    ASSERT_GE(capture.Lines().size(), 2u);
    // A find result of 0 means the line begins with this text; whatever follows it is not
    // compared.
    EXPECT_EQ(0u, capture.Lines()[0].find("SG2D: SGGLProgram::compileShader(): "));
    EXPECT_EQ("SG2D: SGGLProgram::initWithVertexShaderByteArray(): the vertex shader does not compile",
              capture.Lines()[1]);
}

// Without a call to link() the program still holds its vertex shader when the last reference goes,
// and the assertion with this expression must fire.
TEST_F(SGShaderCacheGLTest, DestroyingAnUnlinkedProgramIsAProgrammingError)
{
    // In this style the child process runs the test binary again from its start, instead of
    // carrying on from a fork with the parent's GL context half inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_SG_ASSERT(
        {
            SGGLProgram* pProgram = new SGGLProgram();
            pProgram->initWithVertexShaderByteArray("void main() {}", "void main() {}");
            pProgram->release();
        },
        "m_uVertShader == 0");
}

TEST_F(SGShaderCacheGLTest, StateCacheSkipsCallsThatChangeNothing)
{
    GLuint textures[2];
    glGenTextures(2, textures);
    sgGLBindTexture2D(textures[0]);
    EXPECT_EQ(static_cast<GLint>(textures[0]), Current(GL_TEXTURE_BINDING_2D));
    // Behind the cache's back: the cache still believes the first texture is bound and issues nothing.
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    sgGLBindTexture2D(textures[0]);
    EXPECT_EQ(static_cast<GLint>(textures[1]), Current(GL_TEXTURE_BINDING_2D));
    // Deleting through the cache forgets it, so the next bind reaches GL again.
    sgGLDeleteTexture(textures[0]);
    // GL may hand out the deleted name again, so uAgain can equal textures[0]. If the cache still
    // remembered that name, the bind would be skipped and textures[1], bound raw here, would stay.
    GLuint uAgain = 0;
    glGenTextures(1, &uAgain);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    sgGLBindTexture2D(uAgain);
    EXPECT_EQ(static_cast<GLint>(uAgain), Current(GL_TEXTURE_BINDING_2D));
    sgGLDeleteTexture(uAgain);
    sgGLDeleteTexture(textures[1]);

    SGGLProgram* pProgram = SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionColor);
    sgGLUseProgram(pProgram->getProgram());
    // The marker for a skipped call: program 0 stays current although the cache is asked for the
    // program again.
    glUseProgram(0);
    sgGLUseProgram(pProgram->getProgram());
    EXPECT_EQ(0, Current(GL_CURRENT_PROGRAM));
    // After this the cache trusts none of its records, so the same request that was skipped above
    // now reaches GL.
    sgGLInvalidateStateCache();
    sgGLUseProgram(pProgram->getProgram());
    EXPECT_EQ(static_cast<GLint>(pProgram->getProgram()), Current(GL_CURRENT_PROGRAM));

    sgGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, Current(GL_BLEND_DST_RGB));
    // GL_ZERO is the marker here; the repeated pair below must leave it in place.
    glBlendFunc(GL_ONE, GL_ZERO);
    sgGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(GL_ZERO, Current(GL_BLEND_DST_RGB));
    // Only the source factor differs from the remembered pair, and one changed factor is enough to
    // issue the call.
    sgGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(GL_SRC_ALPHA, Current(GL_BLEND_SRC_RGB));

    sgGLEnable(SG_GL_BLEND);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The argument is the full set of wanted flags, not one to add, so 0 turns blending off.
    sgGLEnable(0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(SGShaderCacheGLTest, VertexAttributesFollowTheFlags)
{
    sgGLEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
    EXPECT_EQ(GL_TRUE, AttribEnabled(0));
    EXPECT_EQ(GL_TRUE, AttribEnabled(1));
    EXPECT_EQ(GL_TRUE, AttribEnabled(2));
    // Attribute 0 is left alone: enabling it again would be a call, disabling it behind the cache shows none came.
    glDisableVertexAttribArray(0);
    // The flags name the whole set wanted, so asking for the position alone must switch off
    // attributes 1 and 2.
    sgGLEnableVertexAttribs(kSGVertexAttribFlag_Position);
    EXPECT_EQ(GL_FALSE, AttribEnabled(0));
    EXPECT_EQ(GL_FALSE, AttribEnabled(1));
    EXPECT_EQ(GL_FALSE, AttribEnabled(2));
    // The cache still counts attribute 0 as enabled while GL has it off; asking for none brings
    // the two back into agreement.
    sgGLEnableVertexAttribs(kSGVertexAttribFlag_None);
}

TEST_F(SGShaderCacheGLTest, UniformUploadsOnlyWhenTheValueChanges)
{
    SGGLProgram* pProgram = SGShaderCache::sharedShaderCache()->programForKey(kSGShader_Position_uColor);
    // The raw glUniform calls below write to the program in use, so this one must be current
    // first.
    pProgram->use();
    const GLint nMVP = pProgram->getUniformMVPMatrix();
    pProgram->setUniformForModelViewProjectionMatrix();
    // A matrix with 2 in element 0, where the real product has 1, so a read of that element tells
    // which of the two GL holds.
    const GLfloat kOther[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(nMVP, 1, GL_FALSE, kOther);
    // The same product again: the cache skips the upload, so GL keeps the value set behind its back.
    pProgram->setUniformForModelViewProjectionMatrix();
    GLfloat current[16] = {};
    glGetUniformfv(pProgram->getProgram(), nMVP, current);
    EXPECT_FLOAT_EQ(2.0f, current[0]);
    // Matrices are stored by column, so a move of 1 along x lands in element 12. The product has
    // changed, the upload happens, and element 0 goes from the marker's 2 back to 1.
    vmGLTranslatef(1, 0, 0);
    pProgram->setUniformForModelViewProjectionMatrix();
    glGetUniformfv(pProgram->getProgram(), nMVP, current);
    EXPECT_FLOAT_EQ(1.0f, current[0]);
    EXPECT_FLOAT_EQ(1.0f, current[12]);

    const GLint nPointSize = pProgram->getUniformLocationForName(kSGUniformPointSize);
    pProgram->setUniformLocationWith1f(nPointSize, 3.0f);
    // The same trick for a float: 3 through the cache, 5 raw, 3 again is skipped, and GL keeps 5.
    glUniform1f(nPointSize, 5.0f);
    pProgram->setUniformLocationWith1f(nPointSize, 3.0f);
    GLfloat fPointSize = 0;
    glGetUniformfv(pProgram->getProgram(), nPointSize, &fPointSize);
    EXPECT_FLOAT_EQ(5.0f, fPointSize);
}

struct QuadColourCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* szGiven;
    sgColor4B corner; // the colour of one corner; the others are opaque white
    // Key of the program that must come back; the same as szGiven where no swap may happen.
    const char* szExpected;
};

class SGProgramForQuadsGLTest : public SGShaderCacheGLTest, public ::testing::WithParamInterface<QuadColourCase>
{
};

// Vertex colours that change no texel let the cheaper program without them draw; anything else keeps the given one.
TEST_P(SGProgramForQuadsGLTest, OnlyOpaqueWhiteQuadsDropTheirColours)
{
    const QuadColourCase& c = GetParam();
    SGShaderCache* pCache = SGShaderCache::sharedShaderCache();
    const sgColor4B white{255, 255, 255, 255};
    sgV3F_C4B_T2F_Quad quads[2] = {};
    for (sgV3F_C4B_T2F_Quad& quad : quads)
        quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = white;
    // The odd corner sits in the last quad, so a check that looked at the first quad alone would
    // miss it.
    quads[1].tr.colors = c.corner;
    SGGLProgram* pGiven = pCache->programForKey(c.szGiven);
    EXPECT_EQ(pCache->programForKey(c.szExpected), pCache->programForQuads(pGiven, quads, 2));
    // With no program given there is nothing to swap, and null comes back whatever the colours
    // are.
    EXPECT_EQ(nullptr, pCache->programForQuads(nullptr, quads, 2));
}

// A green of 254 is one step from white and must already keep the colours, as must an alpha of
// 128. The last case is all white but starts from another program, which must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, SGProgramForQuadsGLTest,
                         ::testing::Values(QuadColourCase{"AllOpaqueWhite",
                                                          kSGShader_PositionTextureColor,
                                                          {255, 255, 255, 255},
                                                          kSGShader_PositionTexture},
                                           QuadColourCase{"OneCornerTinted",
                                                          kSGShader_PositionTextureColor,
                                                          {255, 254, 255, 255},
                                                          kSGShader_PositionTextureColor},
                                           QuadColourCase{"OneCornerSeeThrough",
                                                          kSGShader_PositionTextureColor,
                                                          {255, 255, 255, 128},
                                                          kSGShader_PositionTextureColor},
                                           QuadColourCase{"AnotherProgram",
                                                          kSGShader_PositionTextureA8Color,
                                                          {255, 255, 255, 255},
                                                          kSGShader_PositionTextureA8Color}),
                         [](const ::testing::TestParamInfo<QuadColourCase>& info) { return info.param.name; });
} // namespace
