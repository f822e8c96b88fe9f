/*
 * Makes sequences already autoreleased, so a caller that keeps one must retain it.
 */
#include "extensions/SGBReader/SGBSequence.h"

namespace sg2d::extension
{
SGBSequence* SGBSequence::create()
{
    SGBSequence* pSequence = new SGBSequence();
    pSequence->autorelease();
    return pSequence;
}
} // namespace sg2d::extension
