/*
 * Supplies the vector arithmetic that the look-at matrix is built from. pOut may also be an input,
 * because the results are computed before they are stored.
 */
#include "sg2d/vecmath/src/vec3.h"

#include "sg2d/vecmath/src/utility.h"

#include <cmath>

namespace sg2d
{
vmVec3* vmVec3Fill(vmVec3* pOut, float x, float y, float z)
{
    pOut->x = x;
    pOut->y = y;
    pOut->z = z;
    return pOut;
}

float vmVec3Length(const vmVec3* pIn)
{
    return std::sqrt(vmSQR(pIn->x) + vmSQR(pIn->y) + vmSQR(pIn->z));
}

vmVec3* vmVec3Normalize(vmVec3* pOut, const vmVec3* pIn)
{
    // For (3, 0, 4) the length is 5, so l is 0.2 and the result (0.6, 0, 0.8).
    float l = 1.0f / vmVec3Length(pIn);
    return vmVec3Fill(pOut, pIn->x * l, pIn->y * l, pIn->z * l);
}

vmVec3* vmVec3Cross(vmVec3* pOut, const vmVec3* pV1, const vmVec3* pV2)
{
    // Operand order matters: x cross y gives +z, and swapping them gives -z.
    vmVec3 v = {pV1->y * pV2->z - pV1->z * pV2->y, pV1->z * pV2->x - pV1->x * pV2->z,
                pV1->x * pV2->y - pV1->y * pV2->x};
    *pOut = v;
    return pOut;
}

vmVec3* vmVec3Subtract(vmVec3* pOut, const vmVec3* pV1, const vmVec3* pV2)
{
    return vmVec3Fill(pOut, pV1->x - pV2->x, pV1->y - pV2->y, pV1->z - pV2->z);
}

vmVec3* vmVec3Assign(vmVec3* pOut, const vmVec3* pIn)
{
    if (pOut != pIn)
        *pOut = *pIn;
    return pOut;
}
} // namespace sg2d
