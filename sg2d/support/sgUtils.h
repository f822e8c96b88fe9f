#pragma once

namespace sg2d
{
// The smallest power of two not below x; 0 for 0.
unsigned long sgNextPOT(unsigned long x);
} // namespace sg2d
