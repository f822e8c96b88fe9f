#pragma once

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/misc_nodes/SGRenderTexture.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/shaders/SGQuadBatch.h"

#include <array>
#include <cstdint>
#include <vector>

#include "tests/sg2d/SGWindowGLTestSupport.h"

namespace gui_test
{
// The node drawn into an off-screen picture of w x h points (one pixel each), read back bottom row first.
class CPicture
{
public:
    CPicture(sg2d::SGNode* pNode, int nWidth, int nHeight) : m_nWidth(nWidth), m_pixels(size_t(nWidth) * nHeight * 4)
    {
        sg2d::SGRenderTexture* pTarget =
            sg2d::SGRenderTexture::create(nWidth, nHeight, sg2d::kSGTexture2DPixelFormat_RGBA8888);
        pTarget->begin();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        pNode->visit();
        // The sprites' queued quads are drawn before the pixels are read, as at the end of a frame.
        sg2d::sgFlushQueuedQuads();
        glReadPixels(0, 0, nWidth, nHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
        pTarget->end();
    }

    // (x, y) from the bottom-left corner, as R, G, B, A.
    std::array<int, 4> At(int x, int y) const
    {
        const size_t i = (size_t(y) * m_nWidth + x) * 4;
        return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
    }

private:
    int m_nWidth;
    std::vector<uint8_t> m_pixels;
};

using Rgba = std::array<int, 4>;
} // namespace gui_test
