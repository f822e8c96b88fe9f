#pragma once

#include "sg2d/vecmath/src/mat4.h"

namespace sg2d
{
// The matrix modes (the GL constants of those names).
constexpr unsigned int VM_GL_MODELVIEW = 0x1700;
constexpr unsigned int VM_GL_PROJECTION = 0x1701;
constexpr unsigned int VM_GL_TEXTURE = 0x1702;

// The engine's own model-view, projection and texture stacks (GL ES 2.0 has none). Every operation but pop and
// translate sets the stacks up on first use: three stacks holding the identity, model-view current.
void vmGLMatrixMode(unsigned int mode);
void vmGLPushMatrix();
void vmGLPopMatrix();
void vmGLLoadIdentity();
void vmGLLoadMatrix(const vmMat4* pIn);
// top = top × pIn.
void vmGLMultMatrix(const vmMat4* pIn);
void vmGLTranslatef(float x, float y, float z);
// Copies the top of the named stack; any other mode leaves pOut unchanged.
void vmGLGetMatrix(unsigned int mode, vmMat4* pOut);
// Frees the three stacks; the next operation starts again from identities.
void vmGLFreeAll();
// The number of matrices on the named stack (0 before set-up or for an unknown mode).
int vmGLStackDepth(unsigned int mode);
} // namespace sg2d
