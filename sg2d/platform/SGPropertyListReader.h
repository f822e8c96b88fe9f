#pragma once

#include <cstddef>

namespace sg2d
{
class SGDictionary;

// Reads XML property lists into engine containers: dictionaries, arrays and strings, every number and boolean as
// its decimal text ("1" and "0" for booleans); dates and data are left out.
class SGPropertyListReader
{
public:
    // The deepest nesting of values read; deeper files are refused before the XML parser, which recurses once per
    // level, sees them. Other XML readers keep to the same bound.
    static constexpr int kMaxDepth = 64;

    // The deepest element nesting of XML text, found without recursion. Comments, CDATA, declarations and quoted
    // attribute values are stepped over; the count stops once it passes nLimit.
    static int elementDepth(const char* pText, size_t nLength, int nLimit);

    // The root dictionary, owned by the caller (count 1). A missing file or a root of another kind gives an empty
    // dictionary; a file that breaks the format (logged with the reason) gives null.
    static SGDictionary* readDictionary(const char* szFullPath);
    // The same from the file's bytes; szSource names them in the log.
    static SGDictionary* readDictionaryFromData(const char* pData, unsigned long nLength, const char* szSource);
};
} // namespace sg2d
