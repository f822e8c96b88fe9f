#pragma once

// Adds the loader makers of the building screens and their rows (see CScreenLoaders).
class CBuildingScreenLoaders
{
public:
    static void Register();
};
