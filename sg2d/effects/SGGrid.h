#pragma once

#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"
#include "sg2d/sgTypes.h"

namespace sg2d
{
class SGGLProgram;
class SGGrabber;
class SGNode;
class SGTexture2D;

// A grid draws a node through a deformable mesh: while active, the node's visit draws the node and its children
// into an off-screen texture in the node's own space, then the texture is drawn on the mesh with the node's world
// transform. One node-space unit is content-scale-factor texture pixels.
class SGGridBase : public SGObject
{
public:
    SGGridBase();
    ~SGGridBase() override;

    virtual void blit();
    virtual void reuse();
    virtual void calculateVertexPoints();

    // A window-sized texture (each side the next power of two); false when it cannot be allocated.
    bool initWithSize(const sgGridSize& gridSize, const SGRect& rect);
    // An empty rectangle covers the texture's content size.
    bool initWithSize(const sgGridSize& gridSize, SGTexture2D* pTexture, bool bFlipped, const SGRect& rect);

    bool isActive() const { return m_bActive; }
    // Switching off puts the director's projection back.
    void setActive(bool bActive);
    int getReuseGrid() const { return m_nReuseGrid; }
    void setReuseGrid(int nReuseGrid) { m_nReuseGrid = nReuseGrid; }
    const sgGridSize& getGridSize() const { return m_sGridSize; }
    const SGPoint& getStep() const { return m_obStep; }
    SGTexture2D* getTexture() const { return m_pTexture; }

    void beforeDraw(SGNode* pTarget);
    void afterDraw(SGNode* pTarget);
    void set2DProjection();

protected:
    bool m_bActive;
    int m_nReuseGrid;
    sgGridSize m_sGridSize;
    SGTexture2D* m_pTexture;
    SGNode* m_pTarget;
    SGRect m_gridRect;
    SGPoint m_obStep;
    SGGrabber* m_pGrabber;
    bool m_bIsTextureFlipped;
    SGGLProgram* m_pShaderProgram;
    sgDirectorProjection m_directorProjection;
};
} // namespace sg2d
