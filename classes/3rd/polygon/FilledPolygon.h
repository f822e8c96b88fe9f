#pragma once

#include "classes/3rd/polygon/Triangulator.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/platform/SGGL.h"

#include <memory>
#include <vector>

namespace sg2d
{
class SGSprite;
class SGTexture2D;
} // namespace sg2d

// A simple polygon filled with the same points of a texture, drawn as triangles in one call.
class FilledPolygon : public sg2d::SGNode
{
public:
    FilledPolygon();
    ~FilledPolygon() override;

    // Takes the source sprite's texture, texture rectangle and flip; autoreleased.
    static FilledPolygon* create(const std::vector<sg2d::SGPoint>& outline, sg2d::SGSprite* pSource);

    bool initWithPoints(const std::vector<sg2d::SGPoint>& outline, sg2d::SGTexture2D* pTexture,
                        const sg2d::SGRect& textureRect, std::unique_ptr<Triangulator> pTriangulator);
    void setTexture(sg2d::SGTexture2D* pTexture);
    // Uses the triangles found also when the outline cannot be cut whole.
    void setPoints(const std::vector<sg2d::SGPoint>& outline);

    int getVertexCount() const { return static_cast<int>(m_vertices.size()); }
    const std::vector<sg2d::SGPoint>& getVertices() const { return m_vertices; }
    const std::vector<sg2d::SGPoint>& getTexCoords() const { return m_texCoords; }
    sg2d::SGTexture2D* getTexture() const { return m_pTexture; }

    void draw() override;
    // The polygon's points are free of the node's size.
    bool getDrawnRect(sg2d::SGRect&) override { return false; }
    void cleanup() override;

private:
    void UpdateTexCoords();
    void UpdateBuffers();

    sg2d::SGTexture2D* m_pTexture = nullptr;
    sg2d::SGRect m_textureRect;
    GLenum m_blendSrc = GL_ONE;
    GLenum m_blendDst = GL_ONE_MINUS_SRC_ALPHA;
    bool m_bFlipY = false;
    std::vector<sg2d::SGPoint> m_vertices;
    std::vector<sg2d::SGPoint> m_texCoords;
    bool m_bDirty = false;
    std::vector<GLfloat> m_vertexBuffer;
    std::vector<GLfloat> m_texCoordBuffer;
    std::unique_ptr<Triangulator> m_pTriangulator;
};
