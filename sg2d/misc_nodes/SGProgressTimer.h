#pragma once

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/base_nodes/SGNode.h"

namespace sg2d
{
class SGSprite;

enum
{
    kSGProgressTimerTypeRadial = 0,
    kSGProgressTimerTypeBar = 1
};

// Draws part of a sprite's image to show a percentage: a pie sweeping clockwise from 12 o'clock about a midpoint
// (radial) or a rectangle growing from a midpoint (bar). The vertices change only when the percentage does.
class SGProgressTimer : public SGNode, public SGRGBAProtocol
{
public:
    SGProgressTimer();
    ~SGProgressTimer() override;

    // The sprite must not be null.
    static SGProgressTimer* create(SGSprite* sp);
    bool initWithSprite(SGSprite* sp);

    void draw() override;
    void setAnchorPoint(const SGPoint& anchorPoint) override;

    void setColor(const sgColor3B& color) override;
    const sgColor3B& getColor() override;
    uint8_t getOpacity() override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }
    virtual SGPoint getMidpoint() { return m_tMidpoint; }
    // Clamped to the unit square.
    virtual void setMidpoint(const SGPoint& point);
    virtual SGPoint getBarChangeRate() { return m_tBarChangeRate; }
    virtual void setBarChangeRate(const SGPoint& rate)
    {
        markDrawingChanged();
        m_tBarChangeRate = rate;
    }

    // Clamped to 0..100; an equal value changes nothing.
    void setPercentage(float fPercentage);
    float getPercentage() const { return m_fPercentage; }
    void setSprite(SGSprite* pSprite);
    SGSprite* getSprite() const { return m_pSprite; }
    void setType(int type);
    int getType() const { return m_eType; }
    // A change of direction drops the vertices: the bar needs 4 one way and 8 the other.
    void setReverseDirection(bool bReverse);
    bool isReverseDirection() const { return m_bReverseDirection; }

    int getVertexDataCount() const { return m_nVertexDataCount; }
    const sgV2F_C4B_T2F* getVertexData() const { return m_pVertexData; }

protected:
    SGPoint boundaryTexCoord(char index);
    sgTex2F textureCoordFromAlphaPoint(SGPoint alpha);
    sgVertex2F vertexFromAlphaPoint(SGPoint alpha);
    void updateColor();
    void updateProgress();
    void updateRadial();
    void updateBar();
    void freeVertexData();
    // A new array of count vertices; asserts on allocation failure.
    void allocateVertexData(int count);
    void setVertex(int index, const SGPoint& alpha);

    int m_eType;
    float m_fPercentage;
    SGSprite* m_pSprite;
    int m_nVertexDataCount;
    sgV2F_C4B_T2F* m_pVertexData;
    SGPoint m_tMidpoint;
    SGPoint m_tBarChangeRate;
    bool m_bReverseDirection;
};
} // namespace sg2d
