#pragma once

// Adds the loader makers of the challenge, duel and league screens (see CScreenLoaders).
class CCompetitionScreenLoaders
{
public:
    static void Register();
};
