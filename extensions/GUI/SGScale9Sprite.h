#pragma once

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/base_nodes/SGNode.h"

namespace sg2d
{
class SGSprite;
class SGSpriteBatchNode;
class SGSpriteFrame;
} // namespace sg2d

namespace sg2d::extension
{
// One image region stretched to any size with its borders unscaled: a 3 x 3 grid of sprites in one batch node,
// corners at their size, edges stretched along one axis, the centre along both. Until it has an image it draws
// nothing and keeps the colour it is given for the image to come.
class SGScale9Sprite : public sg2d::SGNode, public sg2d::SGRGBAProtocol
{
public:
    SGScale9Sprite();
    ~SGScale9Sprite() override;

    // Without an image until one is given.
    static SGScale9Sprite* create();
    static SGScale9Sprite* createWithSpriteFrame(sg2d::SGSpriteFrame* pSpriteFrame);
    static SGScale9Sprite* createWithSpriteFrameName(const char* szSpriteFrameName);

    virtual sg2d::SGSize getSourceSize() { return m_originalSize; }
    virtual sg2d::SGSize getPreferredSize() { return m_preferredSize; }
    virtual void setPreferredSize(const sg2d::SGSize& size);
    virtual sg2d::SGRect getCapInsets() { return m_capInsets; }
    virtual void setCapInsets(const sg2d::SGRect& capInsets);
    virtual float getInsetLeft() { return m_fInsetLeft; }
    virtual void setInsetLeft(float fInset);
    virtual float getInsetTop() { return m_fInsetTop; }
    virtual void setInsetTop(float fInset);
    virtual float getInsetRight() { return m_fInsetRight; }
    virtual void setInsetRight(float fInset);
    virtual float getInsetBottom() { return m_fInsetBottom; }
    virtual void setInsetBottom(float fInset);

    uint8_t getOpacity() override { return m_cOpacity; }
    void setOpacity(uint8_t opacity) override;
    const sg2d::sgColor3B& getColor() override { return m_tColor; }
    void setColor(const sg2d::sgColor3B& color) override;
    void setOpacityModifyRGB(bool bValue) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    bool init() override;
    virtual bool initWithBatchNode(sg2d::SGSpriteBatchNode* pBatchNode, const sg2d::SGRect& rect, bool bRotated,
                                   const sg2d::SGRect& capInsets);
    virtual bool initWithBatchNode(sg2d::SGSpriteBatchNode* pBatchNode, const sg2d::SGRect& rect,
                                   const sg2d::SGRect& capInsets);
    virtual bool initWithFile(const char* szFile, const sg2d::SGRect& rect, const sg2d::SGRect& capInsets);
    virtual bool initWithFile(const char* szFile, const sg2d::SGRect& rect);
    virtual bool initWithFile(const sg2d::SGRect& capInsets, const char* szFile);
    virtual bool initWithFile(const char* szFile);
    virtual bool initWithSpriteFrame(sg2d::SGSpriteFrame* pSpriteFrame, const sg2d::SGRect& capInsets);
    virtual bool initWithSpriteFrame(sg2d::SGSpriteFrame* pSpriteFrame);
    virtual bool initWithSpriteFrameName(const char* szSpriteFrameName, const sg2d::SGRect& capInsets);
    virtual bool initWithSpriteFrameName(const char* szSpriteFrameName);
    // Rebuilds the nine pieces from the region of the batch node's texture.
    virtual bool updateWithBatchNode(sg2d::SGSpriteBatchNode* pBatchNode, const sg2d::SGRect& rect, bool bRotated,
                                     const sg2d::SGRect& capInsets);
    virtual void setSpriteFrame(sg2d::SGSpriteFrame* pSpriteFrame);

    void setContentSize(const sg2d::SGSize& size) override;
    void visit() override;

    // Whether the nine pieces exist (an image was given).
    bool hasImage() const { return m_pCentre != nullptr; }

protected:
    void updateCapInset();
    void updatePositions();
    void releasePieces();
    // Gives the stored opacity, colour and opacity flag to the nine pieces.
    void applyColourToPieces(bool bOpacity, bool bColour, bool bOpacityModifyRGB);

    sg2d::SGSize m_originalSize;
    sg2d::SGSize m_preferredSize;
    sg2d::SGRect m_capInsets;
    float m_fInsetLeft;
    float m_fInsetTop;
    float m_fInsetRight;
    float m_fInsetBottom;
    uint8_t m_cOpacity;
    sg2d::sgColor3B m_tColor;
    sg2d::SGSpriteBatchNode* m_pScale9Image;
    bool m_bSpritesGenerated;
    sg2d::SGRect m_spriteRect;
    bool m_bSpriteFrameRotated;
    sg2d::SGRect m_capInsetsInternal;
    bool m_bPositionsAreDirty;
    sg2d::SGSprite* m_pTopLeft;
    sg2d::SGSprite* m_pTop;
    sg2d::SGSprite* m_pTopRight;
    sg2d::SGSprite* m_pLeft;
    sg2d::SGSprite* m_pCentre;
    sg2d::SGSprite* m_pRight;
    sg2d::SGSprite* m_pBottomLeft;
    sg2d::SGSprite* m_pBottom;
    sg2d::SGSprite* m_pBottomRight;
    bool m_bOpacityModifyRGB;
    // Colour side values given before the first image, applied when it comes.
    bool m_bColourGiven;
    bool m_bOpacityModifyGiven;
};
} // namespace sg2d::extension
