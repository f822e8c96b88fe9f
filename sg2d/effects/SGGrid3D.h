#pragma once

#include "sg2d/effects/SGGrid.h"
#include "sg2d/platform/SGGL.h"

namespace sg2d
{
// The mesh of a grid: (x + 1) x (y + 1) vertices, the one at grid position (i, j) at index i * (y + 1) + j, and
// two triangles per cell.
class SGGrid3D : public SGGridBase
{
public:
    SGGrid3D();
    ~SGGrid3D() override;

    // Autoreleased; null when the texture cannot be allocated.
    static SGGrid3D* create(const sgGridSize& gridSize, const SGRect& rect);
    // Over a texture of the caller's.
    static SGGrid3D* create(const sgGridSize& gridSize, SGTexture2D* pTexture, bool bFlipped, const SGRect& rect);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

    sgVertex3F vertex(const sgGridSize& pos) const;
    sgVertex3F undeformedVertex(const sgGridSize& pos) const;
    void setVertex(const sgGridSize& pos, const sgVertex3F& vertex);

    const GLfloat* getVertices() const { return m_pVertices; }
    const GLfloat* getTexCoordinates() const { return m_pTexCoordinates; }
    const GLushort* getIndices() const { return m_pIndices; }

protected:
    int vertexIndex(const sgGridSize& pos) const { return pos.x * (m_sGridSize.y + 1) + pos.y; }
    void freeArrays();

    GLfloat* m_pTexCoordinates;
    GLfloat* m_pVertices;
    GLfloat* m_pOriginalVertices;
    GLushort* m_pIndices;
};
} // namespace sg2d
