/*
 * Keeps one quad of four vertices per particle in client memory and draws the live ones with a
 * single indexed call. The simulation in the base class calls updateQuadWithParticle to write a
 * particle's corners and colour into m_pQuads, postStep copies the live quads to the vertex
 * buffer, and draw renders them. Indices and texture coordinates do not change per frame: they are
 * filled when the arrays are set up or the texture changes. The client arrays outlive each upload,
 * so the GL objects can be rebuilt from them at any time, as happens on the return to the
 * foreground.
 */
#include "sg2d/particle_nodes/SGParticleSystemQuad.h"

#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGGLVertexArrays.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/support/SGNotificationCenter.h"
#include "sg2d/support/SGPointExtension.h"
#include "sg2d/textures/SGTexture2D.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace sg2d
{
namespace
{
constexpr const char* kComeToForeground = "event_come_to_foreground";

// Clamps before the cast because converting an out-of-range float to an unsigned byte is
// undefined. The fraction is cut, not rounded: 0.5 gives 127.5 and so 127, while 1.2 gives 306 and
// so 255.
GLubyte colorByte(float value)
{
    return static_cast<GLubyte>(clampf(value * 255.0f, 0.0f, 255.0f));
}
} // namespace

SGParticleSystemQuad::SGParticleSystemQuad()
    : m_pQuads(nullptr), m_pIndices(nullptr), m_uVAOname(0), m_pBuffersVBO{0, 0}
{
}

SGParticleSystemQuad::~SGParticleSystemQuad()
{
    std::free(m_pQuads);
    std::free(m_pIndices);
    deleteGLObjects();
    // Asks for the existing centre rather than the shared one, since at shutdown there may be none
    // left to unregister from.
    if (SGNotificationCenter* pCenter = SGNotificationCenter::existingNotificationCenter())
        pCenter->removeObserver(this, kComeToForeground);
}

SGParticleSystemQuad* SGParticleSystemQuad::create()
{
    return createWithTotalParticles(150);
}

SGParticleSystemQuad* SGParticleSystemQuad::createWithTotalParticles(unsigned int numberOfParticles)
{
    SGParticleSystemQuad* pSystem = new SGParticleSystemQuad();
    // A failed init is cleaned up by the destructor, which copes with a half-built object: free
    // accepts null and deleteGLObjects skips names that are 0.
    if (!pSystem->initWithTotalParticles(numberOfParticles))
    {
        delete pSystem;
        return nullptr;
    }
    pSystem->autorelease();
    return pSystem;
}

bool SGParticleSystemQuad::initWithTotalParticles(unsigned int numberOfParticles)
{
    // The base class goes first because allocMemory sizes its arrays from m_uTotalParticles.
    if (!SGParticleSystem::initWithTotalParticles(numberOfParticles) || !allocMemory())
        return false;
    // Must precede setupVBOandVAO, which copies the indices into a static buffer; indices written
    // later would not reach GL without another rebuild.
    initIndices();
    setupVBOandVAO();
    setShaderProgram(SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    SGNotificationCenter::sharedNotificationCenter()->addObserver(
        this, SG_CALLFUNCO_SELECTOR(SGParticleSystemQuad::listenBackToForeground), kComeToForeground, nullptr);
    return true;
}

bool SGParticleSystemQuad::allocMemory()
{
    SGAssert((!m_pQuads && !m_pIndices));
    SGAssert(!m_pBatchNode);
    // The extra element keeps the request above zero bytes: calloc may return null for a size of
    // 0, which the check below would take for a failure.
    m_pQuads = static_cast<sgV3F_C4B_T2F_Quad*>(std::calloc(m_uTotalParticles + 1, sizeof(sgV3F_C4B_T2F_Quad)));
    m_pIndices = static_cast<GLushort*>(std::calloc(m_uTotalParticles * 6 + 1, sizeof(GLushort)));
    if (m_pQuads && m_pIndices)
        return true;
    // One of the two may have succeeded, so both are freed and cleared; the destructor then frees
    // null instead of the same block twice.
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
    return false;
}

void SGParticleSystemQuad::initIndices()
{
    for (unsigned int i = 0; i < m_uTotalParticles; ++i)
    {
        // Indices are 16 bits wide, so the last quad they can address is number 16383, whose
        // vertices are 65532 to 65535.
        const GLushort base = static_cast<GLushort>(i * 4);
        GLushort* p = &m_pIndices[i * 6];
        // Two triangles share the diagonal between vertices 1 and 2. Particle 2 has base 8 and
        // gets 8, 9, 10 and 11, 10, 9. The numbers follow the order of the corners inside the quad
        // structure.
        p[0] = base;
        p[1] = base + 1;
        p[2] = base + 2;
        p[3] = base + 3;
        p[4] = base + 2;
        p[5] = base + 1;
    }
}

void SGParticleSystemQuad::deleteGLObjects()
{
    if (m_pBuffersVBO[0] || m_pBuffersVBO[1])
        glDeleteBuffers(2, m_pBuffersVBO);
    // Clearing the names makes a second call harmless and lets setupVBOandVAO start from an empty
    // state.
    m_pBuffersVBO[0] = m_pBuffersVBO[1] = 0;
    // Once the configuration is gone (the game shutting down) no table of calls is left, nor the context's names.
    if (const SGGLVertexArrays* pVAO = m_uVAOname ? sgGLVertexArrays() : nullptr)
        pVAO->remove(1, &m_uVAOname);
    m_uVAOname = 0;
}

void SGParticleSystemQuad::bindAttributes()
{
    // glVertexAttribPointer records the buffer bound at that moment, so the vertex buffer has to
    // be bound before the three pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    const GLsizei stride = sizeof(sgV3F_C4B_T2F);
    // Two components are read although a vertex stores three; GL fills in z as 0.
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(sgV3F_C4B_T2F, vertices)));
    // GL_TRUE normalises the bytes, so the shader sees 0 to 255 as 0.0 to 1.0.
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(sgV3F_C4B_T2F, colors)));
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(sgV3F_C4B_T2F, texCoords)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
}

