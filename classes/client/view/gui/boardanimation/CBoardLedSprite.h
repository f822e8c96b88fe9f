#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/IKeloUpdatable.h"
#include "classes/client/view/gui/framework/CBoardAnimation.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>
#include <vector>

class CDisplayBoard;

// One LED layer of the board: plays one animation (delay, fade-in, frame cycle, movement) and draws its current
// frame LED by LED in the board's coordinates, clipped to the animation's area. Its latent result is pending while
// it plays and done when it has finished.
class CBoardLedSprite : public sg2d::SGSprite, public IKeloUpdatable
{
public:
    struct TLedInfo
    {
        // The sprite frame of one lit LED.
        std::string frameName;
        // Gives its size in LEDs to animations without their own; not owned.
        CDisplayBoard* board = nullptr;
        // The board's size in LEDs when there is no board.
        int columns = 0;
        int rows = 0;
    };

    // Hidden, anchored at its origin, autoreleased; null (logged) when the frame is missing.
    static CBoardLedSprite* create(const TLedInfo& info);

    ~CBoardLedSprite() override;

    // Starts the animation; while a play is running the shared failed result comes back and nothing changes.
    CKeloLatentResult* Play(CBoardAnimation* pAnimation, float fDelay, bool bMirrored);
    void Update(float fDt) override;
    void draw() override;
    // It draws in the board's coordinates, not in its own size.
    bool getDrawnRect(sg2d::SGRect&) override { return false; }

    // Whether the layer is still playing.
    bool IsPlaying() const { return m_result.GetState() == CKeloLatentObject::STATE_PENDING; }
    CKeloLatentResult* GetResult() { return &m_result; }
    CBoardAnimation* GetAnimation() const { return m_pAnimation; }
    int GetFrameIndex() const { return m_nFrameIndex; }
    float GetEndTime() const { return m_fEndTime; }
    bool IsMirrored() const { return m_bMirrored; }
    const sg2d::SGRect& GetRect() const { return m_rect; }
    // The lit LEDs the current frame puts on the board, as (column, row), before mirroring.
    std::vector<std::pair<int, int>> LitLeds();

private:
    CBoardLedSprite() = default;
    void Place();
    void Finish();
    int BoardColumns() const;
    int BoardRows() const;

    CDisplayBoard* m_pBoard = nullptr;
    int m_nColumns = 0;
    int m_nRows = 0;
    CBoardAnimation* m_pAnimation = nullptr;
    const CBoardAnimation::TLedBitmap* m_pFrame = nullptr;
    sg2d::SGRect m_rect;
    float m_fFrameTimer = 0.0f;
    float m_fElapsed = 0.0f;
    float m_fEndTime = 0.0f;
    int m_nFrameIndex = 0;
    bool m_bMirrored = false;
    bool m_bRegistered = false;
    CKeloLatentResult m_result;
    std::vector<sg2d::sgV3F_C4B_T2F_Quad> m_quads;
};
