/*
 * Draws a rectangle of the layer's content size with a colour at each corner. Size changes write
 * the corner positions, while colour and opacity changes reach the corner colours through the
 * virtual updateColor. The draw method hands both arrays to the shared quad batch or, if that does
 * not take the shader, to OpenGL directly. Initialization has to come first, since it sets the
 * shader program that drawing needs.
 */
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"

#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"

namespace sg2d
{
SGLayerColor::SGLayerColor()
    : m_pSquareVertices{}, m_pSquareColors{},
      m_cOpacity(0), m_tColor{0, 0, 0}, m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}
{
}

SGLayerColor::~SGLayerColor() = default;

SGLayerColor* SGLayerColor::create()
{
    SGLayerColor* pLayer = new SGLayerColor();
    pLayer->init();
    pLayer->autorelease();
    return pLayer;
}

SGLayerColor* SGLayerColor::createWithColorAndSize(const sgColor4B& color, float width, float height)
{
    SGLayerColor* pLayer = new SGLayerColor();
    pLayer->initWithColor(color, width, height);
    pLayer->autorelease();
    return pLayer;
}

bool SGLayerColor::init()
{
    return initWithColor(sgColor4B{0, 0, 0, 0});
}

bool SGLayerColor::initWithColor(const sgColor4B& color)
{
    SGSize winSize = SGDirector::sharedDirector()->getWinSize();
    return initWithColor(color, winSize.width, winSize.height);
}

bool SGLayerColor::initWithColor(const sgColor4B& color, float width, float height)
{
    (void)SGLayer::init();
    // The corner colours are not multiplied by their alpha, so blending has to weight the source
    // by alpha, unlike the constructor's GL_ONE.
    m_tBlendFunc = sgBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_tColor = sgColor3B{color.r, color.g, color.b};
    m_cOpacity = color.a;
    // SGLayer::init has already written the window size here through the virtual setContentSize.
    // The corners start again from zero before the requested size is set.
    for (sgVertex2F& vertex : m_pSquareVertices)
        vertex = sgVertex2F{0, 0};
    updateColor();
    setContentSize(SGSize(width, height));
    setShaderProgram(SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionColor));
    return true;
}

void SGLayerColor::setContentSize(const SGSize& size)
{
    // Writes only the coordinates that depend on the size and relies on the others being zero. A
    // size of 200 by 100 gives (0, 0), (200, 0), (0, 100) and (200, 100).
    m_pSquareVertices[1].x = size.width;
    m_pSquareVertices[2].y = size.height;
    m_pSquareVertices[3].x = size.width;
    m_pSquareVertices[3].y = size.height;
    SGLayer::setContentSize(size);
}

void SGLayerColor::updateColor()
{
    markDrawingChanged();
    // Bytes become fractions of 255, so 51 turns into 0.2.
    for (sgColor4F& color : m_pSquareColors)
        color = sgColor4F{m_tColor.r / 255.0f, m_tColor.g / 255.0f, m_tColor.b / 255.0f, m_cOpacity / 255.0f};
}

void SGLayerColor::setColor(const sgColor3B& color)
{
    m_tColor = color;
    updateColor();
}

void SGLayerColor::setOpacity(uint8_t opacity)
{
    m_cOpacity = opacity;
    updateColor();
}

void SGLayerColor::draw()
{
    SGQuadBatch& batch = SGQuadBatch::shared();
    if (batch.takesColours(getShaderProgram()))
    {
        batch.queueColours(getShaderProgram(), m_glServerState, m_tBlendFunc, m_pSquareVertices, m_pSquareColors);
        return;
    }
    sgGLEnable(m_glServerState);
    SGAssert(getShaderProgram());
    getShaderProgram()->use();
    getShaderProgram()->setUniformForModelViewProjectionMatrix();
    sgGLEnableVertexAttribs(kSGVertexAttribFlag_Position | kSGVertexAttribFlag_Color);
    // The arrays lie in client memory; with a buffer bound, OpenGL would read the pointers as
    // offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_pSquareVertices);
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, m_pSquareColors);
    sgGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    // The strip forms triangles 0-1-2 and 1-2-3, which share the diagonal between corners 1 and 2.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SG_INCREMENT_GL_DRAWS(1);
}
} // namespace sg2d
