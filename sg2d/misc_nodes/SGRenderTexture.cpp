/*
 * Lets drawing that would go to the current target land in a texture instead, which a child sprite
 * then shows. initWithWidthAndHeight builds the texture, the framebuffer around it and the sprite;
 * begin or beginInPart redirects drawing there, and end sends it back. The two calls must be
 * paired, because the matrix pushed by the first is popped by end and the framebuffer to return to
 * sits in the single field m_nOldFBO. Quads still waiting in the queue are flushed at both
 * switches, so each reaches the target it was meant for.
 */
#include "sg2d/misc_nodes/SGRenderTexture.h"

#include "sg2d/SGConfiguration.h"
#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGStageChanges.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/support/SGNotificationCenter.h"
#include "sg2d/support/sgUtils.h"
#include "sg2d/vecmath/src/GL/matrix.h"
#include "sg2d/vecmath/src/mat4.h"

#include <cstdlib>

namespace sg2d
{
namespace
{
constexpr const char* kComeToBackground = "event_come_to_background";

// Decides whether initWithWidthAndHeight makes the second texture that begin clears.
bool hasQCOM()
{
    return SGConfiguration::sharedConfiguration()->checkForGLExtension("GL_QCOM");
}
} // namespace

SGRenderTexture::SGRenderTexture()
    : m_pSprite(nullptr), m_uFBO(0), m_uDepthRenderBuffer(0), m_nOldFBO(0), m_pTexture(nullptr),
      m_pTextureCopy(nullptr), m_ePixelFormat(kSGTexture2DPixelFormat_RGBA8888)
{
    SGNotificationCenter::sharedNotificationCenter()->addObserver(
        this, SG_CALLFUNCO_SELECTOR(SGRenderTexture::onComeToBackground), kComeToBackground, nullptr);
}

// m_pTexture is not released here because initWithWidthAndHeight already gave up its reference
// once the sprite was made. The GL names stay 0 until generated, so an object whose init failed
// deletes nothing.
SGRenderTexture::~SGRenderTexture()
{
    SG_SAFE_RELEASE(m_pTextureCopy);
    if (m_uFBO)
        glDeleteFramebuffers(1, &m_uFBO);
    if (m_uDepthRenderBuffer)
        glDeleteRenderbuffers(1, &m_uDepthRenderBuffer);
    if (SGNotificationCenter* pCenter = SGNotificationCenter::existingNotificationCenter())
        pCenter->removeObserver(this, kComeToBackground);
}

void SGRenderTexture::onComeToBackground(SGObject*)
{
}

SGRenderTexture* SGRenderTexture::create(int w, int h, SGTexture2DPixelFormat eFormat)
{
    SGRenderTexture* pTexture = new SGRenderTexture();
    if (!pTexture->initWithWidthAndHeight(w, h, eFormat, 0))
    {
        // The object has not been autoreleased yet, so it is deleted directly.
        delete pTexture;
        return nullptr;
    }
    pTexture->autorelease();
    return pTexture;
}

bool SGRenderTexture::initWithWidthAndHeight(int w, int h, SGTexture2DPixelFormat eFormat, GLuint uDepthStencilFormat)
{
    SGAssert(eFormat != kSGTexture2DPixelFormat_A8);
    const float scale = SGDirector::sharedDirector()->getContentScaleFactor();
    // Points become whole pixels, with the fraction cut off: 101 points at scale 1.5 give 151
    // pixels.
    w = static_cast<int>(w * scale);
    h = static_cast<int>(h * scale);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);

    unsigned int powW = static_cast<unsigned int>(w);
    unsigned int powH = static_cast<unsigned int>(h);
    if (!SGConfiguration::sharedConfiguration()->supportsNPOT())
    {
        powW = static_cast<unsigned int>(sgNextPOT(powW));
        powH = static_cast<unsigned int>(sgNextPOT(powH));
    }
    // Reserves four zeroed bytes a texel whatever the format, so 128 by 64 takes 32768 bytes.
    // Failing here needs no undoing, as no texture or framebuffer exists yet and no binding has
    // changed.
    void* pData = std::calloc(static_cast<size_t>(powW) * powH, 4);
    if (!pData)
        return false;

