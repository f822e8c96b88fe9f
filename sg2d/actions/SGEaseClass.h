#pragma once

#include "sg2d/actions/SGActionEase.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
// What every easing class shares: create (the inner action and the family's parameters, handed to the
// family's initWithAction) and copyWithZone (the inner action copied, the parameters kept).
template <class T, class Base> class SGEaseClass : public Base
{
public:
    template <typename... Params> static T* create(SGActionInterval* pAction, Params... params)
    {
        T* pEase = new T();
        if (!pEase->initWithAction(pAction, params...))
        {
            pEase->release();
            return nullptr;
        }
        pEase->autorelease();
        return pEase;
    }

    SGObject* copyWithZone(SGZone* pZone) override
    {
        T* pCopy = sgBeginCopy<T, SGActionInterval>(static_cast<T*>(this), pZone);
        this->copyParametersTo(pCopy);
        return pCopy;
    }
};
} // namespace sg2d
