#include "sg2d/platform/SGTime.h"

namespace sg2d
{
namespace
{
SGTime::Clock s_pClock = nullptr;
void* s_pClockContext = nullptr;
} // namespace

int SGTime::gettimeofdaySG2D(struct timeval* tp, void*)
{
    if (tp == nullptr)
        return 0;
    if (s_pClock)
        s_pClock(tp, s_pClockContext);
    else
        gettimeofday(tp, nullptr);
    return 0;
}

void SGTime::setClock(Clock pClock, void* pContext)
{
    s_pClock = pClock;
    s_pClockContext = pClock ? pContext : nullptr;
}

bool SGTime::isWallClock()
{
    return s_pClock == nullptr;
}
} // namespace sg2d
