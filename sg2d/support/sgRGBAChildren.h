#pragma once

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/cocoa/SGArray.h"

namespace sg2d
{
// Calls the function with the colour side of every child that has one.
template <typename F> void sgForEachRGBAChild(SGArray* pChildren, F call)
{
    SGARRAY_FOREACH(pChildren, pObject)
    if (SGRGBAProtocol* pRGBA = dynamic_cast<SGRGBAProtocol*>(pObject))
        call(pRGBA);
}
} // namespace sg2d
