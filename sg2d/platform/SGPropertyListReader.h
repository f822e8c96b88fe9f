#pragma once

namespace sg2d
{
class SGDictionary;

// Reads XML property lists into engine containers: dictionaries, arrays and strings, every number and boolean as
// its decimal text ("1" and "0" for booleans); dates and data are left out.
class SGPropertyListReader
{
public:
    // The root dictionary, owned by the caller (count 1). A missing file or a root of another kind gives an empty
    // dictionary; a file that breaks the format (logged with the reason) gives null.
    static SGDictionary* readDictionary(const char* szFullPath);
    // The same from the file's bytes; szSource names them in the log.
    static SGDictionary* readDictionaryFromData(const char* pData, unsigned long nLength, const char* szSource);
};
} // namespace sg2d
