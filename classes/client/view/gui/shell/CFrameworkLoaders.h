#pragma once

// The loader makers of the UI framework's own layout classes (nodes, labels, buttons, popups, lists, headers, the
// splash screens), added to the loader registry as defaults: a maker the program registers for the same class,
// before or after, wins. Added before a view director registers its loaders; adding them again changes nothing.
class CFrameworkLoaders
{
public:
    static void Register();
};
