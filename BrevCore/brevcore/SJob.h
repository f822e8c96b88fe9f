#pragma once

#include "BrevCore/brevcore/SRequestInfo.h"

#include <memory>
#include <sstream>

namespace BrevCoreLib
{
class BrevListener;
class DoneList;

// One queued request, owned by the core (or by the one worker running it) from addJob until it is freed: the request
// fields as queued (an empty header list already replaced by the default lines), then the job's own.
struct SJob : SRequestInfo
{
    std::unique_ptr<std::stringstream> replyStream;
    // Bytes of the reply so far, and the most it may have.
    size_t replyBytes = 0;
    size_t maxReplyBytes = 0;
    bool replyTooLarge = false;
    std::string body;
    DoneList* owner = nullptr;
    int32_t jobId = 0;
    BrevListener* listener = nullptr;
    int32_t curlResult = -1;
    long httpStatus = 0;
};
} // namespace BrevCoreLib
