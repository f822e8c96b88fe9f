#pragma once

#include <cstddef>
#include <cstdint>

namespace sgb_fuzz
{
// Reads the bytes as a layout through the real reader (default loaders, a sub-layout loader that serves the same
// bytes again for any name, owner and default bindings), then frees everything. A run that returns did not crash,
// assert or leak. Returns 1 when a node tree was made, 0 when the file was refused.
int ReadLayoutOnce(const uint8_t* pBytes, size_t uSize);
} // namespace sgb_fuzz
