#include "tests/fuzz/FuzzSupport.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "sg2d/platform/SGCommon.h"

#include <cctype>

// libFuzzer reads the counters of this section after each input, as it reads those of the compiler's coverage.
__attribute__((section("__libfuzzer_extra_counters"))) uint8_t g_aFuzzOutcomeCounters[4096];

namespace
{
// FNV-1a over the text with its digits left out, so that one refusal with other numbers counts once; at most the
// first 96 characters, where the line says what happened.
void CountText(const char* szText)
{
    uint32_t uHash = 2166136261u;
    for (size_t i = 0; szText != nullptr && szText[i] != '\0' && i < 96; ++i)
    {
        if (std::isdigit(static_cast<unsigned char>(szText[i])))
            continue;
        uHash = (uHash ^ static_cast<unsigned char>(szText[i])) * 16777619u;
    }
    uint8_t& counter = g_aFuzzOutcomeCounters[uHash % sizeof(g_aFuzzOutcomeCounters)];
    if (counter < 255)
        ++counter;
}

void CountingLog(const char*, const char* szFormat, ...)
{
    CountText(szFormat);
}

void CountingSink(const char* szMessage)
{
    CountText(szMessage);
}
} // namespace

namespace FuzzSupport
{
void SilenceLogs()
{
    g_pLogFunc = &CountingLog;
    sg2d::SGSetLogSink(&CountingSink);
}

void Count(const std::string& strOutcome)
{
    CountText(strOutcome.c_str());
}
} // namespace FuzzSupport

#ifdef GAME_FUZZ_COUNTED_ENTRY
extern "C" int GameFuzzTargetTestOneInput(const uint8_t* pData, size_t uSize);

// Without coverage instrumentation the input's size (in powers of two) is the one feature every input has.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    size_t uBits = 0;
    for (size_t u = uSize; u != 0; u >>= 1)
        ++uBits;
    g_aFuzzOutcomeCounters[sizeof(g_aFuzzOutcomeCounters) - 1 - uBits] = 1;
    return GameFuzzTargetTestOneInput(pData, uSize);
}
#endif
