#pragma once

// Adds the openers, by class, of the city, its popups, rewards and shop (see CScreenLoaders).
class CCityScreenLoaders
{
public:
    static void Register();
};
