#pragma once

#include <cctype>
#include <cstdint>

namespace sg2d
{
// A class's type identifier: a hash of its run-time type name.
class TypeInfo
{
public:
    virtual int getClassTypeInfo() = 0;

    // h = 0; for each byte: h = h × 16777619, then h = h XOR the upper-cased byte.
    static uint32_t getHashCodeByString(const char* szKey)
    {
        uint32_t uHash = 0;
        for (const char* p = szKey; *p; ++p)
        {
            uHash *= 16777619u;
            uHash ^= static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(*p)));
        }
        return uHash;
    }

protected:
    ~TypeInfo() = default;
};
} // namespace sg2d
