#pragma once

#include "sg2d/actions/SGFiniteTimeAction.h"

#include <type_traits>

namespace sg2d
{
// Nests actions to the left, two at a time, with T::createWithTwoActions: ((a1, a2), a3), ... The list ends at
// its first null; a single action is returned itself and an empty list gives null.
template <class T> SGFiniteTimeAction* sgNestActions(SGFiniteTimeAction* const* ppActions, unsigned int uCount)
{
    if (uCount == 0 || ppActions[0] == nullptr)
        return nullptr;
    SGFiniteTimeAction* pPrevious = ppActions[0];
    for (unsigned int i = 1; i < uCount && ppActions[i] != nullptr; ++i)
        pPrevious = T::createWithTwoActions(pPrevious, ppActions[i]);
    return pPrevious;
}

template <class T, typename... Rest> SGFiniteTimeAction* sgNestActionList(SGFiniteTimeAction* pAction1, Rest... rest)
{
    static_assert((std::is_convertible_v<Rest, SGFiniteTimeAction*> && ...),
                  "the list holds finite-time actions and ends with nullptr");
    SGFiniteTimeAction* actions[] = {pAction1, static_cast<SGFiniteTimeAction*>(rest)...};
    return sgNestActions<T>(actions, 1 + sizeof...(rest));
}
} // namespace sg2d
