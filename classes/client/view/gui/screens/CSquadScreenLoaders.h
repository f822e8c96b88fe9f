#pragma once

// Adds the loader makers of the card, academy and team screens (see CScreenLoaders).
class CSquadScreenLoaders
{
public:
    static void Register();
};
