/*
 * Flies one animated birds node across the city in repeated timed flights. Create makes the
 * animation and schedules update, which moves the birds and calls StartFlight whenever the
 * flight's time runs out. Release undoes both and also runs from the destructor; the active flag
 * makes a second call do nothing.
 */
#include "classes/client/view/gui/city/CFlockBirds.h"

#include "classes/client/system/core/SWFNode.h"
#include "classes/common/game/CGameRandomizer.h"

namespace
{
// The flight's direction: sin 72 and sin 18 degrees.
constexpr float kAlongX = 0.95106f;
constexpr float kAlongY = 0.30902f;
} // namespace

CFlockBirds::~CFlockBirds()
{
    CFlockBirds::Release();
}

CFlockBirds* CFlockBirds::Create()
{
    auto* pFlock = new CFlockBirds();
    if (!pFlock->SGNode::init())
    {
        delete pFlock;
        return nullptr;
    }
    pFlock->autorelease();
    pFlock->m_bActive = true;
    pFlock->m_pBirds = SWFNode::CreateNode("birds.json", pFlock, 0);
    pFlock->m_fFlightTime = 0.0f;
    pFlock->m_fFlightDuration = 0.0f;
    pFlock->scheduleUpdate();
    return pFlock;
}

void CFlockBirds::Release()
{
    if (!m_bActive)
        return;
    unscheduleUpdate();
    if (m_pBirds != nullptr)
        SWFNode::RemoveNode(m_pBirds);
    m_pBirds = nullptr;
    m_bActive = false;
}

void CFlockBirds::update(float fDt)
{
    m_fFlightTime += fDt;
    // Both times start at zero, so the first update with a positive step begins a flight. The step
    // that ends a flight only sets up the next one; movement resumes with the following step.
    if (m_fFlightTime > m_fFlightDuration)
    {
        StartFlight();
        return;
    }
    if (m_pBirds != nullptr)
        m_pBirds->setPosition(sg2d::SGPoint(m_pBirds->getPositionX() + m_velocity.x * fDt,
                                            m_pBirds->getPositionY() + m_velocity.y * fDt));
}

void CFlockBirds::StartFlight()
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    const auto randomInt = [pRandom](int a, int b) { return pRandom != nullptr ? pRandom->GetRandomInt(a, b) : a; };
    const auto randomFloat = [pRandom](float a, float b)
    { return pRandom != nullptr ? pRandom->GetRandomFloat(a, b) : a; };
    m_fFlightTime = 0.0f;
    m_fFlightDuration = static_cast<float>(randomInt(15, 15));
    // The two speeds are drawn separately, so the angle varies a little: x gets about 57 to 67
    // units a second and y about 19 to 22, or some 860 to 1000 by 280 to 320 over 15 s.
    m_velocity.x = randomFloat(60.0f, 70.0f) * kAlongX;
    m_velocity.y = randomFloat(60.0f, 70.0f) * kAlongY;
    const sg2d::SGPoint start = randomInt(1, 2) % 2 != 0 ? sg2d::SGPoint(0.0f, static_cast<float>(randomInt(0, 300)))
                                                         : sg2d::SGPoint(static_cast<float>(randomInt(0, 200)), 0.0f);
    ++m_nFlights;
    if (m_pBirds == nullptr)
        return;
    m_pBirds->setPosition(start);
    m_pBirds->PlayLabel("", true, false);
}
