/*
 * Decides whether quads land texel for pixel, so that a draw can switch from linear to nearest
 * filtering. beginWith must succeed first: it stores the matrix, viewport and texture size that
 * meetsOneToOne then uses to place the corners in the window. The filter calls act on whatever
 * texture is bound to GL_TEXTURE_2D, so the same texture must stay bound from beginWith until
 * restoreLinear.
 */
#include "sg2d/textures/SGTexelSampling.h"

#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/vecmath/src/mat4.h"

#include <cmath>

namespace sg2d
{
namespace
{
// Far below what a colour channel can show: a sample this close to a texel's centre reads that texel alone.
constexpr float kTolerance = 1.0f / 1024.0f;

// Places this far out are not drawn one to one: the filters stay as they are.
constexpr float kFarthest = 1e6f;

bool IsWhole(float f)
{
    // Written as a negated "less than" so that NaN is turned away too; the limit also keeps the
    // cast to int below in range.
    if (!(std::fabs(f) < kFarthest))
        return false;
    // Adds half away from zero, then truncates: 2.9996 becomes 3, off by 0.0004 and so whole; -2.3
    // becomes -2, off by 0.3 and so not.
    const float fNearest = static_cast<float>(static_cast<int>(f < 0 ? f - 0.5f : f + 0.5f));
    return std::fabs(f - fNearest) < kTolerance;
}

bool IsNear(float a, float b)
{
    return std::fabs(a - b) < kTolerance;
}

bool SamePlace(const sgVertex3F& a, const sgVertex3F& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

void SetFilters(GLint nFilter)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nFilter);
}
} // namespace

bool SGTexelSampling::beginWith(SGTexture2D* pTexture)
{
    if (pTexture == nullptr || !pTexture->filtersLinearly())
        return false;
    vmMat4 m;
    SGGLProgram::currentModelViewProjection(&m);
    // Entries 1 and 4 mix x and y, and 3 and 7 make w depend on them. With all four zero, window x
    // follows from x and z alone, and window y from y and z.
    if (m.mat[1] != 0 || m.mat[4] != 0 || m.mat[3] != 0 || m.mat[7] != 0)
        return false;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Clip space runs from -1 to 1 across the viewport, so half its size is the scale and its
    // centre the origin: in an 800 wide viewport at 0, 0.5 lands at 0.5 * 400 + 400 = 600.
    const float fHalfWidth = static_cast<float>(viewport[2]) / 2;
    const float fHalfHeight = static_cast<float>(viewport[3]) / 2;
    m_scale = {m.mat[0] * fHalfWidth, m.mat[5] * fHalfHeight};
    m_offset = {m.mat[12] * fHalfWidth, m.mat[13] * fHalfHeight};
    m_offsetPerZ = {m.mat[8] * fHalfWidth, m.mat[9] * fHalfHeight};
    m_origin = {fHalfWidth + static_cast<float>(viewport[0]), fHalfHeight + static_cast<float>(viewport[1])};
    m_w = {m.mat[15], m.mat[11]};
    m_texels = {static_cast<float>(pTexture->getPixelsWide()), static_cast<float>(pTexture->getPixelsHigh())};
    return true;
}

sgVertex2F SGTexelSampling::toWindow(const sgVertex3F& v) const
{
    const float w = m_w.x + m_w.y * v.z;
    return sgVertex2F{(m_scale.x * v.x + m_offset.x + m_offsetPerZ.x * v.z) / w + m_origin.x,
                      (m_scale.y * v.y + m_offset.y + m_offsetPerZ.y * v.z) / w + m_origin.y};
}

bool SGTexelSampling::meetsOneToOne(const sgV3F_C4B_T2F_Quad* pQuads, unsigned int n) const
{
    // One filter serves the whole draw, so a single quad that does not fit decides against it. No
    // quads at all give true.
    for (unsigned int i = 0; i < n; ++i)
    {
        if (!meetsOneToOne(pQuads[i]))
            return false;
    }
    return true;
}

bool SGTexelSampling::meetsOneToOne(const sgV3F_C4B_T2F_Quad& q) const
{
    const sgVertex3F& bl = q.bl.vertices;
    const sgVertex3F& tr = q.tr.vertices;
    // A quad collapsed to one point covers no pixels, so it must not keep the others from the
    // cheaper filter.
    if (SamePlace(bl, tr) && SamePlace(bl, q.br.vertices) && SamePlace(bl, q.tl.vertices))
        return true;
    // With straight sides and one z for all corners, the bottom left and top right corners
    // describe the whole quad.
    const bool bUpright = q.br.vertices.y == bl.y && q.tl.vertices.x == bl.x && q.br.vertices.x == tr.x &&
                          q.tl.vertices.y == tr.y && bl.z == tr.z && q.br.vertices.z == bl.z && q.tl.vertices.z == bl.z;
    const bool bUprightTexels = q.tl.texCoords.u == q.bl.texCoords.u && q.tr.texCoords.u == q.br.texCoords.u &&
                                q.br.texCoords.v == q.bl.texCoords.v && q.tr.texCoords.v == q.tl.texCoords.v;
    if (!bUpright || !bUprightTexels)
        return false;
    const sgVertex2F windowBL = toWindow(bl);
    const sgVertex2F windowTR = toWindow(tr);
    // Texture coordinates are fractions of the texture: 0.25 of a 256 texel width is texel 64.
    const float u0 = q.bl.texCoords.u * m_texels.x;
    const float u1 = q.tr.texCoords.u * m_texels.x;
    const float v0 = q.bl.texCoords.v * m_texels.y;
    const float v1 = q.tr.texCoords.v * m_texels.y;
    // Only one window corner is tested for being whole; the other follows from the equal lengths.
    // Absolute lengths let mirrored quads pass. 32 texels over 32 pixels from x = 10 fit, over 64
    // pixels they do not.
    return IsWhole(windowBL.x) && IsWhole(windowBL.y) && IsWhole(u0) && IsWhole(u1) && IsWhole(v0) && IsWhole(v1) &&
           IsNear(std::fabs(windowTR.x - windowBL.x), std::fabs(u1 - u0)) &&
           IsNear(std::fabs(windowTR.y - windowBL.y), std::fabs(v1 - v0));
}

void SGTexelSampling::useNearest()
{
    SetFilters(GL_NEAREST);
}

void SGTexelSampling::restoreLinear()
{
    SetFilters(GL_LINEAR);
}
} // namespace sg2d
