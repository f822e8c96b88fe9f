/*
 * Wraps a std::string as a reference-counted object and builds it from text, printf-style formats,
 * raw bytes or whole files. The static create functions return autoreleased strings, and file
 * loading goes through createWithData. Number conversions follow the C library and give 0 for text
 * without a leading number.
 */
#include "sg2d/cocoa/SGString.h"

#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sgMacros.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace sg2d
{
SGString::SGString() = default;

// Constructing a std::string from a null pointer is undefined, hence the empty text instead.
SGString::SGString(const char* szText) : m_sString(szText ? szText : "")
{
}

SGString::SGString(const std::string& strText) : m_sString(strText)
{
}

SGString* SGString::create(const std::string& strText)
{
    SGString* pString = new SGString(strText);
    pString->autorelease();
    return pString;
}

SGString* SGString::createWithFormat(const char* szFormat, ...)
{
    SGString* pString = create("");
    va_list args;
    va_start(args, szFormat);
    pString->initWithFormatAndValist(szFormat, args);
    va_end(args);
    return pString;
}

SGString* SGString::createWithData(const unsigned char* pData, unsigned long nLen)
{
    if (pData == nullptr)
        return nullptr;
    // The first copy adds a terminator to data that may lack one; going through c_str then cuts at
    // the first zero byte, so the bytes a, b, 0, c give "ab".
    std::string strCopy(reinterpret_cast<const char*>(pData), nLen);
    return create(std::string(strCopy.c_str()));
}

bool SGString::initWithFormatAndValist(const char* szFormat, va_list args)
{
    static const size_t kMaxStringLength = 1024 * 100;
    std::unique_ptr<char[]> pBuffer(new (std::nothrow) char[kMaxStringLength]);
    // On a failed allocation the text stays as it was, so createWithFormat then returns an empty
    // string.
    if (!pBuffer)
        return false;
    // The buffer holds 102400 bytes with the terminator, so output beyond 102399 characters is
    // cut.
    std::vsnprintf(pBuffer.get(), kMaxStringLength, szFormat, args);
    m_sString = pBuffer.get();
    return true;
}

SGString* SGString::createWithContentsOfFile(const char* pszFileName)
{
    unsigned long nSize = 0;
    unsigned char* pData = SGFileUtils::sharedFileUtils()->getFileData(pszFileName, "rb", &nSize);
    if (pData == nullptr)
        return nullptr;
    SGString* pString = createWithData(pData, nSize);
    // The text has been copied by now, and this function owns the file buffer.
    delete[] pData;
    return pString;
}

const char* SGString::getCString() const
{
    return m_sString.c_str();
}

unsigned int SGString::length() const
{
    return static_cast<unsigned int>(m_sString.length());
}

int SGString::intValue() const
{
    return m_sString.empty() ? 0 : std::atoi(m_sString.c_str());
}

float SGString::floatValue() const
{
    return m_sString.empty() ? 0.0f : static_cast<float>(std::atof(m_sString.c_str()));
}

double SGString::doubleValue() const
{
    return m_sString.empty() ? 0.0 : std::atof(m_sString.c_str());
}

bool SGString::boolValue() const
{
    // The match is exact and case-sensitive: "False", "00" and "no" all count as true.
    return !(m_sString.empty() || m_sString == "0" || m_sString == "false");
}

int SGString::compare(const char* szText) const
{
    return std::strcmp(getCString(), szText);
}

bool SGString::isEqual(const SGObject* pObject)
{
    // The cast gives null for a null argument or another class, and both compare as unequal.
    const SGString* pString = dynamic_cast<const SGString*>(pObject);
    return pString != nullptr && m_sString == pString->m_sString;
}

SGObject* SGString::copyWithZone(SGZone* pZone)
{
    SGAssert(pZone == NULL);
    return new SGString(m_sString);
}
} // namespace sg2d
