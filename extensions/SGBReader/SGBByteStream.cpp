/*
 * Decodes integers, floats and raw bytes from a memory range it does not own. Whole-byte reads go
 * through readBytes() and integer codes through readBit(); both check the failed flag and the end
 * of the range, so the readers built on them can be chained and failed() tested once afterwards.
 */
#include "extensions/SGBReader/SGBByteStream.h"

#include <cstring>

namespace sg2d::extension
{
// Null data counts as length 0, so the first read fails instead of touching the pointer.
SGBByteStream::SGBByteStream(const uint8_t* pBytes, size_t uLength)
    : m_pBytes(pBytes), m_uLength(pBytes ? uLength : 0), m_uByte(0), m_nBit(0), m_bFailed(false), m_uFailureOffset(0)
{
}

void SGBByteStream::fail(const std::string& strCause)
{
    failAt(m_uByte, strCause);
}

void SGBByteStream::failAt(size_t uOffset, const std::string& strCause)
{
    // Later failures are consequences of the first, so they must not overwrite its offset and
    // cause.
    if (m_bFailed)
        return;
    m_bFailed = true;
    m_uFailureOffset = uOffset;
    m_strFailureCause = strCause;
}

uint8_t SGBByteStream::readByte()
{
    const uint8_t* p = readBytes(1);
    return p ? *p : 0;
}

bool SGBByteStream::readBool()
{
    return readByte() != 0;
}

const uint8_t* SGBByteStream::readBytes(size_t uLength)
{
    if (m_bFailed)
        return nullptr;
    if (uLength > remaining())
    {
        fail("read past the end of the data");
        return nullptr;
    }
    const uint8_t* p = m_pBytes + m_uByte;
    m_uByte += uLength;
    return p;
}

bool SGBByteStream::readBit(bool& bBit)
{
    if (m_bFailed)
        return false;
    if (m_uByte >= m_uLength)
    {
        fail("read past the end of the data");
        return false;
    }
    // Bits are taken from the lowest up.
    bBit = (m_pBytes[m_uByte] >> m_nBit) & 1;
    if (++m_nBit == 8)
    {
        m_nBit = 0;
        ++m_uByte;
    }
    return true;
}

void SGBByteStream::alignToByte()
{
    if (m_nBit != 0)
    {
        m_nBit = 0;
        ++m_uByte;
    }
}

// Bits 0, 0, 1, 0, 1 mean two zeros, then a rest of 01: 4 + 1 = 5, which readUInt() returns as 4
// and readInt() as 2.
uint64_t SGBByteStream::readCode()
{
    const size_t uStart = m_uByte;
    int nZeros = 0;
    bool bBit = false;
    while (true)
    {
        if (!readBit(bBit))
            return 0;
        if (bBit)
            break;
        if (++nZeros >= 64)
        {
            // Moves back so the failure offset names the start of the code. The limit also keeps
            // the shift below 64.
            m_uByte = uStart;
            fail("unsigned integer code with 64 or more leading zeros");
            return 0;
        }
    }
    uint64_t uRest = 0;
    for (int i = 0; i < nZeros; ++i)
    {
        if (!readBit(bBit))
            return 0;
        uRest = (uRest << 1) | (bBit ? 1 : 0);
    }
    alignToByte();
    return (uint64_t(1) << nZeros) + uRest;
}

uint32_t SGBByteStream::readUInt()
{
    const uint64_t uCode = readCode();
    return uCode == 0 ? 0 : static_cast<uint32_t>(uCode - 1);
}

int32_t SGBByteStream::readInt()
{
    const uint64_t uCode = readCode();
    const uint64_t uHalf = uCode / 2;
    // Odd codes are positive and even ones negative: 3 gives 1, 4 gives -2. The failure code 0
    // gives 0.
    const uint64_t uValue = (uCode % 2 == 1) ? uHalf : uint64_t(0) - uHalf;
    return static_cast<int32_t>(static_cast<uint32_t>(uValue));
}

float SGBByteStream::readFloat()
{
    switch (readByte())
    {
    case 0:
        return 0.0f;
    case 1:
        return 1.0f;
    case 2:
        return -1.0f;
    case 3:
        return 0.5f;
    case 4:
        return static_cast<float>(readInt());
    default:
    {
        const uint8_t* p = readBytes(4);
        if (!p)
            return 0.0f;
        // The bytes are stored lowest first and assembled by shifts, so the result does not depend
        // on the machine's byte order.
        const uint32_t uBits = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
        float f;
        std::memcpy(&f, &uBits, sizeof f);
        return f;
    }
    }
}
} // namespace sg2d::extension
