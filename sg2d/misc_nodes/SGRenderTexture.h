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
    void end();

    virtual SGSprite* getSprite() { return m_pSprite; }
    virtual void setSprite(SGSprite* pSprite) { m_pSprite = pSprite; }

protected:
    void onComeToBackground(SGObject* pObject);

    SGSprite* m_pSprite;
    GLuint m_uFBO;
    GLuint m_uDepthRenderBuffer;
    GLint m_nOldFBO;
    SGTexture2D* m_pTexture;
    SGTexture2D* m_pTextureCopy;
    SGTexture2DPixelFormat m_ePixelFormat;
};
} // namespace sg2d
