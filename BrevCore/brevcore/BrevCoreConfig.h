#pragma once

#include "BrevCore/brevcore/SRequestInfo.h"

#include <map>
#include <string>

// The configuration through which the REST back end addresses its service: the base URL of every request, the
// application id, the current session token and the default headers of every job.
struct BrevCoreConfig
{
    BrevCoreConfig();

    // Scheme, host, port and path prefix, without a trailing slash.
    std::string baseUrl;
    std::string appID;
    // Empty when there is no session.
    std::string sessionToken;
    // Header name to value, ordered by name; kept between calls of setupDefaultHeaders.
    std::map<std::string, std::string> headerMap;
    // CA bundle against which the core verifies HTTPS peers (the system bundle by default).
    std::string caFile;
};

std::string getBaseUrl(const BrevCoreConfig& config);

// Fills the header map from the record and hands its "Name:value" lines to BrevCore::setDefaultHeaders (the core
// must exist). False, changing nothing, when the application id is empty or a value holds a line break.
[[nodiscard]] bool setupDefaultHeaders(BrevCoreConfig& config);

// A request with the builders' transport settings, to the base URL followed by the path (already escaped).
BrevCoreLib::SRequestInfo makeRequest(const BrevCoreConfig& config, int32_t method, const std::string& path);
