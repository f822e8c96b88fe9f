#pragma once

#include "sg2d/base_nodes/SGNode.h"

// The one cloud drifting over the city map with its shadow: it enters from a random edge at a random slow speed
// and, once past the map's bounds, comes back as a new cloud from another edge.
class CCloud : public sg2d::SGNode
{
public:
    CCloud() = default;
    ~CCloud() override;

    static CCloud* Create(const sg2d::SGSize& area);

    bool Init(const sg2d::SGSize& area);
    void update(float fDt) override;

    const sg2d::SGPoint& GetVelocity() const { return m_velocity; }
    const sg2d::SGPoint& GetMinPos() const { return m_minPos; }
    const sg2d::SGPoint& GetMaxPos() const { return m_maxPos; }
    // 0 or 1 from the bottom or the top, 2 or 4 from the left, 3 from the right.
    int GetSide() const { return m_nSide; }
    bool IsSmall() const { return m_bSmall; }

private:
    void ChooseSprite();
    void Respawn();

    sg2d::SGPoint m_velocity;
    sg2d::SGPoint m_minPos;
    sg2d::SGPoint m_maxPos;
    sg2d::SGSize m_area;
    int m_nSide = 0;
    bool m_bSmall = false;
    bool m_bInitialised = false;
};
