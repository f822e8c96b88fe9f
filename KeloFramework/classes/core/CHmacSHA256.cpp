#include "KeloFramework/classes/core/CHmacSHA256.h"

#include <algorithm>
#include <array>

CHmacSHA256::CHmacSHA256(std::string_view key)
{
    std::array<uint8_t, CSHA256::kBlockSize> block{};
    if (key.size() > CSHA256::kBlockSize)
    {
        const CSHA256::Digest hashed = CSHA256::Hash(key);
        std::copy(hashed.begin(), hashed.end(), block.begin());
    }
    else
    {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<uint8_t, CSHA256::kBlockSize> inner;
    std::array<uint8_t, CSHA256::kBlockSize> outer;
    for (size_t i = 0; i < block.size(); ++i)
    {
        inner[i] = block[i] ^ 0x36;
        outer[i] = block[i] ^ 0x5c;
    }
    m_inner.Update(inner.data(), inner.size());
    m_outer.Update(outer.data(), outer.size());
}

CSHA256::Digest CHmacSHA256::Compute(const uint8_t* pData, size_t nLength) const
{
    CSHA256 inner = m_inner;
    inner.Update(pData, nLength);
    const CSHA256::Digest innerDigest = inner.Finalize();
    CSHA256 outer = m_outer;
    outer.Update(innerDigest.data(), innerDigest.size());
    return outer.Finalize();
}
