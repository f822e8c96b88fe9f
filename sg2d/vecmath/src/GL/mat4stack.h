#pragma once

#include "sg2d/vecmath/src/mat4.h"

namespace sg2d
{
// A growable stack of matrices; the top is the current matrix.
struct vm_mat4_stack
{
    int capacity;
    int item_count;
    vmMat4* top;
    vmMat4* stack;
};

// Capacity 30 holding one identity matrix.
void vm_mat4_stack_initialize(vm_mat4_stack* pStack);
// Pushes a copy of the matrix; the storage grows by 50 matrices when the count reaches the capacity.
void vm_mat4_stack_push(vm_mat4_stack* pStack, const vmMat4* pItem);
void vm_mat4_stack_pop(vm_mat4_stack* pStack);
void vm_mat4_stack_release(vm_mat4_stack* pStack);
} // namespace sg2d
