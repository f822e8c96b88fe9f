/*
 * Checks the camera's starting state, and that locate() rebuilds the look-at matrix and multiplies
 * it onto the model-view stack.
 */
#include "sg2d/SGCamera.h"

#include "sg2d/vecmath/src/GL/matrix.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGCameraTest : public SGEngineTest
{
};

TEST_F(SGCameraTest, StartsAtTheOriginLookingDown)
{
    SGCamera camera;
    float x = 0;
    float y = 0;
    float z = 0;
    camera.getEyeXYZ(&x, &y, &z);
    EXPECT_EQ(FLT_EPSILON, z);
    camera.getUpXYZ(&x, &y, &z);
    EXPECT_EQ(1.0f, y);
    EXPECT_FALSE(camera.isDirty());
}

TEST_F(SGCameraTest, LocateRebuildsTheLookAtWhenDirtyAndMultipliesIt)
{
    // Drops matrices left on the stacks, which would otherwise add to the translations expected
    // below.
    vmGLFreeAll();
    SGCamera camera;
    camera.setEyeXYZ(10, 20, 30);
    camera.setCenterXYZ(10, 20, 0);
    EXPECT_TRUE(camera.isDirty());

    vmGLPushMatrix();
    camera.locate();
    EXPECT_FALSE(camera.isDirty());
    // The eye lies 30 above the centre, so the view moves the world by -30.
    EXPECT_EQ(-30.0f, camera.getLookupMatrix().mat[14]);
    vmMat4 top;
    vmGLGetMatrix(VM_GL_MODELVIEW, &top);
    EXPECT_EQ(-10.0f, top.mat[12]);
    EXPECT_EQ(-20.0f, top.mat[13]);
    vmGLPopMatrix();
}
} // namespace
