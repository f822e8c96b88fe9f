#pragma once

#include "sg2d/platform/SGGL.h"
#include "sg2d/sgTypes.h"

#include <vector>

namespace sg2d
{
class SGGLProgram;
class SGTexture2D;
struct vmMat4;

// Gathers consecutive textured quads that share blending, texture and filter into one draw call. Each quad is taken to
// clip space on the CPU with the matrices current when it is queued, and the run is drawn through an identity matrix,
// each triangle with its corners in the order its own draw gives them, so the pixels are those of one draw per quad
// or per atlas. Opaque white quads, which the program without vertex colours draws, join a run of tinted ones under
// the program with them: a white corner changes no texel. Whatever else touches GL (another draw, a state, uniform,
// scissor, viewport or target change, a texture's pixels or filters) draws the queued run first. A quad that lies
// wholly outside the target (beyond one side of the clip volume), or wholly outside the scissor box while the scissor
// test is on, is left out: it would colour no pixel, and it breaks no run. Main thread only.
class SGQuadBatch
{
public:
    static SGQuadBatch& shared();

    // Off: every quad is drawn at once, as it comes.
    void setEnabled(bool bEnabled);
    bool isEnabled() const { return m_bEnabled; }

    // True when quads of this program may be queued: batching is on and the program is one of the engine's plain
    // textured ones, whose vertex shader does no more than apply the matrix.
    bool takes(const SGGLProgram* pProgram) const;
    // How a draw of its own would split a quad: a sprite's strip, or an atlas's indexed triangles.
    enum ECorners
    {
        kStripCorners,
        kAtlasCorners
    };
    // Queues the quads (in the current model-view space, with the program, blending and texture), drawing the run
    // before first when its state differs or it is full.
    void queue(SGGLProgram* pProgram, unsigned int uServerState, const sgBlendFunc& blend, SGTexture2D* pTexture,
               const sgV3F_C4B_T2F_Quad* pQuads, unsigned int n, ECorners eCorners);
    // True when untextured quads of this program may be queued: batching is on and the program is the engine's plain
    // vertex-colour one.
    bool takesColours(const SGGLProgram* pProgram) const;
    // Queues an untextured quad of four corners (in the current model-view space, in the order a strip of its own
    // draws them) and their colours, drawing the run before first when its state differs or it is full.
    void queueColours(SGGLProgram* pProgram, unsigned int uServerState, const sgBlendFunc& blend,
                      const sgVertex2F* pCorners, const sgColor4F* pColours);
    // Draws the queued run, if any. The scissor box and viewport are read again before the next quad: the call that
    // flushes may be about to change them.
    void flush()
    {
        m_window.bKnown = false;
        if (!m_vertices.empty() || !m_colourVertices.empty())
            drawQueued();
    }

private:
    struct Vertex
    {
        GLfloat position[4];
        sgColor4B colors;
        sgTex2F texCoords;
    };
    struct ColourVertex
    {
        GLfloat position[4];
        sgColor4F colours;
    };
    struct State
    {
        SGGLProgram* pProgram = nullptr;
        unsigned int uServerState = 0;
        sgBlendFunc blend{};
        GLuint uTexture = 0;
        bool bNearest = false;
        // A run of untextured quads.
        bool bColoursOnly = false;
        // Equal but for the program, which may differ between the two plain textured ones, and the filter choice,
        // which the run takes from all its quads.
        bool joins(const State& other) const;
    };

    // The viewport and, while the scissor test is on, the scissor box, in window pixels.
    struct Window
    {
        bool bKnown = false;
        bool bScissor = false;
        GLfloat viewport[4] = {0, 0, 0, 0};
        GLfloat scissor[4] = {0, 0, 0, 0};
    };

    void drawQueued();
    // True when the quad of these clip-space corners covers no pixel of the target.
    static bool outsideClipVolume(const GLfloat* a, const GLfloat* b, const GLfloat* c, const GLfloat* d);
    // True when the scissor test is on and the quad covers no pixel of its box.
    bool outsideScissor(const GLfloat* a, const GLfloat* b, const GLfloat* c, const GLfloat* d);
    // Either of the two above.
    bool coversNothing(const GLfloat* a, const GLfloat* b, const GLfloat* c, const GLfloat* d)
    {
        return outsideClipVolume(a, b, c, d) || outsideScissor(a, b, c, d);
    }

    bool m_bEnabled = true;
    Window m_window;
    State m_state;
    std::vector<Vertex> m_vertices;
    std::vector<ColourVertex> m_colourVertices;
    std::vector<GLushort> m_indices;
};

// Draws the quads queued so far; every direct GL call that draws or changes what a draw reads calls it first.
inline void sgFlushQueuedQuads()
{
    SGQuadBatch::shared().flush();
}
} // namespace sg2d
