#pragma once

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/textures/SGTexture2D.h"

namespace sg2d
{
class SGSprite;

// A node owning an off-screen framebuffer with a texture, shown through a child sprite. What is visited between
// begin and end draws into the texture, on top of what it already holds.
class SGRenderTexture : public SGNode
{
public:
    SGRenderTexture();
    ~SGRenderTexture() override;

    // Width and height in points; null when the texture cannot be made.
    static SGRenderTexture* create(int w, int h, SGTexture2DPixelFormat eFormat);
    bool initWithWidthAndHeight(int w, int h, SGTexture2DPixelFormat eFormat, GLuint uDepthStencilFormat);

    void begin();
    // As begin, but what follows draws into a part of the texture only (in pixels from its bottom-left corner), as
    // it would into a texture of the part's size; the part is cleared first. Nothing reaches the rest of the texture.
    void beginInPart(int nX, int nY, int nWidth, int nHeight);
    void end();

    virtual SGSprite* getSprite() { return m_pSprite; }
    virtual void setSprite(SGSprite* pSprite) { m_pSprite = pSprite; }

protected:
    void onComeToBackground(SGObject* pObject);
    void beginViewport(int nX, int nY, int nWidth, int nHeight);

    SGSprite* m_pSprite;
    GLuint m_uFBO;
    GLuint m_uDepthRenderBuffer;
    GLint m_nOldFBO;
    SGTexture2D* m_pTexture;
    SGTexture2D* m_pTextureCopy;
    SGTexture2DPixelFormat m_ePixelFormat;
};
} // namespace sg2d
