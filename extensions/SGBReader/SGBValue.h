#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <cstdint>

namespace sg2d::extension
{
enum
{
    kIntValue = 0,
    kFloatValue = 1,
    kBoolValue = 3,
    kUnsignedCharValue = 4
};

// A boxed scalar of a layout: an int, a float, a bool or a byte. Reading it as another type is a programming
// error.
class SGBValue : public sg2d::SGObject
{
public:
    static SGBValue* create(int nValue);
    static SGBValue* create(float fValue);
    static SGBValue* create(bool bValue);
    static SGBValue* create(unsigned char uValue);

    int getIntValue() const;
    float getFloatValue() const;
    bool getBoolValue() const;
    unsigned char getByteValue() const;
    int getType() const { return m_nType; }

private:
    SGBValue() = default;

    union
    {
        int nValue;
        float fValue;
    } m_value{0};
    int m_nType = kIntValue;
};
} // namespace sg2d::extension
