#pragma once

#include <string>
#include <string_view>

struct cJSON;

// Writes cJSON trees as the game stores and sends them, independent of the locale and of the cJSON version:
// - numbers: the integer value when it agrees with the floating value; other whole numbers without fraction or
//   exponent; magnitudes below 1e-6 or above 1e9 as printf "%e"; the rest as printf "%f"; NaN and infinities
//   (which JSON cannot hold) as null;
// - strings: \" \\ \b \f \n \r \t escaped, other bytes below 0x20 as \u00xx, all other bytes unchanged;
// - members and elements in tree order.
// Compact text has no blanks. Formatted text puts each member on a line of its own, indented by tabs, with a tab
// after the colon, and ", " between array elements.
class CJsonPrinter
{
public:
    static std::string Print(const cJSON* pNode, bool bFormatted = false);
    // Appends the text of the node to the string.
    static void Append(std::string& strOut, const cJSON* pNode, bool bFormatted = false);
    // Appends the bytes as a JSON string, quoted and escaped as above; a zero byte is a control character too.
    static void AppendString(std::string& strOut, std::string_view text);

private:
    CJsonPrinter(std::string& strOut, bool bFormatted) : m_strOut(strOut), m_bFormatted(bFormatted) {}

    void Value(const cJSON* pNode, int nDepth);
    void Number(const cJSON* pNode);
    void Object(const cJSON* pNode, int nDepth);
    void Array(const cJSON* pNode, int nDepth);
    void Indent(int nDepth);

    std::string& m_strOut;
    bool m_bFormatted;
};
