#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The SHA-256 message digest (FIPS 180-4), fed in pieces and finalised once; computed by the system's libcrypto.
class CSHA256
{
public:
    using Digest = std::array<uint8_t, 32>;
    static constexpr size_t kBlockSize = 64;

    CSHA256();
    ~CSHA256();
    CSHA256(const CSHA256&) = delete;
    CSHA256& operator=(const CSHA256&) = delete;

    void Update(const uint8_t* pData, size_t nLength);
    void Update(std::string_view text) { Update(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }
    // Returns the digest; the object must not be fed afterwards.
    Digest Finalize();

    static Digest Hash(std::string_view text);
    static std::string ToHex(const uint8_t* pData, size_t nLength);
    static std::string ToHex(const Digest& digest) { return ToHex(digest.data(), digest.size()); }

private:
    // The library's digest context (kept out of this header).
    struct SContext;
    std::unique_ptr<SContext> m_pContext;
};
