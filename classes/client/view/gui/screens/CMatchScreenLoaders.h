#pragma once

// Adds the openers, by class, of the match screens (see CScreenLoaders).
class CMatchScreenLoaders
{
public:
    static void Register();
};
