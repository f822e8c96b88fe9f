#pragma once

// Adds the loader makers of the match screens and the crest node (see CScreenLoaders).
class CMatchScreenLoaders
{
public:
    static void Register();
};
