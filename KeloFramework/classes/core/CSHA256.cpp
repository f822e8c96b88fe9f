/*
 * Wraps a libcrypto digest context: the constructor starts it, Update feeds it and Finalize reads
 * out the 32 bytes. Hash runs that sequence on one text.
 */
#include "KeloFramework/classes/core/CSHA256.h"

#include <openssl/evp.h>

struct CSHA256::SContext
{
    EVP_MD_CTX* pContext = EVP_MD_CTX_new();
    ~SContext() { EVP_MD_CTX_free(pContext); }
};

CSHA256::CSHA256() : m_pContext(std::make_unique<SContext>())
{
    // A context the library cannot make or start leaves every digest of this object all zero.
    if (m_pContext->pContext && EVP_DigestInit_ex(m_pContext->pContext, EVP_sha256(), nullptr) != 1)
    {
        // Cleared after freeing, so that Update and Finalize skip it and ~SContext does not free
        // it twice.
        EVP_MD_CTX_free(m_pContext->pContext);
        m_pContext->pContext = nullptr;
    }
}

// Defined here because unique_ptr needs the complete SContext to delete it.
CSHA256::~CSHA256() = default;

void CSHA256::Update(const uint8_t* pData, size_t nLength)
{
    if (m_pContext->pContext && nLength > 0)
        (void)EVP_DigestUpdate(m_pContext->pContext, pData, nLength);
}

CSHA256::Digest CSHA256::Finalize()
{
    // Zeroed first, which gives the all-zero digest when there is no context.
    Digest digest{};
    unsigned int uLength = 0;
    if (m_pContext->pContext)
        (void)EVP_DigestFinal_ex(m_pContext->pContext, digest.data(), &uLength);
    return digest;
}

CSHA256::Digest CSHA256::Hash(std::string_view text)
{
    CSHA256 sha;
    sha.Update(text);
    return sha.Finalize();
}

std::string CSHA256::ToHex(const uint8_t* pData, size_t nLength)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string strHex;
    strHex.reserve(nLength * 2);
    for (size_t i = 0; i < nLength; ++i)
    {
        // High half first: 0x3f becomes "3f".
        strHex += kDigits[pData[i] >> 4];
        strHex += kDigits[pData[i] & 0x0f];
    }
    return strHex;
}
