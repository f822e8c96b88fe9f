#include "BrevCore/brevcore/BrevUserRequests.h"

#include "BrevCore/brevcore/BrevEscape.h"

#include <initializer_list>
#include <utility>

using BrevCoreLib::escapePathSegment;
using BrevCoreLib::escapeQueryValue;
using BrevCoreLib::jsonQuote;
using BrevCoreLib::SRequestInfo;

namespace
{
// {"key":"value",...} in the order given.
std::string jsonObject(std::initializer_list<std::pair<const char*, std::string>> members)
{
    std::string out = "{";
    for (const auto& [szKey, value] : members)
    {
        if (out.size() > 1)
            out += ",";
        out += jsonQuote(szKey) + ":" + jsonQuote(value);
    }
    return out + "}";
}

std::string tokenAndUser(const std::string& accessToken, const std::string& userId)
{
    if (userId.empty())
        return jsonObject({{"accessToken", accessToken}});
    return jsonObject({{"accessToken", accessToken}, {"userId", userId}});
}

std::string userPath(const std::string& userId, const char* szTail = "")
{
    return "/users/" + escapePathSegment(userId) + szTail;
}
} // namespace

SRequestInfo buildCreateUserRequest(const BrevCoreConfig& config)
{
    return makeRequest(config, SRequestInfo::POST, "/users");
}

SRequestInfo buildGetUserRequest(const BrevCoreConfig& config, const std::string& userId)
{
    return makeRequest(config, SRequestInfo::GET, userPath(userId));
}

SRequestInfo buildChangeUserRequest(const BrevCoreConfig& config, const std::string& userId)
{
    return makeRequest(config, SRequestInfo::PUT, userPath(userId));
}

SRequestInfo buildChangeInternalTokenRequest(const BrevCoreConfig& config, const std::string& userId)
{
    return makeRequest(config, SRequestInfo::PUT, userPath(userId, "/auth/internalToken"));
}

SRequestInfo buildGetInternalTokenTwoRequest(const BrevCoreConfig& config, const std::string& userId)
{
    return makeRequest(config, SRequestInfo::GET, userPath(userId, "/auth/internalTokenTwo"));
}

SRequestInfo buildQueryUserByEmailRequest(const BrevCoreConfig& config)
{
    return makeRequest(config, SRequestInfo::POST, "/users/auth/email/queryTwo");
}

SRequestInfo buildSendEmailTokenRequest(const BrevCoreConfig& config, const std::string& email,
                                        const std::string& operationType, const std::string& templateName,
                                        const std::string& language)
{
    return makeRequest(config, SRequestInfo::GET,
                       "/users/auth/email/token?email=" + escapeQueryValue(email) +
                           "&operation_type=" + escapeQueryValue(operationType) +
                           "&template=" + escapeQueryValue(templateName) + "&language=" + escapeQueryValue(language));
}

SRequestInfo buildUserEmailAuthRequest(const BrevCoreConfig& config, const std::string& userId)
{
    return makeRequest(config, SRequestInfo::PUT, userPath(userId, "/auth/email"));
}

SRequestInfo buildResetPasswordRequest(const BrevCoreConfig& config)
{
    return makeRequest(config, SRequestInfo::PUT, "/users/auth/email/reset");
}

SRequestInfo buildEmailLoginRequest(const BrevCoreConfig& config)
{
    return makeRequest(config, SRequestInfo::POST, "/session/email");
}

SRequestInfo buildInternalTokenLoginRequest(const BrevCoreConfig& config)
{
    return makeRequest(config, SRequestInfo::POST, "/session/internalToken");
}

SRequestInfo buildInternalTokenTwoLoginRequest(const BrevCoreConfig& config)
{
    return makeRequest(config, SRequestInfo::POST, "/session/internalTokenTwo");
}

SRequestInfo buildValidateSessionRequest(const BrevCoreConfig& config)
{
    return makeRequest(config, SRequestInfo::GET, "/session");
}

std::string buildCreateUserBody(const BrevCoreConfig&, const std::string& accessToken, const std::string& userId)
{
    return "{\"authentication\":{\"internalToken\":" + tokenAndUser(accessToken, userId) + "}}";
}

std::string buildInternalTokenBody(const BrevCoreConfig&, const std::string& userId, const std::string& accessToken)
{
    return tokenAndUser(accessToken, userId);
}

std::string buildInternalTokenLoginBody(const BrevCoreConfig&, const std::string& userId,
                                        const std::string& accessToken)
{
    return tokenAndUser(accessToken, userId);
}

std::string buildInternalTokenTwoLoginBody(const BrevCoreConfig&, const std::string& accessToken)
{
    return jsonObject({{"accessToken", accessToken}});
}

std::string buildEmailLoginBody(const BrevCoreConfig&, const std::string& email, const std::string& password)
{
    return jsonObject({{"email", email}, {"password", password}});
}

std::string buildQueryUserByEmailBody(const BrevCoreConfig&, const std::string& email)
{
    return "{\"authentication\":{\"email\":" + jsonObject({{"email", email}}) + "}}";
}

std::string buildSetEmailAuthBody(const BrevCoreConfig&, const std::string& email, const std::string& password,
                                  const std::string& validationCode)
{
    return jsonObject({{"email", email}, {"password", password}, {"validationCode", validationCode}});
}

std::string buildChangeEmailAuthBody(const BrevCoreConfig&, const std::string& email, const std::string& password,
                                     const std::string& newPassword)
{
    return jsonObject({{"email", email}, {"password", password}, {"newPassword", newPassword}});
}

std::string buildResetPasswordBody(const BrevCoreConfig&, const std::string& email, const std::string& newPassword,
                                   const std::string& verificationCode)
{
    return jsonObject({{"email", email}, {"newPassword", newPassword}, {"verificationCode", verificationCode}});
}
