#pragma once

#include "KeloFramework/classes/core/Encrypt.h"

#include <cstdint>
#include <string>

// Points the scrambling's clock at a second of the test's choosing while it lives.
class CFixedEncryptClock
{
public:
    explicit CFixedEncryptClock(uint32_t uSeconds)
    {
        m_pPrevious = g_pEncryptClock;
        Seconds() = uSeconds;
        g_pEncryptClock = [] { return Seconds(); };
    }
    ~CFixedEncryptClock() { g_pEncryptClock = m_pPrevious; }
    CFixedEncryptClock(const CFixedEncryptClock&) = delete;
    CFixedEncryptClock& operator=(const CFixedEncryptClock&) = delete;

    void Set(uint32_t uSeconds) { Seconds() = uSeconds; }

private:
    static uint32_t& Seconds()
    {
        static uint32_t uSeconds = 0;
        return uSeconds;
    }

    EncryptClockFunc m_pPrevious = nullptr;
};

// The two scrambling directions as functions returning their result.
inline std::string Scrambled(const std::string& strText)
{
    std::string strOut;
    EncryptString(strText, strOut);
    return strOut;
}

inline std::string Plain(const std::string& strText)
{
    std::string strOut;
    DecryptString(strText, strOut);
    return strOut;
}
