#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <vector>

class CMatchEventTimer;

namespace sg2d
{
class SGSprite;
}

// The card picker's strip of pitch with up to three clocks, one per step of a clash or power move. It picks the
// clocks in use and their order, and mirrors the pitch when the move goes the rival's way.
class CMatchEventTimers : public CBaseSGBLayer
{
public:
    static constexpr int kClocks = 3;
    // Kinds: 0 a single clash without pitch, 1 to 3 the local side's move of that many steps, 4 to 6 the rival's.
    static constexpr int kLastKind = 6;

    ~CMatchEventTimers() override;

    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Lays out the kind and appends the clocks it uses, in the order they run.
    void Setup(int nKind, std::vector<CMatchEventTimer*>& clocks);

    sg2d::SGNode* GetPitch() const { return m_pPitchGroup; }
    bool IsMirrored() const { return m_bMirrored; }
    CMatchEventTimer* GetClock(int nIndex) const;

private:
    void PutPitchBack();

    sg2d::SGNode* m_pPitchGroup = nullptr;
    sg2d::SGSprite* m_pPitch = nullptr;
    CMatchEventTimer* m_pClocks[kClocks] = {};
    // The pitch group as the layout placed it, so a reused strip mirrors from its rest.
    bool m_bRestKnown = false;
    bool m_bMirrored = false;
    sg2d::SGPoint m_restAnchor;
    float m_fRestX = 0.0f;
    float m_fRestScaleX = 1.0f;
};
