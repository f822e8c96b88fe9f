#include "sg2d/shaders/SGQuadBatch.h"

#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/textures/SGTexelSampling.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/vecmath/src/mat4.h"

#include <cstddef>
#include <utility>

namespace sg2d
{
namespace
{
// Sixteen-bit indices reach this many corners.
constexpr size_t kMaxVertices = 65536;

// The two triangles of a quad (top-left, bottom-left, top-right, bottom-right) in the order of a strip and of an
// atlas's indices, so that the rasteriser sets each triangle up as that draw would.
constexpr GLushort kCorners[2][6] = {{0, 1, 2, 2, 1, 3}, {0, 1, 2, 3, 2, 1}};

const GLfloat kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
} // namespace

bool SGQuadBatch::State::joins(const State& other) const
{
    return uServerState == other.uServerState && blend.src == other.blend.src && blend.dst == other.blend.dst &&
           uTexture == other.uTexture && bColoursOnly == other.bColoursOnly;
}

SGQuadBatch& SGQuadBatch::shared()
{
    static SGQuadBatch s_batch;
    return s_batch;
}

void SGQuadBatch::setEnabled(bool bEnabled)
{
    flush();
    m_bEnabled = bEnabled;
}

bool SGQuadBatch::takes(const SGGLProgram* pProgram) const
{
    if (!m_bEnabled || pProgram == nullptr)
        return false;
    const SGShaderCache* pCache = SGShaderCache::sharedShaderCache();
    return pProgram == pCache->texturedColourProgram() || pProgram == pCache->texturedProgram();
}

bool SGQuadBatch::takesColours(const SGGLProgram* pProgram) const
{
    return m_bEnabled && pProgram != nullptr &&
           pProgram == SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionColor);
}

void SGQuadBatch::queueColours(SGGLProgram* pProgram, unsigned int uServerState, const sgBlendFunc& blend,
                               const sgVertex2F* pCorners, const sgColor4F* pColours)
{
    vmMat4 mvp;
    SGGLProgram::currentModelViewProjection(&mvp);
    const float* m = mvp.mat;
    ColourVertex corners[4]{};
    for (int i = 0; i < 4; ++i)
    {
        ColourVertex& out = corners[i];
        for (int r = 0; r < 4; ++r)
            out.position[r] = m[r] * pCorners[i].x + m[4 + r] * pCorners[i].y + m[12 + r];
        out.colours = pColours[i];
    }
    if (coversNothing(corners[0].position, corners[1].position, corners[2].position, corners[3].position))
        return;
    State state;
    state.pProgram = pProgram;
    state.uServerState = uServerState;
    state.blend = blend;
    state.bColoursOnly = true;
    if (!state.joins(m_state) || m_colourVertices.size() + 4 > kMaxVertices)
        flush();
    if (m_colourVertices.empty())
        m_state = state;
    const auto uFirst = static_cast<GLushort>(m_colourVertices.size());
    for (GLushort uCorner : kCorners[kStripCorners])
        m_indices.push_back(static_cast<GLushort>(uFirst + uCorner));
    m_colourVertices.insert(m_colourVertices.end(), corners, corners + 4);
}

void SGQuadBatch::queue(SGGLProgram* pProgram, unsigned int uServerState, const sgBlendFunc& blend,
                        SGTexture2D* pTexture, const sgV3F_C4B_T2F_Quad* pQuads, unsigned int n, ECorners eCorners)
{
    if (n == 0)
        return;
    SGTexelSampling sampling;
    State state;
    state.pProgram = pProgram;
    state.uServerState = uServerState;
    state.blend = blend;
    state.uTexture = pTexture != nullptr ? pTexture->getName() : 0;
    state.bNearest = sampling.beginWith(pTexture) && sampling.meetsOneToOne(pQuads, n);
    vmMat4 mvp;
    SGGLProgram::currentModelViewProjection(&mvp);
    const float* m = mvp.mat;
    for (unsigned int i = 0; i < n; ++i)
    {
        const sgV3F_C4B_T2F_Quad& quad = pQuads[i];
        Vertex corners[4]{};
        int nCorner = 0;
        for (const sgV3F_C4B_T2F* pCorner : {&quad.tl, &quad.bl, &quad.tr, &quad.br})
        {
            const sgVertex3F& v = pCorner->vertices;
            Vertex& out = corners[nCorner++];
            for (int r = 0; r < 4; ++r)
                out.position[r] = m[r] * v.x + m[4 + r] * v.y + m[8 + r] * v.z + m[12 + r];
            out.colors = pCorner->colors;
            out.texCoords = pCorner->texCoords;
        }
        if (coversNothing(corners[0].position, corners[1].position, corners[2].position, corners[3].position))
            continue;
        if (!state.joins(m_state) || m_vertices.size() + 4 > kMaxVertices)
            flush();
        if (m_vertices.empty())
        {
            m_state = state;
        }
        else
        {
            if (m_state.pProgram != pProgram)
                m_state.pProgram = SGShaderCache::sharedShaderCache()->texturedColourProgram();
            // Linear filtering draws a quad met one to one as nearest filtering does: the run keeps the cheaper
            // filter only while every quad in it allows it.
            m_state.bNearest = m_state.bNearest && state.bNearest;
        }
        const auto uFirst = static_cast<GLushort>(m_vertices.size());
        for (GLushort uCorner : kCorners[eCorners])
            m_indices.push_back(static_cast<GLushort>(uFirst + uCorner));
        m_vertices.insert(m_vertices.end(), corners, corners + 4);
    }
}

