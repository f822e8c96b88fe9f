/*
 * Filters the engine's GL state calls: each setter compares the wanted value with the last one set
 * through here and calls GL only when they differ. Before that comparison it draws the queued
 * quads, so they are drawn under the state they were queued with, and even a repeated value ends
 * the run. The remembered values are shared file-wide and hold only while changes go through these
 * functions. After a context loss sgGLInvalidateStateCache must run before they are relied on
 * again.
 */
#include "sg2d/shaders/sgGLStateCache.h"

#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <cstdint>

namespace sg2d
{
namespace
{
const int kMaxActiveTextures = 16;
// Lies outside the range of GL's unsigned names and enums, which is why the cached values are
// 64-bit: even name 4294967295 differs from -1.
const int64_t kUnknown = -1;

int64_t s_nCurrentProgram = kUnknown;
int64_t s_nBlendingSource = kUnknown;
int64_t s_nBlendingDest = kUnknown;
int64_t s_boundTextures[kMaxActiveTextures] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown,
                                               kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown,
                                               kUnknown, kUnknown, kUnknown, kUnknown};
int s_nActiveTexture = 0;
unsigned int s_uGLServerState = 0;
bool s_bVertexAttribEnabled[kSGVertexAttrib_MAX] = {false, false, false};
} // namespace

void sgGLInvalidateStateCache()
{
    // Comes first, while the matrix stacks and the remembered state are still in place for the
    // draw.
    sgFlushQueuedQuads();
    vmGLFreeAll();
    s_nCurrentProgram = kUnknown;
    s_nBlendingSource = kUnknown;
    s_nBlendingDest = kUnknown;
    for (int64_t& nTexture : s_boundTextures)
        nTexture = kUnknown;
    s_nActiveTexture = 0;
    // Blending and the attribute arrays go back to off, not to unknown, which is how a new context
    // starts.
    s_uGLServerState = 0;
    for (bool& bEnabled : s_bVertexAttribEnabled)
        bEnabled = false;
}

void sgGLUseProgram(GLuint program)
{
    sgFlushQueuedQuads();
    if (static_cast<int64_t>(program) != s_nCurrentProgram)
    {
        s_nCurrentProgram = program;
        glUseProgram(program);
    }
}

void sgGLDeleteProgram(GLuint program)
{
    sgFlushQueuedQuads();
    // GL may give the number to a later program, and a remembered match would make sgGLUseProgram
    // skip it.
    if (static_cast<int64_t>(program) == s_nCurrentProgram)
        s_nCurrentProgram = kUnknown;
    glDeleteProgram(program);
}

void sgGLBlendFunc(GLenum sfactor, GLenum dfactor)
{
    sgFlushQueuedQuads();
    if (static_cast<int64_t>(sfactor) != s_nBlendingSource || static_cast<int64_t>(dfactor) != s_nBlendingDest)
    {
        s_nBlendingSource = sfactor;
        s_nBlendingDest = dfactor;
        glBlendFunc(sfactor, dfactor);
    }
}

void sgGLBindTexture2D(GLuint textureId)
{
    sgFlushQueuedQuads();
    if (s_boundTextures[s_nActiveTexture] != static_cast<int64_t>(textureId))
    {
        s_boundTextures[s_nActiveTexture] = textureId;
        glBindTexture(GL_TEXTURE_2D, textureId);
    }
}

void sgGLDeleteTexture(GLuint textureId)
{
    sgFlushQueuedQuads();
    // Deleting a bound texture makes GL unbind it, and the name can be reused: were 7 still
    // remembered, binding a new texture 7 would be skipped.
    if (s_boundTextures[s_nActiveTexture] == static_cast<int64_t>(textureId))
        s_boundTextures[s_nActiveTexture] = kUnknown;
    glDeleteTextures(1, &textureId);
}

void sgGLEnable(unsigned int flags)
{
    sgFlushQueuedQuads();
    // The flags are the whole wanted state, so passing 0 turns blending off.
    const bool bEnabled = (flags & SG_GL_BLEND) != 0;
    if (bEnabled != ((s_uGLServerState & SG_GL_BLEND) != 0))
    {
        if (bEnabled)
        {
            glEnable(GL_BLEND);
            s_uGLServerState |= SG_GL_BLEND;
        }
        else
        {
            glDisable(GL_BLEND);
            s_uGLServerState &= ~static_cast<unsigned int>(SG_GL_BLEND);
        }
    }
}

void sgGLEnableVertexAttribs(unsigned int flags)
{
    sgFlushQueuedQuads();
    for (GLuint uAttrib = 0; uAttrib < kSGVertexAttrib_MAX; ++uAttrib)
    {
        // Bit n stands for attribute index n. With all three on, flags of 5 (binary 101) disable
        // index 1 alone and leave 0 and 2 untouched.
        const bool bEnabled = (flags & (1u << uAttrib)) != 0;
        if (bEnabled == s_bVertexAttribEnabled[uAttrib])
            continue;
        if (bEnabled)
            glEnableVertexAttribArray(uAttrib);
        else
            glDisableVertexAttribArray(uAttrib);
        s_bVertexAttribEnabled[uAttrib] = bEnabled;
    }
}

void sgSetProjectionMatrixDirty()
{
}
} // namespace sg2d
