#pragma once

// Adds the openers, by class, of the profile screens (see CScreenLoaders).
class CProfileScreenLoaders
{
public:
    static void Register();
};
