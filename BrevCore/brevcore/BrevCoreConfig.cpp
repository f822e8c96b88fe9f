/*
 * Turns a BrevCoreConfig into what the transport core needs: setupDefaultHeaders builds the shared
 * header lines and installs them in the BrevCore singleton, and makeRequest builds the method and
 * URL of a single request. A changed application id or session token reaches new jobs only after
 * setupDefaultHeaders is called again.
 */
#include "BrevCore/brevcore/BrevCoreConfig.h"

#include "BrevCore/brevcore/BrevCore.h"
#include "BrevCore/brevcore/BrevDiag.h"

#include <vector>

namespace
{
const char* const kSessionTokenHeader = "Vantari-Session-Token";
}

BrevCoreConfig::BrevCoreConfig()
    : baseUrl("http://127.0.0.1:8080/v1"), appID("5f0c3a9e1b7d4c2a8e6f0b1d"),
      caFile(BrevCoreLib::BrevCore::kSystemCaFile)
{
}

std::string getBaseUrl(const BrevCoreConfig& config)
{
    return config.baseUrl;
}

bool setupDefaultHeaders(BrevCoreConfig& config)
{
    // Both checks come before the first write to the map, so a refused record leaves the map and
    // the core's headers as they were.
    if (config.appID.empty())
    {
        BrevCoreLib::diag("setupDefaultHeaders(): no default headers set: empty application id\n");
        return false;
    }
    // A line break in a value would add header lines of its own.
    for (const std::string* pValue : {&config.appID, &config.sessionToken})
        if (pValue->find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        {
            BrevCoreLib::diag("setupDefaultHeaders(): no default headers set: line break in a header value\n");
            return false;
        }
    config.headerMap["Accept"] = "application/json";
    config.headerMap["Content-Type"] = "application/json";
    config.headerMap["Vantari-App-Id"] = config.appID;
    // The map outlives the call, so without the erase an ended session's token would go on being
    // sent.
    if (config.sessionToken.empty())
        config.headerMap.erase(kSessionTokenHeader);
    else
        config.headerMap[kSessionTokenHeader] = config.sessionToken;
    std::vector<std::string> lines;
    for (const auto& [name, value] : config.headerMap)
        lines.push_back(name + ":" + value);
    BrevCoreLib::BrevCore::getSingleton()->setDefaultHeaders(lines);
    return true;
}

BrevCoreLib::SRequestInfo makeRequest(const BrevCoreConfig& config, int32_t method, const std::string& path)
{
    // Base URL and path are joined without a separator, so the path must begin with a slash.
    BrevCoreLib::SRequestInfo request;
    request.method = method;
    request.url = getBaseUrl(config) + path;
    return request;
}
