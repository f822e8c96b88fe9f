#pragma once

#include <cstdint>
#include <string>

namespace BrevCoreLib
{
// Receives the payments manager's events, on the main thread inside PaymentsMgr::update.
class PaymentsListener
{
public:
    virtual ~PaymentsListener() {}
    // requestId is the id the request returned, or 0 for an event no request started.
    virtual void onPaymentsEvent(uint32_t requestId, const std::string& json) = 0;
};
} // namespace BrevCoreLib
