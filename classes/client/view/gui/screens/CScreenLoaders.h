#pragma once

// The loader makers of the screens' classes, handed to the loader registry (CLoaderFactories) by class name. The
// executable, and every test of the screens, calls Register before the view director registers its loaders; the
// names they are registered under are the layout class table's.
class CScreenLoaders
{
public:
    // Adds every maker; running it again changes nothing.
    static void Register();
};
