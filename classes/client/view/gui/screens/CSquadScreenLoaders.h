#pragma once

// Adds the openers, by class, of the card, academy and team screens (see CScreenLoaders).
class CSquadScreenLoaders
{
public:
    static void Register();
};
