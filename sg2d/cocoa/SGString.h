#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <cstdarg>
#include <string>

namespace sg2d
{
// A boxed text, with the conversions property-list data is read through.
class SGString : public SGObject
{
public:
    SGString();
    explicit SGString(const char* szText);
    explicit SGString(const std::string& strText);

    static SGString* create(const std::string& strText);
    // Formats into a 100 KB scratch buffer (output cut at 102,399 characters).
    static SGString* createWithFormat(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
    // The bytes copied and ended at the first zero byte; null for null bytes.
    static SGString* createWithData(const unsigned char* pData, unsigned long nLen);
    // The whole file (path as passed) as text, up to its first zero byte; null when it cannot be read.
    static SGString* createWithContentsOfFile(const char* pszFileName);

    bool initWithFormatAndValist(const char* szFormat, va_list args) __attribute__((format(printf, 2, 0)));

    const char* getCString() const;
    unsigned int length() const;
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0" and "false" (exact); true for anything else.
    bool boolValue() const;
    int compare(const char* szText) const;

    bool isEqual(const SGObject* pObject) override;
    SGObject* copyWithZone(SGZone* pZone) override;

private:
    std::string m_sString;
};
} // namespace sg2d
