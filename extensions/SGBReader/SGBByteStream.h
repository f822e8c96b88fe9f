#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sg2d::extension
{
// Reads the primitive encodings of a layout file from a byte range. Every read stays inside the range: a read that
// would leave it, or an unsigned code of 64 or more leading zeros, fails the stream, which then keeps the offset
// and the cause of its first failure and reads zeros without moving.
class SGBByteStream
{
public:
    SGBByteStream(const uint8_t* pBytes, size_t uLength);

    uint8_t readByte();
    bool readBool();
    // The Elias gamma code of the value plus one; a longer value is cut to 32 bits. Ends on a byte boundary.
    uint32_t readUInt();
    // The same code mapped to 0, -1, 1, -2, 2 ...
    int32_t readInt();
    float readFloat();
    // Points at the next uLength bytes and moves past them; null on failure.
    const uint8_t* readBytes(size_t uLength);

    void fail(const std::string& strCause);
    // The failure of an item that starts at the offset.
    void failAt(size_t uOffset, const std::string& strCause);
    bool failed() const { return m_bFailed; }
    size_t failureOffset() const { return m_uFailureOffset; }
    const std::string& failureCause() const { return m_strFailureCause; }

    size_t offset() const { return m_uByte; }
    int bit() const { return m_nBit; }
    size_t remaining() const { return m_uByte < m_uLength ? m_uLength - m_uByte : 0; }

private:
    bool readBit(bool& bBit);
    // The gamma-coded number c (at least 1), before the value mapping; 0 on failure.
    uint64_t readCode();
    void alignToByte();

    const uint8_t* m_pBytes;
    size_t m_uLength;
    size_t m_uByte;
    int m_nBit;
    bool m_bFailed;
    size_t m_uFailureOffset;
    std::string m_strFailureCause;
};
} // namespace sg2d::extension
