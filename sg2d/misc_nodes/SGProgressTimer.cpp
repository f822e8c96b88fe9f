/*
 * Builds and draws the vertices that cut a sprite's image down to a percentage. Positions are
 * computed as points of the unit square, (0, 0) at the lower left, then mapped onto the sprite's
 * quad for both place and texture. setPercentage() starts the rebuild, by updateRadial() or
 * updateBar(); a new sprite, type or direction frees the array without rebuilding it. draw() skips
 * the node while there is no array, so nothing shows until the percentage moves from its current
 * value.
 */
#include "sg2d/misc_nodes/SGProgressTimer.h"

#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/support/SGPointExtension.h"
#include "sg2d/textures/SGTexture2D.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace sg2d
{
namespace
{
constexpr char kProgressTextureCoordsCount = 4;
// Corners clockwise from the top right, two bits (x, y) each.
constexpr char kProgressTextureCoords = 0x4b;
} // namespace

SGProgressTimer::SGProgressTimer()
    : m_eType(kSGProgressTimerTypeRadial), m_fPercentage(0), m_pSprite(nullptr), m_nVertexDataCount(0),
      m_pVertexData(nullptr), m_bReverseDirection(false)
{
}

SGProgressTimer::~SGProgressTimer()
{
    freeVertexData();
    SG_SAFE_RELEASE(m_pSprite);
}

SGProgressTimer* SGProgressTimer::create(SGSprite* sp)
{
    SGProgressTimer* pTimer = new SGProgressTimer();
    pTimer->initWithSprite(sp);
    pTimer->autorelease();
    return pTimer;
}

bool SGProgressTimer::initWithSprite(SGSprite* sp)
{
    m_fPercentage = 0;
    freeVertexData();
    SGNode::setAnchorPoint(SGPoint(0.5f, 0.5f));
    m_eType = kSGProgressTimerTypeRadial;
    m_bReverseDirection = false;
    setMidpoint(SGPoint(0.5f, 0.5f));
    setBarChangeRate(SGPoint(1, 1));
    setSprite(sp);
    setShaderProgram(SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    return true;
}

void SGProgressTimer::freeVertexData()
{
    std::free(m_pVertexData);
    m_pVertexData = nullptr;
    m_nVertexDataCount = 0;
}

void SGProgressTimer::allocateVertexData(int count)
{
    m_nVertexDataCount = count;
    // Zeroed vertices are transparent black, so each build also has to call updateColor().
    m_pVertexData = static_cast<sgV2F_C4B_T2F*>(std::calloc(count, sizeof(sgV2F_C4B_T2F)));
    SGAssert(m_pVertexData);
}

void SGProgressTimer::setPercentage(float fPercentage)
{
    if (m_fPercentage == fPercentage)
        return;
    m_fPercentage = clampf(fPercentage, 0, 100);
    updateProgress();
}

void SGProgressTimer::setSprite(SGSprite* pSprite)
{
    if (m_pSprite == pSprite)
        return;
    sgAssignRetained(m_pSprite, pSprite);
    setContentSize(m_pSprite->getContentSize());
    setScaleX(m_pSprite->getScaleX());
    setScaleY(m_pSprite->getScaleY());
    freeVertexData();
}

void SGProgressTimer::setType(int type)
{
    if (type == m_eType)
        return;
    // The two types use different vertex layouts, so nothing may be carried over.
    freeVertexData();
    m_eType = type;
}

void SGProgressTimer::setReverseDirection(bool bReverse)
{
    if (bReverse == m_bReverseDirection)
        return;
    m_bReverseDirection = bReverse;
    freeVertexData();
}

void SGProgressTimer::setMidpoint(const SGPoint& point)
{
    m_tMidpoint = sgpClamp(point, SGPointZero, SGPoint(1, 1));
}

void SGProgressTimer::setAnchorPoint(const SGPoint& anchorPoint)
{
    SGNode::setAnchorPoint(anchorPoint);
}

void SGProgressTimer::setColor(const sgColor3B& color)
{
    // The sprite comes first, since updateColor() reads the colour back from its quad.
    m_pSprite->setColor(color);
    updateColor();
}

const sgColor3B& SGProgressTimer::getColor()
{
    return m_pSprite->getColor();
}

void SGProgressTimer::setOpacity(uint8_t opacity)
{
    m_pSprite->setOpacity(opacity);
    updateColor();
}

uint8_t SGProgressTimer::getOpacity()
{
    return m_pSprite->getOpacity();
}

SGPoint SGProgressTimer::boundaryTexCoord(char index)
{
    if (index >= kProgressTextureCoordsCount)
        return SGPointZero;
    // Read from the high end, the same bits give the corners counterclockwise: index 0 is 01, the
    // top left, then (0, 0), (1, 0) and (1, 1).
    if (m_bReverseDirection)
        return SGPoint((kProgressTextureCoords >> (7 - (index << 1))) & 1,
                       (kProgressTextureCoords >> (7 - ((index << 1) + 1))) & 1);
    // Index 1 shifts by 3 and 2: 0x4b is 01001011, giving x = 1 and y = 0, the bottom right
    // corner.
    return SGPoint((kProgressTextureCoords >> ((index << 1) + 1)) & 1, (kProgressTextureCoords >> (index << 1)) & 1);
}

sgTex2F SGProgressTimer::textureCoordFromAlphaPoint(SGPoint alpha)
{
    if (!m_pSprite)
        return sgTex2F{0, 0};
    const sgV3F_C4B_T2F_Quad& quad = m_pSprite->getQuad();
    const SGPoint min(quad.bl.texCoords.u, quad.bl.texCoords.v);
    const SGPoint max(quad.tr.texCoords.u, quad.tr.texCoords.v);
    // A rotated frame lies turned in its texture, so the image's x runs along v and its y along u.
    // The point is a copy, so the caller's keeps its order.
    if (m_pSprite->isTextureRectRotated())
        std::swap(alpha.x, alpha.y);
    return sgTex2F{min.x * (1.f - alpha.x) + max.x * alpha.x, min.y * (1.f - alpha.y) + max.y * alpha.y};
}

sgVertex2F SGProgressTimer::vertexFromAlphaPoint(SGPoint alpha)
{
    if (!m_pSprite)
        return sgVertex2F{0, 0};
    const sgV3F_C4B_T2F_Quad& quad = m_pSprite->getQuad();
    const SGPoint min(quad.bl.vertices.x, quad.bl.vertices.y);
    const SGPoint max(quad.tr.vertices.x, quad.tr.vertices.y);
    return sgVertex2F{min.x * (1.f - alpha.x) + max.x * alpha.x, min.y * (1.f - alpha.y) + max.y * alpha.y};
}

void SGProgressTimer::setVertex(int index, const SGPoint& alpha)
{
    m_pVertexData[index].texCoords = textureCoordFromAlphaPoint(alpha);
    m_pVertexData[index].vertices = vertexFromAlphaPoint(alpha);
}

void SGProgressTimer::updateColor()
{
    markDrawingChanged();
    if (!m_pSprite || !m_pVertexData)
        return;
    const sgColor4B color = m_pSprite->getQuad().tl.colors;
    for (int i = 0; i < m_nVertexDataCount; ++i)
        m_pVertexData[i].colors = color;
}

void SGProgressTimer::updateProgress()
{
    markDrawingChanged();
    if (m_eType == kSGProgressTimerTypeRadial)
        updateRadial();
    else
        updateBar();
}

// The vertices form a fan: the midpoint, the top point above it, the corners already passed, and
// last the point where the percentage ray leaves the square. At 25% about the centre the ray
// points right and meets edge 1 at (1, 0.5), so the fan is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
void SGProgressTimer::updateRadial()
{
    if (!m_pSprite)
        return;
    const float alpha = m_fPercentage / 100.f;
    // Positive angles turn counterclockwise, so the clockwise sweep uses the rest of the circle:
    // 25% turns by 270 degrees.
    const float angle = 2.f * static_cast<float>(M_PI) * (m_bReverseDirection ? alpha : 1.0f - alpha);
    const SGPoint topMid(m_tMidpoint.x, 1.f);
    const SGPoint percentagePt = sgpRotateByAngle(topMid, m_tMidpoint, angle);

    int index = 0;
    SGPoint hit;
    if (alpha == 0.f)
    {
        hit = topMid;
    }
    else if (alpha == 1.f)
    {
        hit = topMid;
        // All four corners lie behind the ray; the top point closes the fan with 7 vertices.
        index = 4;
    }
    else
    {
        float min_t = FLT_MAX;
        // Five edges for four corners, because the sweep starts and ends on the top edge: it is
        // split into edge 0, swept first, and edge 4, swept last.
        for (int i = 0; i <= kProgressTextureCoordsCount; ++i)
        {
            const int pIndex = (i + (kProgressTextureCoordsCount - 1)) % kProgressTextureCoordsCount;
            SGPoint edgePtA = boundaryTexCoord(static_cast<char>(i % kProgressTextureCoordsCount));
            SGPoint edgePtB = boundaryTexCoord(static_cast<char>(pIndex));
            if (i == 0)
                edgePtB = sgpLerp(edgePtA, edgePtB, 1 - m_tMidpoint.x);
            else if (i == 4)
                edgePtA = sgpLerp(edgePtA, edgePtB, 1 - m_tMidpoint.x);
            float s = 0, t = 0;
            if (sgpLineIntersect(edgePtA, edgePtB, m_tMidpoint, percentagePt, &s, &t))
            {
                // Both halves lie on one line and give the same t; s tells which half is hit.
                if ((i == 0 || i == 4) && !(0.f <= s && s <= 1.f))
                    continue;
                // A negative t lies behind the midpoint. Of the lines ahead, the nearest is the
                // one where the ray leaves the square.
                if (t >= 0.f && t < min_t)
                {
                    min_t = t;
                    index = i;
                }
            }
        }
        hit = sgpAdd(m_tMidpoint, sgpMult(sgpSub(percentagePt, m_tMidpoint), min_t));
    }

    bool sameIndexCount = true;
    if (m_nVertexDataCount != index + 3)
    {
        sameIndexCount = false;
        freeVertexData();
    }
    if (!m_pVertexData)
        allocateVertexData(index + 3);
    updateColor();
    // With an unchanged count just the last vertex moves, which saves mapping the others again.
    if (!sameIndexCount)
    {
        setVertex(0, m_tMidpoint);
        setVertex(1, topMid);
        for (int i = 0; i < index; ++i)
            setVertex(i + 2, boundaryTexCoord(static_cast<char>(i)));
    }
    setVertex(m_nVertexDataCount - 1, hit);
}

void SGProgressTimer::updateBar()
{
    if (!m_pSprite)
        return;
    // Half the size of the rectangle on each axis. A rate of 1 follows the percentage and 0 keeps
    // the full side: at 30% with rate (1, 0) it is (0.15, 0.5).
    const float alpha = m_fPercentage / 100.0f;
    const SGPoint alphaOffset = sgpMult(SGPoint(1.0f * (1.0f - m_tBarChangeRate.x) + alpha * m_tBarChangeRate.x,
                                                1.0f * (1.0f - m_tBarChangeRate.y) + alpha * m_tBarChangeRate.y),
                                        0.5f);
    SGPoint min = sgpSub(m_tMidpoint, alphaOffset);
    SGPoint max = sgpAdd(m_tMidpoint, alphaOffset);
    // A rectangle past an edge is pushed back whole, keeping its size. From midpoint (0, 0.5) at
    // that 30%, x runs from -0.15 to 0.15 and becomes 0 to 0.3, a bar growing from the left.
    if (min.x < 0.f)
    {
        max.x += -min.x;
        min.x = 0.f;
    }
    if (max.x > 1.f)
    {
        min.x -= max.x - 1.f;
        max.x = 1.f;
    }
    if (min.y < 0.f)
    {
        max.y += -min.y;
        min.y = 0.f;
    }
    if (max.y > 1.f)
    {
        min.y -= max.y - 1.f;
        max.y = 1.f;
    }

    int first = 0;
    if (!m_bReverseDirection)
    {
        if (!m_pVertexData)
            allocateVertexData(4);
    }
    else
    {
        // Reversed, the bar shows what lies beside the rectangle: one strip from the left edge to
        // min.x, one from max.x to the right edge. The outer four vertices are fixed, so they are
        // written once per array; the middle four follow the percentage.
        if (!m_pVertexData)
        {
            allocateVertexData(8);
            setVertex(0, SGPoint(0, 1));
            setVertex(1, SGPoint(0, 0));
            setVertex(6, SGPoint(1, 1));
            setVertex(7, SGPoint(1, 0));
        }
        first = 2;
    }
    setVertex(first + 0, SGPoint(min.x, max.y));
    setVertex(first + 1, SGPoint(min.x, min.y));
    setVertex(first + 2, SGPoint(max.x, max.y));
    setVertex(first + 3, SGPoint(max.x, min.y));
    updateColor();
}

void SGProgressTimer::draw()
{
    if (!m_pVertexData || !m_pSprite || !m_pSprite->getTexture())
        return;
    // A bar of one strip of four corners is a quad as a sprite's: it joins the run of the quads around it.
    SGQuadBatch& batch = SGQuadBatch::shared();
    if (m_eType == kSGProgressTimerTypeBar && m_nVertexDataCount == 4 && batch.takes(getShaderProgram()))
    {
        sgV3F_C4B_T2F_Quad quad{};
        // Same order as updateBar() writes: top left, bottom left, top right, bottom right.
        sgV3F_C4B_T2F* const corners[] = {&quad.tl, &quad.bl, &quad.tr, &quad.br};
        for (int i = 0; i < 4; ++i)
        {
            corners[i]->vertices = sgVertex3F{m_pVertexData[i].vertices.x, m_pVertexData[i].vertices.y, 0.0f};
            corners[i]->colors = m_pVertexData[i].colors;
            corners[i]->texCoords = m_pVertexData[i].texCoords;
        }
        batch.queue(getShaderProgram(), m_glServerState, m_pSprite->getBlendFunc(), m_pSprite->getTexture(), &quad, 1,
                    SGQuadBatch::kStripCorners);
        return;
    }
    sgGLEnable(m_glServerState);
    SGAssert(getShaderProgram());
    getShaderProgram()->use();
    getShaderProgram()->setUniformForModelViewProjectionMatrix();
    const sgBlendFunc blend = m_pSprite->getBlendFunc();
    sgGLBlendFunc(blend.src, blend.dst);
    sgGLEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
    sgGLBindTexture2D(m_pSprite->getTexture()->getName());
    // With a buffer bound, the pointers below would be read as offsets into it instead of
    // addresses in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(sgV2F_C4B_T2F);
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride, &m_pVertexData[0].vertices);
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride, &m_pVertexData[0].texCoords);
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &m_pVertexData[0].colors);
    if (m_eType == kSGProgressTimerTypeRadial)
    {
        glDrawArrays(GL_TRIANGLE_FAN, 0, m_nVertexDataCount);
    }
    else if (!m_bReverseDirection)
    {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, m_nVertexDataCount);
    }
    else
    {
        // Two draws, since one strip through all eight vertices would fill the gap.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, m_nVertexDataCount / 2);
        glDrawArrays(GL_TRIANGLE_STRIP, 4, m_nVertexDataCount / 2);
        SG_INCREMENT_GL_DRAWS(1);
    }
    SG_INCREMENT_GL_DRAWS(1);
}
} // namespace sg2d
