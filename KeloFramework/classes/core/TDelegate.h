#pragma once

#include <functional>
#include <utility>

// A listener: an object and one of its member functions, called with one argument.
template <typename Arg> class TDelegate
{
public:
    TDelegate() = default;

    template <typename Object, typename Method>
    TDelegate(Object* pObject, Method method)
        : m_pObject(pObject), m_fnCall([pObject, method](Arg arg) { (pObject->*method)(std::forward<Arg>(arg)); })
    {
    }

    void operator()(Arg arg) const { m_fnCall(std::forward<Arg>(arg)); }

    void* GetObject() const { return m_pObject; }
    bool IsSet() const { return static_cast<bool>(m_fnCall); }
    void Clear()
    {
        m_pObject = nullptr;
        m_fnCall = nullptr;
    }

private:
    void* m_pObject = nullptr;
    std::function<void(Arg)> m_fnCall;
};
