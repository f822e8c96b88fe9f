#pragma once

#include <string>

namespace BrevCoreLib
{
// Compresses the body into one gzip stream (deflate, 15-bit window, gzip wrapper) in out. False, with out empty,
// when zlib fails; any body fits, since the buffer is sized by zlib's bound.
[[nodiscard]] bool gzipDeflate(const std::string& body, std::string& out);
} // namespace BrevCoreLib
