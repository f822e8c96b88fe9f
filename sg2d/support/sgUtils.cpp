#include "sg2d/support/sgUtils.h"

namespace sg2d
{
unsigned long sgNextPOT(unsigned long x)
{
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    x = x | (x >> 32);
    return x + 1;
}
} // namespace sg2d
