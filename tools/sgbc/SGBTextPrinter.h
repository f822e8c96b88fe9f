#pragma once

#include "extensions/SGBReader/SGBDocument.h"

#include <string>

namespace sgbc
{
// Writes a layout document as layout text. The output depends on the document alone: the same document always
// gives the same text, and floats print back to the same 32-bit value.
class SGBTextPrinter
{
public:
    static std::string print(const sg2d::extension::SGBDocument& document);

    static std::string quote(const std::string& str);
    static std::string name(const std::string& str);
    static std::string number(float f);

private:
    void printNode(const sg2d::extension::SGBDocNode& node, int nIndent);
    void printFields(const std::vector<sg2d::extension::SGBField>& value,
                     const std::vector<sg2d::extension::SGBFieldSpec>& fields);
    void line(int nIndent, const std::string& strText);

    std::string m_strOut;
};
} // namespace sgbc
