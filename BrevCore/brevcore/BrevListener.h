#pragma once

#include <sstream>

namespace BrevCoreLib
{
// Receives the result of a queued request, on the main thread inside BrevCore::update.
class BrevListener
{
public:
    virtual ~BrevListener() {}
    // curlResult is 0 for a completed exchange whatever its HTTP status; httpStatus is 0 when no status line
    // arrived. The stream holds the reply body and is deleted as soon as this returns.
    virtual void onResponse(int jobId, int curlResult, long httpStatus, std::stringstream* pReply) = 0;
};
} // namespace BrevCoreLib
