/*
 * Plays one LED animation at a time, with the latent result as the playing state. Play resets the
 * timers and calls Place, which sets the start position, the movement actions and the final end
 * time. The time manager then calls Update, which steps the frames and ends the play through
 * Finish. The actions move the node's position, which draw and LitLeds read as a LED offset, not
 * as pixels. The animation and its current frame are held as bare pointers, so the animation must
 * outlive the layer's use of it.
 */
#include "classes/client/view/gui/boardanimation/CBoardLedSprite.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/boardanimation/CDisplayBoard.h"
#include "classes/common/IGameServiceLink.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseSineIn.h"
#include "sg2d/actions/SGEaseSineOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/actions/SGShow.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace sg2d;

namespace
{
// Text and animations slide in and out at this many LEDs a second.
constexpr float kSlideSpeed = 120.0f;
// Seconds for the rise and again for the exit, whatever the height of the area.
constexpr float kRiseTime = 0.5f;
} // namespace

CBoardLedSprite* CBoardLedSprite::create(const TLedInfo& info)
{
    SGSpriteFrame* pFrame = SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(info.frameName.c_str());
    if (pFrame == nullptr)
    {
        g_pLogFunc("ERROR", "CBoardLedSprite::create(): no sprite frame %s", info.frameName.c_str());
        return nullptr;
    }
    CBoardLedSprite* pSprite = new CBoardLedSprite();
    if (!pSprite->initWithSpriteFrame(pFrame))
    {
        // Not yet autoreleased at this point, so it is deleted directly.
        delete pSprite;
        return nullptr;
    }
    pSprite->m_pBoard = info.board;
    pSprite->m_nColumns = info.columns;
    pSprite->m_nRows = info.rows;
    pSprite->setVisible(false);
    pSprite->setAnchorPoint(SGPoint(0, 0));
    pSprite->autorelease();
    return pSprite;
}

CBoardLedSprite::~CBoardLedSprite()
{
    Finish();
}

// The board, when there is one, wins over the size given at creation, and is asked each time.
int CBoardLedSprite::BoardColumns() const
{
    return m_pBoard != nullptr ? m_pBoard->GetColumns() : m_nColumns;
}

int CBoardLedSprite::BoardRows() const
{
    return m_pBoard != nullptr ? m_pBoard->GetRows() : m_nRows;
}

CKeloLatentResult* CBoardLedSprite::Play(CBoardAnimation* pAnimation, float fDelay, bool bMirrored)
{
    if (IsPlaying() || pAnimation == nullptr)
        return CKeloLatentResult::FailShared();
    m_result.Reset();
    (void)m_result.Start();
    // Starts below zero so that the frames do not advance during the delay: with a delay of 2 the
    // timer reaches 0 after 2 seconds, when the layer appears. m_fElapsed starts at 0 instead,
    // which is why the end time includes the delay.
    m_fFrameTimer = -fDelay;
    m_fElapsed = 0.0f;
    m_nFrameIndex = 0;
    m_pAnimation = pAnimation;
    m_fEndTime = pAnimation->GetTotalTime() + fDelay;
    m_pFrame = pAnimation->GetFrames().empty() ? nullptr : &pAnimation->GetFrames().front();
    // Clears the movement and fade of an earlier play, which would otherwise fight with the new
    // ones. Has to come before the fade here and the movement in Place.
    stopAllActions();
    setOpacity(0);
    runAction(SGSequence::create(SGDelayTime::create(fDelay), SGShow::create(), SGFadeTo::create(0.1f, 255)));
    m_rect = pAnimation->GetRect();
    // A zero width or height means the whole board in that direction. Both are filled in before
    // Place, which centres within the area.
    if (m_rect.size.width == 0)
        m_rect.size.width = static_cast<float>(BoardColumns());
    if (m_rect.size.height == 0)
        m_rect.size.height = static_cast<float>(BoardRows());
    Place();
    m_bMirrored = bMirrored;
    // The flag keeps the layer registered once only and tells Finish whether there is something to
    // remove.
    if (!m_bRegistered)
        if (CKeloTimeMgr* pTimeMgr = IGameServiceLink::Get().GetTimeMgr())
        {
            pTimeMgr->AddUpdatableObj(this);
            m_bRegistered = true;
        }
    return &m_result;
}

