/*
 * Copies a colour into an autoreleased object, which a holder must retain to keep.
 */
#include "extensions/SGBReader/sgColor3BWapper.h"

namespace sg2d::extension
{
sgColor3BWapper* sgColor3BWapper::create(const sg2d::sgColor3B& color)
{
    sgColor3BWapper* pWrapper = new sgColor3BWapper();
    pWrapper->m_color = color;
    pWrapper->autorelease();
    return pWrapper;
}
} // namespace sg2d::extension
