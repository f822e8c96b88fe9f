/*
 * Plays game time without waiting for a display: step moves a private clock first, then runs
 * either a drawn frame or the scheduler alone. SGTime reads that clock through a callback from
 * construction to destruction. startMainLoop repeats frame steps until one returns false.
 */
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"

#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/platform/SGTime.h"

#include <cmath>

namespace sg2d
{
namespace
{
void ReadDriverClock(struct timeval* tp, void* pContext)
{
    // Split for timeval: 2500000 microseconds become 2 seconds and 500000 microseconds.
    const int64_t nNow = static_cast<SGHeadlessFrameLoopDriver*>(pContext)->getNowMicroseconds();
    tp->tv_sec = static_cast<time_t>(nNow / 1000000);
    tp->tv_usec = static_cast<suseconds_t>(nNow % 1000000);
}
} // namespace

SGHeadlessFrameLoopDriver::SGHeadlessFrameLoopDriver(double dStepSeconds) : m_dStep(dStepSeconds), m_nNowMicroseconds(0)
{
    SGTime::setClock(ReadDriverClock, this);
}

SGHeadlessFrameLoopDriver::~SGHeadlessFrameLoopDriver()
{
    // SGTime was given a plain pointer to this driver, which must not stay in use after it.
    SGTime::setClock(nullptr, nullptr);
}

void SGHeadlessFrameLoopDriver::advanceClock(double dSeconds)
{
    // Rounded to whole microseconds at each step: 1/60 s adds 16667. Zero or negative time leaves
    // the clock where it is.
    if (dSeconds > 0)
        m_nNowMicroseconds += static_cast<int64_t>(std::llround(dSeconds * 1000000.0));
}

bool SGHeadlessFrameLoopDriver::step(double dSeconds, EStep eStep)
{
    advanceClock(dSeconds);
    if (eStep == EStep::Frame)
    {
        // runOneFrame returns this flag, so a step made outside startMainLoop must set it first.
        m_bRunning = true;
        return runOneFrame();
    }
    SGDirector* pDirector = SGDirector::sharedDirectorIfAny();
    if (pDirector == nullptr)
        return false;
    if (!pDirector->isPaused())
        pDirector->getScheduler()->update(static_cast<float>(dSeconds));
    return m_bRunning;
}

void SGHeadlessFrameLoopDriver::startMainLoop()
{
    m_bRunning = true;
    while (m_bRunning && stepFrame())
    {
    }
}

void SGHeadlessFrameLoopDriver::setAnimationInterval(double dSeconds)
{
    if (dSeconds > 0)
        m_dStep = dSeconds;
}
} // namespace sg2d
