/*
 * Keeps three matrix stacks and a pointer to the one that the push, pop, load, multiply and
 * translate calls work on. vmGLMatrixMode moves that pointer, while the two queries look up a
 * stack by its mode without selecting it. This state is shared by all callers and has no lock, so
 * calls must not overlap between threads.
 */
#include "sg2d/vecmath/src/GL/matrix.h"

#include "sg2d/sgMacros.h"
#include "sg2d/vecmath/src/GL/mat4stack.h"

namespace sg2d
{
namespace
{
vm_mat4_stack s_modelviewStack;
vm_mat4_stack s_projectionStack;
vm_mat4_stack s_textureStack;
vm_mat4_stack* s_pCurrentStack = nullptr;
bool s_bInitialized = false;

void lazyInitialize()
{
    if (s_bInitialized)
        return;
    vm_mat4_stack_initialize(&s_modelviewStack);
    vm_mat4_stack_initialize(&s_projectionStack);
    vm_mat4_stack_initialize(&s_textureStack);
    s_pCurrentStack = &s_modelviewStack;
    s_bInitialized = true;
}

vm_mat4_stack* stackForMode(unsigned int mode)
{
    switch (mode)
    {
    case VM_GL_MODELVIEW:
        return &s_modelviewStack;
    case VM_GL_PROJECTION:
        return &s_projectionStack;
    case VM_GL_TEXTURE:
        return &s_textureStack;
    default:
        return nullptr;
    }
}
} // namespace

void vmGLMatrixMode(unsigned int mode)
{
    lazyInitialize();
    vm_mat4_stack* pStack = stackForMode(mode);
    SGAssert(pStack != NULL && "Invalid matrix mode specified");
    s_pCurrentStack = pStack;
}

void vmGLPushMatrix()
{
    lazyInitialize();
    // The new top starts equal to the old one, so changes made to it are undone by the matching
    // pop.
    vmMat4 top = *s_pCurrentStack->top;
    vm_mat4_stack_push(s_pCurrentStack, &top);
}

void vmGLPopMatrix()
{
    SGAssert(s_bInitialized && "Cannot Pop empty matrix stack");
    vm_mat4_stack_pop(s_pCurrentStack);
}

void vmGLLoadIdentity()
{
    lazyInitialize();
    vmMat4Identity(s_pCurrentStack->top);
}

void vmGLLoadMatrix(const vmMat4* pIn)
{
    lazyInitialize();
    *s_pCurrentStack->top = *pIn;
}

void vmGLMultMatrix(const vmMat4* pIn)
{
    lazyInitialize();
    vmMat4Multiply(s_pCurrentStack->top, s_pCurrentStack->top, pIn);
}

void vmGLTranslatef(float x, float y, float z)
{
    vmMat4 translation;
    vmMat4Translation(&translation, x, y, z);
    // The translation goes on the right, so it acts in the space the top already defines: with a
    // top that scales by 2, x = 3 puts 6 in mat[12].
    vmMat4Multiply(s_pCurrentStack->top, s_pCurrentStack->top, &translation);
}

void vmGLGetMatrix(unsigned int mode, vmMat4* pOut)
{
    lazyInitialize();
    vm_mat4_stack* pStack = stackForMode(mode);
    if (pStack)
        *pOut = *pStack->top;
}

void vmGLFreeAll()
{
    vm_mat4_stack_release(&s_modelviewStack);
    vm_mat4_stack_release(&s_projectionStack);
    vm_mat4_stack_release(&s_textureStack);
    // With the flag cleared, the next lazyInitialize allocates again and makes model-view current,
    // whatever mode was set before.
    s_bInitialized = false;
    s_pCurrentStack = nullptr;
}

int vmGLStackDepth(unsigned int mode)
{
    vm_mat4_stack* pStack = stackForMode(mode);
    return s_bInitialized && pStack ? pStack->item_count : 0;
}
} // namespace sg2d