    m_ePixelFormat = eFormat;
    const SGSize contentSize(static_cast<float>(w), static_cast<float>(h));
    m_pTexture = new SGTexture2D();
    m_pTexture->initWithData(pData, m_ePixelFormat, powW, powH, contentSize);
    GLint oldRBO = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRBO);
    if (hasQCOM())
    {
        m_pTextureCopy = new SGTexture2D();
        m_pTextureCopy->initWithData(pData, m_ePixelFormat, powW, powH, contentSize);
    }

    glGenFramebuffers(1, &m_uFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->getName(), 0);
    if (uDepthStencilFormat != 0)
    {
        glGenRenderbuffers(1, &m_uDepthRenderBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_uDepthRenderBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, uDepthStencilFormat, static_cast<GLsizei>(powW),
                              static_cast<GLsizei>(powH));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_uDepthRenderBuffer);
        // A packed depth and stencil format serves both attachment points from the same
        // renderbuffer.
        if (uDepthStencilFormat == GL_DEPTH24_STENCIL8_OES)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_uDepthRenderBuffer);
    }
    SGAssert(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE);
    m_pTexture->setAliasTexParameters();

    m_pSprite = SGSprite::createWithTexture(m_pTexture);
    // Drops the reference that came from new; from here on the texture lives through the sprite,
    // while m_pTexture remains a bare pointer to it.
    m_pTexture->release();
    // GL stores the rendered rows from the bottom up, so the sprite is mirrored vertically to look
    // upright.
    m_pSprite->setScaleY(-1);
    addChild(m_pSprite);
    // This pair treats the texture's colours as already multiplied by their alpha.
    m_pSprite->setBlendFunc(sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});

    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRBO));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nOldFBO));
    std::free(pData);
    return true;
}

void SGRenderTexture::begin()
{
    // Uses the content size rather than the allocated size, which can be larger where supportsNPOT
    // is false.
    const SGSize texSize = m_pTexture->getContentSizeInPixels();
    beginViewport(0, 0, static_cast<int>(texSize.width), static_cast<int>(texSize.height));
    if (m_pTextureCopy)
    {
        // The copy stands in as colour attachment only while the clear runs, so m_pTexture keeps
        // its pixels. The depth buffer, if there is one, is not swapped and does get cleared.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTextureCopy->getName(), 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->getName(), 0);
    }
}

void SGRenderTexture::beginInPart(int nX, int nY, int nWidth, int nHeight)
{
    beginViewport(nX, nY, nWidth, nHeight);
    GLint box[4] = {0, 0, 0, 0};
    GLfloat clearColour[4] = {0, 0, 0, 0};
    const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport and obeys the scissor box, so without this the whole texture
    // would be wiped. The box, the clear colour and the enable flag are put back afterwards.
    glScissor(nX, nY, nWidth, nHeight);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glScissor(box[0], box[1], box[2], box[3]);
    if (bScissor == GL_FALSE)
        glDisable(GL_SCISSOR_TEST);
}

// The target and the projection of a texture of the viewport's size, the viewport placed in this texture.
void SGRenderTexture::beginViewport(int nX, int nY, int nWidth, int nHeight)
{
    // Quads queued so far belong to the previous target and must be drawn before the viewport and
    // framebuffer change.
    sgFlushQueuedQuads();
    vmGLPushMatrix();
    const SGSize winSize = SGDirector::sharedDirector()->getWinSizeInPixels();
    const float widthRatio = winSize.width / static_cast<float>(nWidth);
    const float heightRatio = winSize.height / static_cast<float>(nHeight);
    glViewport(nX, nY, nWidth, nHeight);
    vmMat4 ortho;
    // Scales by the ratio to make up for the smaller viewport, so content keeps its pixel size. A
    // window 960 wide and a part 480 wide give a ratio of 2, bounds of -0.5 and 0.5, and so a
    // horizontal scale of 2.
    vmMat4OrthographicProjection(&ortho, -1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio, 1.0f / heightRatio,
                                 -1, 1);
    vmGLMultMatrix(&ortho);
    // Must be read before the bind below, or end would return to this object's own framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
}

void SGRenderTexture::end()
{
    // Has to run while the texture's framebuffer is still bound, or the last quads would land in
    // the old target.
    sgFlushQueuedQuads();
    // Its texture may be on the screen (drawn into outside a frame's drawing).
    SGStageChanges::markAll();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nOldFBO));
    vmGLPopMatrix();
    SGDirector* pDirector = SGDirector::sharedDirector();
    pDirector->setProjection(pDirector->getProjection());
}
} // namespace sg2d
