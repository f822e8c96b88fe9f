#pragma once

#include <typeinfo>

// A checked downcast for the usual case of an object of exactly the class asked for: its type id tells that at
// once, where dynamic_cast walks the class tree; any other object, and null, go through dynamic_cast. For casts a
// match makes for every event and every player it creates.
template <typename TTo, typename TFrom> TTo* ExactCast(TFrom* pFrom)
{
    if (pFrom != nullptr && typeid(*pFrom) == typeid(TTo))
        return static_cast<TTo*>(pFrom);
    return dynamic_cast<TTo*>(pFrom);
}
