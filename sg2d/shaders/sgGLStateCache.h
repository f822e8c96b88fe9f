#pragma once

#include "sg2d/platform/SGGL.h"

// The GL state the engine changes most often, remembered so that calls which would change nothing are skipped.
// State changed behind the cache's back stays stale until the next change through it. Main thread only.
namespace sg2d
{
// The engine's fixed vertex attribute indices.
enum
{
    kSGVertexAttrib_Position = 0,
    kSGVertexAttrib_Color = 1,
    kSGVertexAttrib_TexCoords = 2,
    kSGVertexAttrib_MAX = 3
};

// Flags of sgGLEnableVertexAttribs.
enum
{
    kSGVertexAttribFlag_None = 0,
    kSGVertexAttribFlag_Position = 1 << 0,
    kSGVertexAttribFlag_Color = 1 << 1,
    kSGVertexAttribFlag_TexCoords = 1 << 2,
    kSGVertexAttribFlag_PosColorTex =
        kSGVertexAttribFlag_Position | kSGVertexAttribFlag_Color | kSGVertexAttribFlag_TexCoords
};

// Flags of sgGLEnable: only blending is tracked.
enum sgGLServerState
{
    SG_GL_BLEND = 1 << 3
};

// Frees the matrix stacks and forgets every cached value.
void sgGLInvalidateStateCache();
void sgGLUseProgram(GLuint program);
// Forgets the program when it is current, then deletes it.
void sgGLDeleteProgram(GLuint program);
void sgGLBlendFunc(GLenum sfactor, GLenum dfactor);
// Binds on the active unit (always 0) when that unit holds another texture.
void sgGLBindTexture2D(GLuint textureId);
// Forgets the texture when it is bound on the active unit, then deletes it.
void sgGLDeleteTexture(GLuint textureId);
void sgGLEnable(unsigned int flags);
// Enables the attributes whose flag is set and disables the others, each only when it changes.
void sgGLEnableVertexAttribs(unsigned int flags);
// Nothing to do: programs read the projection from the matrix stack when they draw.
void sgSetProjectionMatrixDirty();
} // namespace sg2d
