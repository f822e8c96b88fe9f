/*
 * Boxes a scalar with a tag naming its type. The overload of create() chosen by the argument sets
 * both, and each getter asserts the tag before it reads the union, where int, bool and byte share
 * the integer member.
 */
#include "extensions/SGBReader/SGBValue.h"

#include "sg2d/sgMacros.h"

namespace sg2d::extension
{
namespace
{
SGBValue* Boxed(SGBValue* pValue)
{
    pValue->autorelease();
    return pValue;
}
} // namespace

SGBValue* SGBValue::create(int nValue)
{
    SGBValue* pValue = new SGBValue();
    pValue->m_value.nValue = nValue;
    pValue->m_nType = kIntValue;
    return Boxed(pValue);
}

SGBValue* SGBValue::create(float fValue)
{
    SGBValue* pValue = new SGBValue();
    pValue->m_value.fValue = fValue;
    pValue->m_nType = kFloatValue;
    return Boxed(pValue);
}

SGBValue* SGBValue::create(bool bValue)
{
    SGBValue* pValue = new SGBValue();
    // Stored as exactly 1 or 0, because getBoolValue() compares with 1.
    pValue->m_value.nValue = bValue ? 1 : 0;
    pValue->m_nType = kBoolValue;
    return Boxed(pValue);
}

SGBValue* SGBValue::create(unsigned char uValue)
{
    SGBValue* pValue = new SGBValue();
    // Widened to an int from 0 to 255, so the mask in getByteValue() gives back the same byte.
    pValue->m_value.nValue = uValue;
    pValue->m_nType = kUnsignedCharValue;
    return Boxed(pValue);
}

int SGBValue::getIntValue() const
{
    SGAssert(m_nType == kIntValue);
    return m_value.nValue;
}

float SGBValue::getFloatValue() const
{
    SGAssert(m_nType == kFloatValue);
    return m_value.fValue;
}

bool SGBValue::getBoolValue() const
{
    SGAssert(m_nType == kBoolValue);
    return m_value.nValue == 1;
}

unsigned char SGBValue::getByteValue() const
{
    SGAssert(m_nType == kUnsignedCharValue);
    return static_cast<unsigned char>(m_value.nValue & 0xFF);
}
} // namespace sg2d::extension
