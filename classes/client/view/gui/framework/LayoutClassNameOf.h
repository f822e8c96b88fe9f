#pragma once

#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

// The class's name in the layout class table, or the fallback for a class without a row; usable where the class is
// only declared.
template <class T> const char* LayoutClassNameOf(const char* szFallback)
{
    if constexpr (requires { TLayoutClassName<T>::kClass; })
        return TLayoutClassName<T>::kClass;
    else
        return szFallback;
}
