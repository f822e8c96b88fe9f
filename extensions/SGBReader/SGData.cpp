/*
 * Owns a byte array; a null array is given size zero.
 */
#include "extensions/SGBReader/SGData.h"

namespace sg2d::extension
{
SGData::SGData(unsigned char* pBytes, size_t uSize) : m_pBytes(pBytes), m_uSize(pBytes ? uSize : 0)
{
}

SGData::~SGData()
{
    delete[] m_pBytes;
}
} // namespace sg2d::extension