void SGParticleSystemQuad::setupVBOandVAO()
{
    deleteGLObjects();
    const SGGLVertexArrays* pVAO = sgGLVertexArrays();
    if (pVAO)
    {
        // With no vertex array support m_uVAOname stays 0, which is what sends draw down the path
        // that binds the buffers itself.
        pVAO->gen(1, &m_uVAOname);
        pVAO->bind(m_uVAOname);
    }
    glGenBuffers(2, m_pBuffersVBO);
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    // Allocates room for the full total, so postStep can overwrite the front part without
    // reallocating.
    glBufferData(GL_ARRAY_BUFFER, sizeof(sgV3F_C4B_T2F_Quad) * m_uTotalParticles, m_pQuads, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(GLushort) * 6 * m_uTotalParticles, m_pIndices, GL_STATIC_DRAW);
    if (pVAO)
    {
        glEnableVertexAttribArray(kSGVertexAttrib_Position);
        glEnableVertexAttribArray(kSGVertexAttrib_Color);
        glEnableVertexAttribArray(kSGVertexAttrib_TexCoords);
        bindAttributes();
        // The vertex array is released before the buffers are unbound below. The element buffer
        // binding belongs to the bound vertex array, so unbinding it first would leave draw
        // without indices.
        pVAO->bind(0);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    SG_CHECK_GL_ERROR_DEBUG();
}

void SGParticleSystemQuad::listenBackToForeground(SGObject*)
{
    setupVBOandVAO();
}

void SGParticleSystemQuad::setTexture(SGTexture2D* texture)
{
    // The content size is in points; initTexCoordsWithRect scales it to pixels.
    SGSize size = texture ? texture->getContentSize() : SGSizeZero;
    setTextureWithRect(texture, SGRect(0, 0, size.width, size.height));
}

void SGParticleSystemQuad::setTextureWithRect(SGTexture2D* texture, const SGRect& rect)
{
    // A texture with the same GL name is not handed to the base class again, but the rectangle is
    // applied either way. The texture must be in place first, because the coordinates are divided
    // by its pixel size.
    if (!m_pTexture || !texture || texture->getName() != m_pTexture->getName())
        SGParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void SGParticleSystemQuad::initTexCoordsWithRect(const SGRect& rect)
{
    // Rectangle in points, texture in pixels: at scale 2, a width of 32 points on a texture 128
    // pixels wide spans 64 / 128 = 0.5.
    const float scale = SGDirector::sharedDirector()->getContentScaleFactor();
    SGRect pixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale, rect.size.height * scale);
    float wide = rect.size.width;
    float high = rect.size.height;
    if (m_pTexture)
    {
        wide = static_cast<float>(m_pTexture->getPixelsWide());
        high = static_cast<float>(m_pTexture->getPixelsHigh());
    }
    float left = pixels.origin.x / wide;
    float bottom = pixels.origin.y / high;
    float right = left + pixels.size.width / wide;
    float top = bottom + pixels.size.height / high;
    // The rectangle is measured from the image's top, where v is smallest, so the two are
    // exchanged: an origin of 0 and a height of half the texture give top 0 and bottom 0.5, and
    // the image stands upright.
    std::swap(top, bottom);
    for (unsigned int i = 0; i < m_uTotalParticles; ++i)
    {
        m_pQuads[i].bl.texCoords = {left, bottom};
        m_pQuads[i].br.texCoords = {right, bottom};
        m_pQuads[i].tl.texCoords = {left, top};
        m_pQuads[i].tr.texCoords = {right, top};
    }
}

void SGParticleSystemQuad::setTotalParticles(unsigned int tp)
{
    // Shrinking, or growing within what is already allocated, changes the count and leaves arrays
    // and GL buffers as they are.
    if (tp <= m_uAllocatedParticles)
    {
        m_uTotalParticles = tp;
        return;
    }
    if (!checkTotal("setTotalParticles", tp))
        return;
    // Each result goes through a temporary, since realloc returns null on failure and leaves the
    // old block valid; a block that did move is stored at once because its old address is dead.
    void* pParticles = std::realloc(static_cast<void*>(m_pParticles), tp * sizeof(tSGParticle));
    if (pParticles)
        m_pParticles = static_cast<tSGParticle*>(pParticles);
    void* pQuads = std::realloc(m_pQuads, tp * sizeof(sgV3F_C4B_T2F_Quad));
    if (pQuads)
        m_pQuads = static_cast<sgV3F_C4B_T2F_Quad*>(pQuads);
    void* pIndices = std::realloc(m_pIndices, tp * 6 * sizeof(GLushort));
    if (pIndices)
        m_pIndices = static_cast<GLushort*>(pIndices);
    if (!pParticles || !pQuads || !pIndices)
        return;
    sgConstructParticles(m_pParticles, tp);
    std::memset(m_pQuads, 0, tp * sizeof(sgV3F_C4B_T2F_Quad));
    std::memset(m_pIndices, 0, tp * 6 * sizeof(GLushort));
    m_uAllocatedParticles = m_uTotalParticles = tp;
    // The cleared indices are refilled before the GL buffers are recreated at the new size.
    initIndices();
    setupVBOandVAO();
}

void SGParticleSystemQuad::setBatchNode(void* pBatchNode)
{
    SGParticleSystem::setBatchNode(pBatchNode);
}

void SGParticleSystemQuad::updateQuadWithParticle(tSGParticle* particle, const SGPoint& newPosition)
{
    sgV3F_C4B_T2F_Quad& quad = m_pQuads[m_uParticleIdx];
    const sgColor4F& c = particle->color;
    // With m_bOpacityModifyRGB set, the colour is premultiplied by alpha: red 1.0 and green 0.5 at
    // alpha 0.5 become bytes 127 and 63, with alpha 127.
    const float alpha = m_bOpacityModifyRGB ? c.a : 1.0f;
    const sgColor4B color{colorByte(c.r * alpha), colorByte(c.g * alpha), colorByte(c.b * alpha), colorByte(c.a)};
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = color;

    const float h = particle->size * 0.5f;
    const float x = newPosition.x;
    const float y = newPosition.y;
    if (particle->rotation != 0)
    {
        // Negated because the particle's angle counts clockwise while sin and cos turn
        // counter-clockwise. At 90 degrees with h = 1, the bottom-left corner (-1, -1) moves to
        // (-1, 1), the top left.
        const float r = -SG_DEGREES_TO_RADIANS(particle->rotation);
        const float cr = std::cos(r);
        const float sr = std::sin(r);
        const float x1 = -h, y1 = -h, x2 = h, y2 = h;
        quad.bl.vertices = {x1 * cr - y1 * sr + x, x1 * sr + y1 * cr + y, 0};
        quad.br.vertices = {x2 * cr - y1 * sr + x, x2 * sr + y1 * cr + y, 0};
        quad.tr.vertices = {x2 * cr - y2 * sr + x, x2 * sr + y2 * cr + y, 0};
        quad.tl.vertices = {x1 * cr - y2 * sr + x, x1 * sr + y2 * cr + y, 0};
    }
    else
    {
        quad.bl.vertices = {x - h, y - h, 0};
        quad.br.vertices = {x + h, y - h, 0};
        quad.tl.vertices = {x - h, y + h, 0};
        quad.tr.vertices = {x + h, y + h, 0};
    }
}

void SGParticleSystemQuad::postStep()
{
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    // Uploads the live particles, which sit at the front of the array; the rest of the buffer
    // keeps old data that draw does not reach.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(sgV3F_C4B_T2F_Quad) * m_uParticleCount, m_pQuads);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SGParticleSystemQuad::draw()
{
    SGAssert(!m_pBatchNode);
    // An update that skipped the particles (the node was hidden then) left nothing fresh to draw.
    if (!m_pTexture || m_uParticleIdx != m_uParticleCount || m_uParticleIdx == 0)
        return;
    sgGLEnable(m_glServerState);
    SGAssert(getShaderProgram());
    getShaderProgram()->use();
    getShaderProgram()->setUniformForModelViewProjectionMatrix();
    sgGLBindTexture2D(m_pTexture->getName());
    sgGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    // Six indices per quad, so 10 particles draw 60 indices, or 20 triangles.
    const GLsizei count = static_cast<GLsizei>(m_uParticleIdx * 6);
    if (const SGGLVertexArrays* pVAO = m_uVAOname ? sgGLVertexArrays() : nullptr)
    {
        pVAO->bind(m_uVAOname);
        // The null pointer is an offset of 0 into the element buffer that the vertex array
        // recorded.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
        pVAO->bind(0);
    }
    else
    {
        sgGLEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
        bindAttributes();
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    SG_INCREMENT_GL_DRAWS(1);
}
} // namespace sg2d
