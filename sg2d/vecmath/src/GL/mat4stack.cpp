/*
 * Keeps matrices in one malloc'd array, with top pointing at the last of item_count entries, or
 * null when there are none. Initialize must come before push, and release frees the array. A push
 * may move the array, so a pointer saved from top must not be used after it.
 */
#include "sg2d/vecmath/src/GL/mat4stack.h"

#include "sg2d/sgMacros.h"

#include <cstdlib>
#include <cstring>

namespace sg2d
{
namespace
{
const int kInitialSize = 30;
const int kIncrement = 50;
} // namespace

void vm_mat4_stack_initialize(vm_mat4_stack* pStack)
{
    pStack->stack = static_cast<vmMat4*>(std::malloc(sizeof(vmMat4) * kInitialSize));
    SGAssert(pStack->stack != NULL);
    pStack->capacity = kInitialSize;
    pStack->top = nullptr;
    pStack->item_count = 0;
    vmMat4 identity;
    vm_mat4_stack_push(pStack, vmMat4Identity(&identity));
}

void vm_mat4_stack_push(vm_mat4_stack* pStack, const vmMat4* pItem)
{
    pStack->top = &pStack->stack[pStack->item_count];
    std::memcpy(pStack->top, pItem, sizeof(vmMat4));
    pStack->item_count++;
    // Growing after the write keeps a slot free for the next push: the 30th matrix brings the
    // count to 30, so the capacity becomes 80.
    if (pStack->item_count >= pStack->capacity)
    {
        pStack->capacity += kIncrement;
        vmMat4* pGrown = static_cast<vmMat4*>(std::malloc(sizeof(vmMat4) * pStack->capacity));
        SGAssert(pGrown != NULL);
        std::memcpy(pGrown, pStack->stack, sizeof(vmMat4) * pStack->item_count);
        std::free(pStack->stack);
        pStack->stack = pGrown;
        // The old top pointed into the block just freed.
        pStack->top = &pStack->stack[pStack->item_count - 1];
    }
}

void vm_mat4_stack_pop(vm_mat4_stack* pStack)
{
    SGAssert(pStack->item_count && "Cannot pop an empty stack");
    pStack->item_count--;
    pStack->top = pStack->item_count > 0 ? &pStack->stack[pStack->item_count - 1] : nullptr;
}

void vm_mat4_stack_release(vm_mat4_stack* pStack)
{
    std::free(pStack->stack);
    pStack->top = pStack->stack = nullptr;
    pStack->item_count = pStack->capacity = 0;
}
} // namespace sg2d
