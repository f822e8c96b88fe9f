/*
 * Keeps one colour and one opacity as the state that callers see, and derives from them the four
 * corner colours that are drawn. A setter that changes the look must refresh the corner colours or
 * mark the drawing as changed. Subclasses override updateColor to colour the corners in their own
 * way.
 */
#pragma once

#include "sg2d/SGBlendProtocol.h"
#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"
#include "sg2d/sgTypes.h"

namespace sg2d
{
// A layer filled with one colour (a colour per corner, which the gradient layer uses).
class SGLayerColor : public SGLayer, public SGRGBAProtocol, public SGBlendProtocol
{
public:
    SGLayerColor();
    ~SGLayerColor() override;

    // Transparent black, window-sized.
    static SGLayerColor* create();
    static SGLayerColor* createWithColorAndSize(const sgColor4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const sgColor4B& color, float width, float height);
    // Window-sized.
    virtual bool initWithColor(const sgColor4B& color);

    uint8_t getOpacity() override { return m_cOpacity; }
    void setOpacity(uint8_t opacity) override;
    const sgColor3B& getColor() override { return m_tColor; }
    void setColor(const sgColor3B& color) override;
    sgBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    // Initialization sets a blend function of its own, so a different one has to be set
    // afterwards.
    void setBlendFunc(sgBlendFunc blendFunc) override
    {
        markDrawingChanged();
        m_tBlendFunc = blendFunc;
    }
    void setOpacityModifyRGB(bool /*bValue*/) override {}
    bool isOpacityModifyRGB() override { return false; }

    void setContentSize(const SGSize& size) override;
    void draw() override;

    // Points at four corners inside the layer, so the pointer is valid only while the layer lives.
    const sgVertex2F* getSquareVertices() const { return m_pSquareVertices; }
    const sgColor4F* getSquareColors() const { return m_pSquareColors; }

protected:
    virtual void updateColor();

    // In triangle strip order: (0, 0), (width, 0), (0, height), (width, height). m_pSquareColors
    // uses the same indices.
    sgVertex2F m_pSquareVertices[4];
    sgColor4F m_pSquareColors[4];
    uint8_t m_cOpacity;
    sgColor3B m_tColor;
    sgBlendFunc m_tBlendFunc;
};
} // namespace sg2d
