#pragma once

// Adds the loader makers of the profile screens (see CScreenLoaders).
class CProfileScreenLoaders
{
public:
    static void Register();
};
