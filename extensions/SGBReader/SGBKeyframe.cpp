/*
 * Creates autoreleased keyframes that hold a reference to their value until it is replaced or the
 * keyframe is destroyed.
 */
#include "extensions/SGBReader/SGBKeyframe.h"

#include "sg2d/sgMacros.h"

namespace sg2d::extension
{
SGBKeyframe* SGBKeyframe::create()
{
    SGBKeyframe* pKeyframe = new SGBKeyframe();
    pKeyframe->autorelease();
    return pKeyframe;
}

SGBKeyframe::~SGBKeyframe()
{
    SG_SAFE_RELEASE(m_pValue);
}

void SGBKeyframe::setValue(sg2d::SGObject* pValue)
{
    sg2d::sgAssignRetained(m_pValue, pValue);
}
} // namespace sg2d::extension
