#pragma once

// Adds the openers, by class, of the challenge, duel and league screens (see CScreenLoaders).
class CCompetitionScreenLoaders
{
public:
    static void Register();
};
