#pragma once

// Adds the loader makers of the tutorial layers (see CScreenLoaders).
class CTutorialScreenLoaders
{
public:
    static void Register();
};
