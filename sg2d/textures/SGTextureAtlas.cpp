/*
 * Keeps an array of quads in memory, mirrors it in a GL vertex buffer and draws runs of it through
 * a fixed index buffer. Edits change only the memory copy and widen one dirty range; the next draw
 * uploads that range and then issues the indexed call. Resizing and a return to the foreground
 * send both arrays again in full. initWithTexture must succeed before anything else is used, and
 * the memory copy is what the buffers are rebuilt from.
 */
#include "sg2d/textures/SGTextureAtlas.h"

#include "sg2d/sgMacros.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/support/SGNotificationCenter.h"
#include "sg2d/textures/SGTexelSampling.h"
#include "sg2d/textures/SGTexture2D.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace sg2d
{
namespace
{
const char* const kForegroundEvent = "event_come_to_foreground";
// Quads are uploaded as raw bytes and read with a stride of one vertex: 12 bytes of position, 4 of
// colour and 8 of texture coordinates make 24.
static_assert(sizeof(sgV3F_C4B_T2F_Quad) == 96, "a quad is four vertices of 24 bytes");

} // namespace

SGTextureAtlas::SGTextureAtlas()
    : m_pIndices(nullptr), m_pBuffersVBO{0, 0}, m_uDirtyBegin(0), m_uDirtyEnd(0), m_uTotalQuads(0), m_uCapacity(0),
      m_pTexture(nullptr), m_pQuads(nullptr)
{
}

// The observer must be removed, or the center would later call a destroyed atlas. Only an existing
// center is asked for, as without one there is no registration to undo.
SGTextureAtlas::~SGTextureAtlas()
{
    std::free(m_pQuads);
    std::free(m_pIndices);
    if (m_pBuffersVBO[0] || m_pBuffersVBO[1])
        glDeleteBuffers(2, m_pBuffersVBO);
    SG_SAFE_RELEASE(m_pTexture);
    if (SGNotificationCenter* pCenter = SGNotificationCenter::existingNotificationCenter())
        pCenter->removeObserver(this, kForegroundEvent);
}

// The returned atlas is autoreleased, so a caller that keeps it must retain it.
SGTextureAtlas* SGTextureAtlas::createWithTexture(SGTexture2D* texture, unsigned int capacity)
{
    SGTextureAtlas* pAtlas = new SGTextureAtlas();
    if (pAtlas->initWithTexture(texture, capacity))
    {
        pAtlas->autorelease();
        return pAtlas;
    }
    pAtlas->release();
    return nullptr;
}

bool SGTextureAtlas::initWithTexture(SGTexture2D* texture, unsigned int capacity)
{
    SGAssert(m_pQuads == NULL && m_pIndices == NULL);
    m_uCapacity = capacity;
    m_uTotalQuads = 0;
    sgAssignRetained(m_pTexture, texture);
    m_pQuads = static_cast<sgV3F_C4B_T2F_Quad*>(std::calloc(m_uCapacity, sizeof(sgV3F_C4B_T2F_Quad)));
    m_pIndices = static_cast<GLushort*>(std::calloc(m_uCapacity * 6, sizeof(GLushort)));
    // calloc may return null for a size of zero, so null counts as failure only when the capacity
    // is above 0.
    if (m_uCapacity > 0 && (m_pQuads == nullptr || m_pIndices == nullptr))
    {
        std::free(m_pQuads);
        std::free(m_pIndices);
        m_pQuads = nullptr;
        m_pIndices = nullptr;
        SG_SAFE_RELEASE(m_pTexture);
        m_pTexture = nullptr;
        return false;
    }
    // Registered only after both allocations succeed, so the foreground event finds arrays it can
    // upload.
    SGNotificationCenter::sharedNotificationCenter()->addObserver(
        this, SG_CALLFUNCO_SELECTOR(SGTextureAtlas::listenBackToForeground), kForegroundEvent, nullptr);
    // The indices must be filled before setupVBO, which uploads them.
    setupIndices();
    setupVBO();
    markAllDirty();
    return true;
}

void SGTextureAtlas::listenBackToForeground(SGObject*)
{
    // The old buffers died with the old context: their names are not deleted, new ones are made.
    m_pBuffersVBO[0] = m_pBuffersVBO[1] = 0;
    // Restores the buffer contents from the arrays in memory, so no quad has to be set again.
    setupVBO();
    markAllDirty();
}

// Two triangles per quad that share the edge between its second and third vertices. Quad 2 starts
// at vertex 8 and gets 8, 9, 10 and 11, 10, 9.
void SGTextureAtlas::setupIndices()
{
    for (unsigned int i = 0; i < m_uCapacity; ++i)
    {
        const GLushort nFirst = static_cast<GLushort>(i * 4);
        const GLushort indices[6] = {nFirst,
                                     static_cast<GLushort>(nFirst + 1),
                                     static_cast<GLushort>(nFirst + 2),
                                     static_cast<GLushort>(nFirst + 3),
                                     static_cast<GLushort>(nFirst + 2),
                                     static_cast<GLushort>(nFirst + 1)};
        std::memcpy(&m_pIndices[i * 6], indices, sizeof(indices));
    }
}

void SGTextureAtlas::setupVBO()
{
    glGenBuffers(2, m_pBuffersVBO);
    uploadAll();
}

// Sizes both buffers by the capacity, not by the quads in use, so later partial uploads fit. The
// indices depend on the capacity alone, hence the static hint for them and the dynamic one for the
// quads.
void SGTextureAtlas::uploadAll()
{
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(sgV3F_C4B_T2F_Quad) * m_uCapacity), m_pQuads,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GLushort) * m_uCapacity * 6), m_pIndices,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    SG_CHECK_GL_ERROR_DEBUG();
}

