#pragma once

#include "BrevCore/brevcore/SRequestInfo.h"

#include <memory>
#include <sstream>

namespace BrevCoreLib
{
class BrevListener;
class DoneList;

// One queued request, owned by the core (or by the one worker running it) from addJob until it is freed.
struct SJob
{
    int32_t method = SRequestInfo::GET;
    std::string url;
    std::vector<std::string> headers;
    int32_t retries = 0;
    uint32_t retryDelay = 0;
    uint32_t retryTicks = 0;
    bool gzip = false;
    std::unique_ptr<std::stringstream> replyStream;
    std::string body;
    DoneList* owner = nullptr;
    int32_t jobId = 0;
    BrevListener* listener = nullptr;
    int32_t curlResult = -1;
    long httpStatus = 0;
};
}
