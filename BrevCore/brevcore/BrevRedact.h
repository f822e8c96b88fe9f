#pragma once

#include <string>
#include <string_view>

namespace BrevCoreLib
{
// The text with its secrets replaced by "<redacted>": values of URL query and matrix parameters, JSON string
// members and "Name:value" headers whose names speak of tokens, sessions, passwords, e-mail addresses or codes,
// every e-mail address, and the credentials of URLs as redactUrlCredentials shows them. For diagnostic and log lines
// only.
std::string redactSecrets(std::string_view text);

// The text with the credentials of every URL in it ("scheme://user:password@host") shown as "***"; the scheme, the
// host and the rest stay readable.
std::string redactUrlCredentials(std::string_view text);

// Whether a parameter, member or header name carries a secret (compared without regard to case).
bool isSecretName(std::string_view name);
} // namespace BrevCoreLib
