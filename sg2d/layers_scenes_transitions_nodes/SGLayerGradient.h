/*
 * Adds an end colour, an opacity for each end and a direction to the colour layer, whose own
 * colour serves as the start colour. The inherited opacity remains a separate factor over both
 * ends. Because updateColor is overridden, the inherited colour and opacity setters refresh the
 * gradient too.
 */
#pragma once

#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"

namespace sg2d
{
// A layer filled with a linear gradient from the start colour to the end colour along a vector.
class SGLayerGradient : public SGLayerColor
{
public:
    SGLayerGradient();
    ~SGLayerGradient() override;

    // Opaque black to opaque black.
    static SGLayerGradient* create();
    static SGLayerGradient* create(const sgColor4B& start, const sgColor4B& end);
    static SGLayerGradient* create(const sgColor4B& start, const sgColor4B& end, const SGPoint& v);

    bool init() override;
    // Along (0, -1): the start colour at the top.
    virtual bool initWithColor(const sgColor4B& start, const sgColor4B& end);
    // Takes the window size and turns compressed interpolation on, whatever was set before.
    virtual bool initWithColor(const sgColor4B& start, const sgColor4B& end, const SGPoint& v);
    using SGLayerColor::initWithColor;

    virtual const sgColor3B& getStartColor() { return m_tColor; }
    virtual void setStartColor(const sgColor3B& color) { setColor(color); }
    virtual const sgColor3B& getEndColor() { return m_endColor; }
    virtual void setEndColor(const sgColor3B& color);
    virtual uint8_t getStartOpacity() { return m_cStartOpacity; }
    virtual void setStartOpacity(uint8_t opacity);
    virtual uint8_t getEndOpacity() { return m_cEndOpacity; }
    virtual void setEndOpacity(uint8_t opacity);
    virtual const SGPoint& getVector() { return m_AlongVector; }
    // Only the direction counts, so (0, -2) looks like (0, -1). A zero vector leaves the flat
    // start colour.
    virtual void setVector(const SGPoint& alongVector);
    // When on, the end colours are reached in full at the corners; when off, a vertical or
    // horizontal gradient stops short of both.
    virtual void setCompressedInterpolation(bool bCompressedInterpolation);
    virtual bool isCompressedInterpolation() { return m_bCompressedInterpolation; }

protected:
    void updateColor() override;

    sgColor3B m_endColor;
    uint8_t m_cStartOpacity;
    uint8_t m_cEndOpacity;
    SGPoint m_AlongVector;
    bool m_bCompressedInterpolation;
};
} // namespace sg2d
