#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace BrevCoreLib
{
// One HTTP request as the request builders make it. The defaults are the builders' transport settings.
struct SRequestInfo
{
    enum EMethod : int32_t
    {
        GET = 0,
        POST = 1,
        DELETE = 2,
        PUT = 3
    };

    int32_t method = GET;
    std::string url;
    // "Name:value" lines; empty stands for the core's default header lines at the time the job is queued.
    std::vector<std::string> headers;
    // How many more times the request is sent after a failed transfer.
    int32_t retries = 1;
    // Update calls a failed job waits in the retry list.
    uint32_t retryDelay = 20;
    uint32_t retryTicks = 0;
    // Compress a POST or PUT body of 2048 bytes or more.
    bool gzip = false;
};
} // namespace BrevCoreLib
