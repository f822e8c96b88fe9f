#pragma once

#include "KeloFramework/classes/core/KeloLog.h"
#include "sg2d/platform/SGCommon.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Shared by the libFuzzer targets: the logs go nowhere (a reader's refusal lines would drown the fuzzer's own).
namespace FuzzSupport
{
inline void SilentLog(const char*, const char*, ...)
{
}

inline void SilentSink(const char*)
{
}

inline void SilenceLogs()
{
    g_pLogFunc = &SilentLog;
    sg2d::SGSetLogSink(&SilentSink);
}

inline std::string Text(const uint8_t* pData, size_t uSize)
{
    return std::string(reinterpret_cast<const char*>(pData), uSize);
}
} // namespace FuzzSupport
