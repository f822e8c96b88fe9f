#pragma once

#include <string>
#include <string_view>

namespace BrevCoreLib
{
// The text with its secrets replaced by "<redacted>": values of URL query and matrix parameters, JSON string
// members and "Name:value" headers whose names speak of tokens, sessions, passwords, e-mail addresses or codes,
// and every e-mail address. For diagnostic and log lines only.
std::string redactSecrets(std::string_view text);

// Whether a parameter, member or header name carries a secret (compared without regard to case).
bool isSecretName(std::string_view name);
}
