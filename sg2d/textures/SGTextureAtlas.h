#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sgTypes.h"

namespace sg2d
{
class SGTexture2D;

// An array of textured quads for one texture, in memory and in GL buffers; any run of them is drawn with one
// indexed draw call. Before a draw the vertex buffer takes the run of quads changed since the last upload.
class SGTextureAtlas : public SGObject
{
public:
    SGTextureAtlas();
    ~SGTextureAtlas() override;

    static SGTextureAtlas* createWithTexture(SGTexture2D* texture, unsigned int capacity);
    bool initWithTexture(SGTexture2D* texture, unsigned int capacity);

    // Index below the capacity (asserted); total quads becomes at least index + 1.
    void updateQuad(const sgV3F_C4B_T2F_Quad* quad, unsigned int index);
    // Moves the quads from the index on up one place; asserts room for one more.
    void insertQuad(const sgV3F_C4B_T2F_Quad* quad, unsigned int index);
    // Index below the total quads (asserted); the later quads move down one place.
    void removeQuadAtIndex(unsigned int index);
    void removeAllQuads();
    // Keeps the first quads that still fit; false (and an empty atlas) when memory runs out.
    bool resizeCapacity(unsigned int newCapacity);

    void drawQuads();
    void drawNumberOfQuads(unsigned int n, unsigned int start = 0);

    // Rebuilds the GL buffers (after the GL context was lost); called for "event_come_to_foreground".
    void listenBackToForeground(SGObject* obj);

    virtual unsigned int getTotalQuads() { return m_uTotalQuads; }
    virtual unsigned int getCapacity() { return m_uCapacity; }
    virtual SGTexture2D* getTexture() { return m_pTexture; }
    virtual void setTexture(SGTexture2D* texture);
    // Marks the atlas dirty: the caller may change the quads.
    virtual sgV3F_C4B_T2F_Quad* getQuads();
    // The quads to read; the atlas stays as it is.
    const sgV3F_C4B_T2F_Quad* peekQuads() const { return m_pQuads; }
    virtual void setQuads(sgV3F_C4B_T2F_Quad* quads) { m_pQuads = quads; }

    const GLushort* getIndices() const { return m_pIndices; }
    bool isDirty() const { return m_uDirtyBegin < m_uDirtyEnd; }
    GLuint getVertexBuffer() const { return m_pBuffersVBO[0]; }

private:
    void setupIndices();
    void setupVBO();
    void uploadAll();
    // Widens the run of quads that the next draw uploads.
    void markDirty(unsigned int first, unsigned int end);
    void markAllDirty() { markDirty(0, m_uCapacity); }
    void uploadDirtyQuads();

    GLushort* m_pIndices;
    GLuint m_pBuffersVBO[2];
    unsigned int m_uDirtyBegin;
    unsigned int m_uDirtyEnd;
    unsigned int m_uTotalQuads;
    unsigned int m_uCapacity;
    SGTexture2D* m_pTexture;
    sgV3F_C4B_T2F_Quad* m_pQuads;
};
} // namespace sg2d
