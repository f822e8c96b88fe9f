#pragma once

#include "extensions/SGBReader/SGBDocument.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sg2d::extension
{
// Writes a layout document as a layout file. The output is canonical: strings enter the cache in the order of
// their first use, and each float takes its shortest encoding (0, 1, -1, 0.5, a whole number, else its 4 bytes),
// so decoding and encoding again gives the same bytes.
class SGBEncoder
{
public:
    static std::vector<uint8_t> encode(const SGBDocument& document);

private:
    void collectStrings(const SGBDocument& document);
    void collectNode(const SGBDocNode& node);
    void collectValue(const std::vector<SGBField>& value, const std::vector<SGBFieldSpec>& fields);
    void addString(const std::string& str);

    void writeByte(uint8_t u);
    void writeBits(uint64_t uValue, int nCount);
    void writeCode(uint64_t uCode);
    void writeUInt(uint32_t u);
    void writeInt(int32_t n);
    void writeFloat(float f);
    void writeString(const std::string& str);
    void writeValue(const std::vector<SGBField>& value, const std::vector<SGBFieldSpec>& fields);
    void writeNode(const SGBDocNode& node);

    std::vector<uint8_t> m_bytes;
    int m_nBit = 0;
    std::vector<std::string> m_strings;
    std::map<std::string, uint32_t> m_stringIndex;
};
} // namespace sg2d::extension
