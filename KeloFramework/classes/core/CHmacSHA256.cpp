/*
 * Computes a keyed digest in one call over the whole message, using the key bytes copied at
 * construction.
 */
#include "KeloFramework/classes/core/CHmacSHA256.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

CHmacSHA256::CHmacSHA256(std::string_view key) : m_strKey(key)
{
}

CSHA256::Digest CHmacSHA256::Compute(const uint8_t* pData, size_t nLength) const
{
    // Zeroed first, then filled in place by HMAC.
    CSHA256::Digest digest{};
    unsigned int uLength = 0;
    static const uint8_t kNothing = 0;
    (void)HMAC(EVP_sha256(), m_strKey.data(), static_cast<int>(m_strKey.size()), pData ? pData : &kNothing, nLength,
               digest.data(), &uLength);
    return digest;
}
