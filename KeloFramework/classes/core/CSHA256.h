#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The SHA-256 message digest (FIPS 180-4), fed in pieces and finalised once.
class CSHA256
{
public:
    using Digest = std::array<uint8_t, 32>;
    static constexpr size_t kBlockSize = 64;

    CSHA256();

    void Update(const uint8_t* pData, size_t nLength);
    void Update(std::string_view text) { Update(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }
    // Pads and returns the digest; the object must not be fed afterwards.
    Digest Finalize();

    static Digest Hash(std::string_view text);
    static std::string ToHex(const uint8_t* pData, size_t nLength);
    static std::string ToHex(const Digest& digest) { return ToHex(digest.data(), digest.size()); }

private:
    void Transform(const uint8_t* pBlock);

    std::array<uint32_t, 8> m_state;
    std::array<uint8_t, kBlockSize> m_buffer{};
    size_t m_nBuffered = 0;
    uint64_t m_nTotalBytes = 0;
};
