#pragma once

// Adds the openers, by class, of the tutorial layers (see CScreenLoaders).
class CTutorialScreenLoaders
{
public:
    static void Register();
};
