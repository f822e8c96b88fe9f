#pragma once

// Adds the loader makers of the city, its popups, rewards and shop (see CScreenLoaders).
class CCityScreenLoaders
{
public:
    static void Register();
};
