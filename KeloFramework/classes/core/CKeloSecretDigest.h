#pragma once

#include "KeloFramework/classes/core/CSHA256.h"

#include <string>
#include <string_view>

// Salted, slow digests of secrets (computed by the system's libcrypto) (passwords, access tokens), so that a stored
// secret is never kept in clear and checking a guess costs many hashes: PBKDF2 with HMAC-SHA-256 (RFC 8018), a random
// 16-byte salt per digest. Stored form: "pbkdf2-sha256$<iterations>$<salt in hex>$<digest in hex>".
class CKeloSecretDigest
{
public:
    static constexpr int kDefaultIterations = 10000;

    // A new stored form for the secret, made with the current iteration count; empty when no random salt could be
    // drawn (logged).
    static std::string Make(std::string_view secret);
    // Whether the secret matches the stored form; false for a form that does not parse.
    [[nodiscard]] static bool Verify(std::string_view secret, std::string_view stored);

    // Bytes from the system's random source into strOut; false (logged, strOut untouched) when there is none.
    [[nodiscard]] static bool RandomBytes(size_t nBytes, std::string& strOut);

    // PBKDF2-HMAC-SHA-256 giving one 32-byte block.
    static CSHA256::Digest Pbkdf2(std::string_view secret, std::string_view salt, int nIterations);
    static std::string Make(std::string_view secret, std::string_view salt, int nIterations);

    // The iteration count of new digests (at least 1); stored forms keep their own. Tests lower it for speed.
    static void SetIterations(int nIterations);
    static int GetIterations();
};
