/*
 * Cuts an outline into triangles and draws them with part of a texture. create goes through
 * initWithPoints to setTexture and setPoints, which both end in UpdateTexCoords; that derives one
 * texture coordinate for each vertex and sets the dirty flag. draw has UpdateBuffers flatten
 * vertices and coordinates into float arrays when the flag is set, then sends them from client
 * memory.
 */
#include "classes/3rd/polygon/FilledPolygon.h"

#include "sg2d/SGDirector.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/textures/SGTexture2D.h"

using namespace sg2d;

FilledPolygon::FilledPolygon() = default;

FilledPolygon::~FilledPolygon()
{
    SG_SAFE_RELEASE(m_pTexture);
}

FilledPolygon* FilledPolygon::create(const std::vector<SGPoint>& outline, SGSprite* pSource)
{
    FilledPolygon* pPolygon = new FilledPolygon();
    // Set before initWithPoints, since the texture coordinates computed there depend on the flip.
    pPolygon->m_bFlipY = pSource->isFlipY();
    pPolygon->initWithPoints(outline, pSource->getTexture(), pSource->getTextureRect(),
                             std::make_unique<Triangulator>());
    pPolygon->autorelease();
    return pPolygon;
}

bool FilledPolygon::initWithPoints(const std::vector<SGPoint>& outline, SGTexture2D* pTexture,
                                   const SGRect& textureRect, std::unique_ptr<Triangulator> pTriangulator)
{
    // The triangulator and the rectangle must be in place before setPoints, which cuts with the
    // one and maps with the other.
    m_pTriangulator = std::move(pTriangulator);
    m_textureRect = textureRect;
    setShaderProgram(SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTexture));
    setTexture(pTexture);
    setPoints(outline);
    return true;
}

void FilledPolygon::setTexture(SGTexture2D* pTexture)
{
    markDrawingChanged();
    SGAssert(pTexture);
    // A null texture leaves the former one and its coordinates in place.
    if (!pTexture)
        return;
    sgAssignRetained(m_pTexture, pTexture);
    setContentSize(m_pTexture->getContentSize());
    sgTexParams params = {GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    m_pTexture->setTexParameters(params);
    // Premultiplied colours already carry their alpha and are added at full weight; others are
    // weighted here. White at half alpha adds 0.5 either way: 0.5 x 1 or 1 x 0.5.
    m_blendSrc = m_pTexture->hasPremultipliedAlpha() ? GL_ONE : GL_SRC_ALPHA;
    m_blendDst = GL_ONE_MINUS_SRC_ALPHA;
    UpdateTexCoords();
}

void FilledPolygon::setPoints(const std::vector<SGPoint>& outline)
{
    markDrawingChanged();
    // The copy lets a caller pass getVertices() itself, whose list is emptied on the next line.
    // That clearing is needed because the triangulator appends.
    const std::vector<SGPoint> copy = outline;
    m_vertices.clear();
    if (m_pTriangulator)
        (void)m_pTriangulator->TriangulatePolygon(copy, m_vertices);
    UpdateTexCoords();
}

void FilledPolygon::UpdateTexCoords()
{
    m_texCoords.clear();
    m_bDirty = true;
    // With no size to divide by, the coordinates stay empty, and UpdateBuffers then yields no
    // vertices.
    if (!m_pTexture || m_pTexture->getPixelsWide() == 0 || m_pTexture->getPixelsHigh() == 0)
        return;
    const float fScale = SGDirector::sharedDirector()->getContentScaleFactor();
    const float fWide = static_cast<float>(m_pTexture->getPixelsWide());
    const float fHigh = static_cast<float>(m_pTexture->getPixelsHigh());
    m_texCoords.reserve(m_vertices.size());
    for (const SGPoint& v : m_vertices)
    {
        // Points are scaled to pixels, then divided by the texture's size: with origin 10, v.x =
        // 20, scale 2 and 128 pixels, u = 30 x 2 / 128 = 0.46875.
        const float u = (m_textureRect.origin.x + v.x) * fScale / fWide;
        // Flipped, the rectangle is mirrored within itself, as its sprite shows it: mirrored across the whole
        // texture, a rectangle shorter than the texture would take its rows from elsewhere.
        const float y = m_bFlipY ? v.y : m_textureRect.size.height - v.y;
        const float t = (m_textureRect.origin.y + y) * fScale / fHigh;
        m_texCoords.push_back(SGPoint(u, t));
    }
}

void FilledPolygon::UpdateBuffers()
{
    m_vertexBuffer.clear();
    m_texCoordBuffer.clear();
    // Stops at the shorter list, so both buffers hold the same number of vertices.
    for (size_t i = 0; i < m_vertices.size() && i < m_texCoords.size(); ++i)
    {
        m_vertexBuffer.insert(m_vertexBuffer.end(), {m_vertices[i].x, m_vertices[i].y});
        m_texCoordBuffer.insert(m_texCoordBuffer.end(), {m_texCoords[i].x, m_texCoords[i].y});
    }
    m_bDirty = false;
}

void FilledPolygon::draw()
{
    if (getVertexCount() < 2 || !m_pTexture)
        return;
    sgGLEnable(getGLServerState());
    SGAssert(getShaderProgram());
    getShaderProgram()->use();
    getShaderProgram()->setUniformForModelViewProjectionMatrix();
    sgGLBindTexture2D(m_pTexture->getName());
    sgGLBlendFunc(m_blendSrc, m_blendDst);
    sgGLEnableVertexAttribs(kSGVertexAttribFlag_Position | kSGVertexAttribFlag_TexCoords);
    if (m_bDirty)
        UpdateBuffers();
    // With no buffer bound, the pointers below are read as memory addresses and not as offsets.
    // Both vectors must stay unchanged until glDrawArrays has run.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_vertexBuffer.data());
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, m_texCoordBuffer.data());
    // Two floats make a vertex: 12 floats are 6 vertices, or two triangles.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertexBuffer.size() / 2));
    SG_INCREMENT_GL_DRAWS(1);
}

void FilledPolygon::cleanup()
{
    SG_SAFE_RELEASE(m_pTexture);
    // The null keeps the destructor from releasing the texture again and makes draw return early.
    // Without the triangulator, a later setPoints finds no triangles.
    m_pTexture = nullptr;
    m_pTriangulator.reset();
    m_vertices.clear();
    m_texCoords.clear();
    m_vertexBuffer.clear();
    m_texCoordBuffer.clear();
    SGNode::cleanup();
}
