#pragma once

#include "sg2d/base_nodes/SGNode.h"

class SWFNode;

// A flock of birds crossing the city map: each flight lasts 15 s at about 18 degrees above the horizontal, from a
// random point of the left or the bottom edge.
class CFlockBirds : public sg2d::SGNode
{
public:
    static constexpr float kFlightSeconds = 15.0f;

    CFlockBirds() = default;
    ~CFlockBirds() override;

    static CFlockBirds* Create();

    void Release();
    void update(float fDt) override;

    SWFNode* GetBirds() const { return m_pBirds; }
    bool IsActive() const { return m_bActive; }
    float GetFlightTime() const { return m_fFlightTime; }
    float GetFlightDuration() const { return m_fFlightDuration; }
    const sg2d::SGPoint& GetVelocity() const { return m_velocity; }
    // How many flights have started.
    int GetFlights() const { return m_nFlights; }

private:
    void StartFlight();

    SWFNode* m_pBirds = nullptr;
    bool m_bActive = false;
    float m_fFlightTime = 0.0f;
    float m_fFlightDuration = 0.0f;
    sg2d::SGPoint m_velocity;
    int m_nFlights = 0;
};
