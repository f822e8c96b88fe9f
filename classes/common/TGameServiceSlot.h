#pragma once

// Holds the implementation of a service interface that a higher layer registers at start-up;
// until one is registered (and after it unregisters with null) a default implementation answers.
template <typename Interface, typename Default> class TGameServiceSlot
{
public:
    static Interface& Get()
    {
        Interface* pRegistered = Registered();
        if (pRegistered != nullptr)
            return *pRegistered;
        static Default s_default;
        return s_default;
    }

    // The caller keeps ownership and registers null before destroying its implementation.
    static void Register(Interface* pImplementation) { Registered() = pImplementation; }

private:
    static Interface*& Registered()
    {
        static Interface* s_pRegistered = nullptr;
        return s_pRegistered;
    }
};
