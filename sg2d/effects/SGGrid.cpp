/*
 * Captures a node's drawing in a texture and hands that texture to a subclass to draw as a mesh.
 * Initialisation stores the texture, rectangle and step, attaches a grabber and then asks the
 * subclass for its vertices. For each draw, beforeDraw and afterDraw must be called as a pair
 * around the node's own drawing, because the second restores the projection the first saved. The
 * base versions of blit, reuse and calculateVertexPoints only assert, so a concrete grid overrides
 * them.
 */
#include "sg2d/effects/SGGrid.h"

#include "sg2d/SGCamera.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/effects/SGGrabber.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/support/TransformUtils.h"
#include "sg2d/support/sgUtils.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <cstdlib>

namespace sg2d
{
namespace
{
// Multiplies the current matrix by a 2D transform. Element 14 of the column-major 4 x 4 matrix is
// the z translation, which an affine 2D transform cannot carry.
void multiplyTransform(const SGAffineTransform& transform, float vertexZ)
{
    vmMat4 matrix;
    SGAffineTransform copy = transform;
    CGAffineToGL(&copy, matrix.mat);
    matrix.mat[14] = vertexZ;
    vmGLMultMatrix(&matrix);
}
} // namespace

SGGridBase::SGGridBase()
    : m_bActive(false), m_nReuseGrid(0), m_sGridSize{0, 0}, m_pTexture(nullptr), m_pTarget(nullptr),
      m_pGrabber(nullptr), m_bIsTextureFlipped(false), m_pShaderProgram(nullptr),
      m_directorProjection(kSGDirectorProjection2D)
{
}

SGGridBase::~SGGridBase()
{
    SG_SAFE_RELEASE(m_pTexture);
    SG_SAFE_RELEASE(m_pGrabber);
}

void SGGridBase::blit()
{
    SGAssert(0);
}

void SGGridBase::reuse()
{
    SGAssert(0);
}

void SGGridBase::calculateVertexPoints()
{
    SGAssert(0);
}

bool SGGridBase::initWithSize(const sgGridSize& gridSize, const SGRect& rect)
{
    const SGSize size = SGDirector::sharedDirector()->getWinSizeInPixels();
    // A 960 x 640 window gets a 1024 x 1024 texture, so 4,194,304 zeroed bytes at four per pixel,
    // while its content size stays 960 x 640.
    const auto width = static_cast<unsigned int>(sgNextPOT(static_cast<unsigned long>(size.width)));
    const auto height = static_cast<unsigned int>(sgNextPOT(static_cast<unsigned long>(size.height)));
    void* pData = std::calloc(static_cast<size_t>(width) * height, 4);
    if (!pData)
        return false;
    SGTexture2D* pTexture = new SGTexture2D();
    bool bMade = pTexture->initWithData(pData, kSGTexture2DPixelFormat_RGBA8888, width, height, size);
    std::free(pData);
    if (!bMade)
    {
        pTexture->release();
        return false;
    }
    initWithSize(gridSize, pTexture, false, rect);
    // The other overload holds its own reference by now, so the one from new is given up.
    pTexture->release();
    return true;
}

bool SGGridBase::initWithSize(const sgGridSize& gridSize, SGTexture2D* pTexture, bool bFlipped, const SGRect& rect)
{
    m_bActive = false;
    m_nReuseGrid = 0;
    m_sGridSize = gridSize;
    sgAssignRetained(m_pTexture, pTexture);
    m_bIsTextureFlipped = bFlipped;
    m_gridRect = rect;
    // Only a rectangle with both sides zero counts as empty.
    if (rect.size.width == 0 && rect.size.height == 0)
        m_gridRect = SGRect(0, 0, pTexture->getContentSize().width, pTexture->getContentSize().height);
    // The size of one cell: a 480 x 320 rectangle on a 12 x 8 grid gives steps of 40 x 40. Neither
    // grid side may be zero.
    m_obStep = SGPoint(m_gridRect.size.width / gridSize.x, m_gridRect.size.height / gridSize.y);
    SG_SAFE_RELEASE(m_pGrabber);
    m_pGrabber = new SGGrabber();
    m_pGrabber->grab(m_pTexture);
    m_pShaderProgram = SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTexture);
    // Comes last because the override reads the texture, rectangle, step and flip flag set above.
    calculateVertexPoints();
    return true;
}

void SGGridBase::setActive(bool bActive)
{
    m_bActive = bActive;
    if (!bActive)
    {
        SGDirector* pDirector = SGDirector::sharedDirector();
        pDirector->setProjection(pDirector->getProjection());
    }
}

void SGGridBase::set2DProjection()
{
    sgFlushQueuedQuads();
    SGDirector* pDirector = SGDirector::sharedDirector();
    const SGSize size = pDirector->getWinSizeInPixels();
    const float scale = pDirector->getContentScaleFactor();
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
    vmGLMatrixMode(VM_GL_PROJECTION);
    vmGLLoadIdentity();
    vmMat4 ortho;
    // The viewport is in pixels but the projection in points: 960 x 640 pixels at scale 2 span 0
    // to 480 by 0 to 320.
    vmMat4OrthographicProjection(&ortho, 0, size.width / scale, 0, size.height / scale, -1, 1);
    vmGLMultMatrix(&ortho);
    vmGLMatrixMode(VM_GL_MODELVIEW);
    vmGLLoadIdentity();
    // Cancels the node's own transform, so that its visit draws in node space. Needs m_pTarget,
    // which beforeDraw sets first.
    multiplyTransform(m_pTarget->parentToNodeTransform(), m_pTarget->getVertexZ());
}

void SGGridBase::beforeDraw(SGNode* pTarget)
{
    m_directorProjection = SGDirector::sharedDirector()->getProjection();
    m_pTarget = pTarget;
    set2DProjection();
    m_pGrabber->beforeRender(m_pTexture);
}

void SGGridBase::afterDraw(SGNode* pTarget)
{
    // The old framebuffer has to be back before blit, or the mesh would be drawn into the texture
    // it samples.
    m_pGrabber->afterRender(m_pTexture);
    SGDirector::sharedDirector()->setProjection(m_directorProjection);
    multiplyTransform(pTarget->nodeToWorldTransform(), pTarget->getVertexZ());
    SGCamera* pCamera = pTarget->getCamera();
    if (pCamera->isDirty())
    {
        const SGPoint offset = pTarget->getAnchorPointInPoints();
        // Moves the origin to the anchor point and back again, so the camera acts around the
        // anchor.
        vmGLTranslatef(offset.x, offset.y, 0);
        pCamera->locate();
        vmGLTranslatef(-offset.x, -offset.y, 0);
    }
    sgGLBindTexture2D(m_pTexture->getName());
    blit();
}
} // namespace sg2d
