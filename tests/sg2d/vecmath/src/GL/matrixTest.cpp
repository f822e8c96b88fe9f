/*
 * Exercises the GL-style matrix calls on the model-view and projection stacks, and the growable
 * vm_mat4_stack by direct calls. The vmGL calls share state between them, so the fixture runs
 * vmGLFreeAll before and after each test. Matrices are column-major, and the tests read the x
 * translation in mat[12] to tell one matrix from another.
 */
#include "sg2d/vecmath/src/GL/matrix.h"

#include "sg2d/vecmath/src/GL/mat4stack.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class VmMatrixStackTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        vmGLFreeAll();
    }
    void TearDown() override
    {
        vmGLFreeAll();
        SGEngineTest::TearDown();
    }

    static bool isIdentity(const vmMat4& m)
    {
        vmMat4 identity;
        vmMat4Identity(&identity);
        for (int i = 0; i < 16; ++i)
            if (m.mat[i] != identity.mat[i])
                return false;
        return true;
    }
};

TEST_F(VmMatrixStackTest, FirstPushLeavesTwoIdentitiesOnTheModelView)
{
    vmGLPushMatrix();
    // First use gives each stack one identity, so the push makes two here while projection, which
    // is not pushed, stays at one.
    EXPECT_EQ(2, vmGLStackDepth(VM_GL_MODELVIEW));
    EXPECT_EQ(1, vmGLStackDepth(VM_GL_PROJECTION));
    vmMat4 top;
    vmGLGetMatrix(VM_GL_MODELVIEW, &top);
    EXPECT_TRUE(isIdentity(top));
    vmGLPopMatrix();
}

TEST_F(VmMatrixStackTest, OperationsWorkOnTheSelectedStack)
{
    vmGLMatrixMode(VM_GL_PROJECTION);
    vmMat4 translation;
    vmMat4Translation(&translation, 1, 2, 3);
    vmGLMultMatrix(&translation);
    vmGLPushMatrix();
    // The translation multiplies the copy made by the push: x is 1 + 10 = 11 on top, and the pop
    // uncovers the 1 below.
    vmGLTranslatef(10, 0, 0);

    vmMat4 top;
    vmGLGetMatrix(VM_GL_PROJECTION, &top);
    EXPECT_EQ(11.0f, top.mat[12]);
    vmGLPopMatrix();
    vmGLGetMatrix(VM_GL_PROJECTION, &top);
    EXPECT_EQ(1.0f, top.mat[12]);
    vmGLGetMatrix(VM_GL_MODELVIEW, &top);
    EXPECT_TRUE(isIdentity(top));

    vmGLLoadIdentity();
    vmGLGetMatrix(VM_GL_PROJECTION, &top);
    EXPECT_TRUE(isIdentity(top));

    vmMat4 untouched = translation;
    // 0x1703 names neither stack, so the call must leave its output as it was, with x still 1.
    vmGLGetMatrix(0x1703, &untouched);
    EXPECT_EQ(1.0f, untouched.mat[12]);
    vmGLMatrixMode(VM_GL_MODELVIEW);
}

TEST_F(VmMatrixStackTest, FreeAllStartsAgainFromIdentities)
{
    vmGLMatrixMode(VM_GL_PROJECTION);
    vmMat4 translation;
    vmGLMultMatrix(vmMat4Translation(&translation, 5, 5, 5));
    vmGLFreeAll();
    vmMat4 top;
    vmGLGetMatrix(VM_GL_PROJECTION, &top);
    EXPECT_TRUE(isIdentity(top));
}

TEST_F(VmMatrixStackTest, StackGrowsByFiftyWithItsContentsIntact)
{
    vm_mat4_stack stack;
    vm_mat4_stack_initialize(&stack);
    EXPECT_EQ(30, stack.capacity);
    vmMat4 m;
    // The stack starts with one item whose x is 0, so 29 pushes make 30 items. Capacity is already
    // 30 + 50 = 80 by then: room is added as soon as the last slot fills.
    for (int i = 1; i <= 29; ++i)
        vm_mat4_stack_push(&stack, vmMat4Translation(&m, static_cast<float>(i), 0, 0));
    EXPECT_EQ(30, stack.item_count);
    EXPECT_EQ(80, stack.capacity);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(static_cast<float>(i), stack.stack[i].mat[12]);
    EXPECT_EQ(29.0f, stack.top->mat[12]);
    vm_mat4_stack_pop(&stack);
    EXPECT_EQ(28.0f, stack.top->mat[12]);
    vm_mat4_stack_release(&stack);
}

TEST_F(VmMatrixStackTest, MisuseStopsTheProgram)
{
    EXPECT_SG_ASSERT(vmGLPopMatrix(), "s_bInitialized && \"Cannot Pop empty matrix stack\"");
    // 5891 is 0x1703 in decimal, the value vmGLGetMatrix ignores; selecting it as the mode asserts
    // instead.
    EXPECT_SG_ASSERT(vmGLMatrixMode(5891), "pStack != __null && \"Invalid matrix mode specified\"");
    vm_mat4_stack stack;
    vm_mat4_stack_initialize(&stack);
    // This pop takes the one item that initialising puts there; the next finds item_count at 0 and
    // asserts.
    vm_mat4_stack_pop(&stack);
    EXPECT_SG_ASSERT(vm_mat4_stack_pop(&stack), "pStack->item_count && \"Cannot pop an empty stack\"");
    vm_mat4_stack_release(&stack);
}
} // namespace
