#pragma once

// The one instance of an implementation that registers itself in its interface's slot: Install registers it
// (again is harmless), Uninstall unregisters it only while it is the registered one.
template <typename Interface, typename Implementation> class TGameServiceInstance
{
public:
    static Implementation& Get()
    {
        static Implementation s_instance;
        return s_instance;
    }
    static void Install() { Interface::Register(&Get()); }
    static void Uninstall()
    {
        if (&Interface::Get() == &Get())
            Interface::Register(nullptr);
    }
};