// Sets position, movement and, where the kind needs it, a new end time. Relies on Play having set
// the frame timer, the end time, the first frame and the area already, and reads the delay back
// from the negative timer.
void CBoardLedSprite::Place()
{
    const float fDelay = -m_fFrameTimer;
    const float fTotal = m_pAnimation->GetTotalTime();
    const int w = m_pFrame != nullptr ? CBoardAnimation::WidthOf(*m_pFrame) : 0;
    const int h = m_pFrame != nullptr ? CBoardAnimation::HeightOf(*m_pFrame) : 0;
    const int rx = static_cast<int>(m_rect.origin.x);
    const int ry = static_cast<int>(m_rect.origin.y);
    const int rw = static_cast<int>(m_rect.size.width);
    const int rh = static_cast<int>(m_rect.size.height);
    const int nKind = m_pAnimation->GetKind();
    if (nKind == CBoardAnimation::kFromLeft || nKind == CBoardAnimation::kFromRight)
    {
        const float y = static_cast<float>(ry + (rh - h) / 2);
        const SGPoint centre(static_cast<float>(rx + (rw - w) / 2), y);
        const bool bLeft = nKind == CBoardAnimation::kFromLeft;
        const SGPoint start(static_cast<float>(bLeft ? rx - w : rx + rw), y);
        const SGPoint exit(static_cast<float>(bLeft ? rx + rw : rx - w), y);
        const float t = std::fabs(centre.x - start.x) / kSlideSpeed;
        // In an area 100 LEDs wide at 0, a text 40 wide coming from the left starts at -40 and
        // centres at 30, so t is 70 / 120 = 0.58 s. With a total of 3 s and no delay it holds for
        // 1.83 s and ends at 3 s. A total shorter than both slides gives no hold, and the end time
        // grows to fit the slides.
        const float fHold = std::max(0.0f, fTotal + fDelay - 2 * t);
        setPosition(start);
        runAction(SGSequence::create(SGDelayTime::create(fDelay), SGMoveTo::create(t, centre),
                                     SGDelayTime::create(fHold), SGMoveTo::create(t, exit)));
        m_fEndTime = fDelay + 2 * t + fHold;
    }
    else if (nKind == CBoardAnimation::kRise)
    {
        const float x = static_cast<float>(rx + (rw - w) / 2);
        const float fHold = std::max(0.0f, fTotal + fDelay - 2 * kRiseTime);
        // Starts one area height below the area and leaves to one height above it, so clipping
        // hides it at both ends. The easing slows it into the centre and speeds it up on the way
        // out.
        setPosition(SGPoint(x, static_cast<float>(ry - rh)));
        runAction(SGSequence::create(
            SGDelayTime::create(fDelay),
            SGEaseSineOut::create(SGMoveTo::create(kRiseTime, SGPoint(x, static_cast<float>(ry + (rh - h) / 2)))),
            SGDelayTime::create(fHold),
            SGEaseSineIn::create(SGMoveTo::create(kRiseTime, SGPoint(x, static_cast<float>(ry + 2 * rh))))));
        m_fEndTime = fDelay + 2 * kRiseTime + fHold;
    }
    else if (nKind == CBoardAnimation::kScripted)
    {
        // With neither a total time nor a delay, the play lasts as long as its movement.
        if (m_fEndTime <= 0.0f)
            m_fEndTime = m_pAnimation->GetMoveTime();
        const SGPoint start(m_rect.origin.x + m_pAnimation->GetMoveInit().x,
                            m_rect.origin.y + m_pAnimation->GetMoveInit().y);
        setPosition(start);
        runAction(SGMoveTo::create(m_pAnimation->GetMoveTime(), SGPoint(start.x + m_pAnimation->GetMoveDespl().x,
                                                                        start.y + m_pAnimation->GetMoveDespl().y)));
    }
    else
    {
        // Something static without any duration is shown for one second instead of ending on the
        // first update.
        if (m_fEndTime <= 0.0f)
            m_fEndTime = 1.0f;
        setPosition(SGPoint(m_rect.origin.x, m_rect.origin.y));
    }
}

void CBoardLedSprite::Update(float fDt)
{
    if (!IsPlaying())
        return;
    // The frame it draws changes here, without a setter.
    markDrawingChanged();
    m_fFrameTimer += fDt;
    m_fElapsed += fDt;
    if (m_fElapsed > m_fEndTime)
    {
        Finish();
        return;
    }
    // Without a positive frame time the first frame stays: the cycle below would never end.
    if (!m_pAnimation->Cycles() || m_fFrameTimer <= m_pAnimation->GetFrameTime())
        return;
    const auto& frames = m_pAnimation->GetFrames();
    const int nCount = static_cast<int>(frames.size());
    // Keeps a loop frame outside the list on a valid index: 9 with 4 frames becomes 3.
    const int nLoop = std::clamp(m_pAnimation->GetLoopFrame(), 0, nCount - 1);
    const float fFrameTime = m_pAnimation->GetFrameTime();
    // Catches up after a long tick and carries the rest over: with a frame time of 0.1 and the
    // timer at 0.25 it steps twice and keeps 0.05. When the index wraps to 0 it is lifted to the
    // loop frame, so with 4 frames and loop frame 2, frame 3 is followed by 2.
    while (m_fFrameTimer > fFrameTime)
    {
        m_nFrameIndex = (m_nFrameIndex + 1) % nCount;
        m_fFrameTimer -= fFrameTime;
        if (m_nFrameIndex < nLoop)
            m_nFrameIndex = nLoop;
    }
    m_pFrame = &frames[static_cast<size_t>(m_nFrameIndex)];
}

