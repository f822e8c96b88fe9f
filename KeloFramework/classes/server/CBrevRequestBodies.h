#pragma once

#include "KeloFramework/classes/server/SEntityRequest.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KeloServer
{
// The JSON bodies that the REST back end composes itself. They are built as JSON trees and printed compactly, so
// texts from outside end up as escaped strings (or, where a member holds JSON, as one checked JSON value) and can
// never add a member of their own. Each returns false, leaving the output empty, when an input that must be JSON is
// not.
class CBrevRequestBodies
{
public:
    // The entity object with the access lists (an object text) as its last member "acl" (replacing one it had).
    [[nodiscard]] static bool CreateEntity(const std::string& strEntity, const std::string& strAcl,
                                           std::string& strOut);
    // {"ids":[...]} in list order.
    static std::string DeleteEntityBunch(const std::vector<std::string>& ids);
    // One object per request, in order: "method", "endpoint", "headers" (the given map, in its order) and, for a
    // request with a body, "body" holding that JSON value.
    [[nodiscard]] static bool Batch(const std::vector<const SEntityRequest*>& requests,
                                    const std::map<std::string, std::string>& headers, std::string& strOut);
    // The social notification: "senderId", "receiverId", "expireAt" (milliseconds since 1970, as a decimal text),
    // "data" (the JSON value given) and "acl" (an object text).
    [[nodiscard]] static bool Message(const std::string& strSenderID, const std::string& strReceiverID,
                                      int64_t nExpireAtSeconds, const std::string& strData, const std::string& strAcl,
                                      std::string& strOut);

    // "GET", "POST", "DELETE", "PUT" by method code; "" for any other.
    static const char* MethodName(int32_t nMethod);
    // Whether a body can travel inside a batch request: empty, or one whole JSON value.
    static bool IsBatchable(const std::string& strBody);
};
} // namespace KeloServer
