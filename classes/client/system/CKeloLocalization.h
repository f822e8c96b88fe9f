#pragma once

#include <map>
#include <string>

// The plain lookup of a text id in a table of texts, with the form a missing id shows in.
class CKeloLocalization
{
public:
    using TextTable = std::map<std::string, std::string>;

    // strOut becomes the text of the id, or "(" + the id without "%" + ")" when the table lacks it; either ends at
    // its first zero byte. A null id gives the empty text.
    static void Localize(std::string& strOut, const char* szId, const TextTable& table);
};
