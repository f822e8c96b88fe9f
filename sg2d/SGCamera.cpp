/*
 * Keeps an eye, a center and an up vector and turns them into a look-at matrix on demand. The
 * setters only store values, mark the stage as changed and raise the dirty flag; locate does the
 * matrix work when the camera is next applied, so several setters in a row cost one rebuild.
 */
#include "sg2d/SGCamera.h"

#include "sg2d/base_nodes/SGStageChanges.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <cfloat>

namespace sg2d
{
SGCamera::SGCamera()
{
    restore();
}

void SGCamera::restore()
{
    m_fEyeX = m_fEyeY = 0.0f;
    // The eye sits a tiny step off the center, since a look-at matrix needs a viewing direction of
    // non-zero length.
    m_fEyeZ = FLT_EPSILON;
    m_fCenterX = m_fCenterY = m_fCenterZ = 0.0f;
    m_fUpX = 0.0f;
    m_fUpY = 1.0f;
    m_fUpZ = 0.0f;
    vmMat4Identity(&m_lookupMatrix);
    // The identity matrix was written directly, so locate applies it as it is until a setter
    // raises the flag.
    m_bDirty = false;
}

void SGCamera::locate()
{
    if (m_bDirty)
    {
        vmVec3 eye = {m_fEyeX, m_fEyeY, m_fEyeZ};
        vmVec3 center = {m_fCenterX, m_fCenterY, m_fCenterZ};
        vmVec3 up = {m_fUpX, m_fUpY, m_fUpZ};
        vmMat4LookAt(&m_lookupMatrix, &eye, &center, &up);
        m_bDirty = false;
    }
    vmGLMultMatrix(&m_lookupMatrix);
}

void SGCamera::setEyeXYZ(float fEyeX, float fEyeY, float fEyeZ)
{
    // A camera does not know its node: anything may look different.
    SGStageChanges::markAll();
    m_fEyeX = fEyeX;
    m_fEyeY = fEyeY;
    m_fEyeZ = fEyeZ;
    m_bDirty = true;
}

void SGCamera::setCenterXYZ(float fCenterX, float fCenterY, float fCenterZ)
{
    // A camera does not know its node: anything may look different.
    SGStageChanges::markAll();
    m_fCenterX = fCenterX;
    m_fCenterY = fCenterY;
    m_fCenterZ = fCenterZ;
    m_bDirty = true;
}

void SGCamera::setUpXYZ(float fUpX, float fUpY, float fUpZ)
{
    // A camera does not know its node: anything may look different.
    SGStageChanges::markAll();
    m_fUpX = fUpX;
    m_fUpY = fUpY;
    m_fUpZ = fUpZ;
    m_bDirty = true;
}

void SGCamera::getEyeXYZ(float* pEyeX, float* pEyeY, float* pEyeZ) const
{
    *pEyeX = m_fEyeX;
    *pEyeY = m_fEyeY;
    *pEyeZ = m_fEyeZ;
}

void SGCamera::getCenterXYZ(float* pCenterX, float* pCenterY, float* pCenterZ) const
{
    *pCenterX = m_fCenterX;
    *pCenterY = m_fCenterY;
    *pCenterZ = m_fCenterZ;
}

void SGCamera::getUpXYZ(float* pUpX, float* pUpY, float* pUpZ) const
{
    *pUpX = m_fUpX;
    *pUpY = m_fUpY;
    *pUpZ = m_fUpZ;
}
} // namespace sg2d
