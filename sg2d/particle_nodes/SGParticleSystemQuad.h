#pragma once

#include "sg2d/particle_nodes/SGParticleSystem.h"
#include "sg2d/platform/SGGL.h"

namespace sg2d
{
// The particle renderer: each live particle is a textured, coloured, optionally rotated square, all drawn with
// one indexed call. A vertex array object holds the buffer bindings where the GL offers one; otherwise the
// buffers are bound at each draw.
class SGParticleSystemQuad : public SGParticleSystem
{
public:
    SGParticleSystemQuad();
    ~SGParticleSystemQuad() override;

    // 150 particles; null when initialisation fails.
    static SGParticleSystemQuad* create();
    // A system of the given total; null when refused.
    static SGParticleSystemQuad* createWithTotalParticles(unsigned int numberOfParticles);

    bool initWithTotalParticles(unsigned int numberOfParticles) override;
    void setTexture(SGTexture2D* texture) override;
    void setTextureWithRect(SGTexture2D* texture, const SGRect& rect);
    void initTexCoordsWithRect(const SGRect& rect);
    void setTotalParticles(unsigned int tp) override;
    void setBatchNode(void* pBatchNode) override;
    void updateQuadWithParticle(tSGParticle* particle, const SGPoint& newPosition) override;
    void postStep() override;
    void draw() override;

    const sgV3F_C4B_T2F_Quad* getQuads() const { return m_pQuads; }
    const GLushort* getIndices() const { return m_pIndices; }
    bool usesVertexArrayObject() const { return m_uVAOname != 0; }

protected:
    bool allocMemory();
    void initIndices();
    // Builds the buffers (and the vertex array object) from the client-side arrays, deleting any previous ones.
    void setupVBOandVAO();
    void deleteGLObjects();
    void bindAttributes();
    void listenBackToForeground(SGObject* pObject);

    sgV3F_C4B_T2F_Quad* m_pQuads;
    GLushort* m_pIndices;
    GLuint m_uVAOname;
    GLuint m_pBuffersVBO[2];
};
} // namespace sg2d
