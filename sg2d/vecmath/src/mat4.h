#pragma once

#include "sg2d/vecmath/src/vec3.h"

namespace sg2d
{
// A 4x4 matrix in column-major order: element (row r, column c) is mat[c * 4 + r]; the translation is in 12-14.
struct vmMat4
{
    float mat[16];
};

vmMat4* vmMat4Identity(vmMat4* pOut);
vmMat4* vmMat4Assign(vmMat4* pOut, const vmMat4* pIn);
// pOut = pM1 × pM2; pOut may be either operand.
vmMat4* vmMat4Multiply(vmMat4* pOut, const vmMat4* pM1, const vmMat4* pM2);
vmMat4* vmMat4Translation(vmMat4* pOut, float x, float y, float z);
// Null (and pOut unchanged) when the planes coincide, the field of view is zero or the aspect is zero.
vmMat4* vmMat4PerspectiveProjection(vmMat4* pOut, float fovY, float aspect, float zNear, float zFar);
vmMat4* vmMat4OrthographicProjection(vmMat4* pOut, float left, float right, float bottom, float top, float nearVal,
                                     float farVal);
vmMat4* vmMat4LookAt(vmMat4* pOut, const vmVec3* pEye, const vmVec3* pCenter, const vmVec3* pUp);
} // namespace sg2d
