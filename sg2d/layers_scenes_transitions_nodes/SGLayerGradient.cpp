/*
 * Colours the four corners of a colour layer so that OpenGL's interpolation between them shows a
 * gradient. The setters store their value and call updateColor, which projects the corners on the
 * vector and mixes the start and end colours accordingly. The size plays no part in this, so a
 * resize stretches the gradient without recolouring it.
 */
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"

#include "sg2d/SGDirector.h"

#include <cmath>

namespace sg2d
{
namespace
{
template <class... Args> SGLayerGradient* createGradient(Args... args)
{
    SGLayerGradient* pLayer = new SGLayerGradient();
    pLayer->initWithColor(args...);
    pLayer->autorelease();
    return pLayer;
}
} // namespace

SGLayerGradient::SGLayerGradient()
    : m_endColor{0, 0, 0}, m_cStartOpacity(255), m_cEndOpacity(255), m_AlongVector(0, -1),
      m_bCompressedInterpolation(true)
{
}

SGLayerGradient::~SGLayerGradient() = default;

SGLayerGradient* SGLayerGradient::create()
{
    SGLayerGradient* pLayer = new SGLayerGradient();
    pLayer->init();
    pLayer->autorelease();
    return pLayer;
}

SGLayerGradient* SGLayerGradient::create(const sgColor4B& start, const sgColor4B& end)
{
    return createGradient(start, end);
}

SGLayerGradient* SGLayerGradient::create(const sgColor4B& start, const sgColor4B& end, const SGPoint& v)
{
    return createGradient(start, end, v);
}

bool SGLayerGradient::init()
{
    return initWithColor(sgColor4B{0, 0, 0, 255}, sgColor4B{0, 0, 0, 255});
}

bool SGLayerGradient::initWithColor(const sgColor4B& start, const sgColor4B& end)
{
    return initWithColor(start, end, SGPoint(0, -1));
}

bool SGLayerGradient::initWithColor(const sgColor4B& start, const sgColor4B& end, const SGPoint& v)
{
    // These fields are set first because the base initialization calls updateColor, which reads
    // them.
    m_endColor = sgColor3B{end.r, end.g, end.b};
    m_cEndOpacity = end.a;
    m_cStartOpacity = start.a;
    m_AlongVector = v;
    m_bCompressedInterpolation = true;
    // The start alpha already sits in m_cStartOpacity; passing it here as well would apply it
    // twice.
    return SGLayerColor::initWithColor(sgColor4B{start.r, start.g, start.b, 255});
}

void SGLayerGradient::updateColor()
{
    // Marks the drawing as changed and fills in the flat start colour, which remains if the vector
    // has no length.
    SGLayerColor::updateColor();
    float h = std::sqrt(m_AlongVector.x * m_AlongVector.x + m_AlongVector.y * m_AlongVector.y);
    if (h == 0)
        return;

    const float c = std::sqrt(2.0f);
    float ux = m_AlongVector.x / h;
    float uy = m_AlongVector.y / h;
    if (m_bCompressedInterpolation)
    {
        // Scales the direction until |ux| + |uy| equals c, so that t spans exactly 0 to 1.
        // Uncompressed, (0, -1) reaches only about 0.15 and 0.85.
        float h2 = 1 / (std::fabs(ux) + std::fabs(uy));
        ux *= h2 * c;
        uy *= h2 * c;
    }

    // The layer's opacity scales both ends: a start opacity of 128 under a layer opacity of 128
    // gives an alpha of about 0.25.
    const float opacityf = m_cOpacity / 255.0f;
    const sgColor4F S{m_tColor.r / 255.0f, m_tColor.g / 255.0f, m_tColor.b / 255.0f,
                      m_cStartOpacity * opacityf / 255.0f};
    const sgColor4F E{m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f,
                      m_cEndOpacity * opacityf / 255.0f};
    // The share of the start colour at each corner. For a compressed (0, -1), uy is -c: corners 0
    // and 1 get 0, the end colour, and corners 2 and 3 get 1, the start colour.
    const float t[4] = {(c + ux + uy) / (2.0f * c), (c - ux + uy) / (2.0f * c), (c + ux - uy) / (2.0f * c),
                        (c - ux - uy) / (2.0f * c)};
    for (int i = 0; i < 4; ++i)
        m_pSquareColors[i] = sgColor4F{E.r + (S.r - E.r) * t[i], E.g + (S.g - E.g) * t[i], E.b + (S.b - E.b) * t[i],
                                       E.a + (S.a - E.a) * t[i]};
}

void SGLayerGradient::setEndColor(const sgColor3B& color)
{
    m_endColor = color;
    updateColor();
}

void SGLayerGradient::setStartOpacity(uint8_t opacity)
{
    m_cStartOpacity = opacity;
    updateColor();
}

void SGLayerGradient::setEndOpacity(uint8_t opacity)
{
    m_cEndOpacity = opacity;
    updateColor();
}

void SGLayerGradient::setVector(const SGPoint& alongVector)
{
    m_AlongVector = alongVector;
    updateColor();
}

void SGLayerGradient::setCompressedInterpolation(bool bCompressedInterpolation)
{
    m_bCompressedInterpolation = bCompressedInterpolation;
    updateColor();
}
} // namespace sg2d
