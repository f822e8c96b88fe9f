/*
 * Builds and draws a grid's mesh from four heap arrays: texture coordinates, current vertices,
 * undeformed vertices and triangle indices. calculateVertexPoints fills them all, setVertex then
 * deforms only the current vertices, and reuse copies the undeformed ones back over them. blit
 * draws whatever the current vertices hold, with the texture the caller has bound.
 */
#include "sg2d/effects/SGGrid3D.h"

#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/textures/SGTexture2D.h"

#include <cstdlib>
#include <cstring>

namespace sg2d
{
SGGrid3D::SGGrid3D()
    : m_pTexCoordinates(nullptr), m_pVertices(nullptr), m_pOriginalVertices(nullptr), m_pIndices(nullptr)
{
}

SGGrid3D::~SGGrid3D()
{
    freeArrays();
}

SGGrid3D* SGGrid3D::create(const sgGridSize& gridSize, const SGRect& rect)
{
    SGGrid3D* pGrid = new SGGrid3D();
    if (!pGrid->initWithSize(gridSize, rect))
    {
        // Not yet autoreleased, so the failed grid is deleted directly.
        delete pGrid;
        return nullptr;
    }
    pGrid->autorelease();
    return pGrid;
}

SGGrid3D* SGGrid3D::create(const sgGridSize& gridSize, SGTexture2D* pTexture, bool bFlipped, const SGRect& rect)
{
    SGGrid3D* pGrid = new SGGrid3D();
    pGrid->initWithSize(gridSize, pTexture, bFlipped, rect);
    pGrid->autorelease();
    return pGrid;
}

void SGGrid3D::freeArrays()
{
    std::free(m_pTexCoordinates);
    std::free(m_pVertices);
    std::free(m_pOriginalVertices);
    std::free(m_pIndices);
    // Cleared so that a second call, from a recalculation or the destructor, frees nothing twice.
    m_pTexCoordinates = m_pVertices = m_pOriginalVertices = nullptr;
    m_pIndices = nullptr;
}

void SGGrid3D::blit()
{
    const int n = m_sGridSize.x * m_sGridSize.y;
    sgGLEnableVertexAttribs(kSGVertexAttribFlag_Position | kSGVertexAttribFlag_TexCoords);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformForModelViewProjectionMatrix();
    // With no buffer bound, GL reads the pointers below as client memory addresses; with one bound
    // it would take them as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kSGVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, 0, m_pVertices);
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, m_pTexCoordinates);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Six indices per cell: a 12 x 8 grid draws 576.
    glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, m_pIndices);
    SG_INCREMENT_GL_DRAWS(1);
}

void SGGrid3D::reuse()
{
    // Each granted reuse restores the flat mesh once; at zero the current deformation stays.
    if (m_nReuseGrid <= 0)
        return;
    const size_t numVertices = static_cast<size_t>(m_sGridSize.x + 1) * (m_sGridSize.y + 1);
    std::memcpy(m_pVertices, m_pOriginalVertices, numVertices * sizeof(sgVertex3F));
    --m_nReuseGrid;
}

void SGGrid3D::calculateVertexPoints()
{
    // Texture coordinates divide by the full texture size, padding included: with a zero origin, x
    // = 480 at scale 2 in a 1024-wide texture gives 960 / 1024 = 0.9375.
    const float width = static_cast<float>(m_pTexture->getPixelsWide());
    const float height = static_cast<float>(m_pTexture->getPixelsHigh());
    const float imageH = m_pTexture->getContentSizeInPixels().height;
    const float scale = SGDirector::sharedDirector()->getContentScaleFactor();
    const int gx = m_sGridSize.x;
    const int gy = m_sGridSize.y;
    const size_t numVertices = static_cast<size_t>(gx + 1) * (gy + 1);

    freeArrays();
    m_pVertices = static_cast<GLfloat*>(std::calloc(numVertices, sizeof(sgVertex3F)));
    m_pOriginalVertices = static_cast<GLfloat*>(std::calloc(numVertices, sizeof(sgVertex3F)));
    m_pTexCoordinates = static_cast<GLfloat*>(std::calloc(numVertices, sizeof(sgTex2F)));
    // The extra element keeps the request above zero bytes for a grid without cells.
    m_pIndices = static_cast<GLushort*>(std::calloc(static_cast<size_t>(gx) * gy * 6 + 1, sizeof(GLushort)));

    for (int x = 0; x < gx; ++x)
        for (int y = 0; y < gy; ++y)
        {
            const float x1 = x * m_obStep.x + m_gridRect.origin.x;
            const float x2 = x1 + m_obStep.x;
            const float y1 = y * m_obStep.y + m_gridRect.origin.y;
            const float y2 = y1 + m_obStep.y;
            // Corners run a, b, c, d around the cell. With gy = 8, cell (1, 2) has a = 11, b = 20,
            // c = 21 and d = 12, giving triangles 11, 20, 12 and 20, 21, 12. The 16-bit indices
            // limit a mesh to 65,536 vertices.
            const GLushort a = static_cast<GLushort>(x * (gy + 1) + y);
            const GLushort b = static_cast<GLushort>((x + 1) * (gy + 1) + y);
            const GLushort c = static_cast<GLushort>((x + 1) * (gy + 1) + y + 1);
            const GLushort d = static_cast<GLushort>(x * (gy + 1) + y + 1);
            const GLushort cell[6] = {a, b, d, b, c, d};
            // Cells are stored row by row although vertices go column by column: with gx = 12,
            // cell (1, 2) is number 25 and its indices start at 150.
            std::memcpy(&m_pIndices[(y * gx + x) * 6], cell, sizeof(cell));

            const GLushort corners[4] = {a, b, c, d};
            const float px[4] = {x1, x2, x2, x1};
            const float py[4] = {y1, y1, y2, y2};
            // Corners shared by neighbouring cells are written again by each of them.
            for (int k = 0; k < 4; ++k)
            {
                GLfloat* v = &m_pVertices[corners[k] * 3];
                v[0] = px[k];
                v[1] = py[k];
                v[2] = 0;
                GLfloat* t = &m_pTexCoordinates[corners[k] * 2];
                t[0] = (m_gridRect.origin.x + scale * px[k]) / width;
                t[1] = m_bIsTextureFlipped ? (m_gridRect.origin.y + scale * (imageH - py[k])) / height
                                           : (m_gridRect.origin.y + scale * py[k]) / height;
            }
        }
    // Taken once the mesh is complete; reuse and undeformedVertex read this copy.
    std::memcpy(m_pOriginalVertices, m_pVertices, numVertices * sizeof(sgVertex3F));
}

sgVertex3F SGGrid3D::vertex(const sgGridSize& pos) const
{
    // Three floats per vertex: with a grid height of 8, position (2, 3) is vertex 21, at float 63.
    // Positions run from 0 up to and including the grid size.
    const GLfloat* v = &m_pVertices[vertexIndex(pos) * 3];
    return sgVertex3F{v[0], v[1], v[2]};
}

sgVertex3F SGGrid3D::undeformedVertex(const sgGridSize& pos) const
{
    const GLfloat* v = &m_pOriginalVertices[vertexIndex(pos) * 3];
    return sgVertex3F{v[0], v[1], v[2]};
}

// Leaves the undeformed copy alone, so effects can keep computing from the flat mesh.
void SGGrid3D::setVertex(const sgGridSize& pos, const sgVertex3F& vertex)
{
    GLfloat* v = &m_pVertices[vertexIndex(pos) * 3];
    v[0] = vertex.x;
    v[1] = vertex.y;
    v[2] = vertex.z;
}
} // namespace sg2d