// Ends the play on time or from the destructor, and may run more than once. Deregistering comes
// before the playing check, so the time manager does not keep a pointer to a dead layer even if
// nothing is playing.
void CBoardLedSprite::Finish()
{
    if (m_bRegistered)
    {
        if (CKeloTimeMgr* pTimeMgr = IGameServiceLink::Get().GetTimeMgr())
            pTimeMgr->RemoveUpdatableObj(this);
        m_bRegistered = false;
    }
    if (!IsPlaying())
        return;
    setVisible(false);
    m_result.Complete(true, 0);
}

std::vector<std::pair<int, int>> CBoardLedSprite::LitLeds()
{
    std::vector<std::pair<int, int>> leds;
    if (m_pFrame == nullptr)
        return leds;
    // Rounded down, not cast, because a layer sliding in from the left has a negative position:
    // -0.5 must give column -1, not 0.
    const int px = static_cast<int>(std::floor(getPosition().x));
    const int py = static_cast<int>(std::floor(getPosition().y));
    const int nLeft = static_cast<int>(m_rect.origin.x);
    const int nBottom = static_cast<int>(m_rect.origin.y);
    const int nRight = nLeft + static_cast<int>(m_rect.size.width);
    const int nTop = nBottom + static_cast<int>(m_rect.size.height);
    for (size_t r = 0; r < m_pFrame->size(); ++r)
    {
        // Row 0 of a frame is its lowest, as board rows count upwards. The area's right and top
        // edges are exclusive: an area at 25 that is 75 wide takes columns 25 to 99.
        const int nRow = py + static_cast<int>(r);
        if (nRow < nBottom || nRow >= nTop)
            continue;
        const CBoardAnimation::TLedRow& row = (*m_pFrame)[r];
        for (size_t c = 0; c < row.size(); ++c)
        {
            const int nColumn = px + static_cast<int>(c);
            if (row[c] && nColumn >= nLeft && nColumn < nRight)
                leds.emplace_back(nColumn, nRow);
        }
    }
    return leds;
}

void CBoardLedSprite::draw()
{
    if (m_pFrame == nullptr)
        return;
    const std::vector<std::pair<int, int>> leds = LitLeds();
    if (leds.empty())
        return;
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const float fBoardWidth = w * static_cast<float>(BoardColumns());
    m_quads.resize(leds.size());
    for (size_t i = 0; i < leds.size(); ++i)
    {
        float x0 = w * static_cast<float>(leds[i].first);
        float x1 = x0 + w;
        // Mirrors about the board's middle, not the layer's. With LEDs 4 wide and 100 columns,
        // column 0 moves from 0..4 to 400..396, the place of column 99; as left and right swap,
        // the LED's image is flipped too.
        if (m_bMirrored)
        {
            x0 = fBoardWidth - x0;
            x1 = fBoardWidth - x1;
        }
        const float y0 = h * static_cast<float>(leds[i].second);
        const float y1 = y0 + h;
        sgV3F_C4B_T2F_Quad& quad = m_quads[i];
        // The sprite's own quad supplies colour and texture coordinates, including the current
        // fade; only the corners differ from LED to LED.
        quad = m_sQuad;
        quad.bl.vertices = {x0, y0, 0};
        quad.br.vertices = {x1, y0, 0};
        quad.tl.vertices = {x0, y1, 0};
        quad.tr.vertices = {x1, y1, 0};
    }
    // In the board's coordinates: the layer's own position only says which LED its frame starts on.
    vmGLPushMatrix();
    vmGLTranslatef(-getPosition().x, -getPosition().y, 0);
    SGGLProgram* pProgram = SGShaderCache::sharedShaderCache()->programForQuads(getShaderProgram(), m_quads.data(),
                                                                                static_cast<unsigned>(m_quads.size()));
    SGQuadBatch& batch = SGQuadBatch::shared();
    if (batch.takes(pProgram))
        batch.queue(pProgram, m_glServerState, m_sBlendFunc, m_pobTexture, m_quads.data(),
                    static_cast<unsigned>(m_quads.size()), SGQuadBatch::kStripCorners);
    else
    {
        // When the batch does not take the program, the LEDs are drawn one by one through the base
        // sprite, which draws m_sQuad. The original quad is put back because the next draw uses it
        // as the template again.
        const sgV3F_C4B_T2F_Quad saved = m_sQuad;
        for (const sgV3F_C4B_T2F_Quad& quad : m_quads)
        {
            m_sQuad = quad;
            SGSprite::draw();
        }
        m_sQuad = saved;
    }
    vmGLPopMatrix();
}
