#pragma once

namespace sg2d
{
struct vmVec3
{
    float x;
    float y;
    float z;
};

vmVec3* vmVec3Fill(vmVec3* pOut, float x, float y, float z);
float vmVec3Length(const vmVec3* pIn);
// No guard for a zero vector: the result is not finite.
vmVec3* vmVec3Normalize(vmVec3* pOut, const vmVec3* pIn);
vmVec3* vmVec3Cross(vmVec3* pOut, const vmVec3* pV1, const vmVec3* pV2);
vmVec3* vmVec3Subtract(vmVec3* pOut, const vmVec3* pV1, const vmVec3* pV2);
vmVec3* vmVec3Assign(vmVec3* pOut, const vmVec3* pIn);
} // namespace sg2d
