#pragma once

// Adds the openers, by class, of the building screens and their rows (see CScreenLoaders).
class CBuildingScreenLoaders
{
public:
    static void Register();
};
