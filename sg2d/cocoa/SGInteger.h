#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
// A boxed signed 32-bit value (the integer keys of a dictionary's key list).
class SGInteger : public SGObject
{
public:
    explicit SGInteger(int v) : m_nValue(v) {}

    static SGInteger* create(int v)
    {
        SGInteger* pInteger = new SGInteger(v);
        pInteger->autorelease();
        return pInteger;
    }

    int getValue() const { return m_nValue; }

private:
    int m_nValue;
};
} // namespace sg2d
