/*
 * Gives the server interface a clock made of the wall time at construction plus the frame driver's
 * time. The start and the driver are kept at file level because the installed reader is a static
 * function with no object to ask.
 */
#include "classes/client/system/platform/linux/CHeadlessClock.h"

#include "KeloFramework/classes/server/CKeloServer.h"
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"

#include <ctime>

namespace
{
int64_t g_nStart = 0;
const sg2d::SGHeadlessFrameLoopDriver* g_pDriver = nullptr;
} // namespace

CHeadlessClock::CHeadlessClock(const sg2d::SGHeadlessFrameLoopDriver* pDriver)
{
    if (pDriver == nullptr)
        return;
    g_nStart = static_cast<int64_t>(std::time(nullptr));
    g_pDriver = pDriver;
    KeloServer::CKeloServer::SetLocalClock(&CHeadlessClock::Read);
    m_bSet = true;
}

CHeadlessClock::~CHeadlessClock()
{
    if (!m_bSet)
        return;
    KeloServer::CKeloServer::SetLocalClock(nullptr);
    g_pDriver = nullptr;
}

int64_t CHeadlessClock::Read()
{
    // The division drops the fraction: 2,500,000 microseconds add 2 seconds.
    const int64_t nDriver = g_pDriver != nullptr ? g_pDriver->getNowMicroseconds() / 1000000 : 0;
    return g_nStart + nDriver;
}
