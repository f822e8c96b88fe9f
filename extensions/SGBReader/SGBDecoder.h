#pragma once

#include "extensions/SGBReader/SGBByteStream.h"
#include "extensions/SGBReader/SGBDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sg2d::extension
{
// The whole-structure check of a layout file: decodes every item and refuses the file at the first one that does
// not hold (a read outside the data, a string index outside the cache, a count above the bytes left, a property
// type above 26, a float that is not finite, nodes nested too deeply). A file that passes can be read to its end.
class SGBDecoder
{
public:
    struct Failure
    {
        size_t uOffset = 0;
        std::string strCause;
    };

    // Decodes the file into the document; on failure says where and why.
    [[nodiscard]] static bool decode(const uint8_t* pBytes, size_t uLength, SGBDocument& document, Failure& failure);

private:
    SGBDecoder(const uint8_t* pBytes, size_t uLength);
    bool run(SGBDocument& document, Failure& failure);
    void readHeader();
    void readStrings();
    void readSequences(SGBDocument& document);
    void readNode(SGBDocNode& node, int nDepth);
    void readTimelines(SGBDocNode& node);
    void readValue(const std::vector<SGBFieldSpec>& fields, std::vector<SGBField>& value);
    uint32_t readCount(size_t uMinBytesEach, const char* szWhat);
    float readFloat();
    const std::string& readString();

    SGBByteStream m_stream;
    std::vector<std::string> m_strings;
};
} // namespace sg2d::extension
