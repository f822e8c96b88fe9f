#pragma once

#include "sg2d/cocoa/SGGeometry.h"

#include <string>
#include <vector>

struct cJSON;

// One named animation of the LED board: its frames as LED bitmaps, how long each shows, where the cycle returns
// to, how long it plays, how its layer moves and the area of the board it is drawn in.
class CBoardAnimation
{
public:
    // A row of LEDs, leftmost first, true for a lit one.
    using TLedRow = std::vector<bool>;
    // Rows of LEDs, the lowest first; its width is the length of its first row.
    using TLedBitmap = std::vector<TLedRow>;

    enum EKind
    {
        kStatic = 0,
        kFromLeft = 1,
        kFromRight = 2,
        kRise = 3,
        kStill = 4,
        kScripted = 5
    };

    virtual ~CBoardAnimation() = default;

    // Rows separated by commas; each character stands for six LEDs, the bits 5 to 0 of its code minus the digit
    // zero. Empty fields give empty rows.
    static TLedBitmap ParseBitmap(const char* szText);
    static int WidthOf(const TLedBitmap& bitmap) { return bitmap.empty() ? 0 : static_cast<int>(bitmap[0].size()); }
    static int HeightOf(const TLedBitmap& bitmap) { return static_cast<int>(bitmap.size()); }

    // Reads one definition of the animation data; keys it lacks keep their defaults. The rect's size becomes 0
    // (the board's) and the kind 5 when the animation moves, else 0.
    bool Load(const cJSON* pItem);
    // A width or height of 0 stands for the board's, taken when the animation plays.
    void SetRect(const sg2d::SGRect& rect);

    const std::string& GetID() const { return m_strID; }
    float GetFrameTime() const { return m_fFrameTime; }
    float GetTotalTime() const { return m_fTotalTime; }
    int GetLoopFrame() const { return m_nLoopFrame; }
    int GetKind() const { return m_nKind; }
    void SetKind(int nKind) { m_nKind = nKind; }
    void SetTotalTime(float fTime) { m_fTotalTime = fTime; }
    const std::vector<TLedBitmap>& GetFrames() const { return m_frames; }
    void SetFrames(std::vector<TLedBitmap> frames) { m_frames = std::move(frames); }
    const sg2d::SGRect& GetRect() const { return m_rect; }
    const sg2d::SGPoint& GetMoveInit() const { return m_moveInit; }
    const sg2d::SGPoint& GetMoveDespl() const { return m_moveDespl; }
    float GetMoveTime() const { return m_fMoveTime; }
    // Whether the frames cycle: two or more frames shown a positive time each.
    bool Cycles() const { return m_frames.size() >= 2 && m_fFrameTime > 0.0f; }

private:
    float m_fFrameTime = 0.0f;
    float m_fTotalTime = 0.0f;
    int m_nLoopFrame = 0;
    std::string m_strID;
    int m_nKind = kStatic;
    std::vector<TLedBitmap> m_frames;
    sg2d::SGRect m_rect;
    sg2d::SGPoint m_moveInit;
    sg2d::SGPoint m_moveDespl;
    float m_fMoveTime = 0.0f;
};
