#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/vecmath/src/mat4.h"

namespace sg2d
{
// A node's optional look-at matrix (eye, center, up), applied by the node's transform during its visit.
class SGCamera : public SGObject
{
public:
    SGCamera();

    // Eye (0, 0, FLT_EPSILON), center (0, 0, 0), up (0, 1, 0), identity matrix, not dirty.
    void restore();
    // Rebuilds the matrix when dirty, then multiplies it onto the current matrix stack.
    void locate();

    void setEyeXYZ(float fEyeX, float fEyeY, float fEyeZ);
    void setCenterXYZ(float fCenterX, float fCenterY, float fCenterZ);
    void setUpXYZ(float fUpX, float fUpY, float fUpZ);
    void getEyeXYZ(float* pEyeX, float* pEyeY, float* pEyeZ) const;
    void getCenterXYZ(float* pCenterX, float* pCenterY, float* pCenterZ) const;
    void getUpXYZ(float* pUpX, float* pUpY, float* pUpZ) const;

    bool isDirty() const { return m_bDirty; }
    void setDirty(bool bValue) { m_bDirty = bValue; }
    const vmMat4& getLookupMatrix() const { return m_lookupMatrix; }

private:
    float m_fEyeX, m_fEyeY, m_fEyeZ;
    float m_fCenterX, m_fCenterY, m_fCenterZ;
    float m_fUpX, m_fUpY, m_fUpZ;
    bool m_bDirty;
    vmMat4 m_lookupMatrix;
};
} // namespace sg2d
