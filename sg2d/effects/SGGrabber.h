#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/platform/SGGL.h"

namespace sg2d
{
class SGTexture2D;

// A framebuffer that redirects drawing into a texture between beforeRender and afterRender.
class SGGrabber : public SGObject
{
public:
    SGGrabber();
    ~SGGrabber() override;

    // Attaches the texture as the framebuffer's colour target.
    void grab(SGTexture2D* pTexture);
    // Draws into the texture from here on, cleared to transparent black.
    void beforeRender(SGTexture2D* pTexture);
    // Back to the framebuffer and clear colour in use before beforeRender.
    void afterRender(SGTexture2D* pTexture);

protected:
    GLuint m_fbo;
    GLint m_oldFBO;
    GLfloat m_oldClearColor[4];
};
} // namespace sg2d
