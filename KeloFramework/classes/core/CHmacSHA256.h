/*
 * Ties a key to the digest calls made with it; Compute is const, so one object can serve many
 * messages.
 */
#pragma once

#include "KeloFramework/classes/core/CSHA256.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// HMAC over SHA-256 (RFC 2104), computed by the system's libcrypto.
class CHmacSHA256
{
public:
    explicit CHmacSHA256(std::string_view key);

    CSHA256::Digest Compute(const uint8_t* pData, size_t nLength) const;
    CSHA256::Digest Compute(std::string_view text) const
    {
        return Compute(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

private:
    // An own copy, so the caller's key buffer may go away.
    std::string m_strKey;
};
