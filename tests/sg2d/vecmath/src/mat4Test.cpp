/*
 * Checks matrix and vector arithmetic against numbers worked out by hand. Matrices hold their 16
 * floats column by column, so row r of column c is mat[4 * c + r] and a translation sits in
 * mat[12] to mat[14]. The functions write their result through the first argument.
 */
#include "sg2d/vecmath/src/mat4.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class VmMat4Test : public SGEngineTest
{
};

// Sixteen different values make a wrong index or operand order show: with a = Filled(1) and b =
// Filled(17), a times b gives 538 in mat[0], while b times a gives 250.
vmMat4 Filled(float first)
{
    vmMat4 m;
    for (int i = 0; i < 16; ++i)
        m.mat[i] = first + i;
    return m;
}

TEST_F(VmMat4Test, MultipliesInColumnMajorOrderIntoEitherOperand)
{
    vmMat4 a = Filled(1);
    vmMat4 b = Filled(17);
    vmMat4 product;
    vmMat4Multiply(&product, &a, &b);
    // Row 0 of a is (1, 5, 9, 13); column 0 of b is (17, 18, 19, 20).
    EXPECT_EQ(1 * 17 + 5 * 18 + 9 * 19 + 13 * 20, product.mat[0]);
    // Row 3 of a is (4, 8, 12, 16); column 2 of b is (25, 26, 27, 28).
    EXPECT_EQ(4 * 25 + 8 * 26 + 12 * 27 + 16 * 28, product.mat[11]);

    vmMat4 identity;
    vmMat4 translation;
    vmMat4Identity(&identity);
    vmMat4Translation(&translation, 3, 4, 5);
    // The output is also the left operand, so the product must not read elements that it has
    // already overwritten.
    vmMat4Multiply(&identity, &identity, &translation);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(translation.mat[i], identity.mat[i]) << i;
}

TEST_F(VmMat4Test, PerspectiveRefusesDegenerateFrustums)
{
    vmMat4 out = Filled(0);
    // Equal planes, a zero aspect and a zero angle would each lead to a division by zero. The
    // refusal must also leave out alone: mat[5] keeps its 5 from Filled(0).
    EXPECT_EQ(nullptr, vmMat4PerspectiveProjection(&out, 60, 1.5f, 10, 10));
    EXPECT_EQ(nullptr, vmMat4PerspectiveProjection(&out, 60, 0, 1, 10));
    EXPECT_EQ(nullptr, vmMat4PerspectiveProjection(&out, 0, 1.5f, 1, 10));
    EXPECT_EQ(5.0f, out.mat[5]);

    ASSERT_EQ(&out, vmMat4PerspectiveProjection(&out, 90, 2, 1, 3));
    // The cotangent of half of 90 degrees is 1, which x divides by the aspect 2. Depth gives (3 +
    // 1) / (1 - 3) = -2 and 2 * 3 * 1 / (1 - 3) = -3.
    EXPECT_NEAR(0.5f, out.mat[0], 1e-4f);
    EXPECT_NEAR(1.0f, out.mat[5], 1e-4f);
    EXPECT_EQ(-2.0f, out.mat[10]);
    EXPECT_EQ(-1.0f, out.mat[11]);
    EXPECT_EQ(-3.0f, out.mat[14]);
    EXPECT_EQ(0.0f, out.mat[15]);
}

TEST_F(VmMat4Test, OrthographicMapsTheBoxToTheUnitCube)
{
    vmMat4 out;
    vmMat4OrthographicProjection(&out, 0, 320, 0, 480, -1024, 1024);
    EXPECT_FLOAT_EQ(2.0f / 320, out.mat[0]);
    EXPECT_FLOAT_EQ(2.0f / 480, out.mat[5]);
    EXPECT_FLOAT_EQ(-1.0f / 1024, out.mat[10]);
    EXPECT_EQ(-1.0f, out.mat[12]);
    EXPECT_EQ(-1.0f, out.mat[13]);
    EXPECT_EQ(0.0f, out.mat[14]);
    EXPECT_EQ(1.0f, out.mat[15]);
}

TEST_F(VmMat4Test, LookAtMovesTheEyeToTheOrigin)
{
    vmVec3 eye = {160, 240, 415};
    vmVec3 center = {160, 240, 0};
    vmVec3 up = {0, 1, 0};
    vmMat4 out;
    // The eye looks straight along negative z with y up, so no rotation is left and the
    // translation is the eye negated.
    vmMat4LookAt(&out, &eye, &center, &up);
    EXPECT_EQ(1.0f, out.mat[0]);
    EXPECT_EQ(1.0f, out.mat[5]);
    EXPECT_EQ(1.0f, out.mat[10]);
    EXPECT_EQ(-160.0f, out.mat[12]);
    EXPECT_EQ(-240.0f, out.mat[13]);
    EXPECT_EQ(-415.0f, out.mat[14]);
}

TEST_F(VmMat4Test, VectorOperations)
{
    vmVec3 a = {3, 0, 4};
    EXPECT_EQ(5.0f, vmVec3Length(&a));
    vmVec3 unit;
    vmVec3Normalize(&unit, &a);
    EXPECT_FLOAT_EQ(0.6f, unit.x);
    EXPECT_FLOAT_EQ(0.8f, unit.z);

    vmVec3 x = {1, 0, 0};
    vmVec3 y = {0, 1, 0};
    vmVec3 z;
    vmVec3Cross(&z, &x, &y);
    EXPECT_EQ(1.0f, z.z);
    vmVec3Subtract(&z, &a, &x);
    EXPECT_EQ(2.0f, z.x);
    // Assigning a vector to itself is allowed and returns the output, whereas vmMat4Assign
    // asserts.
    EXPECT_EQ(&z, vmVec3Assign(&z, &z));
}

TEST_F(VmMat4Test, SelfAssignmentStopsTheProgram)
{
    vmMat4 m;
    vmMat4Identity(&m);
    EXPECT_SG_ASSERT(vmMat4Assign(&m, &m), "pOut != pIn && \"You have tried to self-assign!!\"");
}
} // namespace
