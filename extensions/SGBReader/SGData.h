#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <cstddef>

namespace sg2d::extension
{
// The bytes of a layout file. Takes over an array made with new[] and deletes it once, when destroyed.
class SGData : public sg2d::SGObject
{
public:
    SGData(unsigned char* pBytes, size_t uSize);
    ~SGData() override;
    SGData(const SGData&) = delete;
    SGData& operator=(const SGData&) = delete;

    unsigned char* getBytes() const { return m_pBytes; }
    size_t getSize() const { return m_uSize; }

private:
    unsigned char* m_pBytes;
    size_t m_uSize;
};
} // namespace sg2d::extension
