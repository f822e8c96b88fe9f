/*
 * Computes a 128-bit digest over input of any length, fed in pieces or as one text. Update counts
 * the bits and passes each full 64-byte block to Transform, which folds it into the four state
 * words; a partial block waits in the buffer. Finalize pads through the same Update, then writes
 * the state out as the digest, and HexDigest turns that into text with CSHA256's hex writer. Once
 * finalized, the object takes no more input.
 */
#include "KeloFramework/classes/core/CMD5.h"

#include "KeloFramework/classes/core/CSHA256.h"
#include "KeloFramework/classes/core/KeloLog.h"

#include <cstring>

namespace
{
// n must stay within 1 to 31, since a shift by 32 is undefined; the shifts in kShifts do.
constexpr uint32_t RotateLeft(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

uint32_t ReadLittleEndian(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void WriteLittleEndian(uint32_t x, unsigned char* p)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(x >> (8 * i));
}

// Per step of the 64: the shift amount and the additive constant (floor(abs(sin(i + 1)) * 2^32)).
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
} // namespace

CMD5::CMD5() = default;

CMD5::CMD5(const std::string& strText)
{
    Update(reinterpret_cast<const unsigned char*>(strText.data()), strText.size());
    Finalize();
}

void CMD5::Update(const unsigned char* pInput, size_t nLength)
{
    if (m_bFinalized)
    {
        g_pLogFunc("ERROR", "CMD5::Update(): digest already finalized: %zu bytes ignored", nLength);
        return;
    }
    // The bytes waiting in the buffer, 0 to 63: the bit count divided by 8, modulo 64.
    size_t nIndex = (m_aCount[0] >> 3) & 0x3f;
    // The bit count is kept modulo 2^64 in two words.
    const uint64_t uBits = ((uint64_t(m_aCount[1]) << 32) | m_aCount[0]) + (uint64_t(nLength) << 3);
    m_aCount[0] = static_cast<uint32_t>(uBits);
    m_aCount[1] = static_cast<uint32_t>(uBits >> 32);

    size_t nDone = 0;
    const size_t nSpace = 64 - nIndex;
    // With 60 bytes waiting and 100 arriving, 4 complete the buffered block, 64 are transformed
    // straight from the input and the last 32 are buffered.
    if (nLength >= nSpace)
    {
        std::memcpy(m_aBuffer + nIndex, pInput, nSpace);
        Transform(m_aBuffer);
        for (nDone = nSpace; nDone + 64 <= nLength; nDone += 64)
            Transform(pInput + nDone);
        nIndex = 0;
    }
    if (nLength > nDone)
        std::memcpy(m_aBuffer + nIndex, pInput + nDone, nLength - nDone);
}

void CMD5::Finalize()
{
    if (m_bFinalized)
        return;
    // The length is saved before padding, because the Update calls below also advance m_aCount.
    unsigned char aBits[8];
    WriteLittleEndian(m_aCount[0], aBits);
    WriteLittleEndian(m_aCount[1], aBits + 4);

    static const unsigned char kPadding[64] = {0x80};
    const size_t nIndex = (m_aCount[0] >> 3) & 0x3f;
    // Padding ends at byte 56 of a block, leaving 8 for the length: 3 waiting bytes take 53, while
    // 60 take 60 and spill into a second block. At least one byte, the 0x80, is added.
    const size_t nPadLength = nIndex < 56 ? 56 - nIndex : 120 - nIndex;
    Update(kPadding, nPadLength);
    Update(aBits, sizeof(aBits));

    for (int i = 0; i < 4; ++i)
        WriteLittleEndian(m_aState[i], m_aDigest + 4 * i);
    std::memset(m_aBuffer, 0, sizeof(m_aBuffer));
    m_aCount[0] = m_aCount[1] = 0;
    // Set last, since Update would refuse the padding and the length if it were set earlier.
    m_bFinalized = true;
}

std::string CMD5::HexDigest() const
{
    if (!m_bFinalized)
        return std::string();
    return CSHA256::ToHex(m_aDigest, sizeof(m_aDigest));
}

void CMD5::Transform(const unsigned char* pBlock)
{
    uint32_t aWords[16];
    for (int i = 0; i < 16; ++i)
        aWords[i] = ReadLittleEndian(pBlock + 4 * i);

    uint32_t a = m_aState[0], b = m_aState[1], c = m_aState[2], d = m_aState[3];
    for (int i = 0; i < 64; ++i)
    {
        // Four rounds of 16 steps; each round has its own mixing function and its own order of
        // reading the 16 words.
        const int nRound = i / 16;
        uint32_t f;
        int nWord;
        switch (nRound)
        {
        case 0:
            f = (b & c) | (~b & d);
            nWord = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            nWord = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            nWord = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            nWord = (7 * i) % 16;
            break;
        }
        const uint32_t uRotated = RotateLeft(a + f + kSines[i] + aWords[nWord], kShifts[nRound][i % 4]);
        a = d;
        d = c;
        c = b;
        b += uRotated;
    }
    // The block's result is added to the previous state, modulo 2^32, so each digest depends on
    // all blocks before it.
    m_aState[0] += a;
    m_aState[1] += b;
    m_aState[2] += c;
    m_aState[3] += d;
}

std::string GetMD5Hex(const std::string& strText)
{
    return CMD5(strText).HexDigest();
}
