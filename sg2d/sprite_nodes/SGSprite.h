#pragma once

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/SGTextureProtocol.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/sgTypes.h"

namespace sg2d
{
class SGSpriteBatchNode;
class SGSpriteFrame;
class SGTexture2D;
class SGTextureAtlas;

// The atlas index of a sprite that is not in an atlas.
constexpr unsigned int kSGSpriteIndexNotInitialized = 0xFFFFFFFF;

// A textured rectangle: a part of a texture (possibly stored turned by 90 degrees), flipped, tinted and faded.
// Standalone it draws its own quad; inside a sprite batch node its quad lives in the batch node's atlas.
class SGSprite : public SGNode, public SGTextureProtocol, public SGRGBAProtocol
{
public:
    SGSprite();
    ~SGSprite() override;

    static SGSprite* create();
    static SGSprite* create(const char* pszFileName);
    static SGSprite* create(const char* pszFileName, const SGRect& rect);
    static SGSprite* createWithTexture(SGTexture2D* pTexture);
    static SGSprite* createWithTexture(SGTexture2D* pTexture, const SGRect& rect);
    static SGSprite* createWithSpriteFrame(SGSpriteFrame* pSpriteFrame);
    // An unknown name shows a "Load error" message box and returns null.
    static SGSprite* createWithSpriteFrameName(const char* pszSpriteFrameName);

    uint8_t getOpacity() override { return m_nOpacity; }
    void setOpacity(uint8_t opacity) override;
    const sgColor3B& getColor() override;
    void setColor(const sgColor3B& color) override;
    virtual bool isDirty() { return m_bDirty; }
    virtual void setDirty(bool bDirty) { m_bDirty = bDirty; }
    sgBlendFunc getBlendFunc() override { return m_sBlendFunc; }
    void setBlendFunc(sgBlendFunc blendFunc) override;
    bool init() override;
    virtual void setDirtyRecursively(bool bValue);
    virtual void setScale(float fScale);
    virtual void ignoreAnchorPointForPosition(bool value);
    void setOpacityModifyRGB(bool bValue) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }
    void setTexture(SGTexture2D* texture) override;
    SGTexture2D* getTexture() override { return m_pobTexture; }
    virtual bool initWithTexture(SGTexture2D* pTexture);
    virtual bool initWithTexture(SGTexture2D* pTexture, const SGRect& rect);
    virtual bool initWithTexture(SGTexture2D* pTexture, const SGRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SGSpriteFrame* pSpriteFrame);
    // False for an unknown name.
    virtual bool initWithSpriteFrameName(const char* pszSpriteFrameName);
    virtual bool initWithFile(const char* pszFilename);
    virtual bool initWithFile(const char* pszFilename, const SGRect& rect);
    virtual void setTextureRect(const SGRect& rect);
    virtual void setTextureRect(const SGRect& rect, bool rotated, const SGSize& untrimmedSize);
    virtual void setVertexRect(const SGRect& rect);
    virtual void setDisplayFrame(SGSpriteFrame* pNewFrame);
    virtual bool isFrameDisplayed(SGSpriteFrame* pFrame);
    virtual SGSpriteFrame* displayFrame();
    virtual SGSpriteBatchNode* getBatchNode() { return m_pobBatchNode; }
    virtual void setBatchNode(SGSpriteBatchNode* pobSpriteBatchNode);
    // Shows the frame at the index of the cached animation; an unknown animation or index is logged and ignored.
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);
    virtual void setTextureCoords(const SGRect& rect);
    virtual void updateBlendFunc();
    virtual void setReorderChildDirtyRecursively();

    void setVertexZ(float fVertexZ) override;
    void setRotation(float fRotation) override;
    void setScaleX(float fScaleX) override;
    void setScaleY(float fScaleY) override;
    void setPosition(const SGPoint& pos) override;
    using SGNode::setPosition;
    void setSkewX(float sx) override;
    void setSkewY(float sy) override;
    void setVisible(bool bVisible) override;
    void setAnchorPoint(const SGPoint& anchor) override;
    void addChild(SGNode* pChild) override;
    void addChild(SGNode* pChild, int zOrder) override;
    void addChild(SGNode* pChild, int zOrder, int tag) override;
    void removeChild(SGNode* pChild, bool bCleanup) override;
    void removeAllChildrenWithCleanup(bool bCleanup) override;
    void reorderChild(SGNode* pChild, int zOrder) override;
    void sortAllChildren() override;
    void draw() override;
    void updateTransform() override;

    void setFlipX(bool bFlipX);
    void setFlipY(bool bFlipY);
    bool isFlipX() const { return m_bFlipX; }
    bool isFlipY() const { return m_bFlipY; }

    const SGRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    const SGPoint& getOffsetPosition() const { return m_obOffsetPosition; }
    const sgV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }
    unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
    void setAtlasIndex(unsigned int uAtlasIndex) { m_uAtlasIndex = uAtlasIndex; }
    SGTextureAtlas* getTextureAtlas() const { return m_pobTextureAtlas; }
    bool isReorderChildDirty() const { return m_bReorderChildDirty; }
    bool shouldBeHidden() const { return m_bShouldBeHidden; }

protected:
    void updateColor();
    // True when drawing would change no pixel: a zero scale or an empty quad, or, with the standard shader and a
    // blend that keeps what is under a transparent source, four fully transparent corners.
    bool drawsNothing() const;
    // The quad's positions from the rect and offset position (z 0).
    void setQuadPositionsFromRect();
    // SGNode's work of a transform setter is done; a batched sprite then needs its quad rewritten.
    void markDirtyForBatch();

    uint8_t m_nOpacity;
    sgColor3B m_sColor;
    SGTextureAtlas* m_pobTextureAtlas;
    unsigned int m_uAtlasIndex;
    SGSpriteBatchNode* m_pobBatchNode;
    bool m_bDirty;
    bool m_bRecursiveDirty;
    bool m_bHasChildren;
    bool m_bShouldBeHidden;
    SGAffineTransform m_transformToBatch;
    sgBlendFunc m_sBlendFunc;
    SGTexture2D* m_pobTexture;
    SGRect m_obRect;
    bool m_bRectRotated;
    SGPoint m_obOffsetPosition;
    SGPoint m_obUnflippedOffsetPositionFromCenter;
    sgV3F_C4B_T2F_Quad m_sQuad;
    sgColor3B m_sColorUnmodified;
    bool m_bOpacityModifyRGB;
    bool m_bFlipX;
    bool m_bFlipY;
};
} // namespace sg2d
