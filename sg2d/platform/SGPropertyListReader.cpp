/*
 * Turns an XML property list into a tree of dictionaries, arrays and strings, or refuses it whole.
 * The bytes pass a flat depth scan, then rapidxml, then PlistConverter, where convert calls the
 * container methods and they call it back for their children. The converter keeps the first
 * failure, and each container loop tests it and stops, so the recursion unwinds with a partly
 * filled tree that readDictionaryFromData releases.
 */
#include "sg2d/platform/SGPropertyListReader.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace sg2d
{
namespace
{
typedef rapidxml::xml_node<char> XmlNode;

const int kMaxDepth = SGPropertyListReader::kMaxDepth;

// Converts one file; the first problem found is kept as the reason of the refusal.
class PlistConverter
{
public:
    // Keeps the pointer and not a copy, so the source name must outlive the converter.
    explicit PlistConverter(const char* szSource) : m_szSource(szSource) {}

    // A new object (count 1) for the value element, null when it is dropped (date, data) or refused.
    SGObject* convert(const XmlNode* pNode, int nDepth);
    // Null only when the nesting is too deep. After another failure the result is partly filled
    // and still belongs to the caller.
    SGDictionary* convertDictionary(const XmlNode* pNode, int nDepth);
    // The reason's text is also the flag, so fail must be given a text that is not empty.
    bool failed() const { return !m_strError.empty(); }
    void fail(const std::string& strError)
    {
        if (m_strError.empty())
            m_strError = strError;
    }
    void logFailure() const
    {
        SGLog("SGPropertyListReader::readDictionary(): refused %s: %s", m_szSource, m_strError.c_str());
    }

private:
    SGArray* convertArray(const XmlNode* pNode, int nDepth);
    SGString* convertNumber(const std::string& strKind, const std::string& strText);

    const char* m_szSource;
    std::string m_strError;
};

} // namespace

// Walks from one '<' to the next, adding a level at a start tag and taking one off at an end tag.
// A plist holding a dict holding a self-closing true counts 1, then 2, then adds nothing, so the
// result is 2. Once the limit is passed the result is nLimit + 1, not the full depth.
int SGPropertyListReader::elementDepth(const char* pText, size_t nLength, int nLimit)
{
    const char* p = pText;
    const char* pEnd = pText + nLength;
    // Leaves p just after the mark, or at the end of the text when the mark is not found.
    const auto skipPast = [&](const char* szMark)
    {
        const size_t nMark = std::strlen(szMark);
        while (p < pEnd && (static_cast<size_t>(pEnd - p) < nMark || std::memcmp(p, szMark, nMark) != 0))
            ++p;
        p = p < pEnd ? p + nMark : pEnd;
    };
    int nDepth = 0, nDeepest = 0;
    while (p < pEnd && nDeepest <= nLimit)
    {
        if (*p++ != '<')
            continue;
        // Comments and CDATA are tested before the general '!' case: that one stops at the first
        // '>', so tags written inside them would be counted as elements.
        const size_t nLeft = static_cast<size_t>(pEnd - p);
        if (nLeft >= 3 && std::memcmp(p, "!--", 3) == 0)
            skipPast("-->");
        else if (nLeft >= 8 && std::memcmp(p, "![CDATA[", 8) == 0)
            skipPast("]]>");
        else if (p < pEnd && (*p == '!' || *p == '?'))
            skipPast(">");
        else if (p < pEnd && *p == '/')
        {
            --nDepth;
            skipPast(">");
        }
        else
        {
            // cQuote holds the open quote character, so a '>' inside an attribute value does not
            // end the tag. cPrevious ends up as the last character before the closing '>'; a '/'
            // there marks an element without content, which adds no level.
            char cPrevious = 0;
            char cQuote = 0;
            for (; p < pEnd && (cQuote || *p != '>'); ++p)
            {
                if (cQuote ? *p == cQuote : (*p == '"' || *p == '\''))
                    cQuote = cQuote ? 0 : *p;
                cPrevious = *p;
            }
            if (p < pEnd)
                ++p;
            if (cPrevious != '/')
                nDeepest = std::max(nDeepest, ++nDepth);
        }
    }
    return nDeepest;
}

namespace
{
std::string NodeName(const XmlNode* pNode)
{
    return std::string(pNode->name(), pNode->name_size());
}

// The element's text: its data and CDATA children joined.
std::string NodeText(const XmlNode* pNode)
{
    std::string strText;
    for (const XmlNode* pChild = pNode->first_node(); pChild; pChild = pChild->next_sibling())
        if (pChild->type() == rapidxml::node_data || pChild->type() == rapidxml::node_cdata)
            strText.append(pChild->value(), pChild->value_size());
    return strText;
}

// A node that is already an element is returned as it is, so callers move on by passing its
// next_sibling(). Null gives null.
const XmlNode* NextElement(const XmlNode* pNode)
{
    while (pNode && pNode->type() != rapidxml::node_element)
        pNode = pNode->next_sibling();
    return pNode;
}

const XmlNode* FirstElement(const XmlNode* pParent)
{
    return NextElement(pParent->first_node());
}

// " 42 " becomes "42"; blank text becomes empty, which convertNumber then refuses.
std::string Trimmed(const std::string& strText)
{
    const size_t nFirst = strText.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos)
        return "";
    return strText.substr(nFirst, strText.find_last_not_of(" \t\r\n") - nFirst + 1);
}

// nDepth is the level of the container around this element, and a dictionary or array found here
// is one deeper. Null alone does not tell a dropped value from a refused one; callers ask failed()
// for that.
SGObject* PlistConverter::convert(const XmlNode* pNode, int nDepth)
{
    const std::string strKind = NodeName(pNode);
    if (strKind == "dict")
        return convertDictionary(pNode, nDepth + 1);
    if (strKind == "array")
        return convertArray(pNode, nDepth + 1);
    if (strKind == "string")
        return new SGString(NodeText(pNode));
    if (strKind == "true" || strKind == "false")
        return new SGString(strKind == "true" ? "1" : "0");
    if (strKind == "integer" || strKind == "real")
        return convertNumber(strKind, Trimmed(NodeText(pNode)));
    // Dates and data give null without a failure, so the container leaves them out and goes on.
    if (strKind != "date" && strKind != "data")
        fail("unknown value <" + strKind + ">");
    return nullptr;
}

// Parses the number and writes it again in one plain form: "+007" becomes "7" and "2.50" becomes
// "2.5". An integer beyond 64 bits is held at the nearest limit by strtoll.
SGString* PlistConverter::convertNumber(const std::string& strKind, const std::string& strText)
{
    char szNumber[64];
    const char* szEnd = strText.c_str();
    if (strKind == "integer")
    {
        const long long nValue = std::strtoll(strText.c_str(), const_cast<char**>(&szEnd), 10);
        std::snprintf(szNumber, sizeof(szNumber), "%lld", nValue);
    }
    else
    {
        const double dValue = std::strtod(strText.c_str(), const_cast<char**>(&szEnd));
        // The shortest text that reads back as the same number ("1.5", "0.1", "2").
        *std::to_chars(szNumber, szNumber + sizeof(szNumber) - 1, dValue).ptr = '\0';
    }
    // Both parsers stop at the first character they cannot use, so "12abc" leaves szEnd at the
    // 'a'. Empty text leaves it at the terminating zero, which looks like success, and needs a
    // test of its own.
    if (strText.empty() || *szEnd != '\0')
    {
        fail("<" + strKind + "> holds \"" + strText + "\", which is not a number");
        return nullptr;
    }
    return new SGString(szNumber);
}

SGArray* PlistConverter::convertArray(const XmlNode* pNode, int nDepth)
{
    // The root dictionary is level 1, so 64 containers inside one another pass and the 65th is
    // refused.
    if (nDepth > kMaxDepth)
    {
        fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    SGArray* pArray = new SGArray();
    for (const XmlNode* pItem = FirstElement(pNode); pItem && !failed(); pItem = NextElement(pItem->next_sibling()))
    {
        SGObject* pObject = convert(pItem, nDepth);
        if (pObject == nullptr)
            continue;
        pArray->addObject(pObject);
        // convert handed over one reference, which is given up once the array has the object.
        pObject->release();
    }
    return pArray;
}

SGDictionary* PlistConverter::convertDictionary(const XmlNode* pNode, int nDepth)
{
    // Needed besides the scan before parsing, which counts elements of any kind: with no plist
    // element around the root, 65 containers and a leaf make 66 and pass it.
    if (nDepth > kMaxDepth)
    {
        fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    SGDictionary* pDictionary = new SGDictionary();
    // Child elements are read in pairs, key then value. A key whose value is dropped gets no
    // entry.
    for (const XmlNode* pKey = FirstElement(pNode); pKey && !failed();)
    {
        const XmlNode* pValue = NextElement(pKey->next_sibling());
        const std::string strKey = NodeText(pKey);
        if (NodeName(pKey) != "key")
            fail("a dictionary key is <" + NodeName(pKey) + ">, not <key>");
        else if (strKey.empty() || strKey.find('\0') != std::string::npos)
            fail("a dictionary key is empty or holds a zero character");
        else if (pValue == nullptr)
            fail("the key \"" + strKey + "\" has no value");
        // Must come before convert, which would read a null pValue when the last key has no value.
        if (failed())
            break;
        SGObject* pObject = convert(pValue, nDepth);
        if (pObject)
        {
            pDictionary->setObject(pObject, strKey);
            pObject->release();
        }
        pKey = NextElement(pValue->next_sibling());
    }
    return pDictionary;
}

// A file counts as missing when it cannot be opened for reading. A null path counts too, so
// readDictionary logs only a path that is not null.
bool IsMissing(const char* szFullPath)
{
    FILE* pFile = szFullPath ? std::fopen(szFullPath, "rb") : nullptr;
    if (pFile)
        std::fclose(pFile);
    return pFile == nullptr;
}
} // namespace

SGDictionary* SGPropertyListReader::readDictionary(const char* szFullPath)
{
    std::vector<unsigned char> data;
    if (!SGFileUtils::readFile(szFullPath, data))
    {
        if (!IsMissing(szFullPath))
        {
            SGLog("SGPropertyListReader::readDictionary(): cannot read %s", szFullPath);
            return nullptr;
        }
        return new SGDictionary();
    }
    return readDictionaryFromData(reinterpret_cast<const char*>(data.data()), data.size(), szFullPath);
}

SGDictionary* SGPropertyListReader::readDictionaryFromData(const char* pData, unsigned long nLength,
                                                           const char* szSource)
{
    PlistConverter converter(szSource ? szSource : "");
    if (nLength >= 6 && std::memcmp(pData, "bplist", 6) == 0)
    {
        converter.fail("binary property lists are not read; convert it to XML");
        converter.logFailure();
        return nullptr;
    }
    // The document's own levels (plist, dict) come on top of the values' nesting.
    if (elementDepth(pData, nLength, kMaxDepth + 2) > kMaxDepth + 2)
    {
        converter.fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        converter.logFailure();
        return nullptr;
    }
    // rapidxml parses in place and needs a terminating zero.
    std::vector<char> text(pData, pData + nLength);
    text.push_back('\0');
    // The nodes point into text, which must therefore stay unchanged and outlive the document.
    rapidxml::xml_document<char> document;
    try
    {
        document.parse<rapidxml::parse_default>(text.data());
    }
    catch (const rapidxml::parse_error& error)
    {
        converter.fail(std::string("not XML: ") + error.what());
        converter.logFailure();
        return nullptr;
    }
    // An empty file has no root element and ends as an empty dictionary. The plist element is
    // optional: a dict at the top is read as well.
    const XmlNode* pRoot = FirstElement(&document);
    if (pRoot && NodeName(pRoot) == "plist")
        pRoot = FirstElement(pRoot);
    if (pRoot == nullptr || NodeName(pRoot) != "dict")
        return new SGDictionary();
    SGDictionary* pDictionary = converter.convertDictionary(pRoot, 1);
    if (!converter.failed())
        return pDictionary;
    // One failure drops the whole tree, so the caller does not get part of a file.
    converter.logFailure();
    if (pDictionary)
        pDictionary->release();
    return nullptr;
}
} // namespace sg2d