void SGTextureAtlas::updateQuad(const sgV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    SGAssert(index < m_uCapacity);
    // Writing past the end also brings the skipped places into use: with 3 quads, index 5 makes
    // the total 6, and quads 3 and 4 are drawn as memory holds them.
    if (index + 1 > m_uTotalQuads)
        m_uTotalQuads = index + 1;
    m_pQuads[index] = *quad;
    markDirty(index, index + 1);
}

// The index must not exceed the total before the call; an index equal to it appends.
void SGTextureAtlas::insertQuad(const sgV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    SGAssert(index < m_uCapacity);
    m_uTotalQuads++;
    SGAssert(m_uTotalQuads <= m_uCapacity);
    // With 5 quads and index 2 the total is now 6, so 3 quads move from places 2-4 to 3-5. The
    // ranges overlap, which memmove allows, and places 2 to 5 become dirty.
    const unsigned int nAfter = m_uTotalQuads - 1 - index;
    if (nAfter > 0)
        std::memmove(&m_pQuads[index + 1], &m_pQuads[index], sizeof(m_pQuads[0]) * nAfter);
    m_pQuads[index] = *quad;
    markDirty(index, m_uTotalQuads);
}

void SGTextureAtlas::removeQuadAtIndex(unsigned int index)
{
    SGAssert(index < m_uTotalQuads);
    const unsigned int nAfter = m_uTotalQuads - 1 - index;
    if (nAfter > 0)
        std::memmove(&m_pQuads[index], &m_pQuads[index + 1], sizeof(m_pQuads[0]) * nAfter);
    m_uTotalQuads--;
    // Removing the last quad gives an empty range, so nothing is uploaded and the next full draw
    // is simply one quad shorter.
    markDirty(index, m_uTotalQuads);
}

// Only the count changes; the old quads stay in memory and in the buffer until overwritten.
void SGTextureAtlas::removeAllQuads()
{
    m_uTotalQuads = 0;
}

bool SGTextureAtlas::resizeCapacity(unsigned int newCapacity)
{
    if (newCapacity == m_uCapacity)
        return true;
    const unsigned int uOldCapacity = m_uCapacity;
    m_uTotalQuads = m_uTotalQuads < newCapacity ? m_uTotalQuads : newCapacity;
    m_uCapacity = newCapacity;
    auto* pQuads = static_cast<sgV3F_C4B_T2F_Quad*>(std::realloc(m_pQuads, sizeof(m_pQuads[0]) * newCapacity));
    // A failed realloc leaves the old block valid, so the member is replaced only on success. For
    // capacity 0 whatever realloc returns is stored.
    if (pQuads || newCapacity == 0)
        m_pQuads = pQuads;
    auto* pIndices = static_cast<GLushort*>(std::realloc(m_pIndices, sizeof(m_pIndices[0]) * newCapacity * 6));
    if (pIndices || newCapacity == 0)
        m_pIndices = pIndices;
    if (newCapacity > 0 && (pQuads == nullptr || pIndices == nullptr))
    {
        // Frees whichever block is still live, the moved one or the old one. The texture stays
        // retained.
        std::free(pQuads ? pQuads : m_pQuads);
        std::free(pIndices ? pIndices : m_pIndices);
        m_pQuads = nullptr;
        m_pIndices = nullptr;
        m_uCapacity = m_uTotalQuads = 0;
        return false;
    }
    // realloc leaves the added part undefined. Growing from 10 to 15 clears quads 10 to 14, whose
    // corners then all coincide and cover no pixels.
    if (newCapacity > uOldCapacity)
        std::memset(&m_pQuads[uOldCapacity], 0, sizeof(m_pQuads[0]) * (newCapacity - uOldCapacity));
    setupIndices();
    uploadAll();
    // uploadAll has just sent every quad, so nothing is left for the next draw to upload.
    m_uDirtyBegin = m_uDirtyEnd = 0;
    return true;
}

