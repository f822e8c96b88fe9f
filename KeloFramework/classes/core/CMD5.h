#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The MD5 message digest (RFC 1321), given as lower-case hexadecimal text.
class CMD5
{
public:
    CMD5();
    // Hashes every byte of the text (its length decides, not a terminating zero) and finalises at once.
    explicit CMD5(const std::string& strText);

    void Update(const unsigned char* pInput, size_t nLength);
    // Pads and finishes; a second call does nothing.
    void Finalize();
    // 32 lower-case hex digits; empty while not finalised.
    std::string HexDigest() const;

private:
    void Transform(const unsigned char* pBlock);

    bool m_bFinalized = false;
    unsigned char m_aBuffer[64] = {};
    uint32_t m_aCount[2] = {0, 0}; // input length in bits, low word first
    uint32_t m_aState[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    unsigned char m_aDigest[16] = {};
};

// The MD5 digest of the text's bytes in lower-case hex.
std::string GetMD5Hex(const std::string& strText);
