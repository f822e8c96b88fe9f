/*
 * Redirects drawing into a texture through one framebuffer object. The texture is attached once by
 * grab, and each beforeRender and afterRender pair then swaps the framebuffer binding and clear
 * colour in and out. Both saved values sit in single members, so pairs on one grabber must not
 * nest.
 */
#include "sg2d/effects/SGGrabber.h"

#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/textures/SGTexture2D.h"

namespace sg2d
{
SGGrabber::SGGrabber() : m_fbo(0), m_oldFBO(0), m_oldClearColor{0, 0, 0, 0}
{
    glGenFramebuffers(1, &m_fbo);
}

SGGrabber::~SGGrabber()
{
    glDeleteFramebuffers(1, &m_fbo);
}

void SGGrabber::grab(SGTexture2D* pTexture)
{
    sgFlushQueuedQuads();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pTexture->getName(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    SGAssert(status == GL_FRAMEBUFFER_COMPLETE);
    glBindFramebuffer(GL_FRAMEBUFFER, m_oldFBO);
}

void SGGrabber::beforeRender(SGTexture2D*)
{
    // Quads queued so far belong to the framebuffer still bound; flushed any later, they would
    // land in the texture.
    sgFlushQueuedQuads();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m_oldClearColor);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SGGrabber::afterRender(SGTexture2D*)
{
    // Quads queued since beforeRender must reach the texture before the old framebuffer returns.
    sgFlushQueuedQuads();
    glBindFramebuffer(GL_FRAMEBUFFER, m_oldFBO);
    glClearColor(m_oldClearColor[0], m_oldClearColor[1], m_oldClearColor[2], m_oldClearColor[3]);
}
} // namespace sg2d
