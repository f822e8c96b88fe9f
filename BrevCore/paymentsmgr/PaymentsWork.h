#pragma once

#include <cstdint>
#include <string>

namespace BrevCoreLib
{
class PaymentsListener;

// One work slot of the payments manager and, once copied into the event list, one event.
struct PaymentsWork
{
    std::string result;
    // 0 when no request of the slot's kind is in flight.
    uint32_t requestId = 0;
    PaymentsListener* listener = nullptr;
};
} // namespace BrevCoreLib
