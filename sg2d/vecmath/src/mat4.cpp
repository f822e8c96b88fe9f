/*
 * Builds and multiplies matrices that act on column vectors, so the right operand of a product
 * applies first. The builders start from the identity and overwrite the elements that differ. On
 * success each function returns pOut, which lets calls be nested. Both projections look down
 * negative z and map near and far to depths -1 and 1.
 */
#include "sg2d/vecmath/src/mat4.h"

#include "sg2d/sgMacros.h"
#include "sg2d/vecmath/src/utility.h"

#include <cmath>
#include <cstring>

namespace sg2d
{
vmMat4* vmMat4Identity(vmMat4* pOut)
{
    std::memset(pOut->mat, 0, sizeof(pOut->mat));
    pOut->mat[0] = pOut->mat[5] = pOut->mat[10] = pOut->mat[15] = 1.0f;
    return pOut;
}

vmMat4* vmMat4Assign(vmMat4* pOut, const vmMat4* pIn)
{
    // memcpy requires that source and destination do not overlap.
    SGAssert(pOut != pIn && "You have tried to self-assign!!");
    std::memcpy(pOut->mat, pIn->mat, sizeof(pOut->mat));
    return pOut;
}

vmMat4* vmMat4Multiply(vmMat4* pOut, const vmMat4* pM1, const vmMat4* pM2)
{
    // Column j of the product accumulates the columns of pM1 scaled by column j of pM2 (four lanes at a time).
    float result[16];
    const float* a = pM1->mat;
    const float* b = pM2->mat;
    for (int j = 0; j < 4; ++j)
    {
        float* column = result + j * 4;
        for (int r = 0; r < 4; ++r)
            column[r] = a[r] * b[j * 4];
        for (int k = 1; k < 4; ++k)
            for (int r = 0; r < 4; ++r)
                column[r] += a[k * 4 + r] * b[j * 4 + k];
    }
    // Stored only now because pOut may be an operand that the loops were still reading.
    std::memcpy(pOut->mat, result, sizeof(result));
    return pOut;
}

vmMat4* vmMat4Translation(vmMat4* pOut, float x, float y, float z)
{
    vmMat4Identity(pOut);
    pOut->mat[12] = x;
    pOut->mat[13] = y;
    pOut->mat[14] = z;
    return pOut;
}

vmMat4* vmMat4PerspectiveProjection(vmMat4* pOut, float fovY, float aspect, float zNear, float zFar)
{
    float r = vmDegreesToRadians(fovY / 2);
    float deltaZ = zFar - zNear;
    float s = std::sin(r);
    if (deltaZ == 0 || s == 0 || aspect == 0)
        return nullptr;
    // Half a 90 degree field is 45 degrees, so the cotangent is about 1; an aspect of 2 then makes
    // mat[0] about 0.5.
    float cotangent = std::cos(r) / s;
    vmMat4Identity(pOut);
    pOut->mat[0] = cotangent / aspect;
    pOut->mat[5] = cotangent;
    pOut->mat[10] = -(zFar + zNear) / deltaZ;
    // Makes w equal to -z, so the division by w shrinks distant points. With planes at 1 and 3,
    // mat[10] is -2 and mat[14] is -3: z = -3 gives 3 / 3 = 1.
    pOut->mat[11] = -1;
    pOut->mat[14] = -2 * zNear * zFar / deltaZ;
    pOut->mat[15] = 0;
    return pOut;
}

vmMat4* vmMat4OrthographicProjection(vmMat4* pOut, float left, float right, float bottom, float top, float nearVal,
                                     float farVal)
{
    // Opposite bounds must differ, since their differences are divisors. For left 0 and right 480,
    // tx is -1 and x = 480 lands on 1.
    float tx = -((right + left) / (right - left));
    float ty = -((top + bottom) / (top - bottom));
    float tz = -((farVal + nearVal) / (farVal - nearVal));
    vmMat4Identity(pOut);
    pOut->mat[0] = 2 / (right - left);
    pOut->mat[5] = 2 / (top - bottom);
    pOut->mat[10] = -2 / (farVal - nearVal);
    pOut->mat[12] = tx;
    pOut->mat[13] = ty;
    pOut->mat[14] = tz;
    return pOut;
}

vmMat4* vmMat4LookAt(vmMat4* pOut, const vmVec3* pEye, const vmVec3* pCenter, const vmVec3* pUp)
{
    vmVec3 f;
    vmVec3 up;
    vmVec3 s;
    vmVec3 u;
    vmVec3Subtract(&f, pCenter, pEye);
    vmVec3Normalize(&f, &f);
    vmVec3Normalize(&up, pUp);
    // pUp need not be perpendicular to the view direction, but must not be parallel to it, or this
    // product is zero.
    vmVec3Cross(&s, &f, &up);
    vmVec3Normalize(&s, &s);
    vmVec3Cross(&u, &s, &f);

    vmMat4Identity(pOut);
    // The axes fill the rows, which inverts the camera's rotation.
    pOut->mat[0] = s.x;
    pOut->mat[4] = s.y;
    pOut->mat[8] = s.z;
    pOut->mat[1] = u.x;
    pOut->mat[5] = u.y;
    pOut->mat[9] = u.z;
    pOut->mat[2] = -f.x;
    pOut->mat[6] = -f.y;
    pOut->mat[10] = -f.z;

    vmMat4 translate;
    vmMat4Translation(&translate, -pEye->x, -pEye->y, -pEye->z);
    // Moves the eye to the origin before rotating: from (0, 0, 5) looking at the origin, the
    // origin ends up at z = -5.
    return vmMat4Multiply(pOut, pOut, &translate);
}
} // namespace sg2d
