#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Shared by the libFuzzer targets. The logs go nowhere (a reader's refusal lines would drown the fuzzer's own), but
// each distinct line an input makes counts for the fuzzer as coverage: where the libraries carry no coverage
// instrumentation (the g++ sanitizer build of ./test), the inputs that reach a new refusal or a new way through
// are still kept and mutated further.
namespace FuzzSupport
{
void SilenceLogs();

// Counts an outcome the target sees itself (an error text, a result code) as coverage.
void Count(const std::string& strOutcome);

inline std::string Text(const uint8_t* pData, size_t uSize)
{
    return std::string(reinterpret_cast<const char*>(pData), uSize);
}
} // namespace FuzzSupport