// The dirty mark lasts only until the next draw with quads. Ask again before later writes, and
// after resizeCapacity, which may move the array.
sgV3F_C4B_T2F_Quad* SGTextureAtlas::getQuads()
{
    markAllDirty();
    return m_pQuads;
}

// Ranges are half-open, and one range is kept, not a list: 2 to 4 joined with 7 to 8 becomes 2 to
// 8, and the unchanged quads between are uploaded too.
void SGTextureAtlas::markDirty(unsigned int first, unsigned int end)
{
    if (first >= end)
        return;
    if (m_uDirtyBegin >= m_uDirtyEnd)
    {
        m_uDirtyBegin = first;
        m_uDirtyEnd = end;
        return;
    }
    m_uDirtyBegin = first < m_uDirtyBegin ? first : m_uDirtyBegin;
    m_uDirtyEnd = end > m_uDirtyEnd ? end : m_uDirtyEnd;
}

// The vertex buffer must already be bound to GL_ARRAY_BUFFER. The end is cut to the capacity,
// because a range marked earlier can outlast a resize that emptied the atlas.
void SGTextureAtlas::uploadDirtyQuads()
{
    const unsigned int uEnd = m_uDirtyEnd < m_uCapacity ? m_uDirtyEnd : m_uCapacity;
    if (m_uDirtyBegin < uEnd)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(sizeof(m_pQuads[0]) * m_uDirtyBegin),
                        static_cast<GLsizeiptr>(sizeof(m_pQuads[0]) * (uEnd - m_uDirtyBegin)),
                        &m_pQuads[m_uDirtyBegin]);
    m_uDirtyBegin = m_uDirtyEnd = 0;
}

void SGTextureAtlas::setTexture(SGTexture2D* texture)
{
    sgAssignRetained(m_pTexture, texture);
}

void SGTextureAtlas::drawQuads()
{
    drawNumberOfQuads(m_uTotalQuads, 0);
}

// A texture must be set unless n is 0. Pending changes for the whole atlas are uploaded, not only
// those in the drawn run.
void SGTextureAtlas::drawNumberOfQuads(unsigned int n, unsigned int start)
{
    if (n == 0)
        return;
    sgGLBindTexture2D(m_pTexture->getName());
    SGTexelSampling sampling;
    // Checks that the run lies within the array before its quads are read. Subtracting avoids the
    // overflow that start + n could have.
    const bool bInside = start <= m_uCapacity && n <= m_uCapacity - start;
    const bool bNearest = bInside && sampling.beginWith(m_pTexture) && sampling.meetsOneToOne(&m_pQuads[start], n);
    if (bNearest)
        sampling.useNearest();
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    uploadDirtyQuads();
    // No vertex array object: the attributes are pointed at the buffer before every draw.
    sgGLEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
    const GLsizei nStride = sizeof(sgV3F_C4B_T2F);
    // GL ties each attribute to the buffer bound at this moment, so the pointers are byte offsets
    // within one vertex. Colour bytes are normalised, 255 becoming 1.0.
    glVertexAttribPointer(kSGVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, nStride,
                          reinterpret_cast<const void*>(offsetof(sgV3F_C4B_T2F, vertices)));
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, nStride,
                          reinterpret_cast<const void*>(offsetof(sgV3F_C4B_T2F, colors)));
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, nStride,
                          reinterpret_cast<const void*>(offsetof(sgV3F_C4B_T2F, texCoords)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    // The last argument is a byte offset into the index buffer: start 3 skips 18 indices of 2
    // bytes, 36 bytes.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(sizeof(m_pIndices[0]) * start * 6));
    // Filters belong to the texture and outlast the draw, so the switch to nearest is undone for
    // its other users.
    if (bNearest)
        sampling.restoreLinear();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    SG_INCREMENT_GL_DRAWS(1);
    SG_CHECK_GL_ERROR_DEBUG();
}
} // namespace sg2d