// A quad whose four corners all lie beyond one and the same side of the clip volume (-w <= x, y <= w, with w above
// 0) gives no fragment wherever it is drawn: it is left out, and breaks no run.
bool SGQuadBatch::outsideClipVolume(const GLfloat* a, const GLfloat* b, const GLfloat* c, const GLfloat* d)
{
    const GLfloat* corners[4] = {a, b, c, d};
    for (const GLfloat* p : corners)
        if (!(p[3] > 0.0f))
            return false;
    for (int nAxis = 0; nAxis < 2; ++nAxis)
    {
        bool bAllAbove = true;
        bool bAllBelow = true;
        for (const GLfloat* p : corners)
        {
            bAllAbove = bAllAbove && p[nAxis] > p[3];
            bAllBelow = bAllBelow && p[nAxis] < -p[3];
        }
        if (bAllAbove || bAllBelow)
            return true;
    }
    return false;
}

// A pixel is covered only when its centre, half a pixel in from its edges, lies inside a triangle: a quad whose corners
// all lie beyond one side of the box, or within a quarter of a pixel inside it, covers none of the box's pixels,
// however the rasteriser rounds its corners. Corners with w at or below 0 are not judged.
bool SGQuadBatch::outsideScissor(const GLfloat* a, const GLfloat* b, const GLfloat* c, const GLfloat* d)
{
    if (!m_window.bKnown)
    {
        GLint viewport[4] = {0, 0, 0, 0};
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        m_window.bScissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        if (m_window.bScissor)
            glGetIntegerv(GL_SCISSOR_BOX, box);
        for (int i = 0; i < 4; ++i)
        {
            m_window.viewport[i] = static_cast<GLfloat>(viewport[i]);
            m_window.scissor[i] = static_cast<GLfloat>(box[i]);
        }
        m_window.bKnown = true;
    }
    if (!m_window.bScissor)
        return false;
    const GLfloat* corners[4] = {a, b, c, d};
    for (const GLfloat* p : corners)
        if (!(p[3] > 0.0f))
            return false;
    constexpr GLfloat kMargin = 0.25f;
    for (int nAxis = 0; nAxis < 2; ++nAxis)
    {
        const GLfloat fHalf = m_window.viewport[2 + nAxis] * 0.5f;
        const GLfloat fOrigin = m_window.viewport[nAxis] + fHalf;
        const GLfloat fLow = m_window.scissor[nAxis] + kMargin;
        const GLfloat fHigh = m_window.scissor[nAxis] + m_window.scissor[2 + nAxis] - kMargin;
        bool bAllBelow = true;
        bool bAllAbove = true;
        for (const GLfloat* p : corners)
        {
            const GLfloat fWindow = p[nAxis] / p[3] * fHalf + fOrigin;
            bAllBelow = bAllBelow && fWindow <= fLow;
            bAllAbove = bAllAbove && fWindow >= fHigh;
        }
        if (bAllBelow || bAllAbove)
            return true;
    }
    return false;
}

void SGQuadBatch::drawQueued()
{
    // Taken out first: the state calls below would otherwise draw the run again.
    std::vector<Vertex> vertices;
    vertices.swap(m_vertices);
    std::vector<ColourVertex> colourVertices;
    colourVertices.swap(m_colourVertices);
    std::vector<GLushort> indices;
    indices.swap(m_indices);
    sgGLEnable(m_state.uServerState);
    m_state.pProgram->use();
    m_state.pProgram->setUniformLocationWithMatrix4fv(m_state.pProgram->getUniformMVPMatrix(), kIdentity, 1);
    sgGLBlendFunc(m_state.blend.src, m_state.blend.dst);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    SGTexelSampling sampling;
    if (m_state.bColoursOnly)
    {
        sgGLEnableVertexAttribs(kSGVertexAttribFlag_Position | kSGVertexAttribFlag_Color);
        const GLsizei nStride = sizeof(ColourVertex);
        const char* pBase = reinterpret_cast<const char*>(colourVertices.data());
        glVertexAttribPointer(kSGVertexAttrib_Position, 4, GL_FLOAT, GL_FALSE, nStride,
                              pBase + offsetof(ColourVertex, position));
        glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, nStride,
                              pBase + offsetof(ColourVertex, colours));
    }
    else
    {
        sgGLBindTexture2D(m_state.uTexture);
        sgGLEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
        if (m_state.bNearest)
            sampling.useNearest();
        const GLsizei nStride = sizeof(Vertex);
        const char* pBase = reinterpret_cast<const char*>(vertices.data());
        glVertexAttribPointer(kSGVertexAttrib_Position, 4, GL_FLOAT, GL_FALSE, nStride,
                              pBase + offsetof(Vertex, position));
        glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, nStride,
                              pBase + offsetof(Vertex, texCoords));
        glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, nStride,
                              pBase + offsetof(Vertex, colors));
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    if (!m_state.bColoursOnly && m_state.bNearest)
        sampling.restoreLinear();
    SG_INCREMENT_GL_DRAWS(1);
    // The storage is kept for the next run.
    vertices.clear();
    colourVertices.clear();
    indices.clear();
    if (m_vertices.empty() && m_colourVertices.empty())
    {
        m_vertices.swap(vertices);
        m_colourVertices.swap(colourVertices);
        m_indices.swap(indices);
    }
}
} // namespace sg2d
