/*
 * Writes all sixteen elements, so m needs no clearing beforehand; z passes through unchanged.
 */
#include "sg2d/support/TransformUtils.h"

namespace sg2d
{
void CGAffineToGL(const SGAffineTransform* t, float* m)
{
    m[2] = m[3] = m[6] = m[7] = m[8] = m[9] = m[11] = m[14] = 0.0f;
    m[10] = m[15] = 1.0f;
    m[0] = t->a;
    m[4] = t->c;
    m[12] = t->tx;
    m[1] = t->b;
    m[5] = t->d;
    m[13] = t->ty;
}
} // namespace sg2d
