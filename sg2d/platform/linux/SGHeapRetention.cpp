#include "sg2d/platform/linux/SGHeapRetention.h"

#include <malloc.h>
#include <mutex>

namespace sg2d
{
void SGHeapRetention::keepFreedMemory()
{
    static std::once_flag once;
    // An allocator that ignores the request (the sanitizers' own) keeps its policy: nothing else depends on it.
    std::call_once(once, [] { static_cast<void>(mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptBytes))); });
}
} // namespace sg2d
