/*
 * Builds a GL program from shader source and uploads its uniforms, skipping values that are
 * already cached. The calls must come in order: initWithVertexShaderByteArray(), addAttribute(),
 * link(), updateUniforms(), then use() and the setters. Every setter goes through
 * updateUniformLocation(), which compares raw bytes per location and draws queued quads before a
 * changed value reaches GL.
 */
#include "sg2d/shaders/SGGLProgram.h"

#include "sg2d/platform/SGCommon.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <cstring>
#include <string>

namespace sg2d
{
namespace
{
std::string InfoLog(GLuint object, bool bProgram)
{
    GLint nLength = 0;
    if (bProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &nLength);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &nLength);
    // GL's length counts the terminator, so the buffer is sized by it and then cut back at the
    // first zero. With no log the length is 0 and the one-byte buffer yields an empty string.
    std::string strLog(nLength > 0 ? static_cast<size_t>(nLength) : 1, '\0');
    if (bProgram)
        glGetProgramInfoLog(object, nLength, nullptr, strLog.data());
    else
        glGetShaderInfoLog(object, nLength, nullptr, strLog.data());
    strLog.resize(std::strlen(strLog.c_str()));
    return strLog;
}
} // namespace

SGGLProgram::SGGLProgram()
    : m_uProgram(0), m_uVertShader(0), m_uFragShader(0), m_nUniformMVPMatrix(-1), m_nUniformSampler(-1)
{
}

SGGLProgram::~SGGLProgram()
{
    // link() zeroes both names, so these hold for a program that was linked or never given
    // shaders.
    SGAssert(m_uVertShader == 0);
    SGAssert(m_uFragShader == 0);
    if (m_uProgram)
        sgGLDeleteProgram(m_uProgram);
}

bool SGGLProgram::initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray)
{
    m_uProgram = glCreateProgram();
    m_uVertShader = m_uFragShader = 0;
    // A shader that fails to compile still has a non-zero name, so it is attached below and the
    // failure surfaces again in link(). The return value is true either way; only the log tells.
    if (vShaderByteArray && !compileShader(&m_uVertShader, GL_VERTEX_SHADER, vShaderByteArray))
        SGLog("SGGLProgram::initWithVertexShaderByteArray(): the vertex shader does not compile");
    if (fShaderByteArray && !compileShader(&m_uFragShader, GL_FRAGMENT_SHADER, fShaderByteArray))
        SGLog("SGGLProgram::initWithVertexShaderByteArray(): the fragment shader does not compile");
    if (m_uVertShader)
        glAttachShader(m_uProgram, m_uVertShader);
    if (m_uFragShader)
        glAttachShader(m_uProgram, m_uFragShader);
    // A new program starts with GL's default uniform values, so bytes remembered from an earlier
    // one must not suppress uploads.
    m_uniformCache.clear();
    SG_CHECK_GL_ERROR_DEBUG();
    return true;
}

bool SGGLProgram::compileShader(GLuint* pShader, GLenum type, const GLchar* source)
{
    *pShader = glCreateShader(type);
    glShaderSource(*pShader, 1, &source, nullptr);
    glCompileShader(*pShader);
    GLint nStatus = 0;
    glGetShaderiv(*pShader, GL_COMPILE_STATUS, &nStatus);
    if (!nStatus)
        SGLog("SGGLProgram::compileShader(): %s", InfoLog(*pShader, false).c_str());
    return nStatus == GL_TRUE;
}

void SGGLProgram::addAttribute(const char* attributeName, GLuint index)
{
    // GL applies the binding at the next link, so this has no effect on a program already linked
    // until it is linked again.
    glBindAttribLocation(m_uProgram, index, attributeName);
}

bool SGGLProgram::link()
{
    glLinkProgram(m_uProgram);
    GLint nStatus = 0;
    glGetProgramiv(m_uProgram, GL_LINK_STATUS, &nStatus);
    if (!nStatus)
        SGLog("SGGLProgram::link(): %s", InfoLog(m_uProgram, true).c_str());
    // GL only marks an attached shader for deletion and frees it once the program lets go of it,
    // so deleting here does not harm the program.
    if (m_uVertShader)
        glDeleteShader(m_uVertShader);
    if (m_uFragShader)
        glDeleteShader(m_uFragShader);
    m_uVertShader = m_uFragShader = 0;
    return true;
}

void SGGLProgram::updateUniforms()
{
    m_nUniformMVPMatrix = glGetUniformLocation(m_uProgram, kSGUniformMVPMatrix_s);
    m_nUniformSampler = glGetUniformLocation(m_uProgram, kSGUniformSampler_s);
    // glUniform calls act on the program in use, so it must be made current before the sampler is
    // set.
    use();
    setUniformLocationWith1i(m_nUniformSampler, 0);
}

void SGGLProgram::use()
{
    sgGLUseProgram(m_uProgram);
}

GLint SGGLProgram::getUniformLocationForName(const char* name) const
{
    return glGetUniformLocation(m_uProgram, name);
}

bool SGGLProgram::updateUniformLocation(GLint location, const void* data, size_t nBytes)
{
    const auto* pBytes = static_cast<const unsigned char*>(data);
    // A location seen for the first time gets an empty entry, whose size of 0 never equals nBytes,
    // so even a first value of 0 is uploaded. Comparing sizes first also keeps memcmp() within the
    // cached bytes.
    std::vector<unsigned char>& cached = m_uniformCache[location];
    if (cached.size() == nBytes && std::memcmp(cached.data(), pBytes, nBytes) == 0)
        return false;
    cached.assign(pBytes, pBytes + nBytes);
    // The queued quads were meant to be drawn with the value in place.
    sgFlushQueuedQuads();
    return true;
}

void SGGLProgram::setUniformLocationWith1i(GLint location, GLint i1)
{
    if (updateUniformLocation(location, &i1, sizeof(i1)))
        glUniform1i(location, i1);
}

void SGGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1)
{
    if (updateUniformLocation(location, &f1, sizeof(f1)))
        glUniform1f(location, f1);
}

void SGGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays)
{
    // The size covers the whole array: two vectors make 4 * 4 * 2 = 32 bytes, and a change in any
    // one of them uploads them all.
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * numberOfArrays))
        glUniform4fv(location, static_cast<GLsizei>(numberOfArrays), floats);
}

void SGGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                                  unsigned int numberOfMatrices)
{
    if (updateUniformLocation(location, matrixArray, sizeof(GLfloat) * 16 * numberOfMatrices))
        glUniformMatrix4fv(location, static_cast<GLsizei>(numberOfMatrices), GL_FALSE, matrixArray);
}

void SGGLProgram::currentModelViewProjection(vmMat4* pOut)
{
    vmMat4 matrixP;
    vmMat4 matrixMV;
    vmGLGetMatrix(VM_GL_PROJECTION, &matrixP);
    vmGLGetMatrix(VM_GL_MODELVIEW, &matrixMV);
    // Projection stands on the left, so a vertex is transformed by model-view first. Swapping the
    // operands would give a different matrix.
    vmMat4Multiply(pOut, &matrixP, &matrixMV);
}

void SGGLProgram::setUniformForModelViewProjectionMatrix()
{
    vmMat4 matrixMVP;
    currentModelViewProjection(&matrixMVP);
    setUniformLocationWithMatrix4fv(m_nUniformMVPMatrix, matrixMVP.mat, 1);
}
} // namespace sg2d
