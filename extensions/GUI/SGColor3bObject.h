#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/sgTypes.h"

namespace sg2d::extension
{
// A title colour boxed for a button's colour table.
class SGColor3bObject : public sg2d::SGObject
{
public:
    explicit SGColor3bObject(const sg2d::sgColor3B& value) : value(value) {}
    sg2d::sgColor3B value;
};
} // namespace sg2d::extension
