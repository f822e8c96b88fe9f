#pragma once

#include "sg2d/platform/SGGL.h"
#include "sg2d/sgTypes.h"

namespace sg2d
{
class SGTexture2D;

// Picks the cheaper filter for one draw of quads with the bound texture. Linear filtering of texels met one to one
// on whole pixels reads each texel alone, so nearest filtering draws the same pixels, for much less work on a
// software rasteriser. The texture's own filters are put back after the draw.
class SGTexelSampling
{
public:
    // True when the texture filters linearly and the current matrices and viewport draw without
    // rotation or skew.
    bool beginWith(SGTexture2D* pTexture);
    // True when each quad covers whole pixels with whole texels, one texel to a pixel (or draws nothing).
    bool meetsOneToOne(const sgV3F_C4B_T2F_Quad* pQuads, unsigned int n) const;
    void useNearest();
    void restoreLinear();

private:
    bool meetsOneToOne(const sgV3F_C4B_T2F_Quad& q) const;
    sgVertex2F toWindow(const sgVertex3F& v) const;

    // Window x = (scale x * x + offset x + offset x per z * z) / (w + w per z * z) + origin x; the same for y.
    sgVertex2F m_scale{};
    sgVertex2F m_offset{};
    sgVertex2F m_offsetPerZ{};
    sgVertex2F m_origin{};
    // The w of z = 0 and its change per unit of z.
    sgVertex2F m_w{};
    sgVertex2F m_texels{};
};
} // namespace sg2d
