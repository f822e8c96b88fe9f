/*
 * Makes a property together with its empty keyframe array, so keyframes can be added straight
 * after create().
 */
#include "extensions/SGBReader/SGBSequenceProperty.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sgMacros.h"

namespace sg2d::extension
{
SGBSequenceProperty* SGBSequenceProperty::create()
{
    SGBSequenceProperty* pProperty = new SGBSequenceProperty();
    pProperty->init();
    pProperty->autorelease();
    return pProperty;
}

bool SGBSequenceProperty::init()
{
    // The property holds its own reference to the array, which the destructor gives back.
    sg2d::sgAssignRetained(m_pKeyframes, sg2d::SGArray::create());
    return true;
}

SGBSequenceProperty::~SGBSequenceProperty()
{
    SG_SAFE_RELEASE(m_pKeyframes);
}
} // namespace sg2d::extension
