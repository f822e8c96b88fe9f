#pragma once

#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/base_nodes/SGStageChanges.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sg2d/SGViewTestSupport.h"

namespace part_frames_test
{
// The director's frames drawn as a window whose drawable keeps its pixels draws them: with tracking on, a frame
// that changed only part of the screen draws just that part over what the last frame left. After each frame drawn
// the same stage is drawn whole into the same drawable, without advancing anything; both must show the same
// pixels, or a part frame left stale pixels (a change noted on the wrong node, or a node drawing outside its box or
// the frame's clip). The drawable is a framebuffer of the view's size, bound while the check lives.
class CPartFrames
{
public:
    explicit CPartFrames(sg2d_test::NoSurfaceView& view)
        : m_view(view), m_nWidth(static_cast<int>(view.getFrameSize().width)),
          m_nHeight(static_cast<int>(view.getFrameSize().height))
    {
        glGenTextures(1, &m_uTexture);
        glBindTexture(GL_TEXTURE_2D, m_uTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_nWidth, m_nHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &m_uFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_uFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_uTexture, 0);
        EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
        m_view.bKeepsPixels = true;
        sg2d::SGStageChanges::setTracking(true);
    }
    ~CPartFrames()
    {
        sg2d::SGStageChanges::setTracking(false);
        m_view.bKeepsPixels = false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_uFramebuffer);
        glDeleteTextures(1, &m_uTexture);
    }
    CPartFrames(const CPartFrames&) = delete;
    CPartFrames& operator=(const CPartFrames&) = delete;

    // Draws the frame as the window loop does, the stage already advanced by the caller (the director's own step
    // is held), and compares a frame drawn (in part or whole) with the same stage drawn whole.
    void Draw()
    {
        sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
        const unsigned int uDrawn = pDirector->getDrawnFrames();
        const unsigned int uParts = m_view.uPartFrames;
        pDirector->pause();
        pDirector->mainLoop();
        pDirector->resume();
        ++m_uFrame;
        if (pDirector->getDrawnFrames() == uDrawn)
            return;
        const bool bPart = m_view.uPartFrames != uParts;
        ++(bPart ? uPart : uWhole);
        const std::vector<uint8_t> drawn = Read();
        DrawWhole(pDirector);
        Compare(drawn, Read(), bPart);
    }

    // Every frame drawn showed what the stage drawn whole shows; otherwise the first that did not, described.
    ::testing::AssertionResult SamePixels() const
    {
        if (m_uMismatches == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << m_uMismatches << " of " << uPart + uWhole << " frames drawn differ from the stage drawn whole; the "
               << "first: " << m_strFirstMismatch;
    }

    unsigned int uPart = 0;
    unsigned int uWhole = 0;

private:
    std::vector<uint8_t> Read() const
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(m_nWidth) * m_nHeight * 4);
        glReadPixels(0, 0, m_nWidth, m_nHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The stage as it stands, drawn whole over the frame; it also leaves the drawable right for the next one.
    static void DrawWhole(sg2d::SGDirector* pDirector)
    {
        sg2d::SGStageChanges::setDrawing(true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        sg2d::vmGLPushMatrix();
        if (sg2d::SGScene* pScene = pDirector->getRunningScene())
            pScene->visit();
        if (sg2d::SGNode* pNotification = pDirector->getNotificationNode())
            pNotification->visit();
        sg2d::sgFlushQueuedQuads();
        sg2d::vmGLPopMatrix();
        sg2d::SGStageChanges::setDrawing(false);
    }

    void Compare(const std::vector<uint8_t>& part, const std::vector<uint8_t>& whole, bool bPart)
    {
        int nLeft = m_nWidth, nBottom = m_nHeight, nRight = -1, nTop = -1;
        size_t uFirst = part.size();
        for (size_t i = 0; i < part.size(); i += 4)
        {
            if (std::equal(&part[i], &part[i] + 4, &whole[i]))
                continue;
            uFirst = std::min(uFirst, i);
            const int x = static_cast<int>(i / 4) % m_nWidth;
            const int y = static_cast<int>(i / 4) / m_nWidth;
            nLeft = std::min(nLeft, x);
            nRight = std::max(nRight, x);
            nBottom = std::min(nBottom, y);
            nTop = std::max(nTop, y);
        }
        if (uFirst == part.size() || m_uMismatches++ != 0)
            return;
        const sg2d::sgPixelBox& box = m_view.lastPart;
        std::ostringstream out;
        out << "frame " << m_uFrame << (bPart ? " (in part)" : " (whole)") << ", pixel (" << (uFirst / 4) % m_nWidth
            << ", " << (uFirst / 4) / m_nWidth << ") is " << Rgba(part, uFirst) << " in the frame and "
            << Rgba(whole, uFirst) << " drawn whole; the pixels that differ lie in x " << nLeft << "-" << nRight
            << ", y " << nBottom << "-" << nTop << "; the last part drawn: x " << box.x << ", y " << box.y << ", "
            << box.nWidth << " x " << box.nHeight << " pixels";
        m_strFirstMismatch = out.str();
    }
    static std::string Rgba(const std::vector<uint8_t>& pixels, size_t i)
    {
        std::ostringstream out;
        out << "(" << int(pixels[i]) << ", " << int(pixels[i + 1]) << ", " << int(pixels[i + 2]) << ", "
            << int(pixels[i + 3]) << ")";
        return out.str();
    }

    sg2d_test::NoSurfaceView& m_view;
    int m_nWidth;
    int m_nHeight;
    GLuint m_uTexture = 0;
    GLuint m_uFramebuffer = 0;
    unsigned int m_uFrame = 0;
    unsigned int m_uMismatches = 0;
    std::string m_strFirstMismatch;
};
} // namespace part_frames_test
